#pragma once

#include <QObject>

namespace scv {

class Clock;
class CommandHost;
class MainWindow;
class TournamentSession;

// The organiser's tools of the File menu, registered with the command host
// by their designed names: "frmCreate2" (pyramid), "frmBackup" and
// "frmClean" (backup and clean-up), "Klokke" (the round clock, on the program's clock). A tool window already
// open is brought to the front instead of opened twice.
class OrganiserTools : public QObject
{
    Q_OBJECT

public:
    OrganiserTools(MainWindow &mainWindow, TournamentSession &session, const Clock &clock, QObject *parent = nullptr);

    void install(CommandHost &host);

    void showPyramid();
    void showBackup();
    void showCleanup();
    void showRoundClock();

private:
    MainWindow &m_main;
    TournamentSession &m_session;
    const Clock &m_clock;
};

} // namespace scv
