#pragma once

#include "windows/results/PlayoffServices.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace scv {

class CommandHost;
class MainWindow;
class PlayoffPairingWindow;
class PlayoffResultsWindow;
class Printer;

// Plugs the playoff into the main window: the Perform menu's "Playoff
// Pairing" (playoff) and the Edit menu's "Results, Playoff" (R_playoff)
// commands with their checks, and the openers of the windows frmPlayoff and
// frmPlayoff2 that other commands ask the command host for.
class PlayoffCommands : public QObject
{
    Q_OBJECT

public:
    PlayoffCommands(MainWindow &mainWindow, TournamentSession &session, CommandHost &host, RandomSource &random,
                    QObject *parent = nullptr);
    ~PlayoffCommands() override;

    // The program's printer preparation for the bracket printouts. Without
    // one, a printer from the factory is asked for once and readied by a
    // preparation of these commands' own.
    void setPrinterPreparation(std::function<PrinterPreparation *()> preparation);
    void setPrinterFactory(std::function<std::unique_ptr<Printer>()> factory);
    // The current standings after the last completed round.
    void setStandingsSource(std::function<const Standings *()> source);

    // "Playoff Pairing".
    void startPlayoffPairing();
    // "Results, Playoff".
    void showPlayoffResults();
    // The windows, each replacing the other.
    PlayoffPairingWindow *showPairingWindow();
    PlayoffResultsWindow *showResultsWindow();

    PlayoffPairingWindow *pairingWindow() const { return m_pairing; }
    PlayoffResultsWindow *resultsWindow() const { return m_results; }

private:
    PlayoffServices services();
    PrinterPreparation *printerPreparation();
    void addChild(QWidget *window);
    // False when the window stays (it could not save what it holds).
    bool closeChild(QWidget *window);

    MainWindow &m_main;
    TournamentSession &m_session;
    RandomSource &m_random;
    std::function<PrinterPreparation *()> m_sharedPreparation;
    std::function<std::unique_ptr<Printer>()> m_printerFactory;
    std::unique_ptr<Printer> m_ownPrinter;
    std::unique_ptr<PrinterPreparation> m_ownPreparation;
    std::function<const Standings *()> m_standings;
    QPointer<PlayoffPairingWindow> m_pairing;
    QPointer<PlayoffResultsWindow> m_results;
};

} // namespace scv
