/*
 * Turns menu commands into listings on screen, on paper or in a file. Most handlers pass the
 * command rules, build a ListingContext from the session and hand it to a free listing function,
 * whose result goes to a child window, to print or to writeFile. A child window is created on
 * first use, kept in a guarded pointer and filled again on later calls, and it is given callbacks
 * with which it rebuilds or patches its content as the records change. unload closes windows by
 * object name and forgets them. The session's request fields carry choices between commands, so
 * they have to be set before the listing that reads them is built.
 */
#include "windows/listings/ListingCommands.h"

#include "catalogue/MessageCatalogue.h"
#include "commands/MenuRules.h"
#include "common/CountryTable.h"
#include "files/AtomicFileWriter.h"
#include "files/NameChange.h"
#include "files/RecordsChange.h"
#include "files/SaveMessages.h"
#include "files/TournamentLogFile.h"
#include "listings/ListingCopy.h"
#include "listings/MasterLists.h"
#include "listings/PrintedPlayerLists.h"
#include "listings/ProgressReport.h"
#include "listings/RoundSummaries.h"
#include "listings/TournamentReport.h"
#include "listings/TournamentSummary.h"
#include "pairing/PodSeats.h"
#include "ports/Printer.h"
#include "sanctioning/EventNumbers.h"
#include "sanctioning/JudgeList.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/CloseNamedWindows.h"
#include "windows/common/CommandRefusal.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/listings/ListingGridWindow.h"
#include "windows/listings/ListingWindow.h"
#include "windows/listings/ProgressReportWindow.h"
#include "windows/listings/TournamentSummaryWindow.h"

#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableWidget>

namespace scv {

namespace {

// The player and master lists list records alone: a result entered, or a
// round paired, shows nowhere in them.
bool showsRecordsOnly(const RecordsChange &change)
{
    return !change.onlyRoundCells();
}

// The change is players' records, nobody enrolled or removed.
bool onlyPlayersChanged(const RecordsChange &change)
{
    // An empty set of players fails the test as well, so a change that names nobody does not pass
    // for a change of players' records.
    return !change.touchesMoreThanRecordsAndRounds() && !change.playerCount && !change.touchesTeams() &&
           !change.players.isEmpty();
}

// The same for one player.
bool oneListedPlayer(const RecordsChange &change)
{
    // With two players changed this is false, and the player list's change callback then hands
    // back no row changes.
    return onlyPlayersChanged(change) && change.players.size() == 1;
}

} // namespace

// The windows are not made here, since each waits for its first command. The two connections tie
// their removal to the session, and both end in unload.
ListingCommands::ListingCommands(MainWindow &mainWindow, TournamentSession &session, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_session(session)
{
    connect(&m_session, &TournamentSession::unloadRequested, this, &ListingCommands::unload);
    connect(&m_session, &TournamentSession::closed, this, [this] {
        // Closing the tournament names these two windows alone, and unload passes over a window
        // whose name is not in its list. To have another listing go with the tournament, add its
        // object name here.
        unload({QStringLiteral("vis_sp"), QStringLiteral("frmMaster")});
    });
}

ListingCommands::~ListingCommands() = default;

// Null before the list is first shown and again after its window has gone, because the member is a
// guarded pointer. Callers have to test it every time.
ListingGridWindow *ListingCommands::playerListWindow() const
{
    return m_playerList;
}

ListingGridWindow *ListingCommands::masterListWindow() const
{
    return m_masterList;
}

ListingGridWindow *ListingCommands::reportWindow() const
{
    return m_report;
}

TournamentSummaryWindow *ListingCommands::summaryWindow() const
{
    return m_summary;
}

ProgressReportWindow *ListingCommands::progressReportWindow() const
{
    return m_progress;
}

// Collects what a listing needs at this moment: the settings in the session's requests, the texts
// and the clock. It is called anew for each build, so a choice stored in the requests beforehand
// reaches the next listing, while a context made earlier keeps the values it copied.
ListingContext ListingCommands::makeContext() const
{
    ListingContext context(m_session.data(), m_main.catalogue());
    const SessionRequests &requests = m_session.requests();
    context.coverageMode = requests.quenmoorMode != 0;
    context.addStartPoints = requests.addStartPoints != 0;
    context.japaneseFonts = m_session.context().japaneseFonts;
    context.countryCode3 = getCountryCode3;
    // The clock is read once, so the date and the time in one context belong to the same instant
    // even around midnight. The hook, where set, replaces the system clock.
    const QDateTime now = m_hooks.now ? m_hooks.now() : QDateTime::currentDateTime();
    context.dateText = m_hooks.locale.toString(now.date(), QLocale::ShortFormat);
    context.timeText = m_hooks.locale.toString(now.time(), QLocale::LongFormat);
    context.dateTimeText = context.dateText + QLatin1Char(' ') + context.timeText;
    context.programTitle = m_session.context().versionText;
    context.pageHeaderText = m_session.pageHeaderText();
    context.standingsSource = m_hooks.currentStandings;
    return context;
}

// The rules get the prompter and the catalogue as well, so asking can show a message. Call this
// once for each attempt and not as a silent test.
bool ListingCommands::refused(const QString &command)
{
    return refuseByCommandRules(command, m_session, m_main.prompter(), m_main.catalogue());
}

// The rules are checked whenever the command runs, not when it is installed, because the answer
// depends on the tournament at that time. A command that has work to do before the check must use
// setCommandHandler directly, as the certificate does.
void ListingCommands::handle(const QString &command, std::function<void()> run)
{
    m_main.setCommandHandler(command, [this, command, run = std::move(run)] {
        if (!refused(command))
            run();
    });
}

void ListingCommands::installCommands(CommandHost &host)
{
    // These three entries go to the host without the rules check that handle puts before a menu
    // command. Whoever calls them must have settled beforehand whether the command is allowed.
    host.setWindowOpener(QStringLiteral("frmProgReport"), [this] { showProgressReport(); });
    host.setRoutine(QStringLiteral("MakeTournamentSummary"), [this] { makeTournamentSummary(); });
    host.setRoutine(QStringLiteral("RefreshPlayerList"), [this] { refreshPlayerList(); });
    // Copy results to file runs the same command as Copy pairings to file.
    handle(QStringLiteral("mnu_cpd"), [this] { copyListing(); });
    handle(QStringLiteral("mnu_crd"), [this] { copyListing(); });
    handle(QStringLiteral("mnu_csd"), [this] { copyStandings(); });

    const std::pair<const char *, PlayerList> players[] = {{"vis_spillere2", PlayerList::MasterList},
                                                           {"vis_spillere", PlayerList::ByName},
                                                           {"mnu_cc", PlayerList::ByCountry},
                                                           {"mnu_pbid", PlayerList::ByPin},
                                                           {"mnu_pbp", PlayerList::ByPod},
                                                           {"mnu_pbt", PlayerList::ByTeam},
                                                           {"mnu_ag", PlayerList::ByAgeGroup},
                                                           {"mnu_flag", PlayerList::WithProFlag},
                                                           {"mnu_cwp", PlayerList::ByCircuitPoints},
                                                           {"mnu_pag", PlayerList::PreRegistrationsByAgeGroup}};
    // The binding is copied into a capture of its own, since the handler runs long after the loop
    // and its table are gone.
    for (const auto &[command, list] : players)
        handle(QString::fromLatin1(command), [this, list = list] { showPlayerList(list); });

    // The item number doubles as the value of the enumeration: item 3 stores 3 as the list kind
    // and shows the list whose enumerator is 3. Reordering PreRegistrationList would therefore
    // change what the menu items show.
    for (int n = 0; n <= 5; ++n) {
        handle(MenuRules::preRegistrationItem(n), [this, n] {
            m_session.requests().playerListKind = n;
            showPreRegistrations(static_cast<PreRegistrationList>(n));
        });
    }
    handle(QStringLiteral("mnu_pflag"), [this] {
        m_session.requests().playerListKind = 8;
        showPreRegistrations(PreRegistrationList::WithProFlag);
    });
    handle(QStringLiteral("mnu_pcwp"), [this] {
        m_session.requests().playerListKind = 5;
        showPreRegistrations(PreRegistrationList::ByNumber);
    });
    installPrintCommands();
}

void ListingCommands::installPrintCommands()
{
    // Makes the listing function for one of two variants, with or without the PIN. The handlers
    // below copy it, and it copies its flag, because nothing local to this method is left when a
    // command runs.
    const auto byName = [](bool pin) {
        return [pin](const ListingContext &context) { return printPlayersByName(context, pin); };
    };
    handle(QStringLiteral("mnu_pspil"), [this, byName] {
        m_session.requests().playerListKind = 1;
        print(byName(false));
    });
    handle(QStringLiteral("pmnu_pin"), [this, byName] {
        m_session.requests().playerListKind = 3;
        print(byName(true));
    });
    // The second argument true sets up the printer before the list is built. Without it, print
    // first makes a trial build, so that an empty list is told before the organiser meets a
    // printer dialog.
    handle(QStringLiteral("mnu_pspil2"), [this] { print(printPlayerMasterList, true); });
    handle(QStringLiteral("pmnu_cc"), [this] { print(printPlayersByCountry); });
    handle(QStringLiteral("pmnu_flag"), [this] { print(printPlayersWithProFlag); });
    handle(QStringLiteral("pmnu_cwp"), [this] { print(printPlayersByCircuitPoints, true); });
    handle(QStringLiteral("mnu_ppod"), [this] { print(printPlayersByPod); });

    // The awarded byes of both menus read the pre-registration file again first.
    for (const char *command : {"pmnu_ab", "pmnu_ab2"}) {
        // The rules come first here, then the file is read, then the list is built, so the trial
        // build in print already sees the fresh pre-registrations. Team events skip the reading.
        handle(QString::fromLatin1(command), [this] {
            if (m_session.data().header.teamEvent == 0)
                m_session.reloadPreRegistrations();
            print(printAwardedByes);
        });
    }
    // by Name and by Number read the file again before their checks.
    for (const char *command : {"mnu_pre0", "mnu_pre3"}) {
        const QString name = QString::fromLatin1(command);
        // Registered without handle because the rules must judge the pre-registrations as just
        // read. As nothing has been checked yet at that point, the handler has to make sure itself
        // that a tournament is open before it looks at the header.
        m_main.setCommandHandler(name, [this, name] {
            if (m_session.isOpen() && m_session.data().header.teamEvent == 0)
                m_session.reloadPreRegistrations();
            if (refused(name))
                return;
            m_session.requests().playerListKind = 1;
            print([](const ListingContext &context) {
                return printPreRegistrations(context, PrintedPreRegistrations::ByName);
            });
        });
    }
    const std::pair<const char *, PrintedPreRegistrations> preRegistrations[] = {
        {"pmnu_pcc", PrintedPreRegistrations::ByCountry},
        {"pmnu_pflag", PrintedPreRegistrations::WithProFlag},
        {"pmnu_pag", PrintedPreRegistrations::ByAgeGroup},
        {"pmnu_pcwp", PrintedPreRegistrations::ByCircuitPoints}};
    for (const auto &[command, list] : preRegistrations) {
        handle(QString::fromLatin1(command), [this, list = list] {
            m_session.requests().playerListKind = static_cast<int>(list);
            print([list](const ListingContext &context) { return printPreRegistrations(context, list); });
        });
    }

    handle(QStringLiteral("vis_master"), [this] { showMasterList(); });
    handle(QStringLiteral("print_master"), [this] { printMasterList(); });
    handle(QStringLiteral("pmnu_tml"), [this] { printTeamMasterList(); });

    handle(QStringLiteral("mnu_comsum"), [this] { printCompressedSummary(); });
    // The certificate clears the range standings before anything else.
    m_main.setCommandHandler(QStringLiteral("mnu_pcer"), [this] {
        m_session.requests().rangeStandings = 0;
        m_session.requestUnload({QStringLiteral("frmStanRange")});
        if (!refused(QStringLiteral("mnu_pcer")))
            printCertificates();
    });
    // In contrast to the certificate, the rules are asked first, so a refused report leaves the
    // range standings as they were.
    handle(QStringLiteral("print_zrlrapport"), [this] {
        m_session.requests().rangeStandings = 0;
        m_session.requestUnload({QStringLiteral("frmStanRange")});
        printTournamentReport();
    });
    handle(QStringLiteral("vis_zrlrapport"), [this] { showTournamentReport(); });
}

// Gives the lines that fit on a page, or a failure that ends the printing. A missing hook and a
// hook that returns null both count as a cancelled dialog.
Result<int> ListingCommands::preparePrinter()
{
    PrinterPreparation *preparation = m_hooks.printerPreparation ? m_hooks.printerPreparation() : nullptr;
    if (!preparation)
        return Result<int>::fail(PrinterPreparation::Cancelled);
    PrinterPreparation::Options options;
    options.japanese = m_main.catalogue().language() == MessageCatalogue::Japanese;
    options.japaneseFonts = m_session.context().japaneseFonts;
    options.japaneseFixedFont = m_session.context().japaneseFixedFont;
    return preparation->prepare(options);
}

// Runs one printout from start to end: an optional trial build, the printer, an optional question,
// the real build, the pages and the notice. With printerFirst false, make is called twice, so it
// must give the same result again and leave the tournament unchanged.
void ListingCommands::print(const std::function<Printout(const ListingContext &)> &make, bool printerFirst,
                            const std::function<bool()> &afterPrinter)
{
    // The trial only finds out whether there is a document at all; its pages are thrown away
    // because the lines per page are not known yet. Its notice is told only when there is no
    // document, and otherwise the notice of the real build is told at the end.
    if (!printerFirst) {
        const Printout trial = make(makeContext());
        if (!trial.document) {
            tell(trial.notice);
            return;
        }
    }
    // A missing printer has been reported; a cancelled dialog ends without a word.
    const Result<int> linesPerPage = preparePrinter();
    if (!linesPerPage)
        return;
    // The question comes after the printer and before the build, so that its answer can still
    // shape the document. Returning false ends the command without a message.
    if (afterPrinter && !afterPrinter())
        return;
    // A second context is made because the dialogs may have stood open for a while: the time
    // printed is that of the build, and an answer that changed the requests is seen.
    ListingContext context = makeContext();
    context.linesPerPage = linesPerPage.value();
    const Printout printout = make(context);
    if (printout.document) {
        QList<Printer::LineStyle> styles;
        for (const PrintedDocument::Style &style : printout.document->styles)
            styles.append({style.page, style.line, style.column, style.pointSize, style.bold, style.italic});
        const QList<QStringList> pages(printout.document->pages.begin(), printout.document->pages.end());
        // The hook is known to be set here, since preparePrinter fails without one.
        Printer &printer = m_hooks.printerPreparation()->printer();
        const Status printed = printer.printStyledPages(pages, styles);
        // A printer failure replaces the notice: the method returns before tell, so the organiser
        // gets one message and not two.
        if (!printed) {
            m_main.prompter().message(printed.failure().messageNumber, printed.failure().detail,
                                      Prompter::Icon::Exclamation);
            return;
        }
    }
    // Reached after pages were printed and also when the real build gave no document. In the
    // second case, with the printer set up first, this notice is the only explanation the
    // organiser gets.
    tell(printout.notice);
}

// The beep does not depend on the message, so a notice with nothing to show can still sound.
void ListingCommands::tell(const ListingNotice &notice)
{
    Prompter &prompter = m_main.prompter();
    if (notice.beep)
        prompter.beep();
    if (!notice.isShown())
        return;
    // Any notice icon other than these two is shown as none, so a new value in ListingNotice::Icon
    // needs a branch here to be seen.
    const Prompter::Icon icon = notice.icon == ListingNotice::Icon::Exclamation   ? Prompter::Icon::Exclamation
                                : notice.icon == ListingNotice::Icon::Information ? Prompter::Icon::Information
                                                                                  : Prompter::Icon::None;
    prompter.message(notice.message, notice.text, icon);
}

void ListingCommands::showMasterList()
{
    // Title and callbacks are set once, on creation. While the window lives, a further call only
    // fills it again and brings it forward.
    if (!m_masterList) {
        addGridWindow(m_masterList = new ListingGridWindow(
                          {QStringLiteral("frmMaster"), QStringLiteral("Sanctioned Master List"), 6870, 5625, 6870}));
        if (m_main.catalogue().language() == MessageCatalogue::Japanese)
            m_masterList->setWindowTitle(m_main.catalogue().message(635));
        // The master list shows nothing of the tournament's name.
        m_masterList->setFollow([this] { return buildMasterList(makeContext()); },
                                [this](const RecordsChange &change) {
                                    return showsRecordsOnly(withoutNameChange(change, m_session.data()));
                                });
        // A player saved, enrolled late or gone: his row alone.
        m_masterList->setChangeFollow([this](const RecordsChange &given, const ListingGrid &shown) {
            return masterListChanges(makeContext(), shown, withoutNameChange(given, m_session.data()));
        });
    }
    m_masterList->show(buildMasterList(makeContext()));
    showChild(m_masterList);
}

void ListingCommands::printMasterList()
{
    // Works on the tournament's own data, not on a copy. The count returned is put straight before
    // the text: with 3 invalid numbers the message reads "3" followed by message 1331. Nothing is
    // printed until the count is zero.
    const int invalid = completeMasterListNumbers(m_session.mutableData());
    if (invalid > 0) {
        tell({true, 1331, QString::number(invalid) + m_main.catalogue().message(1331),
              ListingNotice::Icon::Exclamation});
        return;
    }
    if (masterListEventInformationMissing(m_session.data().header)) {
        m_main.prompter().beep();
        if (m_hooks.showEventInformation)
            m_hooks.showEventInformation();
        return;
    }
    // The qualifier is needed: inside the class the plain name finds this member function and not
    // the free listing function.
    print(scv::printMasterList, true);
}

void ListingCommands::printTeamMasterList()
{
    const TournamentData &data = m_session.data();
    const MessageCatalogue &catalogue = m_main.catalogue();
    Prompter &prompter = m_main.prompter();
    // Pre-registered teams are offered only before the first round is paired. Once currentRound is
    // 1 or more the question is left out and include stays false.
    bool include = false;
    if (data.currentRound() == 0 && data.preRegisteredTeams.count() > 0)
        include = prompter.message(290, catalogue.message(290), Prompter::Icon::Question, Prompter::Buttons::YesNo) ==
                  Prompter::Answer::Yes;
    // Saying yes to the pre-registered teams is enough to go on with no enrolled team. Without
    // them and without enrolled teams there is nothing to list, and message 647 ends the command.
    if (!include && data.teamCount() == 0) {
        tell({false, 647, catalogue.message(647), ListingNotice::Icon::Exclamation});
        return;
    }
    // Cancel in this question does not stop the printing; it means that the list is not limited to
    // the active teams. The question comes only when there was a cut or somebody dropped.
    bool activeOnly = false;
    if (data.header.cutSize > 0 || data.header.droppedCount > 0)
        activeOnly = prompter.message(589, catalogue.message(589), Prompter::Icon::Question,
                                      Prompter::Buttons::OkCancel) == Prompter::Answer::Ok;
    print([include, activeOnly](const ListingContext &context) {
        return scv::printTeamMasterList(context, include, activeOnly);
    });
}

void ListingCommands::showPlayerList(PlayerList list)
{
    // The pod list first orders the seats in the tournament's data, with the random source of the
    // hook. It has to happen before the context and the list are made, and without the hook the
    // seats stay as they are.
    if (list == PlayerList::ByPod && m_hooks.random)
        orderPodSeats(m_session.mutableData(), *m_hooks.random);
    const PlayerListing listing = buildPlayerList(makeContext(), list);
    // Remembered for playerListGrid and the change callback, which must rebuild the list now on
    // screen and not the one the window was first opened with.
    m_playerListShown = list;
    ListingGridWindow *window = ensurePlayerListWindow();
    window->show(listing.grid, listing.widthTwips);
    showChild(window);
    Prompter &prompter = m_main.prompter();
    // An empty list is still shown, and the beep only points it out. The PIN message waits until
    // the list is up, so the organiser has the flagged lines before him.
    if (listing.nothingListed)
        prompter.beep();
    if (listing.pinsFlagged)
        prompter.message(1623, m_main.catalogue().message(1623), Prompter::Icon::Exclamation);
}

void ListingCommands::showPreRegistrations(PreRegistrationList list)
{
    const PlayerListing listing = buildPreRegistrationList(makeContext(), list);
    // The same window and the same variable serve the player lists and the pre-registration lists;
    // the type held in the variant tells later which builder to use.
    m_playerListShown = list;
    ListingGridWindow *window = ensurePlayerListWindow();
    window->show(listing.grid, listing.widthTwips);
    showChild(window);
    if (listing.nothingListed)
        m_main.prompter().beep();
}

ListingGrid ListingCommands::playerListGrid() const
{
    // Builds the grid for whichever of the two families was shown last. The variant is asked for
    // its type first, because std::get throws when another type is held.
    const ListingContext context = makeContext();
    return std::holds_alternative<PlayerList>(m_playerListShown)
               ? buildPlayerList(context, std::get<PlayerList>(m_playerListShown)).grid
               : buildPreRegistrationList(context, std::get<PreRegistrationList>(m_playerListShown)).grid;
}

void ListingCommands::refreshPlayerList()
{
    // A hidden or missing window is not refreshed, and without an open tournament there are no
    // records to build from.
    if (!m_playerList || !m_playerList->isVisible() || !m_session.isOpen())
        return;
    // Within an organiser action the list shows the change once the action
    // returns, with every other window.
    if (m_session.isActionGathering())
        return;
    // The organiser keeps his place in the list.
    m_playerList->showRecords();
}

// One window serves all these lists, so its callbacks must not capture the list it was opened for.
// They read m_playerListShown each time they run instead.
ListingGridWindow *ListingCommands::ensurePlayerListWindow()
{
    if (m_playerList)
        return m_playerList;
    m_playerList = new ListingGridWindow(
        {QStringLiteral("vis_sp"), QStringLiteral("List of players sorted by name"), 7400, 5640, 7900});
    if (m_main.catalogue().language() == MessageCatalogue::Japanese)
        m_playerList->setWindowTitle(m_main.catalogue().message(42));
    m_playerList->setRightClickHandler([this](int row) { openPlayerDataForRow(row); });
    // Of the tournament's header, the master list names the tournament.
    const auto seenByPlayerList = [this](const RecordsChange &change) {
        const PlayerList *list = std::get_if<PlayerList>(&m_playerListShown);
        return list != nullptr && *list == PlayerList::MasterList ? change
                                                                  : withoutNameChange(change, m_session.data());
    };
    m_playerList->setFollow(
        [this] { return playerListGrid(); },
        [seenByPlayerList](const RecordsChange &change) { return showsRecordsOnly(seenByPlayerList(change)); });
    m_playerList->setChangeFollow([this, seenByPlayerList](const RecordsChange &given, const ListingGrid &shown) {
        const RecordsChange change = seenByPlayerList(given);
        // Only a player list can be patched row by row, and only for a change to exactly one
        // player. Pre-registration lists and wider changes give nullopt. The null test must stay
        // in front, because the pointer is followed right after it.
        const PlayerList *list = std::get_if<PlayerList>(&m_playerListShown);
        return list != nullptr && oneListedPlayer(change)
                   ? playerListChanges(makeContext(), *list, shown, change.players)
                   : std::nullopt;
    });
    return addGridWindow(m_playerList);
}

ListingGridWindow *ListingCommands::addGridWindow(ListingGridWindow *window)
{
    QMdiArea *area = m_main.mdiArea();
    QMdiSubWindow *sub = area->addSubWindow(window, ListingFrameFlags);
    // Closing the frame deletes it together with the window inside. The guarded pointers turn null
    // then, and the next command creates a new window.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The bound applies to the frame as well, now that there is one.
    window->setMaximumWidthTwips(window->maximumWidthTwips());
    // The lower limit of 0 keeps the title bar within reach when the frame is larger than the
    // area: with an area 800 wide and a frame 1000 wide the centre would be at -100, and 0 is
    // used.
    sub->move(std::max((area->width() - sub->width()) / 2, 0), std::max((area->height() - sub->height()) / 2, 0));
    return window;
}

void ListingCommands::showChild(QWidget *widget)
{
    // Inside the MDI area the parent of a listing is its frame. Without such a frame the cast
    // gives null and the widget is shown by itself.
    auto *sub = qobject_cast<QMdiSubWindow *>(widget->parentWidget());
    widget->show();
    if (sub) {
        sub->show();
        m_main.mdiArea()->setActiveSubWindow(sub);
    }
    // Focus is set last, because activating the frame can move the focus.
    widget->setFocus();
}

void ListingCommands::openPlayerDataForRow(int row)
{
    // Team lists name members and teams; they open nothing.
    if (m_session.data().header.teamEvent == 1 || !m_playerList || !m_hooks.showPlayerData)
        return;
    const ListingGrid &listing = m_playerList->listing();
    // At least three columns are required because the name is looked for in the second or the
    // third cell. The row is checked on both sides, so a click outside the rows does nothing.
    if (row < 0 || row >= int(listing.rows.size()) || listing.columnCount() < 3)
        return;
    const ListingGrid::Row &cells = listing.rows[std::size_t(row)];
    bool numeric = false;
    // The lists differ in where the name stands. A second cell of "12" is a number, so the name is
    // taken from the third cell; a second cell with letters is the name itself. A blank cell is
    // not numeric either, and the empty name then ends the method.
    cells[1].text.trimmed().toDouble(&numeric);
    const ListingCell &name = numeric ? cells[2] : cells[1];
    if (name.text.isEmpty())
        return;
    // A pre-registered name goes to the enrolled player whose name begins with it.
    const int player = name.player > 0 ? name.player : firstPlayerNamed(m_session.data(), name.text);
    m_hooks.showPlayerData(player);
}

// Closes the listed windows that exist and ignores other names, so a caller may pass names that
// belong to windows elsewhere.
void ListingCommands::unload(const QStringList &objectNames)
{
    // The loop runs over the addresses of the guarded pointers, so that clearing one changes the
    // member itself and not a copy.
    for (QPointer<ListingGridWindow> *window : {&m_playerList, &m_masterList, &m_report}) {
        if (!*window || !objectNames.contains((*window)->objectName()))
            continue;
        // Closed, it is deleted once the action returns: the records it
        // would follow meanwhile are not built for it.
        (*window)->setFollow({});
        if (auto *sub = qobject_cast<QMdiSubWindow *>((*window)->parentWidget()))
            sub->close();
        else
            (*window)->close();
        // Deletion on close is deferred, so the guarded pointer would still point to the closed
        // window for a while. Clearing it now makes a command that follows at once build a new
        // window and not reuse the one about to be deleted.
        window->clear();
    }
    // These two windows have different types and are handled as plain widgets, so the loop cannot
    // reset the members. That is done after it, by name once more.
    for (QWidget *widget : {static_cast<QWidget *>(m_summary.data()), static_cast<QWidget *>(m_progress.data())}) {
        if (!widget || !objectNames.contains(widget->objectName()))
            continue;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(widget->parentWidget()))
            sub->close();
        else
            widget->close();
    }
    if (m_summary && objectNames.contains(m_summary->objectName()))
        m_summary.clear();
    if (m_progress && objectNames.contains(m_progress->objectName()))
        m_progress.clear();
}

void ListingCommands::printCompressedSummary()
{
    // Told before the range standings are cleared and before the printer is set up, from a context
    // of its own.
    tell(compressedSummaryNotice(makeContext()));
    m_session.requests().rangeStandings = 0;
    m_session.requestUnload({QStringLiteral("frmStanRange")});
    print(scv::printCompressedSummary, true);
}

void ListingCommands::printCertificates()
{
    const TournamentData &data = m_session.data();
    const MessageCatalogue &catalogue = m_main.catalogue();
    Prompter &prompter = m_main.prompter();
    // Certificates need all rounds completed. Message 74 is added only when no paired round is
    // still running: with 5 rounds, 3 paired and 3 completed it is added, with 3 paired and 2
    // completed it is not.
    if (data.roundsCompleted() < data.header.rounds) {
        QString text = catalogue.message(73) + QLatin1Char('\r');
        if (data.roundsCompleted() >= 1 && data.roundsCompleted() == data.currentRound())
            text += catalogue.message(74);
        prompter.message(73, text, Prompter::Icon::Information);
        return;
    }
    SessionRequests &requests = m_session.requests();
    // Asks for one player after another until the organiser stops.
    for (;;) {
        const std::optional<QString> answer = prompter.input(75, catalogue.message(75), catalogue.message(76));
        bool numeric = false;
        // A cancelled box, text that is no whole number and a number outside 1 to playerCount all
        // end the command without a message. Player numbers start at 1 and index the player table
        // directly.
        const int player = answer ? answer->trimmed().toInt(&numeric) : 0;
        if (!answer || !numeric || player < 1 || player > data.playerCount())
            return;
        if (data.players[player].status == PlayerStatus::Active) {
            // The request holds the player's number only while his certificate is printed. It is
            // reset below after a refusal as well as after a printout, so no later listing finds
            // an old number in it.
            requests.certificatePlayer = player;
            print([player](const ListingContext &context) { return printPerformanceCertificate(context, player); },
                  true);
        } else {
            prompter.beep();
            prompter.message(77, catalogue.message(77), Prompter::Icon::Exclamation);
        }
        requests.certificatePlayer = 0;
        if (prompter.message(78, catalogue.message(78), Prompter::Icon::Question, Prompter::Buttons::YesNo,
                             catalogue.message(79)) != Prompter::Answer::Yes)
            return;
    }
}

void ListingCommands::printTournamentReport()
{
    const MessageCatalogue &catalogue = m_main.catalogue();
    Prompter &prompter = m_main.prompter();
    if (TournamentReport::eventInformationIncomplete(m_session.data().header)) {
        tell({true, 797, catalogue.message(797), ListingNotice::Icon::Information});
        if (m_hooks.showEventInformation)
            m_hooks.showEventInformation();
        return;
    }
    // This fills in numbers in the tournament's data itself, so it runs before the printer is set
    // up and before the report is built.
    if (!TournamentReport::completeReportNumbers(m_session.mutableData())) {
        tell({true, 788, catalogue.message(788), ListingNotice::Icon::Information});
        return;
    }
    bool threeColumns = false;
    const bool clan = TournamentReport::isClanFormat(m_session.data().header);
    // Passed to print to run after the printer is ready. Clan formats need no question. Otherwise
    // it repeats until the answer is 1 or 3: " 3 " is trimmed and accepted, "2" brings the box
    // again, and a blank or cancelled answer ends the printing.
    auto askLayout = [&]() {
        if (clan)
            return true;
        for (;;) {
            const std::optional<QString> answer =
                prompter.input(584, catalogue.message(584) + QStringLiteral("\r\n\r\n") + catalogue.message(585),
                               QString(), QStringLiteral("3"));
            if (!answer || answer->trimmed().isEmpty())
                return false;
            const QString layout = answer->trimmed();
            if (layout == QStringLiteral("1") || layout == QStringLiteral("3")) {
                threeColumns = layout == QStringLiteral("3");
                return true;
            }
        }
    };
    // The layout is captured by reference because askLayout sets it only after this function
    // object has been made. That works because print returns before the variable goes out of
    // scope, and because with the printer first there is no trial build before the answer.
    print([&threeColumns](const ListingContext &context) { return TournamentReport::print(context, threeColumns); },
          true, askLayout);
}

ListingGrid ListingCommands::tournamentReportGrid() const
{
    const TournamentData &data = m_session.data();
    QStringList numbers;
    // The event numbers are read from their file at each build, and only when the header's value
    // is 1. If the file gives nothing, the report is still built, with an empty list.
    if (data.header.multiSanctioned.toNumber() == 1) {
        if (const std::optional<EventNumbers> read =
                EventNumbers::read(data.files.eventNumbers, data.header.rounds, m_session.context().codec))
            numbers = read->entries();
    }
    return TournamentReport::screen(makeContext(), numbers);
}

void ListingCommands::showTournamentReport()
{
    const TournamentData &data = m_session.data();
    if (!m_report) {
        addGridWindow(m_report = new ListingGridWindow({QStringLiteral("frmZRLreport"),
                                                        QStringLiteral("Sanctioned Tournament Report"), 5880, 5595,
                                                        data.header.useClanCodes != 0 ? 6930 : 5880}));
        if (m_main.catalogue().language() == MessageCatalogue::Japanese)
            m_report->setWindowTitle(m_main.catalogue().message(493));
        m_report->setFollow([this] { return tournamentReportGrid(); });
        // A result entered, a player enrolled late or gone: the rows of
        // the rounds it reaches alone. A player's name changed, or the
        // tournament's: nothing the report shows.
        m_report->setChangeFollow([this](const RecordsChange &given, const ListingGrid &shown) {
            return TournamentReport::screenChanges(makeContext(), shown, withoutNameChange(given, m_session.data()));
        });
    }
    const bool clan = TournamentReport::isClanFormat(data.header);
    // For clan formats the width is 5880 + 1050 = 6930 twips, the same figure that the constructor
    // above gets when clan codes are in use.
    m_report->show(tournamentReportGrid(), clan ? 5880 + 1050 : 0);
    showChild(m_report);
    // Counted after the window is up, so the organiser sees the report behind the message. Invalid
    // numbers do not keep the report from being shown.
    const int invalid = TournamentReport::invalidNumbers(data);
    if (invalid >= 1)
        tell({true, 1711, QString::number(invalid) + m_main.catalogue().message(1711), ListingNotice::Icon::None});
}

QStringList ListingCommands::summaryLines(bool includeLog) const
{
    const TournamentData &data = m_session.data();
    const TextCodec &codec = m_session.context().codec;
    TournamentSummary::Sources sources;
    for (const JudgeList::Row &row : JudgeList::read(data.files.judges, codec))
        sources.judges.append({row.number, row.text});
    // The log is read even when it is not to be listed. logRead separates a log that was read and
    // is empty from one that could not be read.
    if (const std::optional<QStringList> log = readTournamentLog(data.files.log, codec)) {
        sources.log = *log;
        sources.logRead = true;
    }
    sources.withoutPlayoff = m_session.requests().summaryWithoutPlayoff;
    sources.includeLog = includeLog;
    return TournamentSummary::lines(makeContext(), sources);
}

std::optional<QStringList> ListingCommands::followSummary()
{
    // Where another window's save left a tournament whose summary the menu
    // refuses, the window says what the menu says and goes.
    if (!m_session.isOpen() || refused(QStringLiteral("vis_ts")) || refused(QStringLiteral("vis_ts:2")))
        return std::nullopt;
    const TournamentData &d = m_session.data();
    // Worked out again because a save may have changed the number of completed rounds: 5 of 7
    // gives true, 7 of 7 gives false. It must be set before summaryLines reads it.
    m_session.requests().summaryWithoutPlayoff = d.roundStatus.roundsCompleted < d.header.rounds;
    return summaryLines(true);
}

void ListingCommands::makeTournamentSummary()
{
    const MessageCatalogue &catalogue = m_main.catalogue();
    const SessionRequests &requests = m_session.requests();
    const bool toPrinter = requests.summaryToPrinter != 0;
    // The electronic reporting window closes when the summary opens, asked
    // first about a number typed in it: one that stays (its check or its
    // save refused, told) keeps the summary from opening beside it.
    if (!toPrinter && !m_summary && !closeNamedWindows(*m_main.mdiArea(), m_session, {QStringLiteral("frmZRLFile")}))
        return;
    // On screen the log is listed; a printout asks.
    const bool includeLog =
        !toPrinter ||
        m_main.prompter().message(459, catalogue.message(459), Prompter::Icon::Question, Prompter::Buttons::OkCancel,
                                  {}, Prompter::Answer::Cancel) == Prompter::Answer::Ok;
    // The lines are made before the summary window is unloaded or filled, so the printout and the
    // window take the same finished text. The print function keeps its own copy.
    const QStringList lines = summaryLines(includeLog);
    if (toPrinter) {
        // The summary window is not kept loaded behind a printout.
        unload({QStringLiteral("tsummary")});
        print([lines](const ListingContext &context) { return TournamentSummary::print(context, lines); }, true);
        return;
    }
    if (!m_summary) {
        m_summary = new TournamentSummaryWindow(m_session.context().japaneseFonts);
        if (catalogue.language() == MessageCatalogue::Japanese)
            m_summary->setWindowTitle(catalogue.message(555));
        m_summary->setFollow([this] { return followSummary(); });
        QMdiArea *area = m_main.mdiArea();
        QMdiSubWindow *sub = area->addSubWindow(m_summary, ListingFrameFlags);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->move(std::max((area->width() - sub->width()) / 2, 0), std::max((area->height() - sub->height()) / 2, 0));
    }
    m_summary->setLines(lines);
    showChild(m_summary);
}

void ListingCommands::showProgressReport()
{
    if (!m_progress) {
        m_progress = new ProgressReportWindow(
            [this](ProgressReport::Order order) { return ProgressReport::build(makeContext(), order); },
            [this](const QStringList &lines) { saveProgressReport(lines); }, m_main.catalogue());
        // Updates the report shown in place, and gets the organiser's edits so that they can be
        // taken into account. When reachOf finds no limited reach for the change, the callback
        // returns false and leaves the report untouched.
        m_progress->setFollow(
            [this](ProgressReport::Report &shown, const RecordsChange &change, const ProgressReport::Edits &edits) {
                const std::optional<ProgressReport::Reach> reach = ProgressReport::reachOf(m_session.data(), change);
                if (!reach)
                    return false;
                ProgressReport::follow(makeContext(), shown, *reach, edits);
                return true;
            });
        QMdiArea *area = m_main.mdiArea();
        QMdiSubWindow *sub = area->addSubWindow(m_progress, ListingFrameFlags);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The frame leaves 1500 twips of the area's height free but does not go below 3000: in an
        // area 4000 twips high, 2500 would be left and 3000 is used.
        sub->resize(sub->width(), std::max(area->height() - twips(1500), twips(3000)));
        sub->move(twips(500), twips(50));
        // Built only when the window is created. Calling the command again while the window is
        // open brings it forward without rebuilding it, so its order and edits are not reset here.
        m_progress->rebuild(ProgressReport::Order::ByName);
    }
    showChild(m_progress);
    // showChild has just given the focus to the window itself; this moves it on to the list, so
    // the keyboard works there at once.
    m_progress->list()->setFocus();
}

void ListingCommands::saveProgressReport(const QStringList &lines)
{
    Prompter &prompter = m_main.prompter();
    if (lines.isEmpty()) {
        prompter.beep();
        return;
    }
    const TournamentData &data = m_session.data();
    const QString path = prompter.saveFileName(
        QString(), QDir(m_session.context().dataFolder).filePath(ProgressReport::proposedFileName(data)), QString());
    if (path.isEmpty())
        return;
    if (writeFile(path, lines))
        prompter.message(0, QString(), Prompter::Icon::None);
}

QMdiSubWindow *ListingCommands::subWindowNamed(const QString &objectName) const
{
    const auto subs = m_main.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        // A frame may hold no widget, so that is tested before the name is read. With no match the
        // result is null.
        if (sub->widget() && sub->widget()->objectName() == objectName)
            return sub;
    }
    return nullptr;
}

ListingWindow *ListingCommands::shownListing() const
{
    // The listing the organiser works in; when another window has the focus
    // (the status panel, results entry), the topmost listing shown.
    QMdiArea *area = m_main.mdiArea();
    // The current subwindow is used and not the active one, because Qt reports no active subwindow
    // while the application is in the background.
    if (QMdiSubWindow *current = area->currentSubWindow()) {
        if (auto *window = qobject_cast<ListingWindow *>(current->widget()); window && current->isVisible())
            return window;
    }
    // Stacking order runs from the bottom to the top, so the list is walked backwards to meet the
    // topmost listing first. Hidden and minimised windows are passed over.
    const QList<QMdiSubWindow *> stacked = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
        auto *window = qobject_cast<ListingWindow *>((*it)->widget());
        if (window && (*it)->isVisible() && !(*it)->isMinimized())
            return window;
    }
    return nullptr;
}

// Asks for the file and then for its form. An empty result means that the organiser cancelled;
// html is then left as the caller set it, so callers look at the path first.
QString ListingCommands::askCopyFile(const QString &proposedName, bool &html)
{
    const MessageCatalogue &catalogue = m_main.catalogue();
    Prompter &prompter = m_main.prompter();
    QString path =
        prompter.saveFileName(QString(), QDir(m_session.context().dataFolder).filePath(proposedName), QString());
    if (path.isEmpty())
        return {};
    html = prompter.message(1162, catalogue.message(1162), Prompter::Icon::Question, Prompter::Buttons::YesNo, {},
                            Prompter::Answer::No) == Prompter::Answer::Yes;
    // Kept on purpose: ".htm" is added even to a name that has an extension.
    if (html)
        path += QStringLiteral(".htm");
    return path;
}

// Reports a failure itself, naming the file, so callers only have to stop when it returns false.
bool ListingCommands::writeFile(const QString &path, const QStringList &lines)
{
    const Status written = AtomicFileWriter::writeLines(path, lines, m_session.context().codec);
    if (!written) {
        m_main.prompter().message(0,
                                  SaveMessages::namedFileNotSaved(QDir::toNativeSeparators(path), written.failure(),
                                                                  m_session.context().language == 2),
                                  Prompter::Icon::Exclamation);
        return false;
    }
    return true;
}

void ListingCommands::copyListing()
{
    const MessageCatalogue &catalogue = m_main.catalogue();
    Prompter &prompter = m_main.prompter();
    ListingWindow *window = shownListing();
    if (!window) {
        prompter.beep();
        prompter.message(29, catalogue.message(29), Prompter::Icon::Exclamation);
        return;
    }
    const ListingContext context = makeContext();
    const ListingGrid &grid = window->listing();
    const bool byTable = window->kind() == ListingWindow::Kind::ByTable;
    // What is copied is decided from the caption of the window on screen together with its kind. A
    // caption that matches no kind ends the command with a beep alone.
    const std::optional<ListingCopy::Kind> kind = ListingCopy::kindOf(
        context, byTable ? ListingCopy::Window::ByTable : ListingCopy::Window::ByPlayer, grid.caption);
    if (!kind) {
        prompter.beep();
        return;
    }
    const int round = ListingCopy::captionRound(grid.caption);
    // The other window is hidden before the file name is asked, so it stays hidden even if the
    // organiser then cancels.
    if (QMdiSubWindow *other = subWindowNamed(byTable ? QStringLiteral("frmM2") : QStringLiteral("frmM1")))
        other->hide();
    bool html = false;
    const QString path = askCopyFile(ListingCopy::proposedName(m_session.data(), *kind, round), html);
    if (path.isEmpty())
        return;
    // The grid on screen is the source of the copy, so the file holds what the window shows and
    // not a newly built list.
    const QStringList lines =
        ListingCopy::lines(context, grid, *kind, round, html ? ListingCopy::Form::Html : ListingCopy::Form::Text);
    if (!writeFile(path, lines)) {
        m_session.requests().quenmoorMode = 0;
        return;
    }
    prompter.message(110, catalogue.message(110) + path, Prompter::Icon::Information);
}

void ListingCommands::copyStandings()
{
    const MessageCatalogue &catalogue = m_main.catalogue();
    Prompter &prompter = m_main.prompter();
    QMdiSubWindow *sub = subWindowNamed(QStringLiteral("frmStilling"));
    // The standings are read from the table in their window, so a window that is missing or hidden
    // counts as no standings to copy.
    auto *grid = sub && sub->isVisible() ? sub->widget()->findChild<QTableWidget *>(QStringLiteral("Grid1")) : nullptr;
    if (!grid) {
        prompter.message(30, catalogue.message(30), Prompter::Icon::Information);
        return;
    }
    ListingCopy::StandingsTable table;
    table.caption = sub->widget()->windowTitle();
    // Tells the copy how many rows at the top are headings: two when a match point system is in
    // use, otherwise one.
    table.headingRows = m_session.data().header.matchPointSystem != 0 ? 2 : 1;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        // A cell without an item becomes an empty string, so each row keeps its full number of
        // columns and the values stay under their headings.
        for (int column = 0; column < grid->columnCount(); ++column)
            cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
        table.rows.push_back(cells);
    }
    bool html = false;
    const QString path = askCopyFile(ListingCopy::proposedStandingsName(m_session.data()), html);
    if (path.isEmpty())
        return;
    // The success message depends on the write, and a failure has already been told by writeFile.
    if (writeFile(path, ListingCopy::standingsLines(makeContext(), table,
                                                    html ? ListingCopy::Form::Html : ListingCopy::Form::Text)))
        prompter.message(110, catalogue.message(110) + path, Prompter::Icon::Information);
}

} // namespace scv
