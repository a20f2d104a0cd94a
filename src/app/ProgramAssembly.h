#pragma once

#include <QLocale>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace scv {

class Clipboard;
class Clock;
class ListingCommands;
class ListingController;
class MainWindow;
class MembershipDirectory;
class OrganiserTools;
class PlayoffCommands;
class PodCommands;
class Printer;
class Prompter;
class RandomSource;
class RegistrationCommands;
class ReportUploader;
class ResultsCommands;
class SanctioningWindows;
class StandingsCommands;
class StartUp;
class TournamentLifecycle;
class TournamentLock;
class TournamentSession;
struct ProgramContext;

// Builds the whole program from its ports: the program-wide values, the main
// window, the tournament session and its life cycle, and every subsystem's
// commands and windows, wired to one another. The program's main() passes
// the real ports; end-to-end tests pass a scripted prompter, a seeded random
// source, a fake clock and fakes for the printer, the membership database and
// the upload. It owns everything it builds and holds no global state; the
// ports it is given must outlive it. New wiring belongs here, not in main().
class ProgramAssembly
{
public:
    struct Ports
    {
        Prompter &prompter;
        RandomSource &random;
        const Clock &clock;
        ReportUploader &reportUploader;
        // The membership database of the look-ups (asked once, at construction).
        std::function<std::unique_ptr<MembershipDirectory>()> membershipDirectory;
        // The printer of the program (asked once; its dialogs are parented to
        // the given window). The standings, the listings and the playoff
        // printouts use it.
        std::function<std::unique_ptr<Printer>(QWidget *dialogParent)> printer;
        // Optional: the clipboard (the system's when unset).
        std::function<std::unique_ptr<Clipboard>()> clipboard = {};
        // Optional: the lock of an opened tournament (a lock file when unset).
        std::function<std::unique_ptr<TournamentLock>(const QString &path)> tournamentLock = {};
    };

    struct Options
    {
        QString programFolder;              // created when missing
        QLocale locale = QLocale::system(); // the system's language and the time format of printed headers
        bool showSplash = true;
    };

    ProgramAssembly(Ports ports, Options options);
    ~ProgramAssembly();
    ProgramAssembly(const ProgramAssembly &) = delete;
    ProgramAssembly &operator=(const ProgramAssembly &) = delete;

    // Runs start-up up to the tournament list. False when the user stopped at
    // the previous-instance question (the main window is then closed).
    bool start();

    ProgramContext &context() { return *m_context; }
    MainWindow &mainWindow() { return *m_mainWindow; }
    TournamentSession &session() { return *m_session; }
    TournamentLifecycle &lifecycle() { return *m_lifecycle; }
    RegistrationCommands &registration() { return *m_registration; }
    StandingsCommands &standings() { return *m_standings; }
    ResultsCommands &results() { return *m_results; }
    ListingController &listings() { return *m_listings; }
    ListingCommands &listingCommands() { return *m_listingCommands; }
    SanctioningWindows &sanctioning() { return *m_sanctioning; }
    PlayoffCommands &playoffs() { return *m_playoffs; }
    PodCommands &pods() { return *m_pods; }
    OrganiserTools &tools() { return *m_tools; }

private:
    void wireListings();

    Ports m_ports;
    Options m_options;
    // Declared in building order: destroyed in reverse, the main window after
    // everything that registered with it.
    std::unique_ptr<ProgramContext> m_context;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<TournamentSession> m_session;
    std::unique_ptr<TournamentLifecycle> m_lifecycle;
    std::unique_ptr<RegistrationCommands> m_registration;
    std::unique_ptr<StandingsCommands> m_standings;
    std::unique_ptr<ResultsCommands> m_results;
    std::unique_ptr<ListingController> m_listings;
    std::unique_ptr<ListingCommands> m_listingCommands;
    std::unique_ptr<SanctioningWindows> m_sanctioning;
    std::unique_ptr<PlayoffCommands> m_playoffs;
    std::unique_ptr<PodCommands> m_pods;
    std::unique_ptr<OrganiserTools> m_tools;
    std::unique_ptr<StartUp> m_startUp;
};

} // namespace scv
