#pragma once

#include "ports/Printer.h"

#include <QString>
#include <memory>

class QPrinter;
class QTemporaryDir;
class QWidget;

namespace scv {

// The real printer: the system's default printer through Qt print support, or
// a PDF file. A PDF file named at construction counts as an installed printer
// and shows no dialog; where no printer is installed, printToPdf sends the
// printouts to a file the organiser named. A PDF is written whole or not at
// all: it is made aside and then put in place by the atomic writer.
class QtPrinter : public Printer
{
public:
    // Which printers the system offers: its own, or none (as on a machine
    // where no printer is set up, whatever this one has).
    enum class SystemPrinters { Listed, None };

    // pdfFile empty: the default printer.
    explicit QtPrinter(QWidget *dialogParent = nullptr, const QString &pdfFile = {},
                       SystemPrinters printers = SystemPrinters::Listed);
    ~QtPrinter() override;

    bool isInstalled() const override;
    Status printToPdf(const QString &path) override;
    QString deviceName() const override;
    int paperCode() const override;
    bool isLandscape() const override;
    void setFont(const Font &font) override;
    Font font() const override;
    bool showPrintDialog() override;
    bool showPageSetupDialog() override;
    Status printPages(const QList<QStringList> &pages) override;
    Status printStyledPages(const QList<QStringList> &pages, const QList<LineStyle> &styles) override;
    Status printImage(const QByteArray &png) override;
    Status printBarCodePages(const QList<QStringList> &pages, const QList<LineStyle> &styles,
                             const QList<BarCode> &barCodes) override;

private:
    // Points the printer at a fresh file aside when the output is a PDF.
    Status beginDocument();
    // Puts the PDF made aside in place (nothing to do on a printer).
    Status finishDocument();
    // Drops the PDF made aside; a PDF named for want of a printer is done with.
    void abandonDocument();
    Status paintPages(const QList<QStringList> &pages, const QList<LineStyle> &styles, const QList<BarCode> &barCodes);

    QWidget *m_parent = nullptr;
    QString m_pdfFile;          // where the output goes; empty: the printer
    bool m_pdfIsDevice = false; // the PDF was named at construction
    SystemPrinters m_printers = SystemPrinters::Listed;
    std::unique_ptr<QTemporaryDir> m_aside; // the PDF being made
    std::unique_ptr<QPrinter> m_printer;
    Font m_font;
};

} // namespace scv
