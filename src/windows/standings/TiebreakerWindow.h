#pragma once

#include "standings/Standings.h"
#include "windows/common/FormBase.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace scv {

class MessageCatalogue;
struct TournamentData;

// The tiebreaker calculation of one player or team, opponent by opponent:
// "frmTie2" for the win-percentage systems, "frmTie1" for the sum of ratios
// and the own point system. The standings window fills it: explain(number)
// writes the number into the read-only "Text1" and presses the invisible
// "Command1". The grid "Grid1" is rebuilt from the tournament on every press.
class TiebreakerWindow : public FormBase
{
    Q_OBJECT

public:
    enum class Kind { Ratios, WinPercentage };
    struct Hooks
    {
        std::function<void(const QString &text)> showInfo;
        std::function<void()> closeInfo;
        // Right mouse button on an opponent's or the player's row.
        std::function<void(int number)> showPlayerData;
    };

    TiebreakerWindow(Kind kind, const TournamentData &data, const MessageCatalogue &catalogue,
                     QWidget *parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // The standings the explanation follows (win percentage only): current,
    // after a picked round or a range of rounds.
    void setView(const StandingsRequest &view);
    // Writes number into Text1 and computes the grid.
    void explain(int number);
    // The explanation of the same player or team computed again from the
    // records as they are now (a result corrected, a name saved); the place
    // in the grid and the focus stay.
    void showRecords() override;
    // The same, where the change reaches what the explanation shows.
    void showChange(const RecordsChange &change) override;

    Kind kind() const { return m_kind; }
    QTableWidget *grid() const { return m_grid; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void numberChanged();
    void showExplanation();
    // The subject's number typed, when it names a player or team; 0 otherwise.
    int subject() const;
    // Fills the grid with the explanation of subject.
    void fillGrid(int subject, bool fromTheTop);
    void showInfo();
    void setCaption();
    int competitorCount() const;

    Kind m_kind;
    const TournamentData &m_data;
    const MessageCatalogue &m_catalogue;
    StandingsRequest m_view;
    Hooks m_hooks;
    QTableWidget *m_grid = nullptr;
    QLineEdit *m_number = nullptr;
    QLabel *m_name = nullptr;
    QPushButton *m_enter = nullptr;
    QPushButton *m_exit = nullptr;
};

} // namespace scv
