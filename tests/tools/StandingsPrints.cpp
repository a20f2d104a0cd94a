// The printouts of the standings subsystem for --print: the current
// standings of the players or teams, as Print > Standings prints them with
// the tiebreakers and without the drop-outs; and the composite standings
// over several tournaments. CODE names the tournaments ranked together,
// joined by '+' ("AUTU+BAYC+COVE"); they are taken in the order the
// composite window lists them. --lines N lines per page, the English
// catalogue (the composite standings always), the program's title in the
// page heading.

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "session/ProgramContext.h"
#include "standings/CompositePrintout.h"
#include "standings/CompositeStandings.h"
#include "standings/StandingsEngine.h"
#include "standings/StandingsPrintout.h"

namespace scv::tools {

namespace {

using Pages = Result<QList<QStringList>>;
using Variant = CompositeStandings::Variant;

Pages compositePrintout(const PrintArguments &arguments, const CompositeStandings::Options &options)
{
    const OtherTournaments folder(arguments.dataFolder, arguments.codec);
    const CompositeStandings composite(folder);
    const QStringList codes = arguments.code.toUpper().split(QLatin1Char('+'), Qt::SkipEmptyParts);
    QList<CompositeStandings::Entry> chosen;
    for (const CompositeStandings::Entry &entry : composite.tournaments(options.variant)) {
        if (codes.contains(entry.code.trimmed()))
            chosen.append(entry);
    }
    if (chosen.size() != codes.size())
        return Pages::fail(
            0, QStringLiteral("%1: not all of them are finished tournaments these standings rank").arg(arguments.code));
    const Result<CompositeStandings::Table> table = composite.compute(chosen, options);
    if (!table)
        return table.failure();
    MessageCatalogue catalogue;
    catalogue.applyLanguage();
    return CompositePrintout::pages(table.value(), {arguments.linesPerPage, ProgramContext().versionText}, catalogue);
}

Pages standingsPrintout(const PrintArguments &arguments)
{
    Result<TournamentData> loaded = readTournament(arguments);
    if (!loaded)
        return loaded.failure();
    const TournamentData &data = loaded.value();
    if (data.roundsCompleted() < 1)
        return Pages::fail(22, QStringLiteral("No rounds completed yet"));
    MessageCatalogue catalogue;
    speakPrintLanguage(catalogue, arguments, data.header.language);
    Standings standings = refreshStandings(data, StandingsRequest::current());
    if (data.roundStatus.startPointsCarried == 1)
        rankWithStartPoints(data, standings);
    const QDateTime now = arguments.now.isValid() ? arguments.now : QDateTime::currentDateTime();
    StandingsPrintOptions options;
    options.linesPerPage = arguments.linesPerPage;
    options.pageHeaderText = ProgramContext().versionText + QStringLiteral("  ") + data.header.name + QLatin1Char(' ') +
                             now.date().toString(QStringLiteral("M/d/yyyy"));
    const StandingsPrintout printout(data, catalogue);
    return data.header.teamEvent == 1 ? printout.teams(standings, options) : printout.players(standings, options);
}

PrintEntry composite(const char *name, const char *help, Variant variant, bool finals)
{
    return {QString::fromLatin1(name), QString::fromLatin1(help), [variant, finals](const PrintArguments &arguments) {
                return compositePrintout(arguments, {variant, finals});
            }};
}

} // namespace

QList<PrintEntry> standingsPrintEntries()
{
    return {
        {QStringLiteral("standings"),
         QStringLiteral("Print > Standings: the players' (teams') standings with tiebreakers, no drop-outs"),
         standingsPrintout},
        composite("composite-standings", "composite standings (CODE: AAAA+BBBB+...)", Variant::Standard, false),
        composite("composite-standings-finals", "the same with the points of playoff wins", Variant::Standard, true),
        composite("composite-game-win", "composite standings by composite game-win %", Variant::GameWin, false),
        composite("composite-tiebreaker-points", "composite standings of tiebreaker-point tournaments",
                  Variant::TiebreakerPoints, false),
    };
}

} // namespace scv::tools
