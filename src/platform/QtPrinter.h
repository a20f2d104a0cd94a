#pragma once

#include "ports/Printer.h"

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace scv {

// The real printer: the system's default printer through Qt print support, or
// a PDF file when one is named (then no dialog is shown).
class QtPrinter : public Printer
{
public:
    // pdfFile empty: the default printer.
    explicit QtPrinter(QWidget *dialogParent = nullptr, const QString &pdfFile = {});
    ~QtPrinter() override;

    bool isInstalled() const override;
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
    QWidget *m_parent = nullptr;
    QString m_pdfFile;
    std::unique_ptr<QPrinter> m_printer;
    Font m_font;
};

} // namespace scv
