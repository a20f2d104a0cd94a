#pragma once

#include "common/HeldWork.h"
#include "results/ResultsEntryFlow.h"
#include "windows/common/FormBase.h"
#include "windows/results/ResultLists.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace scv {

class MessageCatalogue;
class Prompter;
class TournamentSession;

// The results-entry window "frmResult": one table at a time, the organiser
// types (or hot-keys, or scans) a result. The window collects the input and
// shows what its ResultsEntryFlow decides: the flow checks and stores the
// result in memory, appends it at once to the round's journals so that an
// interruption loses nothing, and on Save and Exit runs the round
// bookkeeping, which saves the round and, when its last result is in,
// completes it. Hidden, not closed, when left; the journals of the current
// round are replayed when it is built. The controls are built in
// ResultsEntryWindowLayout.cpp, the keys and the scanner handled in
// ResultsEntryWindowKeys.cpp.
class PrinterPreparation;

class ResultsEntryWindow : public FormBase
{
    Q_OBJECT

public:
    ResultsEntryWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                       QWidget *parent = nullptr);
    ~ResultsEntryWindow() override;

    // Opens the Player Data window at a player (team events: a team) number;
    // the name buttons call it for the entrant they show.
    void setShowPlayerData(std::function<void(int number)> show) { m_showPlayerData = std::move(show); }
    // Writes a help text into the Info window ("Scanner &Info") and closes it (empty text).
    void setInfoWriter(std::function<void(const QString &text)> write) { m_writeInfo = std::move(write); }

    // The program's printer preparation, for "&PoT"; without it PoT prints nothing.
    void setPrinterPreparation(std::function<PrinterPreparation *()> preparation)
    {
        m_printerPreparation = std::move(preparation);
    }
    // "&PoT": prints the outstanding tables of the current round.
    void printOutstandingTables();

    // Activation: shows the current round and refills the lists.
    void activate();
    // "Save and E&xit".
    void saveAndExit();
    // The round, the lists and the counter as the records hold them; the
    // boxes keep what was typed, the table list its selected table.
    void showRecords() override;
    // The lines of the tables and names a change reaches; the lists filled
    // anew where it reaches further.
    void showChange(const RecordsChange &change) override;

    // The journal replay done while loading (for the caller's report).
    int replayedResults() const { return m_replayed; }

signals:
    // The window was left (Save and Exit, or the close box).
    void left();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool confirmClose() override;
    void showEvent(QShowEvent *event) override;

private:
    // The item data of both lists: the table index.
    static constexpr int TableRole = ResultLists::TableRole;
    // The number a box holds; nullopt when it holds no whole number.
    static std::optional<int> numberIn(const QString &text);

    void buildControls();
    void load();
    void applyScoringLayout();

    // Table numbers: the number shown is the index plus the round's offset.
    int offsetOf(int round) const;
    int entryRound() const;
    bool isTeamEvent() const;
    bool isMatchPoints() const;
    bool isPreviousMode() const;

    void fillLists();
    // Save and Exit: saves the round and hides the window; false when the
    // window stays (Cancel to question 709, or a refused save, told).
    // enteredTable: the shown number of the round's last outstanding result,
    // just entered, whose refusal is told as a result kept.
    bool leave(std::optional<int> enteredTable);
    void showTableMatch();
    void enterMatchResult();
    // The counter and the lists after a stored result.
    void showStoredResult(const ResultsEntryFlow::Entry &entry, bool replaced);
    // Empties the boxes after an entry and puts the focus back on the table box.
    void clearAfterEntry();
    void cancelMatchResult();
    void pressResultButton(int digit);
    void resultButton(int a, int b, int draws);
    void decodeScannedSlip();
    void toggleHotKeys();
    void toggleScanner();
    // Unchecks the scanner box and leaves scanner mode as a click on it would.
    void leaveScannerMode();
    void toggleOutstanding();
    void selectCurrentRound();
    void selectPreviousRound();
    void roundBoxChanged();
    void pickTableFromList();
    void pickPlayerFromList();
    void searchPlayerName();
    void validateScore(bool first);
    void stepDraws();
    void stepScore(QLineEdit *box);
    void endSearch();
    void clearEntryBoxes();
    void setDraws(const QString &text);
    void showNames(int round, int index);
    // The pair the table box shows, held by who sits there: after another
    // window's save the box, the names and the scores typed follow that pair
    // to its table now (its sides too). A pair no longer together in the
    // round entered (its round deleted too) keeps what was typed for it, and
    // its names, for Enter to refuse in words; only the organiser (another
    // table, round or search) or an entry lets the hold go.
    void followHeldPair();
    // Where the held pair plays in the round entered now; nullopt when it
    // does not play there together.
    std::optional<HeldTable::Place> heldPairNow() const;
    // The organiser typed over what the window showed for the held pair (its
    // result or none, and its drop boxes).
    bool typedForHeldPair() const;
    // What the score, draws and drop boxes show.
    QStringList entryBoxes() const;
    // The boxes as the window filled them for the table shown.
    void noteShownBoxes();
    // The table box, the list's line, the typed sides and the names follow
    // the held pair to place, which is held anew as it sits there.
    void moveToHeldPlace(const HeldTable::Place &place);
    // Before an entry in round: what was typed goes to the held pair where
    // it plays now; false when nothing is entered: the pair no longer plays
    // (told, the table typed shown as it stands), nothing was typed for a
    // pair gone, or the scores were typed at a table where another window
    // has seated a pair not yet shown (now shown).
    bool settleHeldPair(int round);
    // The table box was typed under another start table of round than the
    // one now, for no pair held: nothing is entered, as told.
    bool refuseRenumberedTable(int round);
    // Notes the round and table offset the table box's number stands under.
    void noteTableBoxOffset();
    // The index of the table typed in round; 0 when it names none.
    int typedIndexIn(int round) const;
    // The organiser's own choice of another table lets the hold go.
    void releaseHold();
    // The name buttons show no pair, and none is held.
    void clearPair();
    // Holds the pair at index of round, with its names for a refusal.
    void holdPair(int round, int index);
    // The earlier round typed in the round box: the table typed stands for
    // its table, whose pair is held and named.
    void holdTypedTable(int round);
    // Exchanges the two sides of what was typed: scores and drop boxes.
    void swapTypedSides();
    bool handleShortcut(QKeyEvent *event);
    bool handleFirstScoreKey(QKeyEvent *event);
    QString nameOf(int entrant) const;
    bool scoresTyped() const;
    void updatePotVisibility();
    void updateLegend();
    void beep();

    TournamentSession &m_session;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    ResultsEntryFlow m_flow;
    std::function<void(int)> m_showPlayerData;
    std::function<void(const QString &)> m_writeInfo;
    std::function<PrinterPreparation *()> m_printerPreparation;

    bool m_scanDecoded = false;
    bool m_searching = false; // Check3: a search is under way
    bool m_settingBoxes = false;
    bool m_left = false; // left (hidden) with its round saved, not shown since
    int m_outstanding = 0;
    int m_replayed = 0;
    // The entrants whose names the name buttons show (0: none).
    int m_entrantA = 0;
    int m_entrantB = 0;
    HeldTable m_heldPair; // the pair the name buttons show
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
    // The round and its table offset (the start table) when the table box
    // was last typed or filled: a number typed under another start table is
    // not located under the new one.
    int m_tableBoxRound = 0;
    int m_tableBoxOffset = 0;

    QCheckBox *m_outstandingBox = nullptr; // Check1
    QLabel *m_counter = nullptr;           // Label10
    QLabel *m_heading = nullptr;           // Label1
    QListWidget *m_tableList = nullptr;    // List1
    QListWidget *m_nameList = nullptr;     // List2
    QLabel *m_information = nullptr;       // Label9
    QPushButton *m_scannerInfo = nullptr;  // Command14
    QRadioButton *m_previousRound = nullptr;
    QLineEdit *m_roundBox = nullptr; // Text1
    QRadioButton *m_currentRound = nullptr;
    QLabel *m_roundLabel = nullptr;       // Label8
    QLabel *m_tableLabel = nullptr;       // Label4
    QLineEdit *m_tableBox = nullptr;      // Text2
    QCheckBox *m_scanner = nullptr;       // Check6
    QLineEdit *m_searchBox = nullptr;     // Text6
    QCheckBox *m_dropA = nullptr;         // Check2
    QCheckBox *m_dropB = nullptr;         // Check5
    QPushButton *m_nameA = nullptr;       // Command10
    QPushButton *m_nameB = nullptr;       // Command11
    QLineEdit *m_scoreA = nullptr;        // Text3
    QLineEdit *m_scoreB = nullptr;        // Text4
    QLineEdit *m_draws = nullptr;         // Text5
    QLabel *m_drawsLabel = nullptr;       // Label2
    QLabel *m_warning = nullptr;          // Pic8
    QPushButton *m_enterButton = nullptr; // Command1
    QPushButton *m_resultButtons[9] = {}; // by result digit 1..8
    QLabel *m_legend[4] = {};
    QCheckBox *m_hotKeys = nullptr;            // Check4
    QPushButton *m_doubleLoss = nullptr;       // Command16
    QPushButton *m_cancelResult = nullptr;     // Command13
    QPushButton *m_printOutstanding = nullptr; // Command17
    QPushButton *m_saveExit = nullptr;         // Command2
    QPushButton *m_decode = nullptr;           // Command15
};

} // namespace scv
