#pragma once

#include "standings/Standings.h"
#include "standings/StandingsGrid.h"
#include "windows/common/FormBase.h"

#include <QHash>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace scv {

class MessageCatalogue;
class Prompter;
struct TournamentData;

// The standings window (object name "frmStilling"): the grid "Grid1" of one
// standings view, the buttons "Command1" (current) and "Command2"
// (provisional) and the hint "Label1". The window reads the tournament and
// standings it is given; recomputing goes through the caller's function.
class StandingsWindow : public FormBase
{
    Q_OBJECT

public:
    using View = StandingsView;
    // Computes the standings for a request (the session's refresh, start points included).
    using Compute = std::function<Standings(const StandingsRequest &)>;
    // What the window asks of the program; unset hooks do nothing.
    struct Hooks
    {
        // Command1 and Command2 (the provisional button after its own checks);
        // when unset the window computes through Compute and shows the result.
        std::function<void()> showCurrent;
        std::function<void()> showProvisional;
        // Double-click on a row: the tiebreaker calculation of that player or
        // team, by win percentage (match points with a tiebreaker system) or by ratios.
        std::function<void(int number, bool winPercentage)> showTiebreakers;
        // The explanation was refused (the national teams' view).
        std::function<void()> tiebreakersRefused;
        // Right-click: the Player Data window at that player or team (0: none).
        std::function<void(int number)> showPlayerData;
        // The window closes: the round-range window closes with it.
        std::function<void()> closed;
        // The standings of a view (current, provisional, after an earlier
        // round, a range of rounds) computed from the records as they are
        // now; nullopt for a view that shows the standings it was given.
        std::function<std::optional<Standings>(const View &view)> standingsNow;
    };

    StandingsWindow(const TournamentData &data, const MessageCatalogue &catalogue, Prompter &prompter, Compute compute,
                    QWidget *parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Fills the grid from standings for the view and shows the window in
    // front with the focus in its grid; not comesForward, it is drawn again
    // where it stands.
    void showStandings(const Standings &standings, const View &view, bool comesForward = true);
    // The standings of the view shown computed again from the records as
    // they are now; the place in the grid and the lines picked stay.
    void showRecords() override;
    // The standings computed again where a change reaches what they count
    // (results of the rounds shown, a player enrolled, dropped or given
    // start points, the header, the round status); only the cells whose
    // text changed are drawn again (a name saved); the lines picked and the
    // place stay.
    void showChange(const RecordsChange &change) override;

    QTableWidget *grid() const { return m_grid; }
    // The widest the window may be for the tournament's point system.
    int maximumWidthTwips() const;
    // The form width that shows every column whole.
    int wholeGridWidth() const;
    void widenToTheWholeGrid();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void keepFrameInsideMdiArea();
    void showTiebreakerCalculation();
    void showPlayerDataOfRow();
    bool isGroupView() const;
    int selectedRow() const;
    void showCurrent();
    void showProvisional();
    // Sets the cells whose text differs from what the grid drew; false,
    // changing nothing, when the grid has another shape.
    bool redrawChangedCells(const StandingsGrid &grid);
    // Draws again the rows of those entrants (as their records hold them
    // now); false, changing nothing more, when one of them comes or goes.
    bool redrawRowsOf(const QList<int> &entrants);
    // Sets the rows of the places that differ from the standings drawn
    // before, the grid kept; false when the change reshapes the grid.
    bool redrawPlacesThatDiffer(const RecordsChange &change, const Standings &before);
    // Sets the cells of row r that differ from what it drew; widest gets the
    // widths the cells set need, by column.
    void redrawRow(int r, const StandingsGrid::Row &now, std::vector<int> &widest);
    void widenColumns(const std::vector<int> &widest);
    // Notes which entrant each body row shows.
    void noteRows();
    // The item of a cell (none for an empty cell of a body row).
    QTableWidgetItem *itemOf(const StandingsGrid::Cell &cell, int row) const;
    void showHintAndButtons(const View &view);
    // The standings of the view shown, computed again (when the owner
    // computes them); false when the view keeps those it was given.
    bool computeAgain();
    // Whether the change reaches what the standings shown count.
    bool reachesTheStandings(const RecordsChange &change) const;
    // Draws the standings held again whole, keeping the place, the pick
    // and the focus.
    void redrawWhole();

    const TournamentData &m_data;
    const MessageCatalogue &m_catalogue;
    Prompter &m_prompter;
    Compute m_compute;
    Hooks m_hooks;
    int m_fixedRows = 2;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_currentButton = nullptr;
    QPushButton *m_provisionalButton = nullptr;
    QLabel *m_hint = nullptr;
    // What showStandings was last given, for showRecords.
    Standings m_shown;
    View m_shownView;
    StandingsGrid m_drawn;   // the grid as drawn
    QHash<int, int> m_rowOf; // the body row of each entrant shown
    bool m_showing = false;
};

} // namespace scv
