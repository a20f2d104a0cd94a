#pragma once

#include "standings/Standings.h"
#include "windows/common/FormBase.h"

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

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
    struct View
    {
        bool provisional = false;
        bool earlierRound = false;
        int shownRound = 0; // the round of an earlier-round view
        bool range = false;
        bool byAgeGroup = false;
        bool amateur = false;   // AmateurStandings = -1
        bool groupView = false; // national-team groups
    };
    // Computes the standings for a request (the session's refresh, start points included).
    using Compute = std::function<Standings(const StandingsRequest &)>;

    StandingsWindow(const TournamentData &data, const MessageCatalogue &catalogue, Prompter &prompter, Compute compute,
                    QWidget *parent = nullptr);

    // Fills the grid from standings for the view and shows the window.
    void showStandings(const Standings &standings, const View &view);

    QTableWidget *grid() const { return m_grid; }

private:
    void showCurrent();
    void showProvisional();
    void fillHeadings(int columns, int fixedRows);
    QString rankText(int rank, int number, bool provisional) const;

    const TournamentData &m_data;
    const MessageCatalogue &m_catalogue;
    Prompter &m_prompter;
    Compute m_compute;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_currentButton = nullptr;
    QPushButton *m_provisionalButton = nullptr;
    QLabel *m_hint = nullptr;
};

} // namespace scv
