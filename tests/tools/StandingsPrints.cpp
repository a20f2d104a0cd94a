// The printouts of the standings subsystem for --print: the composite
// standings over several tournaments. CODE names the tournaments ranked
// together, joined by '+' ("AUTU+BAYC+COVE"); they are taken in the order
// the composite window lists them. --lines N lines per page, the English
// catalogue, the program's title in the page heading.

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "session/ProgramContext.h"
#include "standings/CompositePrintout.h"
#include "standings/CompositeStandings.h"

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
        composite("composite-standings", "composite standings (CODE: AAAA+BBBB+...)", Variant::Standard, false),
        composite("composite-standings-finals", "the same with the points of playoff wins", Variant::Standard, true),
        composite("composite-game-win", "composite standings by composite game-win %", Variant::GameWin, false),
        composite("composite-tiebreaker-points", "composite standings of tiebreaker-point tournaments",
                  Variant::TiebreakerPoints, false),
    };
}

} // namespace scv::tools
