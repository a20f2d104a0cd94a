#pragma once

// The --print NAME [--round R] option of tournament-dump: prints one printout
// or listing as its text lines, one NAME per printout (all listed by --help).
// Pages follow one another; a line holding only a form feed ("\f") stands
// between two pages. Nothing is written to the tournament's files.
//
// A screen listing (a grid) prints as one page: its caption, then the heading
// row and every row, the cells joined by a TAB. Dates and times come from
// --now (default: the current moment), written M/d/yyyy and h:mm:ss AP;
// printed pages hold --lines lines (default 55). The catalogue is English;
// with --shift-jis (the files of a Japanese system) it is the tournament's
// own language, as the program opens the tournament there. Each subsystem keeps its
// entries in a file of its own (ListingPrints.cpp, ...) and adds them to the
// table in PrintOption.cpp.

#include "common/Result.h"
#include "files/TextCodec.h"
#include "files/TournamentData.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdint>
#include <functional>

namespace scv {
class MessageCatalogue;
}

namespace scv::tools {

// What a printout is asked for on the command line.
struct PrintArguments
{
    QString dataFolder;
    // The CODE argument as typed: one tournament code, or, for printouts
    // over several tournaments, their codes joined by '+' ("AAAA+BBBB").
    QString code;
    int round = 0; // --round R, 0 when not given
    TextCodec codec;
    int player = 0;         // --player N, 0 when not given
    QDateTime now;          // --now; invalid: the current moment
    int linesPerPage = 55;  // --lines N
    QString method;         // --method M: how a seating or a random draw is made
    std::uint64_t seed = 1; // --seed N: the random numbers' seed
    QString file;           // --file PATH: a file the printout lists (local players)
};

// The tournament of the arguments, read as it is, writing nothing.
Result<TournamentData> readTournament(const PrintArguments &arguments);

// One printout the option knows: its name, one line of help, and the
// function that builds its pages (a failure carries the reason to print).
struct PrintEntry
{
    // Which rounds a round-bound printout takes with --round (the golden
    // tests make one file per round): the paired or the completed rounds.
    enum class Rounds { None, Paired, Completed };

    QString name;
    QString help;
    std::function<Result<QList<QStringList>>(const PrintArguments &)> pages;
    Rounds rounds = Rounds::None;
};

// Sets catalogue to the language the printouts of a tournament in
// `tournamentLanguage` speak: English, or with --shift-jis that language.
void speakPrintLanguage(MessageCatalogue &catalogue, const PrintArguments &arguments, int tournamentLanguage);
// Whether the printouts speak Japanese (the program's Japanese fonts in use).
bool printsJapanese(const PrintArguments &arguments, int tournamentLanguage);

// Every printout, in the order --help lists them.
const QList<PrintEntry> &printEntries();
// The printouts and listings of the listings subsystem (ListingPrints.cpp).
QList<PrintEntry> listingPrintEntries();
// The printouts of the sanctioning subsystem (SanctioningPrints.cpp).
QList<PrintEntry> sanctioningPrintEntries();
// The answers of the Queries window, printed as its Print prints them (QueryPrints.cpp).
QList<PrintEntry> queryPrintEntries();
// The printouts of the standings subsystem (StandingsPrints.cpp).
QList<PrintEntry> standingsPrintEntries();
// The printouts of the results subsystem (ResultsPrints.cpp).
QList<PrintEntry> resultsPrintEntries();
// The seating of all players and the random draws (SeatingPrints.cpp).
QList<PrintEntry> seatingPrintEntries();
// The listings of the pairing subsystem (PairingPrints.cpp).
QList<PrintEntry> pairingPrintEntries();
// The Local Players window's printout (LocalPlayersPrints.cpp).
QList<PrintEntry> localPlayersPrintEntries();

// The help lines of --print: one "  NAME  help" line per printout.
QStringList printHelpLines();

// Prints the pages of printout `name`. Returns the exit code: 0 printed,
// 1 the printout failed (the reason on err), 2 an unknown name.
int runPrint(const QString &name, const PrintArguments &arguments, QTextStream &out, QTextStream &err);

} // namespace scv::tools
