#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace scv {

class CommandHost;
class MainWindow;
class OrderedPairingWindow;
class OrderedTeamPairingWindow;
struct LauncherRefusal;
class TableAssignmentWindow;
class TournamentSession;

// Plugs the manual pairing tools into the main window: "Restore Previous
// Pairings" (mnu_rlp), "Ordered Pairing" (mnu_fp2), "Ordered Team Pairing"
// (mnu_fp5) and "Ordered Table Assignment" (ots) with their checks and
// windows (freepair2, freepair5, switch), and
// the re-pairings list frmRepair that the command host opens. Owned by the main window.
class OrderedPairingCommands : public QObject
{
    Q_OBJECT

public:
    OrderedPairingCommands(MainWindow &mainWindow, TournamentSession &session, CommandHost &host);

    void restorePreviousPairings();
    // The checks of Ordered Table Assignment, then its window.
    void openTableAssignment();
    void showRepairings();
    // The checks of Ordered Team Pairing, then its window.
    void openOrderedTeamPairing();
    // The checks and questions of Ordered Pairing, then its window.
    void openOrderedPairing();
    // Opens the Player Data window for a player number.
    void setPlayerDataOpener(std::function<void(int)> opener) { m_showPlayerData = std::move(opener); }

private:
    // Shows the refusal; true when there was one.
    bool refused(const std::optional<LauncherRefusal> &refusal);

    MainWindow &m_main;
    TournamentSession &m_session;
    QPointer<TableAssignmentWindow> m_tableAssignment;
    QPointer<OrderedTeamPairingWindow> m_teamPairing;
    QPointer<OrderedPairingWindow> m_pairing;
    std::function<void(int)> m_showPlayerData;
};

} // namespace scv
