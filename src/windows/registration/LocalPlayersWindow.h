#pragma once

#include "registration/LocalPlayersList.h"
#include "registration/LocalPlayersTransfer.h"
#include "windows/common/FormBase.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace scv {

class LocalPlayersCellEditor;
struct Failure;
class LocalPlayersModel;
class MainWindow;
class MembershipLookup;
class PrinterPreparation;
class TournamentSession;

// What the local players window reaches outside itself; each may be unset.
struct LocalPlayersWindowLinks
{
    std::function<PrinterPreparation *()> printer;
    // Enters one player through the players window.
    std::function<HandOverResult(const LocalPlayerHandOver &)> handOver;
    // Shows the players window (after Byes).
    std::function<void()> showPlayers;
    // What the open players window holds (see
    // RegistrationCommands::keepPlayersWindow): Byes closes it, and brings
    // it back as it was when its byes cannot be saved.
    std::function<std::function<void()>()> keepPlayers = {};
};

// The Local Players window "frmLocal2": the organiser's own list of players,
// loaded from and saved to a TAB-separated file, searched, sorted and
// re-cased, printed and filled from the open tournament; its marked rows are
// pre-registered or enrolled in the open tournament, and it gives the
// players their awarded byes. While it is open its search
// table is the membership look-up's second source; closing it takes the
// table away (destroying it does not: the look-up may be gone by then). The list and its rules live in
// LocalPlayersList; this window shows, asks and reports.
class LocalPlayersWindow : public FormBase
{
    Q_OBJECT

public:
    LocalPlayersWindow(MainWindow &mainWindow, MembershipLookup &lookup, QWidget *parent = nullptr);
    ~LocalPlayersWindow() override;

    void setLinks(LocalPlayersWindowLinks links) { m_links = std::move(links); }

    const LocalPlayersList &list() const;
    // The default country code box (Text19), trimmed and in upper case.
    QString defaultCountry() const;
    bool hasUnsavedChanges() const { return m_changed && !list().isEmpty(); }
    // Asks message 1005 about unsaved changes: false when the organiser cancels.
    bool confirmDiscard();

    void loadLocalPlayers();     // Command7 "Load"
    void saveLocalPlayers();     // Command6 "Save"
    void sortByName();           // Command10
    void sortByNumber();         // Command11
    void createList();           // Command3
    void addRow();               // Command2
    void deleteRow();            // Command8
    void updateIndex();          // Command18
    void upperCaseNames();       // Command15
    void properCaseNames();      // Command14
    void addTournamentPlayers(); // Command12
    void searchLocalPlayers(const QString &text);
    void preRegisterLocalPlayers(); // Command4 "Pre&Reg"
    void enrollLocalPlayers();      // Command5 "&Enroll"
    void printLocalPlayers();       // Command13 "&Print"
    void awardByes();               // Command16 "&Byes"
    void showHelp();                // Command9 "&Info"
    // The commands the open tournament's records allow; the list, its marks
    // and what was typed stay.
    void showRecords() override;

    // Unsaved edits make the list a window holding work: a closing asks
    // about them in its order, in front and named.
    bool holdsUnsavedWork() const override { return hasUnsavedChanges(); }

protected:
    bool confirmClose() override { return confirmDiscard(); }
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadLocalPlayersForm();
    // Reads path into the grid with infoCount info fields (0: from the file);
    // false when nothing was loaded.
    bool loadFile(const QString &path, bool askForCount);
    void layOutColumns();
    void sortRows(bool byName);
    // The input box of message 1449 until a count from 1 to 12; nothing when cancelled.
    std::optional<int> askInfoCount(const QString &preset);
    void offerShortNumberConversion(bool shortNumbers);
    void publishIndex();
    void listReplaced();
    void showCount();
    void selectRows(int first, int count);
    void returnToTop();
    void applyTournamentState();
    // A press on column 0 of a data row sets or clears its mark.
    void toggleMark(const QModelIndex &index);
    void clearMarks();
    // Check1: Enter enrolls the row under the cursor.
    void setEnrollmentAsDefault(bool checked);
    // One player through the players window (a link). The list comes back
    // after a pre-registration and after an enrollment by Enter on the grid
    // (keyboardEnrollment, "Enrollment as Default"), unless the players
    // window waits for input; an enrollment by button leaves it in front.
    HandOverResult handOver(const LocalPlayerHandOver &request, bool keyboardEnrollment = false);
    // Two or more marked rows pre-registered or enrolled in one step.
    void moveInBulk(TournamentSession &session, const QList<int> &marked, bool enroll);
    // The organiser's default country (LocalSettings (1,3)), trimmed and in upper case.
    QString localCountry() const;
    void selectCell(int row, int column);
    // A key that ends the cell editor's edit (Enter, Tab, Up, Down).
    void editorKey(QLineEdit *editor, int key);
    // Refuses (beep, message naming the column) text typed into a cell of
    // column that the list file cannot keep; false when it can be stored.
    bool refusesUnstorable(const QString &typed, int column);
    // A refused save of the list file: the system's reason and that the
    // players are not saved to path.
    QString notSavedText(const Failure &failure, const QString &path) const;
    // The settings file (which remembers the list) refused: the reason and
    // what that leaves undone.
    QString settingsNotSavedText(const Failure &failure) const;
    // Space and a double click open the current cell with its text, the cursor at its end.
    void editCurrentCell();
    // The flag picture's double click: the country table in the Info window.
    void showCountryTable();
    QString caption() const;

    MainWindow &m_main;
    MembershipLookup &m_lookup;
    LocalPlayersModel *m_model = nullptr;
    QTableView *m_grid = nullptr;         // MSFlexGrid1
    QLabel *m_flag = nullptr;             // Picture1
    QLineEdit *m_search = nullptr;        // Text1
    QLineEdit *m_country = nullptr;       // Text19
    QLabel *m_countryLabel = nullptr;     // Label18
    QLabel *m_standardLabel = nullptr;    // Label2
    QLabel *m_count = nullptr;            // Label4
    QPushButton *m_addTourney = nullptr;  // Command12
    QPushButton *m_exit = nullptr;        // Command1
    QPushButton *m_preRegister = nullptr; // Command4
    QPushButton *m_enroll = nullptr;      // Command5
    QPushButton *m_byes = nullptr;        // Command16
    QCheckBox *m_enrollDefault = nullptr; // Check1

    // The grid's cell editor (Text2).
    LocalPlayersCellEditor *m_cellEditor = nullptr;
    LocalPlayersWindowLinks m_links;
    QString m_path; // the file last loaded
    bool m_changed = false;
    bool m_sortedByName = true;
};

} // namespace scv
