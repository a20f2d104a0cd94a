#pragma once

#include "sanctioning/Infractions.h"
#include "sanctioning/PenaltyRegister.h"
#include "windows/common/FormBase.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace scv {

class MainWindow;
class PrinterPreparation;
class TournamentSession;

// The penalty window ("frmWarn"): the judges, players and infractions to
// choose from, the penalty options, the comment and the penalty list. Every
// penalty entered, changed or deleted goes through PenaltyRegister, which
// saves the register at once; a DQ is first enforced on the player's status
// (Disqualification). A penalty put together and not entered is asked about
// (1005) before the window closes: OK enters it (or changes the penalty
// shown) with the buttons' checks, and a check that stops or a refused write
// keeps the window; Cancel drops it.
class PenaltyWindow : public FormBase
{
    Q_OBJECT

public:
    // The program's printer preparation (shared font and paper question);
    // null when there is no printer.
    using PrinterSource = std::function<PrinterPreparation *()>;

    PenaltyWindow(MainWindow &mainWindow, TournamentSession &session, PrinterSource printer, QWidget *parent = nullptr);

    // The buttons' actions; Enter Penalty and Change are true once the disk
    // holds the penalty.
    bool enterPenalty();
    bool changePenalty();
    void deletePenalty();
    void newPenalty();
    void showAll();
    void printPenaltyList();
    void printAllPenalties();
    // The judges' list built anew from the saved judges; the penalty being
    // typed, the judge chosen included, stays as it is.
    void reloadJudges();

    // The players, judges and penalty lists and the count as the records
    // hold them; the penalty being typed and the highlighted penalty, when
    // it still stands, stay.
    void showRecords() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Whether the organiser put a penalty together (a comment or a judge
    // typed, a judge, an infraction or a kind picked) that was not entered.
    bool holdsTypedPenalty() const;
    // What the boxes show stands in the records (or was given up).
    void settleTyped();
    void buildControls();
    // Widens the boxes and check boxes whose texts the designed places cut,
    // in the fonts the window shows, and the window with them.
    void fitToTexts();
    void fillPlayers(bool activeOnly, bool allButDeleted);
    void fillJudges();
    // Rebuilds the penalty list as a full list; returns whether it has rows.
    bool showFullList(bool onOpening);
    void fillFullList();
    void showPlayerList(int player);
    // The rows of the player's penalties; false when he has none.
    bool fillPlayerList(int player);
    void selectJudge(QListWidgetItem *item);
    void selectPlayer(QListWidgetItem *item);
    void selectInfraction(QListWidgetItem *item);
    void showPenaltyDetails(QListWidgetItem *item);
    void searchTeam(const QString &typed);
    void setSearchTeam(bool on);
    void activePlayersToggled();

    PenaltyKind chosenKind() const;
    void chooseKind(PenaltyKind kind);
    int selectedPlayer() const;
    int highlightedSlot() const;
    QString opponentName(int player, int round, bool scheduleFirst) const;
    // The name and the opponent (round 0: of the current round) of a player
    // in their labels, remembered so that showRecords can follow them.
    void showName(int player);
    void showOpponent(int player, int round, bool scheduleFirst);
    void followShownPlayer();
    void setCount(int count);
    int count() const;
    // The judge check shared by Enter Penalty and Change; false after the message.
    bool checkJudge();
    bool confirmComment();
    // Refuses (beep, message naming the box, focus) a comment the penalty
    // file cannot hold; false when it can be kept.
    bool refusesUnstorableComment();
    bool isTeamEvent() const;

    struct ShownPlayer
    {
        int player = 0;
        int round = 0;
        bool scheduleFirst = false;
        QString shown;
    };
    ShownPlayer m_named;
    ShownPlayer m_opposed;
    // The judge line a pick in the judges list put into Text2.
    QString m_judgePicked;
    MainWindow &m_main;
    TournamentSession &m_session;
    PrinterSource m_printer;

    QListWidget *m_judges = nullptr;      // List4
    QListWidget *m_players = nullptr;     // List2
    QListWidget *m_infractions = nullptr; // List1
    QListWidget *m_penalties = nullptr;   // List3
    QButtonGroup *m_options = nullptr;    // Option1 .. Option5
    QPlainTextEdit *m_comment = nullptr;  // Text1
    QLineEdit *m_judgeText = nullptr;     // Text2
    QLineEdit *m_pin = nullptr;           // Text3
    QLabel *m_pinLabel = nullptr;         // Label7
    QLineEdit *m_count = nullptr;         // Text4
    QLineEdit *m_teamName = nullptr;      // Text5
    QCheckBox *m_activeOnly = nullptr;    // Check1
    QCheckBox *m_searchTeam = nullptr;    // Check2
    QCheckBox *m_askRound = nullptr;      // Check3
    QLabel *m_name = nullptr;             // Label10
    QLabel *m_opponent = nullptr;         // Label11
    QPushButton *m_enter = nullptr;       // Command1
    QPushButton *m_delete = nullptr;      // Command4
    QPushButton *m_change = nullptr;      // Command7
    // The penalty list holds a full list (name, penalty and blank rows) of
    // these penalties, or one row per penalty of m_listedPlayer, or (no
    // player) the penalties entered since it was emptied.
    bool m_fullList = false;
    PenaltyRegister::Listed m_listed = PenaltyRegister::Listed::Every;
    int m_listedPlayer = 0;
    // How the players list was last filled.
    bool m_activePlayersListed = false;
    bool m_allButDeletedListed = false;
    bool m_filling = false;
    bool m_penaltyTyped = false; // a judge, an infraction or a kind picked since the boxes were settled
};

} // namespace scv
