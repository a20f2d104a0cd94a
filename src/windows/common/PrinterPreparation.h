#pragma once

#include "common/Result.h"

#include <QString>

namespace scv {

class MessageCatalogue;
class Printer;
class Prompter;
struct ProgramContext;

// Readies the printer for one printout: sets the fixed-pitch font (the one
// remembered for this run, or one picked in the font dialog), asks once per
// run about an unusual paper size, and shows the print dialog, or, where no
// printer is installed, asks for the PDF file the printout goes to; gives the
// lines per page. One instance lives for the run; every printout passes here.
class PrinterPreparation
{
public:
    // The failure number of a preparation that did not complete (no printer,
    // a cancelled dialog): printouts end on it without a message.
    static constexpr int Cancelled = 32755;

    struct Options
    {
        bool slipWindow = false; // result slips always ask for the font and never remember it
        bool japanese = false;   // interface language 2
        bool japaneseFonts = false;
        QString japaneseFixedFont; // preset and fallback while Japanese is in use
    };

    // Readies `preparation` for a printout in the program's interface
    // language and fonts: the lines per page, or a failure numbered Cancelled
    // (also when there is no preparation).
    static Result<int> prepareFor(PrinterPreparation *preparation, const ProgramContext &context);

    PrinterPreparation(Printer &printer, Prompter &prompter, const MessageCatalogue &catalogue)
        : m_printer(printer), m_prompter(prompter), m_catalogue(catalogue)
    {
    }

    // The lines per page, or a failure numbered Cancelled.
    Result<int> prepare(const Options &options);
    // Forgets the remembered font, so the next printout asks again.
    void cancelDefaultFont();
    // Whether a font is remembered for this run.
    bool hasDefaultFont() const { return !m_fontName.isEmpty() || m_fontSize > 0; }

    // Whether a printer is installed (else the printouts go to PDF files).
    bool hasPrinter() const;
    // With no printer installed: asks for the PDF file the next printout goes
    // to, in a file dialog starting in the documents folder. False when the
    // dialog is cancelled, and, after a message that the file cannot be
    // written and why (title 665), when no file can be written there.
    bool choosePdfFile();
    // The family the font dialog starts at: the installed fixed-pitch family
    // standing for "Courier New", or the given Japanese fixed-pitch font.
    static QString presetFamily(const Options &options);

    // The printer this preparation readies.
    Printer &printer() const { return m_printer; }

private:
    Printer &m_printer;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    QString m_fontName;
    double m_fontSize = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_paperChecked = false;
};

} // namespace scv
