// The printouts and listings of the listings subsystem for --print. Each one
// is made as the program makes it from the data it holds after opening the
// tournament: the standings computed and their points written back.

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "files/TournamentFiles.h"
#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"
#include "listings/PageFrame.h"
#include "listings/PrintedPairings.h"
#include "session/ProgramContext.h"
#include "standings/StandingsEngine.h"

#include <QLocale>
#include <memory>

namespace scv::tools {

namespace {

// The tournament as the program holds it after opening, with the English
// catalogue and the moment of --now.
struct PrintInput
{
    explicit PrintInput(const PrintArguments &arguments) : args(arguments) {}

    const PrintArguments &args;
    TournamentData data;
    MessageCatalogue catalogue;
    Standings standings;

    QDateTime now() const { return args.now.isValid() ? args.now : QDateTime::currentDateTime(); }
    ListingContext context() const
    {
        ListingContext context(data, catalogue);
        context.countryCode3 = getCountryCode3;
        context.standings = &standings;
        context.dateText = now().date().toString(QStringLiteral("M/d/yyyy"));
        context.timeText = QLocale::c().toString(now().time(), QStringLiteral("h:mm:ss AP"));
        context.dateTimeText = context.dateText + QLatin1Char(' ') + context.timeText;
        context.programTitle = ProgramContext().versionText;
        context.pageHeaderText =
            context.programTitle + QStringLiteral("  ") + data.header.name + QLatin1Char(' ') + context.dateText;
        context.linesPerPage = args.linesPerPage;
        return context;
    }
    // The round asked for, checked against 1..top; top when none was asked.
    Result<int> round(int top) const
    {
        const int round = args.round > 0 ? args.round : top;
        if (round < 1 || round > top)
            return Result<int>::fail(0, QStringLiteral("--round must lie between 1 and %1").arg(top));
        return round;
    }
};

Result<std::unique_ptr<PrintInput>> load(const PrintArguments &arguments)
{
    auto input = std::make_unique<PrintInput>(arguments);
    const TournamentFiles files(arguments.codec);
    LoadOptions options;
    options.writeBack = false;
    Result<TournamentData> loaded = files.loadAll(arguments.dataFolder, arguments.code, options);
    if (!loaded)
        return loaded.failure();
    input->data = std::move(loaded).value();
    input->standings = refreshStandings(input->data, StandingsRequest::current());
    applyStandingsPoints(input->data, input->standings);
    TournamentData *data = &input->data;
    input->catalogue.setLiveValuesProvider([data] {
        MessageCatalogue::LiveValues values;
        values.numberingSystemLabel = data->header.numberingSystem;
        values.currentRound = data->roundStatus.currentRound;
        values.tableOffset = data->header.tableOffset;
        return values;
    });
    return input;
}

using Pages = QList<QStringList>;
using Maker = std::function<Result<Pages>(PrintInput &input)>;

Pages documentPages(const PrintedDocument &document)
{
    return Pages(document.pages.begin(), document.pages.end());
}

Pages framed(const PrintInput &input, const PrintedListing &listing)
{
    const ListingContext context = input.context();
    const PageFrame frame(
        {context.pageHeaderText, context.timeText, input.catalogue.message(503), context.linesPerPage});
    return documentPages(frame.frame(listing));
}

} // namespace

QList<PrintEntry> listingPrintEntries()
{
    QList<PrintEntry> entries;
    using Rounds = PrintEntry::Rounds;
    auto add = [&entries](const char *name, Rounds rounds, const char *help, Maker make) {
        entries.append({QString::fromLatin1(name), QString::fromLatin1(help),
                        [make = std::move(make)](const PrintArguments &arguments) -> Result<Pages> {
                            Result<std::unique_ptr<PrintInput>> input = load(arguments);
                            if (!input)
                                return input.failure();
                            return make(*input.value());
                        },
                        rounds});
    };

    add("pairings-by-table", Rounds::Paired, "Print > Pairings by Table (--round, default the current round)",
        [](PrintInput &input) -> Result<Pages> {
            const Result<int> round = input.round(input.data.currentRound());
            if (!round)
                return round.failure();
            return framed(input, printedPairingsByTable(input.context(), round.value()));
        });
    add("pairings-by-player", Rounds::Paired, "Print > Pairings by Player (--round, default the current round)",
        [](PrintInput &input) -> Result<Pages> {
            const Result<int> round = input.round(input.data.currentRound());
            if (!round)
                return round.failure();
            return framed(input, printedPairingsByPlayer(input.context(), round.value()));
        });
    return entries;
}

} // namespace scv::tools
