#pragma once

#include "windows/sanctioning/ElectronicReportWindow.h"

#include <QObject>

class QMdiSubWindow;

namespace scv {

class CommandHost;
class MainWindow;
class MembershipLookup;
class PrinterPreparation;
class ReportUploader;
class TournamentSession;

// Registers the sanctioning windows with the main window's command host:
// "cstaff" (event information), "multievent" (numbers by round), "frmJudge2"
// (judges), "frmWarn" (penalties), "frmZRLFile" (electronic reporting),
// "frmKValue" (the K-value calculator) and "frmQuenmoor" (coverage files). A window already open is brought to the
// front instead of opened twice.
class SanctioningWindows : public QObject
{
    Q_OBJECT

public:
    SanctioningWindows(MainWindow &mainWindow, TournamentSession &session, MembershipLookup &lookup,
                       ReportUploader &uploader, QObject *parent = nullptr);

    void install(CommandHost &host);
    // The program's printer preparation, shared with every other printout.
    void setPrinterPreparation(std::function<PrinterPreparation *()> source) { m_printer = std::move(source); }
    // Shows the round picker for the coverage round (the listings' picker).
    void setCoverageRoundPicker(std::function<void()> picker) { m_coverageRoundPicker = std::move(picker); }
    void setLocalPlayersSource(ElectronicReportWindow::LocalPlayersSource source)
    {
        m_localPlayers = std::move(source);
    }

    void showEventInformation();
    void showEventNumbers();
    void showJudges();
    void showElectronicReporting();
    void showKValueCalculator();
    void showPenalties();
    void showCoverageFiles();
    // The round picker's OK in coverage mode: the coverage window makes the
    // files of round.
    void makeCoverageFiles(int round);
    // Right after round was paired, when the tournament writes coverage
    // files: its pairing files into the data folder (a failure is shown).
    void writePairingCoverage(int round, bool randomTables);

private:
    bool raiseOpen(const QString &objectName);
    // While work waits (an upload for the server's answer): command is kept
    // to run once it has ended, the organiser is told so, and true returned.
    bool heldUntilWorkEnds(const char *command);
    QMdiSubWindow *addWindow(QWidget *window, Qt::WindowFlags flags = {});

    MainWindow &m_main;
    TournamentSession &m_session;
    MembershipLookup &m_lookup;
    ReportUploader &m_uploader;
    ElectronicReportWindow::LocalPlayersSource m_localPlayers;
    std::function<PrinterPreparation *()> m_printer;
    std::function<void()> m_coverageRoundPicker;
};

} // namespace scv
