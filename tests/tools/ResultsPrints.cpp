// The printouts of the results subsystem for --print: the result slips of a
// paired round, as the slips window prints them by default (every table,
// a judge's signature line, bar codes where the tournament offers them),
// made from the tournament as it is on disk. A bar code prints as its text
// "*" code digit, table number "*". The playoff bracket as the playoff
// pairing window's Print prints it, from the playoff listing file of the
// data folder.

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "listings/ResultSlips.h"
#include "results/PlayoffPrintout.h"
#include "session/ProgramContext.h"

namespace scv::tools {

namespace {

using Pages = Result<QList<QStringList>>;

Pages resultSlips(const PrintArguments &arguments)
{
    Result<TournamentData> loaded = readTournament(arguments);
    if (!loaded)
        return loaded.failure();
    TournamentData data = std::move(loaded).value();
    const int paired = data.currentRound();
    if (paired < 1)
        return Pages::fail(57, QStringLiteral("No pairings yet"));
    const int round = arguments.round > 0 ? arguments.round : paired;
    if (round > paired)
        return Pages::fail(0, QStringLiteral("--round must lie between 1 and %1").arg(paired));
    // The slips are those of the current round: the round asked for stands in for it.
    data.roundStatus.currentRound = round;
    MessageCatalogue catalogue;
    speakPrintLanguage(catalogue, arguments, data.header.language);
    const ResultSlips slips(data, catalogue);
    const ResultSlips::Defaults defaults = slips.defaults();
    ResultSlips::Options options;
    options.first = defaults.first;
    options.last = defaults.last;
    options.barCodes = ResultSlips::offer(data.header).barCodes;
    const QDateTime now = arguments.now.isValid() ? arguments.now : QDateTime::currentDateTime();
    options.dateText = now.date().toString(QStringLiteral("M/d/yyyy"));
    const PrintedDocument document = slips.print(options);
    return QList<QStringList>(document.pages.begin(), document.pages.end());
}

Pages playoffBracket(const PrintArguments &arguments)
{
    Result<TournamentData> loaded = readTournament(arguments);
    if (!loaded)
        return loaded.failure();
    const TournamentData &data = loaded.value();
    const Result<PlayoffListing> listing =
        PlayoffListing::read(PlayoffListing::path(arguments.dataFolder), arguments.codec);
    if (!listing)
        return Pages::fail(0,
                           QStringLiteral("no playoff listing in the data folder: %1").arg(listing.failure().detail));
    MessageCatalogue catalogue;
    speakPrintLanguage(catalogue, arguments, data.header.language);
    const QDateTime now = arguments.now.isValid() ? arguments.now : QDateTime::currentDateTime();
    PlayoffPrintout::Heading heading;
    heading.pageHeaderText = ProgramContext().versionText + QStringLiteral("  ") + data.header.name + QLatin1Char(' ') +
                             now.date().toString(QStringLiteral("M/d/yyyy"));
    heading.completed = data.roundStatus.roundsCompleted == data.header.rounds;
    const Result<QStringList> lines = PlayoffPrintout::lines(listing.value(), data.playoff.size(), heading, catalogue);
    if (!lines)
        return lines.failure();
    return QList<QStringList>{lines.value()};
}

} // namespace

QList<PrintEntry> resultsPrintEntries()
{
    return {
        {QStringLiteral("result-slips"),
         QStringLiteral("--round R: the result slips of round R (Results Entry Slips), bar codes as *CODE*"),
         resultSlips, PrintEntry::Rounds::Paired},
        {QStringLiteral("playoff-bracket"),
         QStringLiteral("the playoff bracket (Playoff Pairing, Print) of the data folder's playoff listing"),
         playoffBracket},
    };
}

} // namespace scv::tools
