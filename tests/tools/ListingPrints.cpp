// The printouts and listings of the listings subsystem for --print. Each one
// is made as the program makes it from the data it holds after opening the
// tournament: the standings computed and their points written back.

#include "CopyOption.h"
#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "commands/CommandRules.h"
#include "commands/MenuRules.h"
#include "common/CountryTable.h"
#include "common/StandardRandom.h"
#include "files/TournamentFiles.h"
#include "files/TournamentLogFile.h"
#include "listings/ListingContext.h"
#include "listings/ListingCopy.h"
#include "listings/ListingGrid.h"
#include "listings/MasterLists.h"
#include "listings/PageFrame.h"
#include "listings/PairingsByPlayerListing.h"
#include "listings/PairingsByTableListing.h"
#include "listings/PlayerLists.h"
#include "listings/PrintedPairings.h"
#include "listings/PrintedPlayerLists.h"
#include "listings/ProgressReport.h"
#include "listings/ResultsByPlayerListing.h"
#include "listings/ResultsByTableListing.h"
#include "listings/RoundSummaries.h"
#include "listings/TeamPairingsListing.h"
#include "listings/TournamentReport.h"
#include "listings/TournamentSummary.h"
#include "pairing/PodSeats.h"
#include "sanctioning/EventNumbers.h"
#include "sanctioning/JudgeList.h"
#include "session/ProgramContext.h"
#include "standings/StandingsEngine.h"
#include "standings/StandingsGrid.h"

#include <QLocale>
#include <memory>

namespace scv::tools {

namespace {

// The tournament as the program holds it after opening, with the catalogue
// in the language it prints in and the moment of --now.
struct PrintInput
{
    explicit PrintInput(const PrintArguments &arguments) : args(arguments) {}

    // Held by reference, so the arguments must outlive this object. The entries below create it
    // and drop it within one call that receives the arguments.
    const PrintArguments &args;
    TournamentData data;
    MessageCatalogue catalogue;
    Standings standings;

    // A valid --now fixes the date and time texts, so two runs can give the same output; otherwise
    // the clock is read at each call.
    QDateTime now() const { return args.now.isValid() ? args.now : QDateTime::currentDateTime(); }
    // Makes a fresh context at every call. It points at the standings of this object, so it must
    // not outlive the input, and code that changes the data has to do so before the listing is
    // built from it.
    ListingContext context() const
    {
        ListingContext context(data, catalogue);
        context.countryCode3 = getCountryCode3;
        context.standings = &standings;
        context.japaneseFonts = printsJapanese(args, data.header.language);
        // The fixed patterns make the texts independent of the system's settings: 5 March 2024,
        // 14:07:09 gives "3/5/2024" and "2:07:09 PM".
        context.dateText = now().date().toString(QStringLiteral("M/d/yyyy"));
        context.timeText = QLocale::c().toString(now().time(), QStringLiteral("h:mm:ss AP"));
        context.dateTimeText = context.dateText + QLatin1Char(' ') + context.timeText;
        context.programTitle = ProgramContext().versionText;
        // This text goes to the page frame in framed(): the program title, two spaces, the
        // tournament name, one space and the date.
        context.pageHeaderText =
            context.programTitle + QStringLiteral("  ") + data.header.name + QLatin1Char(' ') + context.dateText;
        context.linesPerPage = args.linesPerPage;
        return context;
    }
    // The round asked for, checked against 1..top; top when none was asked.
    Result<int> round(int top) const
    {
        // Zero or less counts as not asked. With top 5, --round 0 gives 5, 3 gives 3 and 6 fails.
        // With top 0, when no round is there to show, every value fails, since 0 lies below 1 and
        // any other above the top.
        const int round = args.round > 0 ? args.round : top;
        if (round < 1 || round > top)
            return Result<int>::fail(0, QStringLiteral("--round must lie between 1 and %1").arg(top));
        return round;
    }
};

// Prepares the input in the order the makers rely on: read, choose the language, compute the
// standings, write their points back, connect the catalogue. It lives on the heap because the
// catalogue's provider keeps the address of its data; handing on the unique_ptr does not move the
// object.
Result<std::unique_ptr<PrintInput>> load(const PrintArguments &arguments)
{
    auto input = std::make_unique<PrintInput>(arguments);
    Result<TournamentData> loaded = readTournament(arguments);
    if (!loaded)
        return loaded.failure();
    input->data = std::move(loaded).value();
    // Set before any message is fetched, because the refusals and listings take their texts from
    // this catalogue. The tournament's own language is known only now that the file is read.
    speakPrintLanguage(input->catalogue, arguments, input->data.header.language);
    // The standings are kept as well as written back: listings find the points in the data, while
    // the context and the performance certificate use the ranking itself.
    input->standings = refreshStandings(input->data, StandingsRequest::current());
    applyStandingsPoints(input->data, input->standings);
    TournamentData *data = &input->data;
    // The provider reads through the pointer when the catalogue asks, so it gives the values of
    // that moment and not those at loading. It must not be used after the input is gone.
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
    // The makers call this before they build their listing, so a command that the menu would
    // refuse yields the reason instead of pages.
    const std::optional<CommandRules::Refusal> refused =
        CommandRules::check(command, CommandRules::State{true, &input.data});
    if (!refused)
        return std::nullopt;
    // A refusal with a message keeps its number and text. One without a message gets number 0 and
    // a text telling a beep from a command that silently does nothing.
    if (refused->message != 0)
        return Failure{
            // simplified() turns the line breaks of a message into single spaces, so the reason
            // fits on one line.
            refused->message,
            QStringLiteral("%1 refuses: %2").arg(command, input.catalogue.message(refused->message).simplified())};
    return Failure{
        0, command + (refused->beep ? QStringLiteral(" refuses with a beep") : QStringLiteral(" does nothing here"))};
}

// Copies the pages into the list type the print entries return, one list of lines for each page.
Pages documentPages(const PrintedDocument &document)
{
    return Pages(document.pages.begin(), document.pages.end());
}

// Turns a screen grid into one page of tab-separated text: the caption, the headings, then one
// line per row. A grid of two columns and three rows gives five lines; one without rows still
// gives the caption and the headings.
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
    // The inner list is the single page; a screen listing has no page breaks, so linesPerPage
    // plays no part here.
    return {lines};
}

// The pages of a printout made for the settings' page length; what it tells
// instead of printing is a failure.
Result<Pages> printed(const PrintInput &input, const std::function<Printout(const ListingContext &)> &make)
{
    // For printouts that divide themselves into pages. The maker returns either a document or a
    // notice, and the notice takes the place of the program's message box.
    const Printout printout = make(input.context());
    if (!printout.document) {
        // The notice's own text comes first. Without one, a fixed text says whether there was a
        // beep, so the failure is not left without a reason.
        QString told = printout.notice.text.simplified();
        if (told.isEmpty())
            told = printout.notice.beep ? QStringLiteral("nothing printed, a beep") : QStringLiteral("nothing printed");
        return Failure{printout.notice.message, told};
    }
    return documentPages(*printout.document);
}

// For listings that come without pages: PageFrame divides them by linesPerPage and adds the header
// and time. Printouts that already hold a document go through printed() instead.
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
    // Wraps a maker so that the entry loads the tournament itself when it is run. Building the
    // list of entries therefore reads no file, and a failed load is returned before the maker is
    // called.
    auto add = [&entries](const char *name, Rounds rounds, const char *help, Maker make) {
        entries.append({QString::fromLatin1(name), QString::fromLatin1(help),
                        [make = std::move(make)](const PrintArguments &arguments) -> Result<Pages> {
                            // Every run gets an input of its own. This lets makers complete
                            // numbers, order seats or read a list again in input.data without any
                            // effect on another entry.
                            Result<std::unique_ptr<PrintInput>> input = load(arguments);
                            if (!input)
                                return input.failure();
                            return make(*input.value());
                        },
                        rounds});
    };

    add("pairings-by-table", Rounds::Paired, "Print > Pairings by Table (--round, default the current round)",
        [](PrintInput &input) -> Result<Pages> {
            // The limit is the current round and not the completed ones, because pairings can be
            // listed before their results are in. Before round 1 is paired the limit is 0 and the
            // entry fails.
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

    // The team pairings: printed (Print > Team Pairings) and on screen (View > Team Pairings).
    const std::tuple<const char *, bool, bool, const char *> teamPairings[] = {
        {"team-pairings-by-match", true, true, "Print > Team Pairings > by Match (--round, default the current round)"},
        {"team-pairings-by-team", false, true, "Print > Team Pairings > by Team (--round, default the current round)"},
        {"view-team-pairings-by-match", true, false, "View > Team Pairings > by Match (--round)"},
        {"view-team-pairings-by-team", false, false, "View > Team Pairings > by Team (--round)"}};
    // The four entries share one maker, with two flags to choose the order and the form. The flags
    // are copied into the lambda because the table is a local that is gone when the entry runs.
    for (const auto &[name, byMatch, print, help] : teamPairings) {
        add(name, Rounds::Paired, help, [byMatch = byMatch, print = print](PrintInput &input) -> Result<Pages> {
            // Tested before the round, so that an individual tournament is told the real reason
            // whatever --round says.
            if (input.data.header.teamEvent != 1)
                return Failure{0, QStringLiteral("not a team tournament")};
            const Result<int> round = input.round(input.data.currentRound());
            if (!round)
                return round.failure();
            // The same context serves both forms: the printed one is framed into pages, the screen
            // one becomes a single page of tab-separated lines.
            const ListingContext context = input.context();
            if (print)
                return framed(input, byMatch ? printedTeamPairingsByMatch(context, round.value())
                                             : printedTeamPairingsByTeam(context, round.value()));
            return gridPages(byMatch ? buildTeamPairingsByMatch(context, round.value())
                                     : buildTeamPairingsByTeam(context, round.value()));
        });
    }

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
        // The command is turned into a QString and copied with the list kind, since the lambda
        // runs long after this loop. The command decides whether the list may be shown, the kind
        // decides what it holds.
        add(name, Rounds::None, help,
            [command = QString::fromLatin1(command), list = list](PrintInput &input) -> Result<Pages> {
                if (const std::optional<Failure> refused = refusal(input, command))
                    return *refused;
                // The pods' seats are ordered first; equal points draw from seed 1.
                StandardRandom random(1);
                // Changes the loaded data, so it has to come before the list is built. The other
                // lists skip it and show the pods as they were loaded.
                if (list == PlayerList::ByPod)
                    orderPodSeats(input.data, random);
                return gridPages(buildPlayerList(input.context(), list).grid);
            });
    }
    // Six of the commands come from MenuRules by their index, 0 to 5, so the index in a row must
    // fit the list kind beside it; a wrong one would apply the checks of another menu item.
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

    // Print > Players, Pre Registrations and the master lists, after the
    // command's checks; the pre-registration lists read the file again.
    using Make = std::function<Printout(const ListingContext &)>;
    // The columns are the entry's name, the menu command to check, whether the pre-registrations
    // are read again first, the function that prints, and the help. Both awarded byes entries use
    // printAwardedByes and differ in the command whose checks they pass.
    const std::tuple<const char *, const char *, bool, Make, const char *> printouts[] = {
        {"players-by-name", "mnu_pspil", false, [](const ListingContext &c) { return printPlayersByName(c, false); },
         "Print > Players > by Name"},
        {"players-by-pin", "pmnu_pin", false, [](const ListingContext &c) { return printPlayersByName(c, true); },
         "Print > Players > by PIN"},
        {"player-master-list", "mnu_pspil2", false, printPlayerMasterList, "Print > Players > Master List"},
        {"players-by-country", "pmnu_cc", false, printPlayersByCountry, "Print > Players > by Country Code"},
        {"players-with-awarded-byes", "pmnu_ab", true, printAwardedByes, "Print > Players > with awarded byes"},
        {"players-with-pro-flag", "pmnu_flag", false, printPlayersWithProFlag, "Print > Players > with Pro Flag"},
        {"players-by-pod", "mnu_ppod", false, printPlayersByPod, "Print > Players > by Pod"},
        {"players-by-cw-points", "pmnu_cwp", false, printPlayersByCircuitPoints, "Print > Players > by CW Points"},
        {"pre-registrations-by-name", "mnu_pre0", true,
         [](const ListingContext &c) { return printPreRegistrations(c, PrintedPreRegistrations::ByName); },
         "Print > Pre Registrations > by Name (and by Number)"},
        {"pre-registrations-by-country", "pmnu_pcc", false,
         [](const ListingContext &c) { return printPreRegistrations(c, PrintedPreRegistrations::ByCountry); },
         "Print > Pre Registrations > by Country Code"},
        {"pre-registrations-awarded-byes", "pmnu_ab2", true, printAwardedByes,
         "Print > Pre Registrations > Awarded Byes"},
        {"pre-registrations-with-pro-flag", "pmnu_pflag", false,
         [](const ListingContext &c) { return printPreRegistrations(c, PrintedPreRegistrations::WithProFlag); },
         "Print > Pre Registrations > with Pro Flag"},
        {"pre-registrations-by-age-group", "pmnu_pag", false,
         [](const ListingContext &c) { return printPreRegistrations(c, PrintedPreRegistrations::ByAgeGroup); },
         "Print > Pre Registrations > by Age Group"},
        {"pre-registrations-by-cw-points", "pmnu_pcwp", false,
         [](const ListingContext &c) { return printPreRegistrations(c, PrintedPreRegistrations::ByCircuitPoints); },
         "Print > Pre Registrations > by CW Points"},
        {"team-master-list", "pmnu_tml", false,
         [](const ListingContext &c) {
             // The pre-registered teams are included while no round is paired and at least one
             // such team exists: round 0 with three teams gives true, round 1 with the same three
             // gives false.
             return printTeamMasterList(c, c.data.currentRound() == 0 && c.data.preRegisteredTeams.count() > 0, false);
         },
         "Print > Team Master List (pre-registered teams included when asked, every team below 99)"},
    };
    for (const auto &[name, command, reread, make, help] : printouts) {
        add(name, Rounds::None, help,
            [command = QString::fromLatin1(command), reread = reread, make = make](PrintInput &input) -> Result<Pages> {
                // Comes before the refusal test, which is given the same data, so the test and the
                // printout both see the list just read. Team tournaments skip it, as do the rows
                // marked false.
                if (reread && input.data.header.teamEvent == 0)
                    TournamentFiles(input.args.codec).readPreRegistrations(input.data);
                if (const std::optional<Failure> refused = refusal(input, command))
                    return *refused;
                return printed(input, make);
            });
    }
    // Shows the list with the numbers as they were loaded; the completion of short numbers belongs
    // to the printed form below.
    add("view-master-list", Rounds::None, "View > ZRL Master List", [](PrintInput &input) -> Result<Pages> {
        if (const std::optional<Failure> refused = refusal(input, QStringLiteral("vis_master")))
            return *refused;
        return gridPages(buildMasterList(input.context()));
    });
    add("master-list", Rounds::None, "Print > ZRL Master List (short numbers completed first)",
        [](PrintInput &input) -> Result<Pages> {
            if (const std::optional<Failure> refused = refusal(input, QStringLiteral("print_master")))
                return *refused;
            // Completes the numbers in the loaded data and returns how many are invalid. Any count
            // but 0 stops the printout, and the count goes in front of the message: with three
            // invalid numbers the text begins with "3".
            if (const int invalid = completeMasterListNumbers(input.data))
                return Failure{1331, QString::number(invalid) + input.catalogue.message(1331)};
            // The program would open a window to ask for the missing information. There are no
            // windows here, so the entry fails with number 0 and says so.
            if (masterListEventInformationMissing(input.data.header))
                return Failure{0, QStringLiteral("event information missing: the event information window opens")};
            return printed(input, printMasterList);
        });

    add("compressed-summary", Rounds::None, "Print > Compressed Summary (rounds 1 to 12)",
        [](PrintInput &input) -> Result<Pages> {
            if (const std::optional<Failure> refused = refusal(input, QStringLiteral("mnu_comsum")))
                return *refused;
            return printed(input, printCompressedSummary);
        });
    add("performance-certificate", Rounds::None,
        "Print > Performance Certificate of --player (default: the first place)",
        [](PrintInput &input) -> Result<Pages> {
            if (const std::optional<Failure> refused = refusal(input, QStringLiteral("mnu_pcer")))
                return *refused;
            const TournamentData &data = input.data;
            // The certificate needs the final standings: with 4 of 5 rounds completed it fails
            // with message 73, with 5 of 5 it goes on.
            if (data.roundsCompleted() < data.header.rounds)
                return Failure{73, input.catalogue.message(73)};
            int player = input.args.player;
            // Without --player the first place of the ranking is taken. If the ranking is empty
            // the number stays 0 and the range test below refuses it.
            if (player == 0 && !input.standings.ranking.isEmpty())
                player = input.standings.ranking.first().number;
            // Must come before players[player] is read, as it keeps the index within 1 to the
            // number of players.
            if (player < 1 || player > data.playerCount())
                return Failure{0, QStringLiteral("--player must lie between 1 and %1").arg(data.playerCount())};
            // A number in range is not enough: a player of any other status gets message 77 and no
            // certificate.
            if (data.players[player].status != PlayerStatus::Active)
                return Failure{77, input.catalogue.message(77)};
            return printed(input, [player](const ListingContext &c) { return printPerformanceCertificate(c, player); });
        });
    // One maker gives both entries. The flag picks the name and the help now and is copied for the
    // print call later.
    for (const bool three : {false, true}) {
        add(three ? "tournament-report-3" : "tournament-report-1", Rounds::None,
            three ? "Print > ZRL Tournament Report in three columns" : "Print > ZRL Tournament Report in one column",
            [three](PrintInput &input) -> Result<Pages> {
                if (const std::optional<Failure> refused = refusal(input, QStringLiteral("print_zrlrapport")))
                    return *refused;
                // The order matters: incomplete event information ends the run before any number
                // is touched, and the numbers are completed in the data before the report is made
                // from it.
                if (TournamentReport::eventInformationIncomplete(input.data.header))
                    return Failure{797, input.catalogue.message(797)};
                if (!TournamentReport::completeReportNumbers(input.data))
                    return Failure{788, input.catalogue.message(788).simplified()};
                return printed(input, [three](const ListingContext &c) { return TournamentReport::print(c, three); });
            });
    }
    add("view-tournament-report", Rounds::None, "View > ZRL Tournament Report", [](PrintInput &input) -> Result<Pages> {
        if (const std::optional<Failure> refused = refusal(input, QStringLiteral("vis_zrlrapport")))
            return *refused;
        // Stays empty unless the tournament is multi-sanctioned and its event numbers can be read.
        // An unreadable file is no failure here; the report is then built with the empty list.
        QStringList numbers;
        const TournamentData &data = input.data;
        if (data.header.multiSanctioned.toNumber() == 1) {
            if (const std::optional<EventNumbers> read =
                    EventNumbers::read(data.files.eventNumbers, data.header.rounds, input.args.codec))
                numbers = read->entries();
        }
        return gridPages(TournamentReport::screen(input.context(), numbers));
    });

    // The tournament summary on screen and printed (with the log), after the
    // checks of View > Tournament Summary.
    for (const bool printedForm : {false, true}) {
        // Both forms build the same lines from the same sources, so they can differ only in the
        // last step, where the printed one is divided into pages.
        add(printedForm ? "tournament-summary" : "view-tournament-summary", Rounds::None,
            printedForm ? "Print > Tournament Summary (the log included)" : "View > Tournament Summary",
            [printedForm](PrintInput &input) -> Result<Pages> {
                if (const std::optional<Failure> refused = refusal(input, QStringLiteral("vis_ts")))
                    return *refused;
                const TournamentData &data = input.data;
                TournamentSummary::Sources sources;
                for (const JudgeList::Row &row : JudgeList::read(data.files.judges, input.args.codec))
                    sources.judges.append({row.number, row.text});
                // logRead tells a log that was read but is empty from one that could not be read;
                // in both cases the list of lines is empty.
                if (const std::optional<QStringList> log = readTournamentLog(data.files.log, input.args.codec)) {
                    sources.log = *log;
                    sources.logRead = true;
                }
                // True while rounds are still to be completed: 4 of 5 gives true, 5 of 5 gives
                // false.
                sources.withoutPlayoff = data.roundsCompleted() < data.header.rounds;
                const QStringList lines = TournamentSummary::lines(input.context(), sources);
                if (!printedForm)
                    return Pages{lines};
                // The lines may be captured by reference because printed() calls the function
                // before it returns.
                return printed(input, [&lines](const ListingContext &c) { return TournamentSummary::print(c, lines); });
            });
    }
    for (const bool byNumber : {false, true}) {
        add(byNumber ? "progress-report-by-number" : "progress-report", Rounds::None,
            byNumber ? "View > Progress Report, By Number" : "View > Progress Report (by name)",
            [byNumber](PrintInput &input) -> Result<Pages> {
                if (const std::optional<Failure> refused = refusal(input, QStringLiteral("mnu_progrep")))
                    return *refused;
                // The whole report is one page of lines. The flag changes the order of the players
                // and nothing else.
                return Pages{ProgressReport::build(input.context(), byNumber ? ProgressReport::Order::ByNumber
                                                                             : ProgressReport::Order::ByName)
                                 .lines};
            });
    }
    return entries;
}

QList<CopyEntry> listingCopyEntries()
{
    // The list gets ten entries from five listings in two forms, then two for the standings.
    QList<CopyEntry> entries;
    using Kind = ListingCopy::Kind;
    using Form = ListingCopy::Form;
    // The last column marks listings that need results. It sets the highest round allowed and the
    // kind of rounds the entry declares, so the two stay in step.
    const std::tuple<const char *, Kind, bool> listings[] = {
        {"pairings-by-table", Kind::PairingsByTable, false},
        {"pairings-by-player", Kind::PairingsByPlayer, false},
        {"results-by-table", Kind::ResultsByTable, true},
        {"results-by-player", Kind::ResultsByPlayer, true},
        {"team-pairings-by-match", Kind::TeamPairingsByMatch, false},
    };
    const std::pair<const char *, Form> forms[] = {{"text", Form::Text}, {"html", Form::Html}};
    for (const auto &[listing, kind, results] : listings) {
        for (const auto &[formName, form] : forms) {
            // Joins listing and form: "pairings-by-table" with "html" becomes
            // "pairings-by-table-html". The help uses the same words with spaces for the hyphens.
            const QString name = QString::fromLatin1(listing) + QLatin1Char('-') + QString::fromLatin1(formName);
            const QString help = QStringLiteral("the %1 of --round (default the newest) as a %2 file")
                                     .arg(QString::fromLatin1(listing).replace(QLatin1Char('-'), QLatin1Char(' ')),
                                          QString::fromLatin1(formName));
            entries.append({name, help,
                            [kind = kind, results = results,
                             form = form](const PrintArguments &arguments) -> Result<CopyEntry::Copy> {
                                Result<std::unique_ptr<PrintInput>> loaded = load(arguments);
                                if (!loaded)
                                    return loaded.failure();
                                // The object belongs to loaded, which lives to the end of this
                                // call, so the reference and the context made from it stay valid.
                                PrintInput &input = *loaded.value();
                                if (kind == Kind::TeamPairingsByMatch && input.data.header.teamEvent != 1)
                                    return Failure{0, QStringLiteral("not a team tournament")};
                                // With round 4 paired and 3 rounds completed, the pairings default
                                // to round 4 and the results to round 3; asking for the results of
                                // round 4 fails.
                                const Result<int> round =
                                    input.round(results ? input.data.roundsCompleted() : input.data.currentRound());
                                if (!round)
                                    return round.failure();
                                const ListingContext context = input.context();
                                // Filled by the builder of the listing's kind. Both forms are made
                                // from the same grid, and ListingCopy::lines applies the text or
                                // HTML form afterwards.
                                ListingGrid grid;
                                switch (kind) {
                                case Kind::PairingsByTable:
                                    grid = buildPairingsByTable(context, round.value());
                                    break;
                                case Kind::PairingsByPlayer:
                                    grid = buildPairingsByPlayer(context, round.value());
                                    break;
                                case Kind::ResultsByTable:
                                    grid = buildResultsByTable(context, round.value());
                                    break;
                                case Kind::TeamPairingsByMatch:
                                    grid = buildTeamPairingsByMatch(context, round.value());
                                    break;
                                // Takes ResultsByPlayer, the one kind of the table without a case
                                // of its own. A kind added to the table needs a case here, or its
                                // entry would copy the results by player.
                                default:
                                    grid = buildResultsByPlayer(context, round.value());
                                    break;
                                }
                                // Returns the lines and the proposed name for the same round; no
                                // file is written at this point.
                                return CopyEntry::Copy{ListingCopy::lines(context, grid, kind, round.value(), form),
                                                       ListingCopy::proposedName(input.data, kind, round.value())};
                            },
                            results ? PrintEntry::Rounds::Completed : PrintEntry::Rounds::Paired,
                            form == Form::Html ? QStringLiteral("htm") : QStringLiteral("txt")});
        }
    }

    // The standings as the standings window shows them after the completed
    // rounds (View > Standings), copied by Perform > Copy standings to file.
    for (const auto &[formName, form] : forms) {
        // The standings do not depend on --round: the entry declares no rounds and uses the
        // standings computed at loading.
        entries.append({QStringLiteral("standings-") + QString::fromLatin1(formName),
                        QStringLiteral("the standings shown after the completed rounds as a %1 file")
                            .arg(QString::fromLatin1(formName)),
                        [form = form](const PrintArguments &arguments) -> Result<CopyEntry::Copy> {
                            Result<std::unique_ptr<PrintInput>> loaded = load(arguments);
                            if (!loaded)
                                return loaded.failure();
                            PrintInput &input = *loaded.value();
                            if (const std::optional<Failure> refused = refusal(input, QStringLiteral("mnu_csd")))
                                return *refused;
                            const TournamentData &data = input.data;
                            // A copy, because the ranking with start points changes it, while
                            // input.standings, to which the context points, has to stay as
                            // computed.
                            Standings standings = input.standings;
                            // Must come before the grid is built, since the grid takes its order
                            // from these standings. Without carried start points the computed
                            // ranking is used as it is.
                            if (data.roundStatus.startPointsCarried == 1)
                                rankWithStartPoints(data, standings);
                            const StandingsGrid grid =
                                buildStandingsGrid(data, input.catalogue, standings, StandingsView{});
                            // Carries the grid over to the form ListingCopy expects. headingRows
                            // tells how many rows are headings and not places.
                            ListingCopy::StandingsTable table;
                            table.caption = grid.caption;
                            table.headingRows = grid.fixedRows;
                            for (int row = 0; row < int(grid.rows.size()); ++row) {
                                QStringList cells;
                                // Runs to the grid's column count and not to the length of a row,
                                // so every row has the same number of cells: three rows and four
                                // columns give three lists of four.
                                for (int column = 0; column < grid.columnCount; ++column)
                                    cells << grid.text(row, column);
                                table.rows.push_back(cells);
                            }
                            // The ranking with start points reaches the file through the table;
                            // the context still holds the standings from loading.
                            return CopyEntry::Copy{ListingCopy::standingsLines(input.context(), table, form),
                                                   ListingCopy::proposedStandingsName(data)};
                        },
                        PrintEntry::Rounds::None, form == Form::Html ? QStringLiteral("htm") : QStringLiteral("txt")});
    }
    return entries;
}

} // namespace scv::tools
