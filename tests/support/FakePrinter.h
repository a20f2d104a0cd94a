#pragma once

#include "ports/Printer.h"

#include <QList>
#include <QStringList>

namespace scv {

// A printer that keeps every printout it is given (pages of lines, and the
// styled lines), A4, portrait; its print dialog is always confirmed. With
// `installed` false it stands for a machine with no printer: printToPdf
// keeps the file named (or refuses it with `pdfRefusal`).
class FakePrinter : public Printer
{
public:
    bool isInstalled() const override { return installed; }
    Status printToPdf(const QString &path) override
    {
        if (!pdfRefusal.isEmpty())
            return Status::fail(0, pdfRefusal);
        pdfFiles.append(path);
        return Status::success();
    }
    QString deviceName() const override { return installed ? QStringLiteral("fake") : QString(); }
    int paperCode() const override { return A4; }
    bool isLandscape() const override { return false; }
    void setFont(const Font &font) override { m_font = font; }
    Font font() const override { return m_font; }
    bool showPrintDialog() override { return true; }
    bool showPageSetupDialog() override { return true; }
    Status printPages(const QList<QStringList> &pages) override
    {
        printouts.append(pages);
        styles.append(QList<LineStyle>());
        return Status::success();
    }
    Status printStyledPages(const QList<QStringList> &pages, const QList<LineStyle> &lineStyles) override
    {
        const Status printed = printPages(pages);
        styles.last() = lineStyles;
        return printed;
    }

    Status printBarCodePages(const QList<QStringList> &pages, const QList<LineStyle> &lineStyles,
                             const QList<BarCode> &codes) override
    {
        barCodes.append(codes);
        return printStyledPages(pages, lineStyles);
    }

    Status printImage(const QByteArray &png) override
    {
        images.append(png);
        return Status::success();
    }

    bool installed = true;
    QString pdfRefusal;   // the reason printToPdf fails with; empty: it takes the file
    QStringList pdfFiles; // the PDF files the printouts were sent to

    QList<QList<QStringList>> printouts;
    // The line styles of each printout (empty for a plain one).
    QList<QList<LineStyle>> styles;
    // The pictures printed, as PNG bytes.
    QList<QByteArray> images;
    // The bar codes of each printout printed with bar codes.
    QList<QList<BarCode>> barCodes;

private:
    Font m_font;
};

} // namespace scv
