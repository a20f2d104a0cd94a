/*
 * Paints text pages, bar codes and pictures with QPainter on a QPrinter, which feeds a printer or
 * makes a PDF. A printout runs through beginDocument, the painting and finishDocument, or
 * abandonDocument when painting fails. When m_pdfFile is set, the painter writes into a temporary
 * directory held by m_aside, and finishDocument then hands the finished bytes to AtomicFileWriter
 * for the target. When it is empty, beginning and finishing need no file work. The plain and
 * styled text calls both go through printBarCodePages to paintPages, which cuts each line into
 * segments, measures them and then draws them.
 */
#include "platform/QtPrinter.h"

#include "common/TextCells.h"
#include "files/AtomicFileWriter.h"
#include "platform/CellText.h"
#include "platform/Code39.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>

namespace scv {

// A path given here stays for every later printout, because m_pdfIsDevice stops abandonDocument
// from clearing it. A path given to printToPdf lasts for one printout.
QtPrinter::QtPrinter(QWidget *dialogParent, const QString &pdfFile, SystemPrinters printers)
    : m_parent(dialogParent), m_pdfFile(pdfFile), m_pdfIsDevice(!pdfFile.isEmpty()), m_printers(printers),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (m_pdfIsDevice) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    }
}

QtPrinter::~QtPrinter() = default;

bool QtPrinter::isInstalled() const
{
    // The test is on m_pdfIsDevice and not on m_pdfFile, so a path set by printToPdf does not make
    // a printer count as installed.
    return m_pdfIsDevice || (m_printers == SystemPrinters::Listed && !QPrinterInfo::defaultPrinter().isNull());
}

Status QtPrinter::printToPdf(const QString &path)
{
    // A trial of the file the atomic writer will make beside the target,
    // dropped at once: the target itself is not touched before the printout.
    QSaveFile trial(path);
    if (!trial.open(QIODevice::WriteOnly))
        return Status::fail(0, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), trial.errorString()));
    trial.cancelWriting();
    // Stored only after the trial has succeeded, so a refused path leaves the earlier output as it
    // was.
    m_pdfFile = path;
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    return Status::success();
}

QString QtPrinter::deviceName() const
{
    return m_pdfFile.isEmpty() ? m_printer->printerName() : m_pdfFile;
}

Status QtPrinter::beginDocument()
{
    // Destroying the QTemporaryDir also removes the directory and its contents, so nothing of an
    // earlier printout is carried over.
    m_aside.reset();
    if (m_pdfFile.isEmpty())
        return Status::success();
    m_aside = std::make_unique<QTemporaryDir>();
    if (!m_aside->isValid()) {
        // The message is built before abandonDocument, which destroys m_aside and may clear
        // m_pdfFile; both are read here.
        const Status failed =
            Status::fail(0, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_pdfFile), m_aside->errorString()));
        abandonDocument();
        return failed;
    }
    // The file name has to be set before a QPainter begins on the printer, so beginDocument comes
    // before any painting.
    m_printer->setOutputFileName(m_aside->filePath(QStringLiteral("printout.pdf")));
    return Status::success();
}

void QtPrinter::abandonDocument()
{
    m_aside.reset();
    if (!m_pdfIsDevice) // a PDF named for want of a printer takes one printout
        m_pdfFile.clear();
}

Status QtPrinter::finishDocument()
{
    // Without a directory aside the output went to the printer, and ending the painter has already
    // completed it.
    if (!m_aside)
        return Status::success();
    // A copy, because abandonDocument may clear m_pdfFile while the failure message below still
    // needs the path.
    const QString target = m_pdfFile;
    QFile made(m_printer->outputFileName());
    Status written = Status::success();
    if (!made.open(QIODevice::ReadOnly))
        written = Status::fail(0, made.errorString());
    else
        written = AtomicFileWriter::writeBytes(target, made.readAll());
    // Closed before the directory is dropped, since Windows does not delete a file that is still
    // open.
    made.close();
    // Runs whether or not the write succeeded, so a path from printToPdf is used up by a failed
    // write too.
    abandonDocument();
    if (!written)
        return Status::fail(0,
                            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), written.failure().detail));
    return written;
}

int QtPrinter::paperCode() const
{
    // Sizes other than these three give 0; A5, for example, does.
    switch (m_printer->pageLayout().pageSize().id()) {
    case QPageSize::Letter:
        return Letter;
    case QPageSize::Legal:
        return Legal;
    case QPageSize::A4:
        return A4;
    default:
        return 0;
    }
}

bool QtPrinter::isLandscape() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape;
}

void QtPrinter::setFont(const Font &font)
{
    // The whole font is stored first, so a refused family still keeps the size, bold and italic
    // asked for. font() then reports an empty family, and paintPages falls back to Courier New.
    m_font = font;
    // A family the system does not know is refused, as a printer refuses a font.
    if (!font.family.isEmpty() && !QFontDatabase::families().contains(font.family, Qt::CaseInsensitive) &&
        !QFont(font.family).exactMatch())
        m_font.family.clear();
}

Printer::Font QtPrinter::font() const
{
    return m_font;
}

bool QtPrinter::showPrintDialog()
{
    // With a PDF as the output there is nothing to choose, so the caller is told to go on as if
    // the dialog had been accepted.
    if (!m_pdfFile.isEmpty())
        return true;
    QPrintDialog dialog(m_printer.get(), m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::showPageSetupDialog()
{
    if (!m_pdfFile.isEmpty())
        return true;
    QPageSetupDialog dialog(m_printer.get(), m_parent);
    return dialog.exec() == QDialog::Accepted;
}

Status QtPrinter::printImage(const QByteArray &png)
{
    QImage image;
    // The picture is decoded before beginDocument, so unreadable data neither starts a document
    // nor uses up a path from printToPdf.
    if (!image.loadFromData(png, "PNG") || image.isNull())
        return Status::fail(0, QStringLiteral("The picture could not be read."));
    if (const Status begun = beginDocument(); !begun)
        return begun;
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        abandonDocument();
        return Status::fail(0, QStringLiteral("The printer could not be started."));
    }
    const QRect page = painter.viewport();
    // Fits the picture to the page in both directions, so a small one is enlarged: 400 by 200 on a
    // page of 1000 by 2000 dots becomes 1000 by 500.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    // The painter must end before finishDocument, because the PDF is complete only then.
    if (!painter.end()) {
        abandonDocument();
        return Status::fail(0, QStringLiteral("The printout could not be finished."));
    }
    return finishDocument();
}

Status QtPrinter::printPages(const QList<QStringList> &pages)
{
    return printBarCodePages(pages, {}, {});
}

Status QtPrinter::printStyledPages(const QList<QStringList> &pages, const QList<LineStyle> &styles)
{
    return printBarCodePages(pages, styles, {});
}

namespace {

// A piece of a printed line: plain, styled, or the text of a bar code; it
// starts at character start of the line.
struct Segment
{
    QString text;
    const Printer::LineStyle *style = nullptr;
    const Printer::BarCode *barCode = nullptr;
    int start = 0;
};

// Cuts a line at the edges of its style and of its bar codes.
QList<Segment> segments(const QString &line, const Printer::LineStyle *style,
                        const QList<const Printer::BarCode *> &codes)
{
    // Example: a line of 20 characters has a style at column 3 of length 5 and a bar code at
    // column 10 with 4 characters of data. The pieces are 0 to 2 plain, 3 to 7 styled, 8 to 9
    // plain, 10 to 15 bar code and 16 to 19 plain.
    QList<Segment> pieces;
    int position = 0;
    const auto plainUpTo = [&](int end) {
        end = std::min<int>(end, int(line.size()));
        if (end <= position)
            return;
        Segment piece{line.mid(position, end - position), nullptr, nullptr, position};
        // Only the first character of the piece is tested, so the callers must cut at both edges
        // of the style first. A style length of 0 runs to the end of the line.
        if (style && position >= style->column && (style->length == 0 || position < style->column + style->length))
            piece.style = style;
        pieces.append(piece);
        position = end;
    };
    for (const Printer::BarCode *code : codes) {
        // A bar code takes the place of its data and two more characters of the line.
        const int length = int(code->data.size()) + 2;
        // A code that overlaps the one before it or runs past the end of the line is left out, and
        // the characters not yet taken are printed as text. The test relies on the codes being
        // sorted by column.
        if (code->column < position || code->column + length > line.size())
            continue;
        if (style) {
            plainUpTo(std::min(code->column, style->column));
            if (style->length > 0)
                plainUpTo(std::min(code->column, style->column + style->length));
        }
        plainUpTo(code->column);
        pieces.append(Segment{line.mid(code->column, length), nullptr, code, code->column});
        position = code->column + length;
    }
    // The style may start or end behind the last bar code. Edges already passed do nothing, since
    // plainUpTo ignores an end at or before position.
    if (style) {
        plainUpTo(style->column);
        if (style->length > 0)
            plainUpTo(style->column + style->length);
    }
    plainUpTo(int(line.size()));
    return pieces;
}

} // namespace

Status QtPrinter::printBarCodePages(const QList<QStringList> &pages, const QList<LineStyle> &styles,
                                    const QList<BarCode> &barCodes)
{
    if (const Status begun = beginDocument(); !begun)
        return begun;
    // paintPages has ended its painter by the time it returns, so the file aside can be dropped
    // here or read by finishDocument.
    if (const Status painted = paintPages(pages, styles, barCodes); !painted) {
        abandonDocument();
        return painted;
    }
    return finishDocument();
}

Status QtPrinter::paintPages(const QList<QStringList> &pages, const QList<LineStyle> &styles,
                             const QList<BarCode> &barCodes)
{
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        return Status::fail(0, QStringLiteral("The printer could not be started."));
    QFont font(m_font.family.isEmpty() ? QStringLiteral("Courier New") : m_font.family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(m_font.pointSize > 0 ? m_font.pointSize : 12);
    font.setBold(m_font.bold);
    font.setItalic(m_font.italic);
    // Measured against the printer, so these lengths are in its dots and not in screen pixels.
    const QFontMetricsF metrics(font, m_printer.get());
    const double cell = CellText::cellWidth(font, m_printer.get());
    // Bar codes stand 24 points high; a narrow bar is a hundredth of an inch.
    const double dotsPerPoint = m_printer->resolution() / 72.0;
    // The factor 0.8 brings the bars themselves to 19.2 points. At 600 dots per inch that is 160
    // dots, and a narrow bar is 6 dots wide.
    const double barHeight = 24 * dotsPerPoint * 0.8;
    const double moduleWidth = m_printer->resolution() / 100.0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // Beginning the painter has already opened the first page, so a new one is asked for only
        // from the second on.
        if (p > 0 && !m_printer->newPage()) {
            painter.end();
            return Status::fail(0, QStringLiteral("The printer could not begin a new page."));
        }
        // Nothing here breaks a page that grows too long; the caller must hand over pages that
        // fit.
        double y = 0;
        for (qsizetype l = 0; l < pages[p].size(); ++l) {
            const QString &line = pages[p][l];
            // Only the first matching style of a line is used, and one that starts at or behind
            // the end of the line is ignored.
            const auto style = std::find_if(styles.begin(), styles.end(), [&](const LineStyle &s) {
                return s.page == p && s.line == l && s.column < line.size();
            });
            QList<const BarCode *> codes;
            for (const BarCode &code : barCodes) {
                if (code.page == p && code.line == l)
                    codes.append(&code);
            }
            // segments walks the line from left to right and would leave out a code that came
            // after one further right.
            std::sort(codes.begin(), codes.end(),
                      [](const BarCode *a, const BarCode *b) { return a->column < b->column; });
            const QList<Segment> pieces = segments(line, style == styles.end() ? nullptr : &*style, codes);
            // The line is as high as its tallest piece; text stands on one baseline.
            double ascent = metrics.ascent();
            double height = metrics.lineSpacing();
            for (const Segment &piece : pieces) {
                if (piece.barCode) {
                    ascent = std::max(ascent, barHeight);
                    // The bars stand on the text baseline, so the room below it is added to their
                    // height.
                    height = std::max(height, barHeight + metrics.descent() + metrics.leading());
                } else if (piece.style) {
                    QFont styled = font;
                    if (piece.style->pointSize > 0)
                        styled.setPointSizeF(piece.style->pointSize);
                    const QFontMetricsF styledMetrics(styled, m_printer.get());
                    ascent = std::max(ascent, styledMetrics.ascent());
                    height = std::max(height, styledMetrics.lineSpacing());
                }
            }
            // A line with Japanese text is laid out by cells: each piece starts
            // at the cell of its first character, or after the piece before.
            const bool byCells = CellText::needsCells(line);
            double x = 0;
            for (const Segment &piece : pieces) {
                // The larger value wins, so a piece never moves back over the one before it. With
                // cells 60 dots wide, a piece starting at cell 8 is drawn at 480, or at 500 if the
                // piece before ended there.
                if (byCells)
                    x = std::max(x, TextCells::cellAt(line, piece.start) * cell);
                if (piece.barCode) {
                    // The top of the bars is given so that their foot meets the baseline. The
                    // ascent was raised to at least barHeight above, so they do not reach into the
                    // line before.
                    const Result<double> drawn =
                        Code39::draw(painter, piece.barCode->data, x, y + ascent - barHeight, barHeight, moduleWidth);
                    if (!drawn) {
                        painter.end();
                        return drawn.failure();
                    }
                    x += drawn.value();
                    continue;
                }
                QFont used = font;
                if (piece.style) {
                    if (piece.style->pointSize > 0)
                        used.setPointSizeF(piece.style->pointSize);
                    // Bold and italic come from the style alone: a style without bold prints
                    // normal weight even when the page font is bold.
                    used.setBold(piece.style->bold);
                    used.setItalic(piece.style->italic);
                }
                painter.setFont(used);
                x += CellText::draw(painter, QPointF(x, y + ascent), piece.text,
                                    CellText::cellWidth(used, m_printer.get()));
            }
            y += height;
        }
    }
    if (!painter.end())
        return Status::fail(0, QStringLiteral("The printout could not be finished."));
    return Status::success();
}

} // namespace scv
