#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

// The printer as the printouts see it: a fixed-pitch font, a paper size and
// orientation, the print and page-setup dialogs, and pages of plain text lines.
// The real one is QtPrinter (a printer, or a PDF file); tests use a fake.
class Printer
{
public:
    struct Font
    {
        QString family;
        double pointSize = 12;
        bool bold = false;
        bool italic = false;
    };
    // Paper codes of the platform: 1 Letter, 2 Letter Small, 5 Legal, 9 A4,
    // 10 A4 Small, 18 Note; 0 any other size.
    enum PaperCode { Letter = 1, LetterSmall = 2, Legal = 5, A4 = 9, A4Small = 10, Note = 18 };

    virtual ~Printer() = default;

    // False when no printer is installed (the device name cannot be read).
    virtual bool isInstalled() const = 0;
    // Sends the printouts that follow to the PDF file path instead of a
    // printer (where none is installed). Fails, with the reason as detail,
    // when no file can be written there; a printer that cannot make PDF
    // files always fails.
    virtual Status printToPdf(const QString &path)
    {
        Q_UNUSED(path);
        return Status::fail(0, QStringLiteral("This printer cannot write PDF files."));
    }
    virtual QString deviceName() const = 0;
    virtual int paperCode() const = 0;
    virtual bool isLandscape() const = 0;

    // Sets the font; the family read back is empty when the printer refused it.
    virtual void setFont(const Font &font) = 0;
    virtual Font font() const = 0;

    // The print dialog; false when cancelled. The windows show it, and the
    // page-setup dialog, through their Prompter, which passes the gate first.
    virtual bool showPrintDialog() = 0;
    // The page-setup dialog (paper size); false when cancelled.
    virtual bool showPageSetupDialog() = 0;

    // Prints the pages, one text line per line, in the font set; one document.
    // The lines are laid out in the cells of a fixed-pitch font (see
    // TextCells): a wide character stands in two cells.
    virtual Status printPages(const QList<QStringList> &pages) = 0;

    // A style from a character column to the end of one line (0-based page,
    // line and column; the column counts the characters of the line, not
    // its cells): another size (0 keeps the font's), bold, italic.
    struct LineStyle
    {
        int page = 0;
        int line = 0;
        int column = 0;
        double pointSize = 0;
        bool bold = false;
        bool italic = false;
        int length = 0; // characters styled; 0: to the end of the line
    };
    // Prints the pages with some lines styled; a printer without styles
    // prints the plain text.
    virtual Status printStyledPages(const QList<QStringList> &pages, const QList<LineStyle> &styles)
    {
        Q_UNUSED(styles);
        return printPages(pages);
    }

    // Prints one picture (PNG bytes) scaled to the page's width, alone on a
    // page; a printer that cannot print pictures fails.
    virtual Status printImage(const QByteArray &png)
    {
        Q_UNUSED(png);
        return Status::fail(0, QStringLiteral("This printer cannot print pictures."));
    }

    // A Code 39 bar code of data (digits, without the start and stop
    // characters) printed in place of the text "*data*" that stands in the
    // line from column (0-based) on.
    struct BarCode
    {
        int page = 0;
        int line = 0;
        int column = 0;
        QString data;
    };
    // Prints the pages with styles and bar codes; a printer that cannot draw
    // bar codes prints their text.
    virtual Status printBarCodePages(const QList<QStringList> &pages, const QList<LineStyle> &styles,
                                     const QList<BarCode> &barCodes)
    {
        Q_UNUSED(barCodes);
        return printStyledPages(pages, styles);
    }
};

} // namespace scv
