#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QMdiSubWindow;
class QWidget;

namespace scv {

class Clock;
class CommandHost;
class MainWindow;
class EliminationPairingWindow;
class PairingWindow;
class PrinterPreparation;
class RandomSource;
class ResultsEntryWindow;
class EnrollmentResultsWindow;
class TableResultsWindow;
class TwoRoleResultsWindow;
class WinnerResultsWindow;
class TournamentSession;

// The round commands of the Perform and Edit menus: "Pairing" (the_draw, F7)
// checks the round, offers to delete an unfinished one and opens the pairing
// window; the command host's "frmResult" (Results Entry, kamp_res) shows the
// results-entry window. Owns neither window: each lives in its MDI sub-window
// and is rebuilt after it was unloaded.
class ResultsCommands : public QObject
{
    Q_OBJECT

public:
    // clock: the pairing's reseed source; the system clock when null.
    ResultsCommands(MainWindow &mainWindow, TournamentSession &session, RandomSource &random, CommandHost &host,
                    const Clock *clock = nullptr);
    ~ResultsCommands() override;

    // Shows the pairings of a round by table after a pairing; without it the
    // host's routine "ShowPairingsByTable" lists the round just paired.
    void setShowPairings(std::function<void(int round)> show) { m_showPairings = std::move(show); }
    // Writes the coverage files of a round just paired (see PairingWindow).
    void setPairingCoverage(std::function<void(int round, bool randomTables)> write)
    {
        m_pairingCoverage = std::move(write);
    }
    void setShowPairingsByPlayer(std::function<void(int round)> show) { m_showPairingsByPlayer = std::move(show); }

    // Opens the Player Data window at a player or team number (the name
    // buttons of the results-entry window).
    void setShowPlayerData(std::function<void(int number)> show) { m_showPlayerData = std::move(show); }

    // The program's printer preparation (the results window's "&PoT").
    void setPrinterPreparation(std::function<PrinterPreparation *()> preparation)
    {
        m_printerPreparation = std::move(preparation);
    }

    // F7.
    void pairNextRound();
    // Cut (selq): the cut made, the tiebreaker options follow in a match-point event.
    void cutPlayers();
    // Results Entry (once the command's checks passed).
    void showResultsEntry();
    // The results window of knock-out, tiebreaker-point and one-game point results.
    void showWinnerResults();
    // The results window of two-role events.
    void showTwoRoleResults();
    // Results Entry + Enrollment (round 1 of pairing on enrollment).
    void showEnrollmentResults();

    PairingWindow *pairingWindow() const;
    EliminationPairingWindow *eliminationWindow() const;
    ResultsEntryWindow *resultsWindow() const;
    WinnerResultsWindow *winnerResultsWindow() const;
    TwoRoleResultsWindow *twoRoleResultsWindow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showChild(QWidget *window);
    void showPairings(int round);
    void showEliminationPairing();
    void setStatusWindowVisible(bool visible);
    // A results window comes: the Status window goes, and the window the
    // organiser works in is remembered. It leaves: the Status window comes
    // back and that window, still open, is the active one again (the panel
    // only informs; it never keeps the focus).
    void resultsWindowShown(QWidget *window);
    void resultsWindowLeft();
    // Shows a results window that shares the table layout, built on first use.
    void showTableResults(TableResultsWindow *window, bool built);

    MainWindow &m_main;
    TournamentSession &m_session;
    RandomSource &m_random;
    CommandHost &m_host;
    std::unique_ptr<Clock> m_systemClock;
    const Clock *m_clock = nullptr;
    std::function<void(int)> m_showPairings;
    std::function<void(int, bool)> m_pairingCoverage;
    std::function<void(int)> m_showPairingsByPlayer;
    std::function<void(int)> m_showPlayerData;
    std::function<PrinterPreparation *()> m_printerPreparation;
    QPointer<PairingWindow> m_pairing;
    QPointer<EliminationPairingWindow> m_elimination;
    QPointer<QMdiSubWindow> m_workingWindow; // active before a results window came
    QPointer<ResultsEntryWindow> m_results;
    QPointer<WinnerResultsWindow> m_winnerResults;
    QPointer<TwoRoleResultsWindow> m_twoRoleResults;
    QPointer<EnrollmentResultsWindow> m_enrollment;
};

} // namespace scv
