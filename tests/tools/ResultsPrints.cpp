// The printouts of the results subsystem for --print: the result slips of a
// paired round, as the slips window prints them by default (every table,
// a judge's signature line, bar codes where the tournament offers them),
// made from the tournament as it is on disk. A bar code prints as its text
// "*" code digit, table number "*".

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "listings/ResultSlips.h"

namespace scv::tools {

namespace {

using Pages = Result<QList<QStringList>>;

Pages resultSlips(const PrintArguments &arguments)
{
    const TournamentFiles files(arguments.codec);
    LoadOptions loadOptions;
    loadOptions.writeBack = false;
    Result<TournamentData> loaded = files.loadAll(arguments.dataFolder, arguments.code, loadOptions);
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
    catalogue.applyLanguage();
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

} // namespace

QList<PrintEntry> resultsPrintEntries()
{
    return {
        {QStringLiteral("result-slips"),
         QStringLiteral("--round R: the result slips of round R (Results Entry Slips), bar codes as *CODE*"),
         resultSlips, PrintEntry::Rounds::Paired},
    };
}

} // namespace scv::tools
