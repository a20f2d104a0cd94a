/*
 * Takes a printout from font to paper to destination, and works out the lines per page at the end.
 * The font and paper steps write their choices into the shared printer and into members that last
 * from one printout to the next, so later calls can skip those dialogs. A cancelled font dialog,
 * print dialog or PDF choice ends the run with Cancelled.
 */
#include "windows/common/PrinterPreparation.h"

#include "catalogue/MessageCatalogue.h"
#include "common/PrintLayout.h"
#include "platform/FontSupport.h"
#include "ports/Printer.h"
#include "session/ProgramContext.h"
#include "windows/common/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QStandardPaths>

namespace scv {

namespace {

// The PDF file named for want of a printer cannot be written: what went
// wrong is the file, so the message names no printer.
QString unwritablePdfText(int language, const QString &reason)
{
    if (language == MessageCatalogue::Japanese)
        return QStringLiteral("このPDFファイルには書き込めません。何も印刷されていません。\r\n\r\n") + reason;
    return QStringLiteral("This PDF file cannot be written; nothing has been printed.\r\n\r\n") + reason;
}

} // namespace

Result<int> PrinterPreparation::prepareFor(PrinterPreparation *preparation, const ProgramContext &context)
{
    if (preparation == nullptr)
        return Result<int>::fail(Cancelled);
    // slipWindow keeps its default of false here, so a printout that comes this way may use the
    // remembered font.
    Options options;
    options.japanese = context.language == 2;
    options.japaneseFonts = context.japaneseFonts;
    options.japaneseFixedFont = context.japaneseFixedFont;
    return preparation->prepare(options);
}

bool PrinterPreparation::hasPrinter() const
{
    // A printer without a device name counts as none, which sends the printout to a PDF file.
    return m_printer.isInstalled() && !m_printer.deviceName().isEmpty();
}

bool PrinterPreparation::choosePdfFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can be empty or name a folder that does not exist; the home folder
    // stands in then.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString file = m_prompter.saveFileName(m_catalogue.message(665), folder, QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return false; // the organiser changed his mind
    // "report" becomes "report.pdf", while "report.txt" keeps its own suffix.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    const Status taken = m_printer.printToPdf(file);
    if (taken)
        return true;
    m_prompter.message(0, unwritablePdfText(m_catalogue.language(), taken.failure().detail),
                       Prompter::Icon::Exclamation, Prompter::Buttons::Ok, m_catalogue.message(665));
    return false;
}

QString PrinterPreparation::presetFamily(const Options &options)
{
    if (options.japanese)
        return options.japaneseFixedFont;
    return FontSupport::fixedPitchFamily(QStringLiteral("Courier New"));
}

void PrinterPreparation::cancelDefaultFont()
{
    // The bold and italic flags and the paper check stay, so the next font dialog opens with the
    // last style and the paper question does not return.
    m_fontName.clear();
    m_fontSize = 0;
}

Result<int> PrinterPreparation::prepare(const Options &options)
{
    const auto cancelled = Result<int>::fail(Cancelled);

    Printer::Font font;
    if (!options.slipWindow && !m_fontName.isEmpty() && m_fontSize != 0) {
        font.family = m_fontName;
        font.pointSize = m_fontSize;
        m_printer.setFont(font);
    } else {
        QFont preset(presetFamily(options));
        preset.setPointSize(12);
        preset.setBold(m_bold);
        preset.setItalic(m_italic);
        const std::optional<QFont> chosen = m_prompter.font(preset, QString());
        if (!chosen)
            return cancelled;
        m_bold = chosen->bold();
        m_italic = chosen->italic();
        font.family = chosen->family();
        // pointSizeF is -1 for a font sized in pixels; 12 points are taken then.
        font.pointSize = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : 12;
        m_printer.setFont(font);
        if (!options.slipWindow) {
            // Stored before the print dialog, so a printout cancelled there still leaves the font
            // remembered.
            m_fontName = font.family;
            m_fontSize = font.pointSize;
        }
        if (m_printer.font().family.isEmpty()) {
            // The printer did not take the font: fall back to a plain fixed-pitch one.
            font.family = options.japaneseFonts ? options.japaneseFixedFont
                                                : FontSupport::fixedPitchFamily(QStringLiteral("Courier"));
            m_printer.setFont(font);
        }
    }
    // Goes on from the font the printer reports, which need not be the one it was given.
    font = m_printer.font();
    // Sizes under 8 become 12, not 8: 7.5 gives 12, while 8 stays.
    if (font.pointSize < 8)
        font.pointSize = 12;
    // Only family and size are remembered as the font, so the style has to be put back from its
    // own flags on both paths.
    font.bold = m_bold;
    font.italic = m_italic;
    m_printer.setFont(font);

    if (!m_paperChecked) {
        const int paper = m_printer.paperCode();
        if (paper != Printer::Letter && paper != Printer::LetterSmall && paper != Printer::A4 &&
            paper != Printer::A4Small && paper != Printer::Note) {
            const QString text = m_catalogue.message(1137) + m_printer.deviceName() + m_catalogue.message(1752);
            // Neither answer ends the printout: Cancel shows message 1037 and goes on to the print
            // dialog.
            if (m_prompter.message(1137, text, Prompter::Icon::Question, Prompter::Buttons::OkCancel) ==
                Prompter::Answer::Ok)
                m_prompter.pageSetupDialog(m_printer);
            else
                m_prompter.message(1037, m_catalogue.message(1037), Prompter::Icon::Information);
        }
        m_paperChecked = true;
    }

    // The dialogs pass the gate as every prompt does: a font kept from an
    // earlier printout leaves the print dialog the first thing shown.
    if (hasPrinter() ? !m_prompter.printDialog(m_printer) : !choosePdfFile())
        return cancelled;
    // Worked out last, because the font is final only now and the dialogs handed the printer may
    // have turned the page.
    return PrintLayout::linesPerPage(m_printer.font().pointSize, m_printer.isLandscape());
}

} // namespace scv
