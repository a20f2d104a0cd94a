#pragma once

#include <QObject>
#include <QPointer>

namespace scv {

class CommandHost;
class MainWindow;
class MembershipLookup;
class TeamManagementWindow;

// Opens the team management window "frmTeam3" for the main window's Teams
// command. Owned by the main window (its Qt parent).
class TeamCommands : public QObject
{
public:
    TeamCommands(MainWindow &mainWindow, MembershipLookup &lookup);

    void install(CommandHost &host);
    void openTeamManagement();

private:
    MainWindow &m_mainWindow;
    MembershipLookup &m_lookup;
    QPointer<TeamManagementWindow> m_window;
};

} // namespace scv
