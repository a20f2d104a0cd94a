/*
 * Looks a printout up by name in one table gathered from the subsystems and writes its pages to a
 * stream. The help text walks the same table as runPrint, so an entry added to a subsystem's list
 * shows up in both. Page builders call back into readTournament for their data and then into
 * speakPrintLanguage, in that order where the language comes from the tournament's header.
 */
#include "PrintOption.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"

namespace scv::tools {

// Both conditions must hold: a Japanese tournament read with another code page still prints in
// English.
bool printsJapanese(const PrintArguments &arguments, int tournamentLanguage)
{
    return arguments.codec.codePage() == TextCodec::CodePage::ShiftJis &&
           tournamentLanguage == MessageCatalogue::Japanese;
}

void speakPrintLanguage(MessageCatalogue &catalogue, const PrintArguments &arguments, int tournamentLanguage)
{
    const bool japanese = printsJapanese(arguments, tournamentLanguage);
    catalogue.setJapaneseFonts(japanese);
    catalogue.setLanguage(japanese ? MessageCatalogue::Japanese : MessageCatalogue::English);
    catalogue.applyLanguage();
    catalogue.loadMenuCaptions();
}

// Built once, on the first call, and then shared by reference. The order of the appends is the
// order of the help lines.
const QList<PrintEntry> &printEntries()
{
    // One row per printout: NAME -> the function that builds its pages;
    // the subsystems' own tables follow.
    static const QList<PrintEntry> entries = [] {
        QList<PrintEntry> all;
        all += listingPrintEntries();
        all += sanctioningPrintEntries();
        all += queryPrintEntries();
        all += standingsPrintEntries();
        all += resultsPrintEntries();
        all += seatingPrintEntries();
        all += pairingPrintEntries();
        all += localPlayersPrintEntries();
        return all;
    }();
    return entries;
}

QStringList printHelpLines()
{
    QStringList lines;
    // The width -28 pads the name on the right so the help texts line up; a longer name is not cut
    // but pushes its help text along.
    for (const PrintEntry &entry : printEntries())
        lines << QStringLiteral("  %1  %2").arg(entry.name, -28).arg(entry.help);
    if (lines.isEmpty())
        lines << QStringLiteral("  (no printouts yet)");
    return lines;
}

int runPrint(const QString &name, const PrintArguments &arguments, QTextStream &out, QTextStream &err)
{
    for (const PrintEntry &entry : printEntries()) {
        if (entry.name != name)
            continue;
        const Result<QList<QStringList>> pages = entry.pages(arguments);
        if (!pages) {
            err << "cannot print " << name << ": ";
            // Number 0 marks a failure without a catalogue message, so only its detail is printed.
            if (pages.failure().messageNumber != 0)
                err << "message " << pages.failure().messageNumber << " ";
            err << pages.failure().detail << "\n";
            return 1;
        }
        bool first = true;
        // The separator goes before each page except the first: three pages get two form feeds, a
        // single page none.
        for (const QStringList &page : pages.value()) {
            if (!first)
                out << "\f\n";
            first = false;
            for (const QString &line : page)
                out << line << "\n";
        }
        return 0;
    }
    err << "unknown printout " << name << " (see --help)\n";
    return 2;
}

Result<TournamentData> readTournament(const PrintArguments &arguments)
{
    const TournamentFiles files(arguments.codec);
    LoadOptions options;
    options.writeBack = false;
    return files.loadAll(arguments.dataFolder, arguments.code, options);
}

} // namespace scv::tools
