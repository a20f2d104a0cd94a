#pragma once

#include "windows/common/FormBase.h"

#include <memory>

class QLabel;
class QTableWidget;

namespace scv {

class MainWindow;
class OrderedTeamPairing;
class TournamentSession;

// The "Ordered Team Pairing" window (freepair5): the current round's team
// matches in a grid. A drag with the left button from one row to another
// swaps team A (or team B, when it starts in the team B columns) of the two
// matches; the right button swaps the sides of a match. "&Save these team
// pairings" saves and keeps the window open; leaving with unsaved changes
// asks (828) and saves on OK. The working copy lives in the engine.
class OrderedTeamPairingWindow : public FormBase
{
    Q_OBJECT

public:
    OrderedTeamPairingWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent = nullptr);
    ~OrderedTeamPairingWindow() override;

    bool isChanged() const;
    // The teams of the rows as the records name them; the rows being
    // changed stay.
    void showRecords() override { fillGrid(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Unsaved rows ask 828 (OK saves): a save that fails keeps the window
    // open, and a command closing several windows asks before any closes.
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillGrid();
    // Widens the grid's columns for their headings, the values shown and
    // every team's name, and the grid to show them all.
    void fitColumns();
    void save();
    // After a save another window overtook: the rows taken afresh are shown.
    void showOvertaken();

    MainWindow &m_main;
    TournamentSession &m_session;
    std::unique_ptr<OrderedTeamPairing> m_pairing;
    QTableWidget *m_grid = nullptr;
    QLabel *m_warning = nullptr;
    int m_pressedRow = -1;
    int m_pressedColumn = -1;
};

} // namespace scv
