#pragma once

#include "sanctioning/CoverageFiles.h"
#include "windows/common/FormBase.h"

#include <functional>

class QCheckBox;
class QLineEdit;

namespace scv {

class MainWindow;
class TournamentSession;

// The coverage window ("frmQuenmoor"): the folder the coverage files go to
// (the tournament folder unless another is chosen) and, for team
// tournaments, whether the player list is written too. Make files turns
// coverage mode on and lets the organiser pick the round in the round
// picker, whose OK calls makeFiles(). The files are built by CoverageFiles
// from the tournament as it stands and written in order; a failed write
// stops the run and names the files not written. The window closes after
// each run.
class CoverageWindow : public FormBase
{
    Q_OBJECT

public:
    CoverageWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent = nullptr);

    // Shows the round picker for the coverage round (set by the program).
    void setRoundPicker(std::function<void()> picker) { m_roundPicker = std::move(picker); }
    // The folder the files go to.
    QString folder() const;
    void setFolder(const QString &folder);
    // Writes every coverage file of round into the folder, reports, closes.
    void makeFiles(int round);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseFolder();

    MainWindow &m_main;
    TournamentSession &m_session;
    std::function<void()> m_roundPicker;
    QLineEdit *m_folder = nullptr;     // Dir1
    QCheckBox *m_playerList = nullptr; // Check2
};

// The message of a run stopped by a failed write: the reason, then the
// files not written.
QString notWrittenText(const CoverageFiles::Written &written);

} // namespace scv
