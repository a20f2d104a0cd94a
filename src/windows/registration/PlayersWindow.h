#pragma once

#include "common/HeldWork.h"
#include "registration/LocalPlayersTransfer.h"
#include "registration/MembershipLookup.h"
#include "registration/PlayerEntryFlow.h"
#include "registration/PlayerRegistration.h"
#include "registration/RegistrationMessages.h"
#include "registration/ScannerProtocol.h"
#include "windows/common/FormBase.h"
#include "windows/common/ShownTexts.h"
#include "windows/registration/RegistrationHost.h"

#include <QList>
#include <QPair>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace scv {

class MembershipLookup;
class MessageCatalogue;
class PreRegistrationEnrollmentFlow;
struct EnrollmentOutcome;
class Prompter;
class TournamentSession;
struct PreRegisteredListChange;

// The players window "frmSpillere": the organiser enrolls, pre-registers and
// changes players here. Entry boxes on the left, the option buttons that
// choose what Enter does, the pre-registered list (List2) and the enrolled
// list (List1). The window collects what the boxes and lists hold and shows
// what the engine's flows return: PlayerEntryFlow (Enter),
// PreRegistrationEnrollmentFlow and ScannerProtocol, which ask through the
// prompter and write every change at once. It is rebuilt from the data each
// time it opens. The code is spread over PlayersWindow*.cpp: the controls and
// loading (Layout), the lists (Lists), the actions (Entry) and the rest here.
class PlayersWindow : public FormBase
{
    Q_OBJECT

public:
    using Mode = EntryAction;

    PlayersWindow(TournamentSession &session, const MessageCatalogue &catalogue, Prompter &prompter,
                  MembershipLookup &lookup, RegistrationHost &host, QWidget *parent = nullptr);
    ~PlayersWindow() override;

    Mode mode() const;
    // Chooses an action as a click on its option button does.
    void selectMode(Mode mode);
    // Puts a clan code into the code box (the clan-code window's double-click).
    void setCode(const QString &code);
    // The keyboard back in the box it was last in (a window brought in front
    // again by its command), else in the first box to type into.
    void takeKeyboard();
    // Enters a player of the local players list as the organiser would type
    // him: the action chosen, the membership number typed (its look-up
    // fills the names), the list's names where the look-up gave none, then
    // Enter, unless the tournament needs more input per player.
    HandOverResult takeLocalPlayer(const LocalPlayerHandOver &handOver);
    bool isScanPending() const { return m_scannerProtocol->isPending(); }
    // Both lists, the counters, the next player number and what depends on
    // them, from the records; the boxes keep what was typed.
    void showRecords() override;
    // The lines of the players a change altered or enrolled; the rest as
    // showRecords() where the change reaches further.
    void showChange(const RecordsChange &change) override;

    // The record the entry boxes show, picked by the organiser: an enrolled
    // player (by his line or his number) or a pre-registration (by its line).
    enum class Picked { None, Enrolled, PreRegistered };

    // What the organiser has in the window: the action chosen, the entry
    // boxes as typed, the box that has the focus and the record picked.
    struct Held
    {
        Mode mode = Mode::Enroll;
        QList<QPair<QString, QString>> boxes; // object name, text
        QString focus;                        // object name of the box with the focus
        Picked picked = Picked::None;
        HeldEntrant pick; // who was picked, with his number then
        bool pickDeleted = false;
        HeldEntrant typedTeam; // the team typed into the code box (a team event)
    };
    Held held() const;
    // A window opened in place of one the program closed takes back what
    // that one held (the records it shows are its own).
    void holdAgain(const Held &held);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool confirmClose() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the organiser typed a name, a membership number or, in a team
    // event, a team or seat that Enter has not taken.
    bool entryTyped() const;
    // 709: true when the organiser leaves the names typed without entering them.
    bool confirmLeavingUnentered();
    void buildControls();
    void loadPlayerEntryForm();
    // Run when the window shows and each time the organiser comes back to
    // it from another child window.
    void showEnrollmentWindow();
    // Follows the activations of the window's frame in the main window.
    void watchActivation();

    // The Enter action: the boxes go to the entry flow, its outcome is shown.
    // False when what it saved was refused (the boxes are kept then).
    bool applyPlayerEntry();
    void showEntryOutcome(const EntryOutcome &outcome);
    QLineEdit *entryBox(EntryBox box) const;
    void closingRefresh();
    void refusedEntryReset();
    // The lines of players after a status change; message 866 when an
    // opponent's line is not in the list.
    void showChangedStatus(const QList<int> &players);
    // The pairing listings and the player list close: built anew when opened.
    void closeViews();

    // Hidden buttons.
    void enrollPreRegisteredPlayer(); // Command6 "P"
    void lookUpPinDatabase();         // Command8 "L"
    // Label1: the connected database (892), the local players list only (1504), or hidden.
    void showDatabaseState();
    // The membership number's row, the database button and the scanner, as
    // the tournament is sanctioned or not now (another window's Setup may
    // change it while the window is open).
    void showMembershipRow();
    void handleScannedPin();               // Command10 "S"
    void connectPinDatabase();             // Command12
    void enrollSelectedPreRegistrations(); // Command14
    // After an enrollment from the pre-registrations that changed the
    // eight-player single elimination into an ordinary one.
    void showEightPlayerOffer(const EnrollmentOutcome &outcome);

    // Option buttons.
    void onOptionClicked(Mode mode);
    void chooseEnrollMode();
    void highlightSelectedOption();
    void setLookupCaption(bool lookUp);

    // Lists.
    void addEnrolledLine(int number, bool withByes = true);
    void refreshEnrolledList();
    void refreshPreRegList();
    QList<int> preRegistrationOrder() const;
    QList<int> enrolledOrder() const;
    bool rewritePreRegistrationList();
    void showPreRegisteredListChange(const PreRegisteredListChange &change);
    // The boxes after an enrollment from the pre-registrations: the next number, nothing else.
    void resetBoxesAfterEnrollment();
    void pickEnrolledPlayer(QListWidgetItem *item);
    void pickPreRegisteredPlayer(QListWidgetItem *item);
    void moveBackToPreRegistrations(QListWidgetItem *item);
    void returnAwardedByeToPreRegistrations(QListWidgetItem *item);
    void deletePreRegistrations();
    void showPlayerDataFromList();
    void showPlayerDataFromName(QLineEdit *box);
    QListWidgetItem *enrolledItem(int number) const;
    QListWidgetItem *preRegisteredItem(int index) const;
    // Selects the line of enrolled player number / pre-registration index and scrolls it to the top.
    void showEnrolledAtTop(int number);
    void showPreRegisteredAtTop(int index);
    void refreshCounters();
    void alphaSearch();

    // Entry boxes.
    void autoLookUpTypedPin();
    void showNumberedPlayer();
    void focusEntry();
    void focusScannerFirst();
    void fillNamesFrom(const MemberName &name);
    void showFailure(const Failure &failure);
    // What leaving saves: every change was saved when it was made, so only
    // what is left to do, and nothing when nothing is (with pairing on
    // enrollment and nobody enrolled, a placeholder for every number, with
    // the header); the first failure.
    Status saveOnLeaving();
    // Leaving before round 1 numbers the pre-registrations afresh in the
    // order of the list, when the window changed them and they are not in
    // that order as they are now.
    bool rewritesPreRegistrationsOnLeaving() const;
    // Fills the entry boxes from record (a player number or a
    // pre-registration index) as the pick of kind shows it.
    void showPick(Picked kind, int record);
    // The texts the boxes show of the record picked, box by box.
    QList<QPair<QLineEdit *, QString>> pickTexts(Picked kind, int record) const;
    // The boxes the organiser has not touched show what another window saved
    // of the record picked, and the number box and the line follow him to
    // the number he has now. A pick whose record has gone (moved away,
    // deleted, given to someone else) stays as it was: Enter then says so.
    void followPick();
    // The team typed into the code box (a team event): held as the box is
    // typed, and followed to its number now in showRecords.
    void holdTypedTeam();
    void followTypedTeam();
    void dropPick();
    // Whether Enter in action changes the record picked.
    bool entersPick(Mode action, const std::optional<int> &preRegistration) const;
    // Before Enter changes the record picked: the boxes another window saved
    // after they were typed here are asked about (SavedMeanwhile); false when
    // the organiser stops, nothing entered.
    bool settlePickSavedMeanwhile(Mode action, const std::optional<int> &preRegistration);
    // The boxes changed since the pick, as PlayerEntry::Value flags, when
    // Enter changes the record picked; every box otherwise.
    unsigned changedSincePick(Mode action, const std::optional<int> &preRegistration) const;
    // The tournament closes with the window: its leaving's saves as the
    // closing begins, before any window closes.
    void saveWithTournament();

    bool isSanctioned() const;
    bool isTeamEvent() const;
    bool isScannerOn() const;
    int activePlayerCount() const;
    int maxPlayers() const;
    TournamentData &data();

    TournamentSession &m_session;
    const MessageCatalogue &m_catalogue;
    Prompter &m_prompter;
    MembershipLookup &m_lookup;
    RegistrationHost &m_host;
    std::unique_ptr<PlayerRegistration> m_registration;
    std::unique_ptr<ScannerProtocol> m_scannerProtocol;
    std::unique_ptr<PlayerEntryFlow> m_entry;
    std::unique_ptr<PreRegistrationEnrollmentFlow> m_enrollment;
    RegistrationMessages m_messages;

    QLineEdit *m_playerNumber = nullptr;                // Text1
    QLineEdit *m_firstName = nullptr;                   // Text2
    QLineEdit *m_membershipNumber = nullptr;            // Text3
    QLineEdit *m_code = nullptr;                        // Text4
    QLineEdit *m_preRegisteredCount = nullptr;          // Text5
    QLineEdit *m_enrolledCount = nullptr;               // Text6
    QLineEdit *m_maxCount = nullptr;                    // Text7
    QLineEdit *m_freeCount = nullptr;                   // Text8
    QLineEdit *m_byes = nullptr;                        // Text9
    QLineEdit *m_lastName = nullptr;                    // Text10
    QLineEdit *m_country = nullptr;                     // Text11
    QLineEdit *m_proFlag = nullptr;                     // Text12
    QLabel *m_databaseLabel = nullptr;                  // Label1
    QLabel *m_enrolledHeading = nullptr;                // Label2
    QLabel *m_preRegisteredTitle = nullptr;             // Label3
    QLabel *m_codeLabel = nullptr;                      // Label15
    QLabel *m_byesLabel = nullptr;                      // Label16
    QLabel *m_activeLabel = nullptr;                    // Label6
    QLabel *m_freeLabel = nullptr;                      // Label8
    QLabel *m_membershipLabel = nullptr;                // Label14
    QLabel *m_countryLabel = nullptr;                   // Label4
    QLabel *m_proFlagLabel = nullptr;                   // Label9
    QList<QRadioButton *> m_options;                    // by Mode
    QCheckBox *m_alphaSearch = nullptr;                 // Check2
    QCheckBox *m_enrollPreRegistered = nullptr;         // Check3
    QCheckBox *m_scanner = nullptr;                     // Check5
    QPushButton *m_enterButton = nullptr;               // Command1
    QPushButton *m_exitButton = nullptr;                // Command2
    QPushButton *m_enrollPreRegisteredButton = nullptr; // Command6
    QPushButton *m_lookUpButton = nullptr;              // Command8
    QPushButton *m_scanButton = nullptr;                // Command10
    QPushButton *m_databaseButton = nullptr;            // Command12
    QPushButton *m_convertButton = nullptr;             // Command13
    QPushButton *m_enrollAllButton = nullptr;           // Command14
    QList<QPushButton *> m_byeKeys;                     // Command3..5
    QListWidget *m_enrolled = nullptr;                  // List1
    QListWidget *m_preRegistered = nullptr;             // List2

    // The record the boxes show, and what each box showed of it: Enter
    // writes of it only what the organiser changed there, onto the person
    // picked wherever he stands by then. m_pickedRecord is his number as the
    // window shows it.
    Picked m_picked = Picked::None;
    int m_pickedRecord = 0;
    HeldEntrant m_pick;
    bool m_pickDeleted = false; // the player picked was deleted then
    ShownTexts m_pickShown;
    // In a team event, the team the picked player sat in as his code box
    // showed it: a renumbering of the teams beside the window is no save
    // over what the organiser typed there.
    HeldEntrant m_pickTeam;
    // In a team event, the team whose number the organiser typed into the
    // code box, held from the typing: Enter seats the player in it wherever
    // it stands then, and the box follows its number.
    HeldEntrant m_typedTeam;
    // The window changed the pre-registrations since it opened.
    bool m_preRegistrationsChanged = false;

    bool m_loaded = false;
    bool m_closedByProgram = false;
    bool m_activationWatched = false;
    // Another child window was active since this one was last.
    bool m_otherWindowActive = false;
    // Enter is being applied: the window comes back in front to ask its
    // questions after a window its command closes has asked in front; that
    // is no return of the organiser's, and the choice made stays.
    bool m_applyingEntry = false;
    int m_optionDepth = 0;
    bool m_refusalShown = false;
    // The membership number's row is shown (the tournament was sanctioned
    // when the window last looked).
    bool m_membershipRowShown = false;
    // The row appeared because another window made the tournament
    // sanctioned: the first Enter refused for a missing number says why.
    bool m_membershipNumberNew = false;
    // The organiser action in which the organiser kept the window with what
    // was typed (709 answered Cancel) as another command unloaded it: that
    // command's further unloads keep it without asking again.
    quint64 m_keptInAction = 0;
};

} // namespace scv
