#include "platform/QtPrinter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace scv {

QtPrinter::QtPrinter(QWidget *dialogParent, const QString &pdfFile)
    : m_parent(dialogParent), m_pdfFile(pdfFile), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (!m_pdfFile.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfFile);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    }
}

QtPrinter::~QtPrinter() = default;

bool QtPrinter::isInstalled() const
{
    return !m_pdfFile.isEmpty() || !QPrinterInfo::defaultPrinter().isNull();
}

QString QtPrinter::deviceName() const
{
    return m_pdfFile.isEmpty() ? m_printer->printerName() : m_pdfFile;
}

int QtPrinter::paperCode() const
{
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

Status QtPrinter::printPages(const QList<QStringList> &pages)
{
    return printStyledPages(pages, {});
}

Status QtPrinter::printStyledPages(const QList<QStringList> &pages, const QList<LineStyle> &styles)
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
    const QFontMetricsF metrics(font, m_printer.get());
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0 && !m_printer->newPage()) {
            painter.end();
            return Status::fail(0, QStringLiteral("The printer could not begin a new page."));
        }
        double y = 0;
        for (qsizetype l = 0; l < pages[p].size(); ++l) {
            const QString &line = pages[p][l];
            const auto style = std::find_if(styles.begin(), styles.end(), [&](const LineStyle &s) {
                return s.page == p && s.line == l && s.column < line.size();
            });
            if (style == styles.end()) {
                painter.setFont(font);
                painter.drawText(QPointF(0, y + metrics.ascent()), line);
                y += metrics.lineSpacing();
                continue;
            }
            // The plain part, then the styled rest of the line after it.
            QFont styled = font;
            if (style->pointSize > 0)
                styled.setPointSizeF(style->pointSize);
            styled.setBold(style->bold);
            styled.setItalic(style->italic);
            const QFontMetricsF styledMetrics(styled, m_printer.get());
            const double ascent = std::max(metrics.ascent(), styledMetrics.ascent());
            const QString plain = line.left(style->column);
            painter.setFont(font);
            painter.drawText(QPointF(0, y + ascent), plain);
            painter.setFont(styled);
            painter.drawText(QPointF(metrics.horizontalAdvance(plain), y + ascent), line.mid(style->column));
            y += std::max(metrics.lineSpacing(), styledMetrics.lineSpacing());
        }
    }
    if (!painter.end())
        return Status::fail(0, QStringLiteral("The printout could not be finished."));
    return Status::success();
}

} // namespace scv
