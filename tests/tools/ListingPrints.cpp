// The printouts and listings of the listings subsystem for --print. Each one
// is made as the program makes it from the data it holds after opening the
// tournament: the standings computed and their points written back.

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "commands/CommandRules.h"
#include "commands/MenuRules.h"
#include "common/CountryTable.h"
#include "common/StandardRandom.h"
#include "files/TournamentFiles.h"
#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"
#include "listings/PageFrame.h"
#include "listings/PlayerLists.h"
#include "listings/PrintedPairings.h"
#include "pairing/PodSeats.h"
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

// The refusal of the menu command, as a failure; nothing when it runs.
std::optional<Failure> refusal(const PrintInput &input, const QString &command)
{
    const std::optional<CommandRules::Refusal> refused =
        CommandRules::check(command, CommandRules::State{true, &input.data});
    if (!refused)
        return std::nullopt;
    if (refused->message != 0)
        return Failure{
            refused->message,
            QStringLiteral("%1 refuses: %2").arg(command, input.catalogue.message(refused->message).simplified())};
    return Failure{
        0, command + (refused->beep ? QStringLiteral(" refuses with a beep") : QStringLiteral(" does nothing here"))};
}

Pages documentPages(const PrintedDocument &document)
{
    return Pages(document.pages.begin(), document.pages.end());
}

Pages gridPages(const ListingGrid &grid)
{
    QStringList lines{grid.caption};
    QStringList headings;
    for (const ListingColumn &column : grid.columns)
        headings << column.heading;
    lines << headings.join(QLatin1Char('\t'));
    for (const ListingGrid::Row &row : grid.rows) {
        QStringList cells;
        for (const ListingCell &cell : row)
            cells << cell.text;
        lines << cells.join(QLatin1Char('\t'));
    }
    return {lines};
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

    // View > Players and View > Pre-registrations, after the command's checks.
    const std::tuple<const char *, const char *, PlayerList, const char *> players[] = {
        {"view-player-master-list", "vis_spillere2", PlayerList::MasterList, "View > Players > Master List"},
        {"view-players-by-name", "vis_spillere", PlayerList::ByName, "View > Players > by Name"},
        {"view-players-by-country", "mnu_cc", PlayerList::ByCountry, "View > Players > by Country Code"},
        {"view-players-by-pin", "mnu_pbid", PlayerList::ByPin, "View > Players > by Pin"},
        {"view-players-by-pod", "mnu_pbp", PlayerList::ByPod, "View > Players > by Pod (seats ordered, seed 1)"},
        {"view-players-by-team", "mnu_pbt", PlayerList::ByTeam, "View > Players > by Team"},
        {"view-players-by-age-group", "mnu_ag", PlayerList::ByAgeGroup, "View > Players > by Age Group"},
        {"view-players-with-pro-flag", "mnu_flag", PlayerList::WithProFlag, "View > Players > with Pro Flag"},
        {"view-pre-registrations-by-age-group", "mnu_pag", PlayerList::PreRegistrationsByAgeGroup,
         "View > Pre-registrations > by Age Group"}};
    for (const auto &[name, command, list, help] : players) {
        add(name, Rounds::None, help,
            [command = QString::fromLatin1(command), list = list](PrintInput &input) -> Result<Pages> {
                if (const std::optional<Failure> refused = refusal(input, command))
                    return *refused;
                // The pods' seats are ordered first; equal points draw from seed 1.
                StandardRandom random(1);
                if (list == PlayerList::ByPod)
                    orderPodSeats(input.data, random);
                return gridPages(buildPlayerList(input.context(), list).grid);
            });
    }
    const std::tuple<const char *, QString, PreRegistrationList, const char *> preRegistrations[] = {
        {"view-pre-registrations-by-name", MenuRules::preRegistrationItem(0), PreRegistrationList::ByName,
         "View > Pre-registrations > by Name"},
        {"view-pre-registrations-by-pin", MenuRules::preRegistrationItem(1), PreRegistrationList::ByPin,
         "View > Pre-registrations > by Pin"},
        {"view-pre-registrations-awarded-byes", MenuRules::preRegistrationItem(2), PreRegistrationList::AwardedByes,
         "View > Pre-registrations > Awarded Byes"},
        {"view-pre-registrations-by-country", MenuRules::preRegistrationItem(3), PreRegistrationList::ByCountry,
         "View > Pre-registrations > by Country Code"},
        {"view-pre-registrations-by-team", MenuRules::preRegistrationItem(4), PreRegistrationList::ByTeam,
         "View > Pre-registrations > by Team"},
        {"view-pre-registrations-by-number", MenuRules::preRegistrationItem(5), PreRegistrationList::ByNumber,
         "View > Pre-registrations > by Number"},
        {"view-pre-registrations-with-pro-flag", QStringLiteral("mnu_pflag"), PreRegistrationList::WithProFlag,
         "View > Pre-registrations > with Pro Flag"}};
    for (const auto &[name, command, list, help] : preRegistrations) {
        add(name, Rounds::None, help, [command = command, list = list](PrintInput &input) -> Result<Pages> {
            if (const std::optional<Failure> refused = refusal(input, command))
                return *refused;
            return gridPages(buildPreRegistrationList(input.context(), list).grid);
        });
    }
    return entries;
}

} // namespace scv::tools
