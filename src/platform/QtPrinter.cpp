#include "platform/QtPrinter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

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
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        return Status::fail(0, QStringLiteral("The printer could not be started."));
    QFont font(m_font.family.isEmpty() ? QStringLiteral("Courier New") : m_font.family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(m_font.pointSize > 0 ? m_font.pointSize : 12);
    font.setBold(m_font.bold);
    font.setItalic(m_font.italic);
    painter.setFont(font);
    const QFontMetricsF metrics(font, m_printer.get());
    const double lineHeight = metrics.lineSpacing();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0 && !m_printer->newPage()) {
            painter.end();
            return Status::fail(0, QStringLiteral("The printer could not begin a new page."));
        }
        double y = metrics.ascent();
        for (const QString &line : pages[p]) {
            painter.drawText(QPointF(0, y), line);
            y += lineHeight;
        }
    }
    if (!painter.end())
        return Status::fail(0, QStringLiteral("The printout could not be finished."));
    return Status::success();
}

} // namespace scv
