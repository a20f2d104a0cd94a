#pragma once

#include "common/HeldWork.h"
#include "sanctioning/Infractions.h"
#include "sanctioning/PenaltyRegister.h"
#include "windows/common/FormBase.h"

#include <functional>
#include <optional>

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
// (Disqualification). The player picked and the penalty shown for a
// correction are held by who and which they are: when another window
// renumbers the players the window follows them, and when they are gone it
// refuses in words and writes nothing. A penalty put together that could be
// entered, or a correction of the penalty shown, is asked about (1005)
// before the window closes: OK enters it (or changes the penalty shown) with
// the buttons' checks, and a check that stops or a refused write keeps the
// window, the focus on what to mend; Cancel drops it. Picks that could not
// be entered are no work and ask nothing.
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
    // The judges' list as the saved judges give it; the penalty being typed,
    // the judge chosen and its highlight included, stays as it is.
    void reloadJudges();

    // The players, judges and penalty lists and the count as the records
    // hold them, each rebuilt only when what it lists changed; the penalty
    // being typed, the picks (the player followed to his number now) and the
    // highlighted penalty, when it still stands, stay.
    void showRecords() override;
    // Results entered or pairs made change no line the lists show: only the
    // opponent shown follows them. Anything else as showRecords() (the
    // judges' file, which the records do not hold, included).
    void showChange(const RecordsChange &change) override;
    bool showsPenalties() const override { return true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // A penalty put together that Enter Penalty could enter (a judge, a
    // player and an infraction picked), or a comment typed for one.
    bool holdsNewPenalty() const;
    // A change of the penalty shown that Change would write.
    bool holdsCorrection() const;
    // What the boxes show stands in the records (or was given up).
    void settleTyped();
    void buildControls();
    // Widens the boxes and check boxes whose texts the designed places cut,
    // in the fonts the window shows, and the window with them.
    void fitToTexts();
    void fillPlayers(bool activeOnly, bool allButDeleted);
    // The team search's rows for the text typed; the heading row, or null
    // when no team matches.
    QListWidgetItem *fillTeamSearch(const QString &text);
    // Highlights the player picked at his number now (none when he is no
    // longer listed).
    void selectPickedPlayer();
    void fillJudges();
    // Rebuilds the penalty list as a full list; returns whether it has rows.
    bool showFullList(bool onOpening);
    void fillFullList();
    void showPlayerList(int player);
    // The rows of the player's penalties; false when he has none.
    bool fillPlayerList(int player);
    // The penalties entered since the list was emptied, as recorded now.
    void followEnteredRows();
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
    // The slot Change and Delete act on: the penalty shown by a double click
    // while it is the one highlighted (or none is), else the highlighted row.
    int targetSlot() const;
    // Whether the penalty shown still stands as it was shown; otherwise
    // tells why (the player gone, the penalty changed elsewhere), forgets it
    // and shows the records as they stand.
    bool shownPenaltyStands();
    // The player picked for the entry, at his number now (0: none picked);
    // none after telling that he is gone, the pick then given up.
    std::optional<int> pickedPlayerNow();
    void forgetPick();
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
    // The judge the penalty is recorded with: the judge picked, as he is
    // named now (his number or name corrected in another window meanwhile),
    // or the judge box as it stands when it shows no pick. A penalty shown
    // keeps its own judge text at its correction; a new penalty takes the
    // judge that text named, as he is now. None after telling that the
    // judge is gone (or, from a penalty's text, was never listed); the pick
    // then goes.
    std::optional<QString> pickedJudgeNow(bool correction);
    bool confirmComment();
    // Refuses (beep, message naming the box, focus) a comment the penalty
    // file cannot hold; false when it can be kept.
    bool refusesUnstorableComment();
    bool isTeamEvent() const;
    bool isJapanese() const;

    struct ShownPlayer
    {
        HeldEntrant player;
        int round = 0;
        bool scheduleFirst = false;
        QString shown;
    };
    ShownPlayer m_named;
    ShownPlayer m_opposed;
    // The player picked in the players list.
    HeldEntrant m_picked;
    // The penalty a double click showed: its slot, the record as it was
    // then, and its player.
    struct ShownPenalty
    {
        int slot = 0;
        PenaltyRecord record;
        HeldEntrant player;
    };
    ShownPenalty m_shownPenalty;
    // The judge picked in the judges list, held by who he is, and the line
    // the pick put into Text2 (as he is named now). A recorded penalty shown
    // puts its own judge text there (fromPenalty): it names the judge listed
    // with that line then (none when no judge is), for a new penalty put
    // together from it; the penalty shown keeps its text.
    struct PickedJudge
    {
        RecordIdentity identity;
        QString line;
        bool fromPenalty = false;
    };
    // The judge listed now whose line is the judge text of a penalty.
    PickedJudge judgeOfPenalty(const QString &judgeText) const;
    PickedJudge m_judgePicked;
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
    HeldEntrant m_listedPlayer;
    // How the players list was last filled.
    bool m_activePlayersListed = false;
    bool m_allButDeletedListed = false;
    bool m_penaltyTyped = false;          // a judge, an infraction or a kind picked since the boxes were settled
    const QObject *m_keyedList = nullptr; // the list of picks a key is being pressed in
};

} // namespace scv
