#pragma once

#include "results/EnrollmentResultsFlow.h"
#include "windows/common/FormBase.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace scv {

class MessageCatalogue;
class Prompter;
class TournamentSession;

// "Results Entry + Enrollment" (frmResult2): round 1 of pairing on
// enrollment entered by the players' numbers, each result making its table
// and enrolling both players, a bye enrolling its player; "End of round 1"
// completes the round. The window is closed (not hidden) when left; each
// opening replays the round-1 journals. Its EnrollmentResultsFlow decides.
class EnrollmentResultsWindow : public FormBase
{
    Q_OBJECT

public:
    EnrollmentResultsWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                            QWidget *parent = nullptr);

    // "&Players Enrolled": the round-1 pairings by player.
    void setShowPlayersEnrolled(std::function<void()> show) { m_showEnrolled = std::move(show); }
    // "&Info" (F1): the help texts in the Info window.
    void setShowInfo(std::function<void(const QString &)> show) { m_showInfo = std::move(show); }
    // Rebuilds the outstanding list and the counters.
    void refresh();
    // The list and counters as the records hold them; the boxes keep what was typed.
    void showRecords() override { refresh(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter();
    void endRoundOne();
    void hotKey(int winnerGames, int loserGames, int draws, bool press);
    void pickFromList();
    void clickAdds(QLineEdit *box, int wrapAbove);

    EnrollmentResultsFlow m_flow;
    TournamentSession &m_session;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    std::function<void()> m_showEnrolled;
    std::function<void(const QString &)> m_showInfo;
    bool m_ended = false;

    QLineEdit *m_winner = nullptr;      // Text1
    QLineEdit *m_loser = nullptr;       // Text2
    QLineEdit *m_winnerGames = nullptr; // Text3
    QLineEdit *m_loserGames = nullptr;  // Text4
    QLineEdit *m_draws = nullptr;       // Text5
    QLineEdit *m_bye = nullptr;         // Text6
    QLineEdit *m_enrolled = nullptr;    // Text7
    QLineEdit *m_waiting = nullptr;     // Text8
    QLabel *m_winnerName = nullptr;     // Label6
    QLabel *m_loserName = nullptr;      // Label7
    QLabel *m_byeName = nullptr;        // Label13
    QListWidget *m_list = nullptr;      // List1
    QCheckBox *m_hotKeys = nullptr;     // Check1
    QPushButton *m_enter = nullptr;     // Command1
};

} // namespace scv
