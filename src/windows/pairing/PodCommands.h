#pragma once

#include "windows/pairing/OrderedPodPairingWindow.h"
#include "windows/pairing/PodManagementWindow.h"
#include "windows/pairing/PodPairingControlWindow.h"
#include "windows/pairing/PodPairingWindow.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace scv {

class Clock;
class CommandHost;
class MainWindow;
class RandomSource;
class TournamentSession;

// Plugs the draft pods into the main window: the openers of the pod pairing
// window (frmRunde2) that F7 asks the command host for, of the pod
// management window (frmFreepod), of the pod pairing control (frmPbyPod) and of
// the ordered pod pairing (freepair4), and the Perform menu's "Ordered Pod
// Pairing", "Change to Swiss" and "Change to  Draft Pods".
class PodCommands : public QObject
{
    Q_OBJECT

public:
    PodCommands(MainWindow &mainWindow, TournamentSession &session, CommandHost &host, RandomSource &random,
                const Clock &clock, QObject *parent = nullptr);

    // Writes the coverage files of a round just paired.
    void setPairingCoverage(std::function<void(int round, bool randomTables)> write)
    {
        m_pairingCoverage = std::move(write);
    }

    PodPairingWindow *showPairingWindow();
    PodManagementWindow *showManagementWindow();
    PodManagementWindow *managementWindow() const { return m_management; }
    PodPairingControlWindow *showControlWindow();
    PodPairingControlWindow *controlWindow() const { return m_control; }
    PodPairingWindow *pairingWindow() const { return m_pairing; }
    OrderedPodPairingWindow *showOrderedPairingWindow();
    OrderedPodPairingWindow *orderedPairingWindow() const { return m_ordered; }
    // "Ordered Pod Pairing" (mnu_fp4): its checks and notices, then its window.
    void openOrderedPodPairing();
    // Opens the Player Data window for a player number.
    void setPlayerDataOpener(std::function<void(int)> opener) { m_showPlayerData = std::move(opener); }

private:
    void showChild(QWidget *window);

    MainWindow &m_main;
    TournamentSession &m_session;
    CommandHost &m_host;
    RandomSource &m_random;
    const Clock &m_clock;
    std::function<void(int, bool)> m_pairingCoverage;
    QPointer<PodPairingWindow> m_pairing;
    QPointer<PodManagementWindow> m_management;
    QPointer<PodPairingControlWindow> m_control;
    QPointer<OrderedPodPairingWindow> m_ordered;
    std::function<void(int)> m_showPlayerData;
};

} // namespace scv
