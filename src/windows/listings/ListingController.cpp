/*
 * Turns the round listing commands into windows or printouts. A menu command reaches request,
 * which fills the round picker with the rounds the listing can be made for; confirming the picker
 * calls run, which turns the picked index into a round and goes on to showListing, printListing
 * or, for standings, a hook. The session's request fields carry the mode between these steps, so
 * they must be set before the picker is filled or confirmed. Windows are built on first need and
 * reused until closed or unloaded, and a listing on screen keeps callbacks that rebuild or patch
 * it when records change.
 */
#include "windows/listings/ListingController.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "files/NameChange.h"
#include "files/RecordsChange.h"
#include "listings/ListingContext.h"
#include "listings/PairingsByPlayerListing.h"
#include "listings/PairingsByTableListing.h"
#include "listings/PrintedPairings.h"
#include "listings/ResultsByPlayerListing.h"
#include "listings/ResultsByTableListing.h"
#include "listings/TeamPairingsListing.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/CommandRefusal.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/core/MainWindow.h"
#include "windows/listings/ListingWindow.h"
#include "windows/listings/RoundPickerWindow.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTime>

namespace scv {

Q_LOGGING_CATEGORY(lcListings, "scv.listings")

namespace {

// Null for a null widget, and for one whose parent is not an MDI frame. The show, hide and close
// helpers take null to mean that they must act on the widget itself.
QMdiSubWindow *subWindowOf(QWidget *widget)
{
    return widget ? qobject_cast<QMdiSubWindow *>(widget->parentWidget()) : nullptr;
}

// Compares the enumerator's number, so the code lists in this class hold only while ListingRequest
// keeps its numbering. A new request must be added to the matching lists, or run will do nothing
// with it.
bool isCode(ListingRequest request, std::initializer_list<int> codes)
{
    const int code = static_cast<int>(request);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

ListingController::ListingController(TournamentSession &session, const MessageCatalogue &catalogue, Prompter &prompter,
                                     QMdiArea *mdiArea, QObject *parent)
    : QObject(parent), m_session(session), m_catalogue(catalogue), m_prompter(prompter), m_mdiArea(mdiArea)
{
    connect(&m_session, &TournamentSession::unloadRequested, this, &ListingController::unload);
    // Closing the tournament takes the same path as an unload request, naming the three object
    // names itself, so that no listing outlives the records it was built from.
    connect(&m_session, &TournamentSession::closed, this, [this] {
        unload({QStringLiteral("frmWR"), QStringLiteral("frmM1"), QStringLiteral("frmM2")});
    });
}

ListingController::~ListingController() = default;

void ListingController::installCommands(MainWindow &mainWindow)
{
    for (const auto &[command, listing] : menuCommands()) {
        // The init captures copy the pair into the handler; a structured binding cannot be
        // captured by its plain name in C++17.
        mainWindow.setCommandHandler(command, [this, command = command, listing = listing] {
            if (refuseByCommandRules(command, m_session, m_prompter, m_catalogue))
                return;
            // Recorded only once the command has passed its checks, so a refused command leaves
            // the earlier code in place. For standings, runStandings may replace it later.
            m_session.requests().listingCode = static_cast<int>(listing);
            request(listing);
        });
    }
}

// Null before the first request and again after closePicker. After a standings request it still
// returns the picker, which is then only hidden.
RoundPickerWindow *ListingController::picker() const
{
    return m_picker;
}

ListingWindow *ListingController::byTableWindow() const
{
    return m_byTable;
}

ListingWindow *ListingController::byPlayerWindow() const
{
    return m_byPlayer;
}

const std::vector<std::pair<QString, ListingRequest>> &ListingController::menuCommands()
{
    using R = ListingRequest;
    // Built once, on the first call. The handlers are registered from this table alone, so a
    // request without a row here has no menu command from this class.
    static const std::vector<std::pair<QString, ListingRequest>> commands = {
        {QStringLiteral("vis_program1"), R::PairingsByTable},
        {QStringLiteral("vis_program2"), R::PairingsByPlayer},
        {QStringLiteral("mnu_pabt"), R::TeamPairingsByMatch},
        {QStringLiteral("mnu_pabtn"), R::TeamPairingsByTeam},
        {QStringLiteral("mnu_rbt"), R::ResultsByTable},
        {QStringLiteral("mnu_rbp"), R::ResultsByPlayer},
        {QStringLiteral("mnu_tdst"), R::DraftSeatingByTable},
        {QStringLiteral("mnu_tdsp"), R::DraftSeatingByPlayer},
        {QStringLiteral("print_program1"), R::PrintPairingsByTable},
        {QStringLiteral("pmnu_tdst"), R::PrintDraftSeatingByTable},
        {QStringLiteral("print_program2"), R::PrintPairingsByPlayer},
        {QStringLiteral("pmnu_tdsp"), R::PrintDraftSeatingByPlayer},
        {QStringLiteral("pmnu_pabt"), R::PrintTeamPairingsByMatch},
        {QStringLiteral("pmnu_pabtn"), R::PrintTeamPairingsByTeam},
        {QStringLiteral("mnu_standsel"), R::StandingsOnScreen},
        {QStringLiteral("pmnu_standsel"), R::StandingsPrinted},
    };
    return commands;
}

// Reads the session's modes at the moment of the call. The follow callbacks call it again for each
// rebuild, so a listing already on screen picks up the settings then in force.
ListingContext ListingController::makeContext() const
{
    ListingContext context(m_session.data(), m_catalogue);
    const SessionRequests &requests = m_session.requests();
    // Any non-zero mode counts as coverage here, whereas run and pickerLines react only to -1.
    context.coverageMode = requests.quenmoorMode != 0;
    context.addStartPoints = requests.addStartPoints != 0;
    context.japaneseFonts = m_session.context().japaneseFonts;
    context.countryCode3 = getCountryCode3;
    context.standingsSource = m_hooks.currentStandings;
    return context;
}

void ListingController::request(ListingRequest request)
{
    const bool open = m_session.isOpen();
    // Null when no tournament is open. The standings shortcut below is then passed over, and
    // roundsFor receives the null and decides what the organiser is told.
    const TournamentData *data = open ? &m_session.data() : nullptr;
    const bool standings = isCode(request, {77, 78});
    if (standings && data && !RoundPicker::standingsUsePicker(*data)) {
        // These tournaments have only the current standings.
        if (request == ListingRequest::StandingsOnScreen && m_session.requests().quenmoorMode != 0)
            return;
        // No round is asked for, so the hook gets a default pick and the picker is neither built
        // nor shown.
        if (m_hooks.standings)
            m_hooks.standings(request, RoundPicker::StandingsPick{});
        return;
    }
    const Result<std::vector<int>> rounds = RoundPicker::roundsFor(request, data);
    if (!rounds) {
        const int number = rounds.failure().messageNumber;
        m_prompter.message(number, m_catalogue.message(number), Prompter::Icon::Information);
        return;
    }
    // Tested after the rounds, so a failure of roundsFor is still reported in this mode; only a
    // request that could have gone ahead is dropped without a word.
    if (request == ListingRequest::StandingsOnScreen && m_session.requests().quenmoorMode != 0)
        return;
    QStringList lines;
    for (int round : rounds.value())
        lines << RoundPicker::lineText(round, m_catalogue);
    RoundPickerWindow *picker = ensurePicker();
    // The order of the lines matters: the picker confirms with an index, and run translates that
    // index back into a round.
    picker->fill(request, lines);
    showChild(picker, true);
}

// Gives the picker its lines again when it follows a change. Without a value there is nothing to
// pick from: no tournament is open, or roundsFor refuses the request.
std::optional<QStringList> ListingController::pickerLines(ListingRequest request) const
{
    if (!m_session.isOpen())
        return std::nullopt;
    QStringList lines;
    if (m_session.requests().quenmoorMode == -1) {
        // Newest round first, which run relies on when it subtracts the index from the current
        // round. With a current round of 0 the list is empty, but it is still a value.
        for (int round = m_session.data().currentRound(); round >= 1; --round)
            lines << RoundPicker::lineText(round, m_catalogue);
        return lines;
    }
    const Result<std::vector<int>> rounds = RoundPicker::roundsFor(request, &m_session.data());
    if (!rounds)
        return std::nullopt;
    for (int round : rounds.value())
        lines << RoundPicker::lineText(round, m_catalogue);
    return lines;
}

void ListingController::requestCoverageRound()
{
    if (!m_session.isOpen())
        return;
    // Must come before pickerLines and before the picker is confirmed, since both pickerLines and
    // run choose the coverage path by this -1.
    m_session.requests().quenmoorMode = -1;
    RoundPickerWindow *picker = ensurePicker();
    // The dereference relies on the open check and on the mode just set, because that branch of
    // pickerLines returns a list in each case. The request given is only a filler: run tests the
    // mode before it looks at the request.
    picker->fill(ListingRequest::PairingsByTable, *pickerLines(ListingRequest::PairingsByTable));
    showChild(picker, true);
}

// Runs a request without showing the picker. It passes index 0 when automaticRounds offers at
// least one round, and -1 when it offers none.
void ListingController::confirmAtOnce(ListingRequest request)
{
    if (!m_session.isOpen())
        return;
    run(request, RoundPicker::automaticRounds(request, m_session.data()).empty() ? -1 : 0);
}

// Receives the picker's confirmation, and confirmAtOnce calls it directly. The order of the tests
// matters: coverage mode overrides whatever the request says, and standings leave before a round
// is worked out.
void ListingController::run(ListingRequest request, int selectedIndex)
{
    if (!m_session.isOpen())
        return;
    const TournamentData &data = m_session.data();
    // The windows repaint before the listing is made; a click or key the
    // organiser gave meanwhile waits, and runs as an action of its own once
    // this one has returned, not inside it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    qCDebug(lcListings) << "listing" << static_cast<int>(request) << "index" << selectedIndex;

    if (m_session.requests().quenmoorMode == -1) {
        closePicker();
        // The picker listed the rounds downwards from the current one. With current round 5 the
        // lines are 5, 4, 3, 2, 1, so index 2 gives 5 - 2 = round 3.
        if (m_hooks.coverageFiles)
            m_hooks.coverageFiles(data.currentRound() - selectedIndex);
        return;
    }
    if (isCode(request, {77, 78})) {
        runStandings(request, selectedIndex);
        return;
    }
    const int round = RoundPicker::pickedRound(request, data, selectedIndex);
    // Codes 1 to 8 go to a window and the next group to the printer. A code moved between the
    // groups must also be handled by listingGrid or printListing, whichever then receives it.
    if (isCode(request, {1, 2, 3, 4, 5, 6, 7, 8})) {
        closePicker();
        showListing(request, round);
    } else if (isCode(request, {11, 12, 21, 22, 31, 41})) {
        closePicker();
        printListing(request, round);
    }
    // Any other code leaves the picker hidden and shows nothing.
}

// Standings need a kind of pick instead of a plain round, so they do not go through pickedRound.
void ListingController::runStandings(ListingRequest request, int selectedIndex)
{
    SessionRequests &requests = m_session.requests();
    const RoundPicker::StandingsPick pick =
        RoundPicker::standingsPick(m_session.data(), selectedIndex, requests.standingsNotCurrent == 1);
    // For LastComputed both session fields stay as they were. Otherwise the listing code becomes 1
    // for the current standings and 88 for the remaining kinds, replacing the code the menu
    // handler stored.
    if (pick.kind != RoundPicker::StandingsPick::Kind::LastComputed) {
        requests.listingCode = pick.kind == RoundPicker::StandingsPick::Kind::Current ? 1 : 88;
        requests.standingsNotCurrent = pick.standingsNotCurrent ? 1 : 0;
    }
    // The picker stays loaded but hidden after a standings request.
    if (m_picker)
        hideChild(m_picker);
    // Called last, when the session fields are written and the picker is out of the way.
    if (m_hooks.standings)
        m_hooks.standings(request, pick);
}

// Serves both the first showing and the later rebuilds, so the two cannot differ in how a listing
// is made. Printing and standings requests have no grid and give no value. Draft seating shares
// the pairings builders, which tell the two apart by the request.
std::optional<ListingGrid> ListingController::listingGrid(ListingRequest request, int round) const
{
    const ListingContext context = makeContext();
    switch (request) {
    case ListingRequest::PairingsByTable:
    case ListingRequest::DraftSeatingByTable:
        return buildPairingsByTable(context, round, request);
    case ListingRequest::PairingsByPlayer:
    case ListingRequest::DraftSeatingByPlayer:
        return buildPairingsByPlayer(context, round, request);
    case ListingRequest::ResultsByTable:
        return buildResultsByTable(context, round);
    case ListingRequest::ResultsByPlayer:
        return buildResultsByPlayer(context, round);
    case ListingRequest::TeamPairingsByMatch:
        return buildTeamPairingsByMatch(context, round);
    case ListingRequest::TeamPairingsByTeam:
        return buildTeamPairingsByTeam(context, round);
    default:
        return std::nullopt;
    }
}

void ListingController::showListing(ListingRequest request, int round)
{
    if (!m_session.isOpen())
        return;
    // The odd codes are the listings by table or match and use one window; the even ones use the
    // other.
    const bool byTable = isCode(request, {1, 3, 5, 7});
    // Built before any window is touched, so a request without a grid neither opens a window nor
    // hides the one shown.
    const std::optional<ListingGrid> grid = listingGrid(request, round);
    if (!grid)
        return;
    ListingWindow *shown = ensureWindow(byTable);
    // Only one of the two windows is left visible. The other is hidden, not closed, so it can be
    // used again.
    if (ListingWindow *other = byTable ? m_byPlayer.data() : m_byTable.data())
        hideChild(other);
    shown->show(*grid);
    // The same round's listing, as other windows' saves leave it.
    // A later round's tables and schedules are not in it, nor the
    // tournament's name.
    shown->setFollow([this, request, round] { return listingGrid(request, round).value_or(ListingGrid{}); },
                     [this, round](const RecordsChange &given) {
                         const RecordsChange change = withoutNameChange(given, m_session.data());
                         // A change that goes beyond round cells always counts. One confined to
                         // round cells counts only if it reaches this round or an earlier one:
                         // with round 3 shown, a result entered for round 5 is ignored, while a
                         // corrected one in round 2 is followed.
                         return !change.onlyRoundCells() || change.touchesRoundsUpTo(round);
                     });
    // Works out which rows changed, so that the listing can be patched instead of built whole. It
    // returns no value wherever a change cannot be put down to particular tables of this round,
    // and for listings other than pairings and draft seating by table.
    shown->setChangeFollow([this, request, round](const RecordsChange &given,
                                                  const ListingGrid &listing) -> std::optional<ListingSplices> {
        const RecordsChange change = withoutNameChange(given, m_session.data());
        // A copy with the player count cleared, because a changed count alone must not rule out
        // patching; it is judged on its own below.
        RecordsChange beyondCount = change;
        beyondCount.playerCount = false;
        if (beyondCount.touchesMoreThanRecordsAndRounds() || change.touchesTeams() ||
            !(request == ListingRequest::PairingsByTable || request == ListingRequest::DraftSeatingByTable))
            return std::nullopt;
        // A player enrolled (a late entry) or gone with no place in the
        // round changes no row.
        if (change.playerCount &&
            (change.before == nullptr || !entrantsLeavePairingsByTable(*change.before, m_session.data(), round)))
            return std::nullopt;
        // The tables whose results or points changed, and those of the
        // players whose records changed; a player with a bye, or a
        // change of another round, changes the listing otherwise.
        const TournamentData &d = m_session.data();
        // Finds the table seating a player in this round by searching the tables in use from 1
        // upwards; 0 means the player sits at none.
        const auto tableOf = [&d, round](int player) {
            for (int t = 1; t <= d.matches.tableCount(); ++t) {
                if (d.matches.isUsed(round, t) && (d.matches.value(round, MatchTable::PlayerA, t) == player ||
                                                   d.matches.value(round, MatchTable::PlayerB, t) == player))
                    return t;
            }
            return 0;
        };
        QList<int> tables;
        // For a match cell, number is a table; for a schedule cell, further down, it is a player
        // and still has to be looked up.
        for (const RecordsChange::Cell &cell : change.matches) {
            if (cell.round != round)
                return std::nullopt;
            if (!tables.contains(cell.number))
                tables.append(cell.number);
        }
        QList<int> players = change.players;
        for (const RecordsChange::Cell &cell : change.schedule) {
            if (cell.round != round)
                return std::nullopt;
            players.append(cell.number);
        }
        for (int player : std::as_const(players)) {
            const int table = tableOf(player);
            // The two range checks come before the opponent lookup, since a changed player may lie
            // beyond the schedule's entrants and the round beyond its rounds. A player with
            // neither a table nor a bye adds nothing and is passed over.
            if (table == 0 && d.schedule.entrantCount() >= player && round <= d.schedule.roundCount() &&
                d.schedule.opponent(round, player) == ByeOpponent)
                return std::nullopt;
            // Keeps each table once. If the match at table 4 changed, and so did the records of
            // its two players, both lookups return 4 and the list stays {4}.
            if (table > 0 && !tables.contains(table))
                tables.append(table);
        }
        return pairingsByTableChanges(makeContext(), round, request, listing, tables);
    });
    showChild(shown, true);
}

void ListingController::setHooks(Hooks hooks)
{
    m_hooks = std::move(hooks);
    // Both were made through the previous hooks, so the next printout must build them afresh. The
    // preparation goes first because it was constructed on the printer.
    m_ownPreparation.reset();
    m_ownPrinter.reset();
}

// Prefers the preparation shared through the hooks. Without one, it builds its own from the
// printer factory on first use and keeps it until the hooks change. Null when neither source
// yields anything, in which case printListing prints nothing.
PrinterPreparation *ListingController::printerPreparation()
{
    if (m_hooks.printerPreparation) {
        if (PrinterPreparation *shared = m_hooks.printerPreparation())
            return shared;
    }
    if (!m_ownPreparation) {
        if (!m_hooks.printerFactory)
            return nullptr;
        m_ownPrinter = m_hooks.printerFactory();
        if (!m_ownPrinter)
            return nullptr;
        m_ownPreparation = std::make_unique<PrinterPreparation>(*m_ownPrinter, m_prompter, m_catalogue);
    }
    return m_ownPreparation.get();
}

// True only when the pages were handed to the printer without a failure. False also covers a
// closed tournament, no printer preparation and a preparation that did not succeed.
bool ListingController::printListing(ListingRequest request, int round)
{
    if (!m_session.isOpen())
        return false;
    PrinterPreparation *preparation = printerPreparation();
    if (!preparation)
        return false;
    PrinterPreparation::Options options;
    options.japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    options.japaneseFonts = m_session.context().japaneseFonts;
    options.japaneseFixedFont = m_session.context().japaneseFixedFont;
    // A missing printer has been reported; a cancelled dialog ends the printout without a word.
    const Result<int> linesPerPage = preparation->prepare(options);
    if (!linesPerPage)
        return false;
    Printer &printer = preparation->printer();

    const ListingContext context = makeContext();
    PrintedListing listing;
    // The last branch takes whatever the others leave, so a new printing request added to run
    // would come out as pairings by player unless it gets a branch here.
    if (request == ListingRequest::PrintTeamPairingsByMatch)
        listing = printedTeamPairingsByMatch(context, round);
    else if (request == ListingRequest::PrintTeamPairingsByTeam)
        listing = printedTeamPairingsByTeam(context, round);
    else if (isCode(request, {11, 12}))
        listing = printedPairingsByTable(context, round, request);
    else
        listing = printedPairingsByPlayer(context, round, request);
    const QString time =
        m_hooks.timeText ? m_hooks.timeText() : QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
    // The page length comes from the prepared printer, which is why preparation has to succeed
    // before the listing can be divided into pages.
    const PageFrame frame({m_session.pageHeaderText(), time, m_catalogue.message(503), linesPerPage.value()});
    const PrintedDocument document = frame.frame(listing);
    QList<QStringList> pages(document.pages.begin(), document.pages.end());
    const Status printed = printer.printPages(pages);
    if (!printed) {
        m_prompter.message(printed.failure().messageNumber, printed.failure().detail, Prompter::Icon::Exclamation);
        return false;
    }
    return true;
}

RoundPickerWindow *ListingController::ensurePicker()
{
    if (!m_picker) {
        m_picker = new RoundPickerWindow(m_catalogue);
        // Connected only when the window is created. Since the picker is reused, connecting on
        // each request would run a listing several times for one confirmation.
        connect(m_picker, &RoundPickerWindow::confirmed, this, &ListingController::run);
        // Cancelling has to end coverage mode; with -1 left standing, the next confirmation would
        // go to the coverage files whatever had been requested.
        connect(m_picker, &RoundPickerWindow::cancelled, this, [this] { m_session.requests().quenmoorMode = 0; });
        m_picker->setFollow([this](ListingRequest request) { return pickerLines(request); });
        if (m_mdiArea) {
            QMdiSubWindow *sub =
                m_mdiArea->addSubWindow(m_picker, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setFixedSize(sub->sizeHint());
            // Centred across the area but never left of its edge: an area 800 wide and a window
            // 300 wide give 250, while an area of 200 would give -50 and is held at 0. The integer
            // division sets the top at 13.
            sub->move(std::max((m_mdiArea->width() - sub->width()) / 2, 0), 200 / 15);
        } else {
            m_picker->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    return m_picker;
}

ListingWindow *ListingController::ensureWindow(bool byTable)
{
    // A reference to the member itself, so that the assignment below stores the new window where
    // later calls find it.
    QPointer<ListingWindow> &slot = byTable ? m_byTable : m_byPlayer;
    if (!slot) {
        // Read only when the window is created; a window that already exists keeps the setting it
        // was built with.
        const bool team = m_session.data().header.teamEvent == 1;
        slot = new ListingWindow(byTable ? ListingWindow::Kind::ByTable : ListingWindow::Kind::ByPlayer, team);
        // The hook is looked up at the moment of use, so hooks set after the window was opened
        // still take effect.
        slot->setPlayerDataOpener([this](int player) {
            if (m_hooks.showPlayerData)
                m_hooks.showPlayerData(player);
        });
        if (m_mdiArea) {
            QMdiSubWindow *sub = m_mdiArea->addSubWindow(slot, ListingFrameFlags);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->move(std::max((m_mdiArea->width() - sub->width()) / 2, 0),
                      std::max((m_mdiArea->height() - sub->height()) / 2, 0));
        } else {
            slot->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    return slot;
}

// Shows both the frame and the widget inside it, because either may be hidden. The area is used
// without a check, since this class puts a widget in a frame only when it has an area. Keyboard
// focus is given last, once the window is active.
void ListingController::showChild(QWidget *widget, bool focus)
{
    if (QMdiSubWindow *sub = subWindowOf(widget)) {
        widget->show();
        sub->show();
        if (focus)
            m_mdiArea->setActiveSubWindow(sub);
    } else {
        widget->show();
        if (focus)
            widget->activateWindow();
    }
    if (focus)
        widget->setFocus();
}

void ListingController::hideChild(QWidget *widget)
{
    if (QMdiSubWindow *sub = subWindowOf(widget))
        sub->hide();
    else if (widget)
        widget->hide();
}

// Closes the frame where there is one. The frame carries the delete-on-close attribute, so it
// takes the widget with it; a widget without a frame has that attribute itself. A null widget is
// ignored.
void ListingController::closeChild(QWidget *widget)
{
    if (QMdiSubWindow *sub = subWindowOf(widget))
        sub->close();
    else if (widget)
        widget->close();
}

void ListingController::closePicker()
{
    // Forgotten at once: a closed window is deleted only later, and the next
    // request (a command run before the event loop turns) builds a new one.
    if (m_picker)
        closeChild(m_picker);
    m_picker.clear();
}

// Closes those of the three windows whose object names are listed, and ignores names it does not
// know.
void ListingController::unload(const QStringList &objectNames)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_picker.data()), static_cast<QWidget *>(m_byTable.data()),
                            static_cast<QWidget *>(m_byPlayer.data())}) {
        if (widget && objectNames.contains(widget->objectName()))
            closeChild(widget);
    }
    // A second pass, because the closed windows still exist until the event loop deletes them and
    // their names can still be read. Without forgetting them here, a request made before then
    // would reuse a window about to vanish.
    if (m_picker && objectNames.contains(m_picker->objectName()))
        m_picker.clear();
    if (m_byTable && objectNames.contains(m_byTable->objectName()))
        m_byTable.clear();
    if (m_byPlayer && objectNames.contains(m_byPlayer->objectName()))
        m_byPlayer.clear();
}

} // namespace scv
