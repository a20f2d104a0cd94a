#pragma once

#include "common/HeldWork.h"
#include "common/Result.h"
#include "files/TournamentData.h"
#include "windows/common/FormBase.h"
#include "windows/common/ShownTexts.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace scv {

class MembershipLookup;
class MessageCatalogue;
class NewTeamWindow;
class Prompter;
class PlayerRegistration;
class TeamRegistration;
class TeamRoster;
struct RosterOutcome;
class TournamentSession;

// "Team Management" (frmTeam3): the free players, the enrolled teams with
// their seats and, before round 1 is paired, the pre-registered teams. A line
// double-clicked chooses what Enter stores (a free player, team data, a
// player in a seat, a pre-registered team or member); drags exchange seats,
// right clicks release or delete; the buttons act on whole teams. The
// session's data are the reference; every list is rebuilt from them on each
// refresh, and the decisions live in TeamRegistration and TeamRoster.
// Whatever closes the window while its boxes hold what was typed and not
// entered asks first (1005): OK enters it as Enter does, and a check that
// stops or a refused write keeps the window; Cancel drops it. What was typed
// for a team another window has since deleted, or for a pre-registered team
// once round 1 is paired, can no longer be entered: Enter says so in words,
// and a closing tells once that it goes.
class TeamManagementWindow : public FormBase
{
    Q_OBJECT

public:
    TeamManagementWindow(TournamentSession &session, const MessageCatalogue &catalogue, Prompter &prompter,
                         MembershipLookup *lookup, QWidget *parent = nullptr);
    ~TeamManagementWindow() override;

    // Refreshes the lists and the buttons (also after a round's pairing was deleted).
    void activate();
    // Shows team (the scroll bar's value): its data in the boxes, its line on top.
    void showTeam(int team);
    // Where the Info and Country Codes buttons write their text.
    void setInfoShower(std::function<void(const QString &)> shower) { m_showInfo = std::move(shower); }
    // Every list, the scroll bar's teams and the buttons from the records
    // again; the boxes keep what was typed and the chosen lines stay chosen
    // where they are still listed.
    void showRecords() override;
    QString unsavableWork() const override;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool confirmClose() override;
    // F1 presses "&Info", wherever the focus is in the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void buildButtons(QGridLayout *grid, const std::function<QString(const char *, int)> &designed);
    // Rebuilds the teams' seats (saved) and lists the teams, the boxes emptied.
    void listTeams();
    // Lists the teams whose seats were saved as rebuilt, the boxes emptied.
    void listSavedTeams();
    // Lists the teams as the records hold them.
    void fillTeamList();
    void listFreePlayers();
    void fillPreRegisteredList();
    void preRegisteredDoubleClicked();
    void teamListDoubleClicked();
    void freePlayerDoubleClicked();
    void enrollTeam();
    // Enter: what the boxes hold stored into the record chosen. False when
    // something stopped it, told (a message, or the focus on the box to
    // mend; in words as well at a closing); true when it was stored or
    // there was nothing to store.
    bool enterTeamPlayer();
    bool enterFreePlayer();
    bool enterTeamData(bool preRegistered);
    bool enterSeatPlayer();
    bool enterPreRegisteredMember();
    // Whether the record picked still stands (its number now followed);
    // false when another window moved it away, deleted it or gave it to
    // someone else: told, the pick let go, the typing kept.
    bool pickStandsNow();
    void addNewTeam();
    void newTeamStored(int index, bool enroll);
    void clearEntryFields();
    void report(const Status &status);

    // The record the entry boxes show, picked by a double-click (or a team
    // browsed to): Enter stores of it only what the organiser changed in
    // the boxes, onto the record as it is now, and the boxes he has not
    // touched follow another window's save of it.
    enum class Picked { None, SeatedPlayer, Team, PreRegisteredTeam };
    // Fills the boxes from record (a player, team or pre-registered team
    // number) as the pick of kind shows it.
    void showPick(Picked kind, int record);
    QList<QPair<QLineEdit *, QString>> pickTexts(Picked kind, int record) const;
    // In showRecords: the untouched boxes show the record picked as it is
    // now, followed by who it is to the number it has now; a pick whose
    // record has gone stays as it was, for Enter to say so.
    void followPick();
    // Whether the record picked, at number now (0: no longer there), is
    // gone for the work typed over it: moved away, given to someone else,
    // or a player deleted since.
    bool pickIsGone(int now) const;
    void dropPick();
    // What "Player #" and the team box hold for Enter into a seat, when no
    // seated player is picked. The number shown is only shown: a new player
    // holds no record number and is appended at Enter; an existing player
    // placed in the boxes (a free player) is held by who he is, and so is
    // the team of the empty seat chosen while the team box shows it.
    struct SeatEntry
    {
        bool newPlayer = false;
        HeldEntrant player;
        HeldEntrant team;
        QString teamShown; // the team box as filled for it
    };
    // "Player #" shows nobody ("0"), the next record for a new player, or
    // existing player p; the team held stays (none: it goes too).
    void holdNoPlayer();
    void holdNewPlayer();
    void holdExistingPlayer(int p);
    // The team box filled with team for the seat chosen, held by who it is.
    void holdSeatTeam(int team);
    // "Player #" and the untouched team box as the records hold them now.
    void followSeatEntry();
    // The player and team Enter seats: {player, team} as numbered now (the
    // next record for a new player); nullopt after telling that the player
    // or team held has gone meanwhile.
    std::optional<std::pair<int, int>> seatEntryNow();
    // The boxes changed since the pick, when it is of kind and record: as
    // PlayerEntry::Value flags for a seated player, TeamDataEntry::Value
    // flags for a team; every value when the boxes show another record.
    unsigned changedSincePick(Picked kind, int record) const;
    // Before Enter stores into the record picked (kind, record): the boxes
    // another window saved after they were typed here are asked about
    // (SavedMeanwhile); false when the organiser stops, nothing stored.
    bool settlePickSavedMeanwhile(Picked kind, int record);
    // Whether the boxes hold what the organiser typed and Enter has not
    // stored: a box of the pick changed from what the records hold, or,
    // with nothing picked, a name typed.
    bool holdsTypedEntry() const;
    // Shows a refusal of an entry: beep, message, focus on its box.
    void refuse(const RosterOutcome &outcome, bool informationIcon = false);
    void selectLine(QListWidget *list, int row, bool toTop);
    int rowOf(QListWidget *list, int number, bool header) const;
    // A line the organiser chose: its text, and the team line it lies below.
    struct ChosenLine
    {
        QString text;
        QString teamText;
        int offset = -1; // rows below the team line; -1 for none chosen
    };
    static ChosenLine chosenLine(QListWidget *list, int row);
    // Where that line is listed now; -1 when it no longer is.
    static int rowOf(QListWidget *list, const ChosenLine &line);
    // The pick with the boxes and the line chosen, held over a refill of the
    // lists that lets it go, and given back after it.
    // A member line of the pre-registered list chosen (a click, a keyboard
    // move, a double-click, a scroll button): the team it lies in, held by
    // who, and its seat (1 A, 2 B, 3 C). Enter stores the member there,
    // wherever the team stands by then; a refill finds the line again by it.
    struct ChosenMember
    {
        HeldEntrant team;
        int seat = 0;
    };
    // An empty seat of the teams list chosen for a new player (a
    // double-click on it, or the next seat after an Enter): its team, held
    // by who, and its letter. Enter seats the player there only while the
    // team stands; deleted by another window, the typing reaches no one.
    struct ChosenSeat
    {
        HeldEntrant team;
        QString seat;
    };
    // Holds the empty seat at row of the teams list as chosen for a new player.
    void chooseEmptySeat(int row);
    // Whether the empty seat chosen for a new player (nothing else chosen
    // since) lies in a team another window deleted or removed meanwhile.
    bool seatTeamGone() const;
    // Whether a pre-registered team picked, or a member line of one, holds
    // typing while round 1 has been paired meanwhile: pre-registered teams
    // take nothing more, and what was typed reaches no one.
    bool preRegisteredTypingOvertaken() const;
    // Whether the name or number boxes hold what the organiser typed.
    bool holdsTypedNames() const;
    // Holds the member line at row of the pre-registered list as chosen
    // (none when row is no member line).
    void chooseMemberLine(int row);
    // The row of the member chosen in the list as filled now; -1 when its
    // team is gone or nothing is chosen.
    int chosenMemberRow() const;
    struct HeldPick
    {
        Picked picked = Picked::None;
        int record = 0;
        HeldEntrant who;
        bool deleted = false;
        ShownTexts shown;
        int list = 0;
        ChosenLine line;
        ChosenMember member;
        SeatEntry seatEntry;
        ChosenSeat seat;
        QStringList texts;
        QList<bool> typed; // each box modified by the organiser
    };
    HeldPick holdPick() const;
    void restorePick(const HeldPick &held);
    QList<QLineEdit *> pickBoxes() const;
    bool listsTeams() const;
    void chooseListing(bool teams);
    void setScrollValue(int value);
    void updateButtons();

    // Mouse gestures on the lists.
    void teamListPressed(const QPoint &pos, Qt::MouseButton button);
    void teamListReleased(const QPoint &pos, Qt::MouseButton button);
    void freePlayerPressed(const QPoint &pos, Qt::MouseButton button);
    void preRegisteredPressed(const QPoint &pos, Qt::MouseButton button);
    void preRegisteredReleased(const QPoint &pos, Qt::MouseButton button);
    // A line highlighted by the keyboard picks as a click on it does.
    void teamListKeyMoved();
    void preRegisteredKeyMoved();
    void stepTeamBox(bool up);
    void stepSeatBox(bool up);

    // The team commands.
    void dropTeam();
    void reEnterTeam();
    void deletePreRegisteredTeam();
    void changeTeamSize();
    void cleanUpTeams();
    void moveToPreRegistration();
    // Tells, once the disk holds it, that the team table's closing up took
    // the backup of a deleted pairing with it.
    void tellPairingBackupRemoved();
    void addLateTeam();
    void scrollToEmptyTeam();
    void scrollToFreeSeat();
    void showHelp();
    void showCountryCodes();
    void convertPin();
    void findNext();
    bool findIn(QListWidget *list, const QString &text, bool players, int &position);
    void defaultCountryChanged();
    void lookUpTypedPin();
    void connectDatabase();
    void showDatabaseLabel();

    TournamentSession &m_session;
    const MessageCatalogue &m_catalogue;
    Prompter &m_prompter;
    MembershipLookup *m_lookup;
    std::unique_ptr<TeamRegistration> m_teams;
    std::unique_ptr<PlayerRegistration> m_players;
    std::unique_ptr<TeamRoster> m_roster;
    QPointer<NewTeamWindow> m_newTeam;
    std::function<void(const QString &)> m_showInfo;

    Picked m_picked = Picked::None;
    int m_pickedRecord = 0; // its number as the window shows it
    HeldEntrant m_pick;
    bool m_pickDeleted = false; // the player picked was deleted then
    ShownTexts m_pickShown;
    SeatEntry m_seatEntry;
    // A closing's OK enters what was typed: every stop is told in words.
    bool m_enteringAtClosing = false;

    int m_selectedList = 0; // 1 the teams list, 3 the pre-registered list
    int m_selectedLine = -1;
    ChosenMember m_chosenMember;
    ChosenSeat m_chosenSeat;
    bool m_pinFromRecord = false; // the PIN box shows the edited player's own number
    int m_dragPlayer = 0;         // teams list: the player and seat where a drag began
    int m_dragSeat = 0;
    int m_dragPreTeam = 0; // pre-registered list: the team and seat where a drag began
    int m_dragPreSeat = 0;
    int m_playerSearch = 0;
    int m_teamSearch = 0;
    int m_preRegPlayerSearch = 0;
    int m_preRegTeamSearch = 0;

    QListWidget *m_freePlayers = nullptr; // List2
    QListWidget *m_teamList = nullptr;    // List1
    QListWidget *m_preRegList = nullptr;  // List3
    QLineEdit *m_pin = nullptr;
    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_lastName = nullptr;
    QLineEdit *m_team = nullptr;
    QLineEdit *m_seat = nullptr;
    QLineEdit *m_teamName = nullptr;
    QLineEdit *m_sponsor = nullptr;
    QLineEdit *m_city = nullptr;
    QLineEdit *m_state = nullptr;
    QLineEdit *m_country = nullptr;
    QLineEdit *m_defaultCountry = nullptr;
    QLineEdit *m_playerNumber = nullptr;
    QLineEdit *m_proFlag = nullptr;
    QLineEdit *m_teamShown = nullptr; // Text11
    QLineEdit *m_playerSearchBox = nullptr;
    QLineEdit *m_teamSearchBox = nullptr;
    QScrollBar *m_scroll = nullptr;
    QLabel *m_firstFree = nullptr;
    QLabel *m_proFlagLabel = nullptr;
    QCheckBox *m_activeOnly = nullptr;
    QCheckBox *m_free = nullptr;
    QRadioButton *m_listTeams = nullptr;
    QRadioButton *m_listData = nullptr;
    QPushButton *m_enter = nullptr;
    QPushButton *m_saveAndExit = nullptr;
    QPushButton *m_enrollTeam = nullptr;
    QPushButton *m_addNewTeam = nullptr;
    QPushButton *m_lateEntry = nullptr;
    QPushButton *m_cleanUp = nullptr;
    QPushButton *m_info = nullptr;
    QPushButton *m_teamSize = nullptr;
    QPushButton *m_findNext = nullptr;
    QPushButton *m_dropTeamButton = nullptr;
    QPushButton *m_reEnterButton = nullptr;
    QPushButton *m_convert = nullptr;
    QPushButton *m_moveToPreReg = nullptr;
    QPushButton *m_deletePreReg = nullptr;
    QPushButton *m_emptyTeam = nullptr;
    QPushButton *m_freeSeat = nullptr;
    QPushButton *m_countryCodes = nullptr;
    QPushButton *m_database = nullptr;
    QLabel *m_databaseLabel = nullptr;
};

} // namespace scv
