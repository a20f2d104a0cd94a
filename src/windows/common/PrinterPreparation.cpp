#include "windows/common/PrinterPreparation.h"

#include "catalogue/MessageCatalogue.h"
#include "common/PrintLayout.h"
#include "ports/Printer.h"
#include "session/ProgramContext.h"
#include "windows/common/Prompter.h"

#include <QFont>

namespace scv {

Result<int> PrinterPreparation::prepareFor(PrinterPreparation *preparation, const ProgramContext &context)
{
    if (preparation == nullptr)
        return Result<int>::fail(Cancelled);
    Options options;
    options.japanese = context.language == 2;
    options.japaneseFonts = context.japaneseFonts;
    options.japaneseFixedFont = context.japaneseFixedFont;
    return preparation->prepare(options);
}

bool PrinterPreparation::checkPrinterInstalled()
{
    if (m_printer.isInstalled() && !m_printer.deviceName().isEmpty())
        return true;
    m_prompter.message(1312, m_catalogue.message(1312), Prompter::Icon::Exclamation, Prompter::Buttons::Ok,
                       m_catalogue.message(1357));
    return false;
}

void PrinterPreparation::cancelDefaultFont()
{
    m_fontName.clear();
    m_fontSize = 0;
}

Result<int> PrinterPreparation::prepare(const Options &options)
{
    const auto cancelled = Result<int>::fail(Cancelled);
    if (!checkPrinterInstalled())
        return cancelled;

    Printer::Font font;
    if (!options.slipWindow && !m_fontName.isEmpty() && m_fontSize != 0) {
        font.family = m_fontName;
        font.pointSize = m_fontSize;
        m_printer.setFont(font);
    } else {
        QFont preset(options.japanese ? options.japaneseFixedFont : QStringLiteral("Courier New"));
        preset.setPointSize(12);
        preset.setBold(m_bold);
        preset.setItalic(m_italic);
        const std::optional<QFont> chosen = m_prompter.font(preset, QString());
        if (!chosen)
            return cancelled;
        m_bold = chosen->bold();
        m_italic = chosen->italic();
        font.family = chosen->family();
        font.pointSize = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : 12;
        m_printer.setFont(font);
        if (!options.slipWindow) {
            m_fontName = font.family;
            m_fontSize = font.pointSize;
        }
        if (m_printer.font().family.isEmpty()) {
            // The printer did not take the font: fall back to a plain fixed-pitch one.
            font.family = options.japaneseFonts ? options.japaneseFixedFont : QStringLiteral("Courier");
            m_printer.setFont(font);
        }
    }
    font = m_printer.font();
    if (font.pointSize < 8)
        font.pointSize = 12;
    font.bold = m_bold;
    font.italic = m_italic;
    m_printer.setFont(font);

    if (!m_paperChecked) {
        const int paper = m_printer.paperCode();
        if (paper != Printer::Letter && paper != Printer::LetterSmall && paper != Printer::A4 &&
            paper != Printer::A4Small && paper != Printer::Note) {
            const QString text = m_catalogue.message(1137) + m_printer.deviceName() + m_catalogue.message(1752);
            if (m_prompter.message(1137, text, Prompter::Icon::Question, Prompter::Buttons::OkCancel) ==
                Prompter::Answer::Ok)
                m_printer.showPageSetupDialog();
            else
                m_prompter.message(1037, m_catalogue.message(1037), Prompter::Icon::Information);
        }
        m_paperChecked = true;
    }

    if (!m_printer.showPrintDialog())
        return cancelled;
    return PrintLayout::linesPerPage(m_printer.font().pointSize, m_printer.isLandscape());
}

} // namespace scv
