/*
 * Builds the program's parts around one context, one main window and one session, and joins them
 * with callbacks, so that registration, standings, results, listings and sanctioning can use each
 * other without direct links. The ports passed in supply the clock, random source, prompter,
 * printer and membership directory. Many callbacks read a member only when they run, so they may
 * be set before that member exists; objects passed straight to a constructor must already be
 * there. After construction start() runs the start-up, and the destructor cuts the outside links
 * and deletes the windows before the members go.
 */
#include "app/ProgramAssembly.h"

#include "catalogue/MessageCatalogue.h"
#include "listings/ListingRequest.h"
#include "platform/Clipboard.h"
#include "platform/FileTournamentLock.h"
#include "ports/Clock.h"
#include "ports/MembershipDirectory.h"
#include "ports/Printer.h"
#include "ports/TournamentLock.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "standings/Standings.h"
#include "windows/catalogue/CatalogueWindows.h"
#include "windows/common/ActionApplication.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/core/OrganiserTools.h"
#include "windows/core/StartUp.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/listings/ListingCommands.h"
#include "windows/listings/ListingController.h"
#include "windows/pairing/OrderedPairingCommands.h"
#include "windows/pairing/PodCommands.h"
#include "windows/pairing/PodPairingWindow.h"
#include "windows/pairing/RandomSelectionWindow.h"
#include "windows/pairing/SeatAllWindow.h"
#include "windows/registration/PlayerFileCommands.h"
#include "windows/registration/RegistrationCommands.h"
#include "windows/registration/TeamCommands.h"
#include "windows/results/PlayoffCommands.h"
#include "windows/results/PlayoffPairingWindow.h"
#include "windows/results/PlayoffResultsWindow.h"
#include "windows/results/ResultSlipsWindow.h"
#include "windows/results/ResultsCommands.h"
#include "windows/results/SpecialEditorWindow.h"
#include "windows/sanctioning/SanctioningWindows.h"
#include "windows/standings/CompositeStandingsWindow.h"
#include "windows/standings/StandingsCommands.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace scv {

ProgramAssembly::ProgramAssembly(Ports ports, Options options)
    : m_ports(std::move(ports)), m_options(std::move(options)), m_context(std::make_unique<ProgramContext>())
{
    // Both factories are called below without a test, so they must be set. The tournament lock and
    // the clipboard may be left empty.
    Q_ASSERT(m_ports.membershipDirectory && m_ports.printer);
    m_mainWindow = std::make_unique<MainWindow>(*m_context, m_ports.prompter);

    m_session = std::make_unique<TournamentSession>(*m_context);
    // The log lines and the files' dates take the program's clock.
    m_session->setClock(&m_ports.clock);
    // A lock factory from the ports takes precedence; without one, each lock is a
    // FileTournamentLock on the path the factory is given.
    if (m_ports.tournamentLock)
        m_session->setLockFactory(m_ports.tournamentLock);
    else
        m_session->setLockFactory([](const QString &path) -> std::unique_ptr<TournamentLock> {
            return std::make_unique<FileTournamentLock>(path);
        });

    // Has to come before the command groups: its host is where they register their commands and
    // window openers.
    m_lifecycle = std::make_unique<TournamentLifecycle>(*m_mainWindow, *m_session, m_ports.random);
    CommandHost &host = m_lifecycle->host();

    (new CatalogueWindows(*m_mainWindow, m_mainWindow.get()))->install(host); // owned by the main window

    // Built before the team, player file and sanctioning parts, which take its membership look-up
    // in their constructors.
    m_registration = std::make_unique<RegistrationCommands>(*m_mainWindow, m_ports.membershipDirectory());
    m_registration->install(host);
    // m_standings is still null at this point. The lambda reads it when called, so it must not be
    // called before the standings are built further down; the same holds for the local players
    // links.
    m_registration->setPrinterPreparation([this] { return &m_standings->printerPreparation(); });
    (new TeamCommands(*m_mainWindow, m_registration->membershipLookup()))->install(host); // owned by the main window
    // Kept in a local pointer because the sanctioning windows need it later as the source of the
    // local players table. That callback is valid only as long as the main window lives.
    auto *playerFiles =
        new PlayerFileCommands(*m_mainWindow, m_registration->membershipLookup()); // main window owns it
    playerFiles->install(host);
    // The links are given by position, with the third left empty, so their order must match the
    // fields of the structure.
    playerFiles->setLocalPlayersLinks(
        {[this] { return &m_standings->printerPreparation(); },
         [this](const LocalPlayerHandOver &handOver) { return m_registration->handOverLocalPlayer(handOver); },
         {},
         [this] { return m_registration->keepPlayersWindow(); }});
    // One opener for player data, copied into the standings, results, pods and ordered pairing
    // commands, so that they all go through the registration.
    auto showPlayerData = [this](int number) { m_registration->showPlayerData(number); };

    // After the life cycle: the standings take over the session's standings hook.
    m_standings = std::make_unique<StandingsCommands>(*m_mainWindow, *m_session, host);
    m_standings->setPlayerDataOpener(showPlayerData);
    // The one printer of the program, readied by the standings' preparation
    // for the standings and the listings alike.
    m_standings->setPrinter(m_ports.printer(m_mainWindow.get()));
    if (m_ports.clipboard)
        m_standings->setClipboard(m_ports.clipboard());

    m_results = std::make_unique<ResultsCommands>(*m_mainWindow, *m_session, m_ports.random, host, &m_ports.clock);
    m_results->setShowPlayerData(showPlayerData);
    m_results->setPrinterPreparation([this] { return &m_standings->printerPreparation(); });

    m_listings = std::make_unique<ListingController>(*m_session, m_mainWindow->catalogue(), m_ports.prompter,
                                                     m_mainWindow->mdiArea());
    // Sanctioning does not exist yet here; the coverage hook set inside looks it up only when it
    // runs.
    wireListings();
    // A team round is shown by match, any other by table.
    m_results->setShowPairings([this](int round) {
        // isOpen() is tested first, so the header is not read without an open tournament; in that
        // case the listing by table is requested.
        const bool team = m_session->isOpen() && m_session->data().header.teamEvent == 1;
        m_listings->showListing(team ? ListingRequest::TeamPairingsByMatch : ListingRequest::PairingsByTable, round);
    });
    m_results->setShowPairingsByPlayer(
        [this](int round) { m_listings->showListing(ListingRequest::PairingsByPlayer, round); });

    m_sanctioning = std::make_unique<SanctioningWindows>(*m_mainWindow, *m_session, m_registration->membershipLookup(),
                                                         m_ports.reportUploader);
    m_sanctioning->install(host);
    m_sanctioning->setLocalPlayersSource([playerFiles] { return playerFiles->localPlayersTable(); });
    m_sanctioning->setPrinterPreparation([this] { return &m_standings->printerPreparation(); });
    // Coverage goes both ways: sanctioning asks the listings for a round here, and the
    // coverageFiles hook in wireListings() leads from the listings back to makeCoverageFiles().
    m_sanctioning->setCoverageRoundPicker([this] { m_listings->requestCoverageRound(); });
    m_results->setPairingCoverage(
        [this](int round, bool randomTables) { m_sanctioning->writePairingCoverage(round, randomTables); });

    m_playoffs = std::make_unique<PlayoffCommands>(*m_mainWindow, *m_session, host, m_ports.random);
    // The bracket printouts share the program's printer and its preparation.
    m_playoffs->setPrinterPreparation([this] { return &m_standings->printerPreparation(); });
    // Fetched on each call rather than stored, so the play-offs ask for the standings as they are
    // at that moment.
    m_playoffs->setStandingsSource([this] { return m_standings->currentStandings(); });

    m_pods = std::make_unique<PodCommands>(*m_mainWindow, *m_session, host, m_ports.random, m_ports.clock);
    m_pods->setPlayerDataOpener(showPlayerData);
    m_pods->setPairingCoverage(
        [this](int round, bool randomTables) { m_sanctioning->writePairingCoverage(round, randomTables); });

    // Pyramid, backup and clean-up, the round clock.
    m_tools = std::make_unique<OrganiserTools>(*m_mainWindow, *m_session, m_ports.clock);
    m_tools->install(host);
    // Window openers are registered under a name, and the host's showWindow() takes such a name,
    // so the strings must match those used by the callers exactly.
    host.setWindowOpener(QStringLiteral("frmComposite"), [this] {
        CompositeStandingsWindow::open(*m_mainWindow,
                                       [this]() -> PrinterPreparation & { return m_standings->printerPreparation(); });
    });

    host.setWindowOpener(QStringLiteral("frmREF"), [this] {
        ResultSlipsWindow::open(*m_mainWindow, *m_session,
                                [this]() -> PrinterPreparation & { return m_standings->printerPreparation(); });
    });

    // Seating of all players and the random draws, each seeded from the clock.
    const auto drawServices = [this] {
        // Put together anew for each opening, with references to the window, session, random
        // source and clock that are shared with the rest of the program.
        return DrawServices{*m_mainWindow, *m_session, m_ports.random, m_ports.clock,
                            [this] { return &m_standings->printerPreparation(); }};
    };
    host.setWindowOpener(QStringLiteral("frmSeatall"), [drawServices] { SeatAllWindow::open(drawServices()); });
    host.setWindowOpener(QStringLiteral("frmSelect"), [drawServices] { RandomSelectionWindow::open(drawServices()); });

    m_mainWindow->setCommandHandler(QStringLiteral("pmnu_csf"), [this] {
        // The message is chosen before the font is cancelled, because it depends on whether a
        // default font was set until now: 13 if so, 1593 if not.
        PrinterPreparation &preparation = m_standings->printerPreparation();
        const int message = preparation.hasDefaultFont() ? 13 : 1593;
        m_ports.prompter.message(message, m_mainWindow->catalogue().message(message), Prompter::Icon::Information);
        preparation.cancelDefaultFont();
    });

    // Restore Previous Pairings, the re-pairings list and the manual pairing tools.
    (new OrderedPairingCommands(*m_mainWindow, *m_session, host))
        ->setPlayerDataOpener(showPlayerData); // owned by the main window

    // The special editors behind the Special Editor item.
    host.setWindowOpener(QStringLiteral("premier"), [this] {
        SpecialEditorWindow::open(*m_mainWindow, *m_session, SpecialEditor::Kind::Players);
    });
    // This name differs from the players' editor above only by its last letter.
    host.setWindowOpener(QStringLiteral("premiert"),
                         [this] { SpecialEditorWindow::open(*m_mainWindow, *m_session, SpecialEditor::Kind::Teams); });

    // Only built here; nothing is started until start() is called.
    m_startUp = std::make_unique<StartUp>(*m_mainWindow);

    // Every click and key is one organiser action with one unit of saves.
    m_mainWindow->installActionDispatch();
}

// Takes the program apart in a fixed order: first the callbacks held by objects outside this
// class, then the open windows, and last, after this body, the members themselves.
ProgramAssembly::~ProgramAssembly()
{
    // There may be no ActionApplication, hence the test. If there is one, it outlives this object,
    // and its runner and gate could otherwise still call into parts that are gone.
    if (ActionApplication *application = ActionApplication::instance()) {
        application->setActionRunner({});
        application->setLetGoGate({});
    }
    // The prompter comes from the ports and may be used after this object, so it must not keep a
    // pointer to a gate.
    m_ports.prompter.setGate(nullptr);
    // The open windows call back into the commands and the session: they go
    // while those still live.
    if (m_mainWindow) {
        // Works on a copy of the list, since deleting a frame takes it out of the area's own list
        // during the loop.
        const QList<QMdiSubWindow *> frames = m_mainWindow->mdiArea()->subWindowList();
        for (QMdiSubWindow *frame : frames)
            delete frame;
    }
    // A window closed a moment ago may still wait for its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns what the start-up reports.
bool ProgramAssembly::start()
{
    return m_startUp->run({m_options.programFolder, m_options.locale, m_options.showSplash});
}

// Fills the hooks of the two listing parts, the controller and the commands. It runs in the middle
// of the constructor, after registration and standings are built and before sanctioning.
void ProgramAssembly::wireListings()
{
    ListingController::Hooks hooks;
    hooks.showPlayerData = [this](int player) { m_registration->showPlayerData(player); };
    hooks.printerPreparation = [this] { return &m_standings->printerPreparation(); };
    // Standings picked in the listings' round picker are run by the standings commands, not by the
    // listing controller.
    hooks.standings = [this](ListingRequest request, const RoundPicker::StandingsPick &pick) {
        m_standings->runPickedStandings(request, pick);
    };
    hooks.coverageFiles = [this](int round) { m_sanctioning->makeCoverageFiles(round); };
    hooks.currentStandings = [this] { return m_standings->currentStandings(); };
    // Uses the clock from the ports and the locale from the options, so the printed time does not
    // depend on the system's own settings.
    hooks.timeText = [this] { return m_options.locale.toString(m_ports.clock.now().time(), QLocale::LongFormat); };
    m_listings->setHooks(std::move(hooks));
    m_listings->installCommands(*m_mainWindow);

    m_listingCommands = std::make_unique<ListingCommands>(*m_mainWindow, *m_session);
    // A separate set of hooks with its own type; both sets lead to the same registration,
    // standings and printer preparation.
    ListingCommands::Hooks commands;
    commands.showPlayerData = [this](int player) { m_registration->showPlayerData(player); };
    commands.printerPreparation = [this] { return &m_standings->printerPreparation(); };
    commands.now = [this] { return m_ports.clock.now(); };
    commands.locale = m_options.locale;
    // A pointer to the shared random source, not a copy, so draws made here move on the same
    // sequence that pairing uses.
    commands.random = &m_ports.random;
    commands.showEventInformation = [this] { m_lifecycle->host().showWindow(QStringLiteral("cstaff")); };
    commands.currentStandings = [this] { return m_standings->currentStandings(); };
    m_listingCommands->setHooks(std::move(commands));
    // These commands go to the life cycle's host, whereas the controller above installs its own on
    // the main window.
    m_listingCommands->installCommands(m_lifecycle->host());
}

} // namespace scv
