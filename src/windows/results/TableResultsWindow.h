#pragma once

#include "common/HeldWork.h"
#include "results/ResultEntrySteps.h"
#include "windows/common/FormBase.h"
#include "windows/results/ResultLists.h"

#include <QGridLayout>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace scv {

class MessageCatalogue;
class Prompter;
class ResultTables;
class TournamentSession;

// The part the results windows of tiebreaker-point, knock-out and two-role
// results share: the round options with the round box, the table box, the
// name search, the table list and the sorted name list with the outstanding
// counter, the name buttons and drop boxes of the table shown, "X" and
// "Save and E&xit". A subclass adds its score boxes and buttons to
// entryArea() and answers the hooks below; its engine flow decides. Hidden,
// not closed, when left; the lists are refilled whenever it is activated.
class TableResultsWindow : public FormBase
{
    Q_OBJECT

public:
    TableResultsWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                       QWidget *parent = nullptr);

    // Opens the Player Data window at a player number (the name buttons).
    void setShowPlayerData(std::function<void(int number)> show) { m_showPlayerData = std::move(show); }

    // Activation: the current round, the lists refilled, the focus in the table box.
    virtual void activate();
    // "Save and E&xit".
    void saveAndExit();
    // The round, the lists and the counter as the records hold them; the
    // boxes keep what was typed, the table list its selected table.
    void showRecords() override;
    // The lines of the tables and names a change reaches; the lists filled
    // anew where it reaches further.
    void showChange(const RecordsChange &change) override;

signals:
    // The window was left (Save and Exit, or the close box).
    void left();

protected:
    // The item data of both lists: the table index.
    static constexpr int TableRole = ResultLists::TableRole;
    // The whole number a box holds; nullopt when it holds none.
    static std::optional<int> numberIn(const QString &text);
    // A control given its designed name.
    template <typename Widget> static Widget *named(Widget *widget, const char *name)
    {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }

    virtual ResultEntrySteps &steps() = 0;
    // The line of a table in the list of all tables.
    virtual QString scoreLine(int round, int index, int shown) const = 0;
    // Fills the score boxes from the result of the table shown; false when
    // it has none.
    virtual bool showResult(int round, int index) = 0;
    // The score boxes hold a number not yet entered.
    virtual bool scoresTyped() const = 0;
    // The texts of the score boxes, in their order.
    virtual QStringList scoreTexts() const = 0;
    virtual void clearScores() = 0;
    // Exchanges what was typed for side A with what was typed for side B.
    virtual void swapTypedScores() = 0;
    // The drop box of player A (B) shows checked for the table shown.
    virtual bool showsDropped(int round, int index, bool playerA) const = 0;
    // "X" pressed on the table shown.
    virtual void cancelResult() = 0;
    // Where the focus goes after a table (or player A's name) or player B's
    // name was picked from the lists.
    virtual void focusAfterPick(bool playerA) = 0;
    // The caption of a name button.
    virtual QString nameCaption(const QString &name, bool playerA) const = 0;
    // A typed table is shown only when the table list holds its line.
    virtual bool showsListedTablesOnly() const { return false; }
    // The first earlier round whose tables the lists show.
    virtual int firstListedEarlierRound() const { return 1; }

    void buildControls();
    QGridLayout *entryArea() const { return m_entryArea; }
    const ResultTables &tables();
    bool isPreviousMode() const;
    // The round the lists and entries are for: the current round, or the
    // round box's number in previous-round mode (0 when it holds none).
    int entryRound() const;
    // The table index the table box stands for in the round shown; nullopt when none.
    std::optional<int> typedIndex();
    void fillLists();
    // Save and Exit: saves the round and hides the window; false when the
    // window stays (Cancel to question 709, or a refused save, told).
    // enteredTable: the shown number of the round's last outstanding result,
    // just entered and journaled, whose refusal is told as a result kept.
    bool leave(std::optional<int> enteredTable);
    // The table list's line of index, selected; false when it is not listed.
    bool selectTableLine(int index);
    int selectedTableIndex() const;
    // After an entry: the lists refilled, the boxes emptied, the selection
    // and scroll position kept while all tables are listed.
    void refreshAfterEntry(int index);
    void clearTableBox();
    // After "X": the boxes emptied; a deleted result also refills the lists.
    void showDeletion(ResultEntrySteps::Deletion deletion);
    void setDropsChecked(bool a, bool b);
    // Before an entry in round: what was typed is for the pair the name
    // buttons show, wherever it plays now. Moved to another table, the table
    // box (and the list's line) follows; seated the other way round, the
    // scores and drop boxes change sides (swapped). Gone from the round
    // entered: the window says so (nothing is entered) and shows the typed
    // table as it stands. Scores typed at a table where another window has
    // seated a pair not yet shown: the pair is shown, nothing entered.
    struct HeldPairNow
    {
        bool gone = false; // nothing is entered
        bool swapped = false;
    };
    HeldPairNow settleHeldPair(int round);
    // Where the held pair plays in the round entered now; nullopt when it
    // does not play there together (its round deleted too).
    std::optional<HeldTable::Place> heldPairNow() const;
    // The organiser's own choice of another table (or an entry) lets the
    // hold go; a refill never does.
    void releaseHold();
    // The name buttons show no pair, and none is held.
    void clearPair();
    // What the entry boxes and drop boxes show, and whether the organiser
    // typed over what the window showed for the table (a result, or none).
    QStringList shownBoxes() const;
    void noteShownBoxes();
    bool typedOverShown() const;
    // The earlier round typed in the round box: the table typed stands for
    // its table, whose pair is held and named.
    void holdTypedTable(int round);
    void endSearch();
    void beep();

    TournamentSession &m_session;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    std::function<void(int)> m_showPlayerData;
    bool m_searching = false; // Check3
    bool m_left = false;      // left (hidden) with its round saved, not shown since
    int m_entrantA = 0;       // the players the name buttons show (0: none)
    int m_entrantB = 0;
    HeldTable m_heldPair; // the pair the name buttons show, by who sits there
    QString m_heldNames;  // its names when taken ("A - B")
    // Scores typed without a pair held (its table seated nobody) while
    // another window saved: Enter shows the table's pair before entering.
    bool m_unheldOvertaken = false;
    QStringList m_shownBoxes; // the boxes as the window filled them for the table
    bool m_typedOver = false; // typed over them before the pair changed sides
    // The drop boxes as the window filled them from the records for the pair
    // shown (following it across sides); a box still showing this lays nothing.
    bool m_shownDropA = false;
    bool m_shownDropB = false;

    QCheckBox *m_outstandingBox = nullptr; // Check1
    QCheckBox *m_searchFlag = nullptr;     // Check3, hidden
    QLabel *m_counter = nullptr;           // Label10
    QLabel *m_heading = nullptr;           // Label1
    QListWidget *m_tableList = nullptr;    // List1
    QListWidget *m_nameList = nullptr;     // List2
    QLabel *m_information = nullptr;       // Label9
    QLabel *m_instruction = nullptr;       // Label2
    QRadioButton *m_currentRound = nullptr;
    QRadioButton *m_previousRound = nullptr;
    QLineEdit *m_roundBox = nullptr; // Text1
    QLabel *m_roundLabel = nullptr;  // Label8
    QLineEdit *m_tableBox = nullptr; // Text2
    QLineEdit *m_searchBox = nullptr;
    QCheckBox *m_dropA = nullptr;          // Check2
    QCheckBox *m_dropB = nullptr;          // Check5
    QPushButton *m_nameA = nullptr;        // Command10
    QPushButton *m_nameB = nullptr;        // Command11
    QPushButton *m_cancelButton = nullptr; // Command13 "X"
    QPushButton *m_saveExit = nullptr;     // Command2
    bool m_hideDropsForEarlierRounds = false;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool confirmClose() override;
    void showEvent(QShowEvent *event) override;

private:
    // The table typed, after another window's save: the pair shown followed
    // to where it plays now, with what was typed for it, or kept with it
    // when it plays no more; a table that shows no pair (and holds nothing
    // typed) shows what it seats now.
    void followTypedTable();
    // The pair at index of round on the name buttons, held.
    void showPair(int round, int index);
    // The held pair moved to index (swapped: the other way round): the
    // table box, its line and what was typed follow.
    void followPairTo(int round, int index, bool swapped);
    void tableBoxChanged();
    void selectCurrentRound();
    void selectPreviousRound();
    void roundBoxChanged();
    void toggleOutstanding();
    void pickTableFromList();
    void pickPlayerFromList();
    void searchPlayerName();

    QGridLayout *m_entryArea = nullptr;
};

} // namespace scv
