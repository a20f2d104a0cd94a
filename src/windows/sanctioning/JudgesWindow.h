#pragma once

#include "sanctioning/JudgeList.h"
#include "windows/common/FormBase.h"

#include <functional>

class QLineEdit;
class QTableWidget;

namespace scv {

class MainWindow;
class MembershipLookup;
class PrinterPreparation;
class TournamentSession;

// The judges window ("frmJudge2"): row 1 the head judge (kept in the
// header), rows 2 to 30 the judges of <code>judg.dat. A cell is edited in
// the editor laid over it ("Text2"); only Enter and Tab (which move on)
// write the editor's text into the cell, the arrow keys leave it as it was.
// The judges are saved on every way out but Cancel: Save and Exit, Escape and
// the close box save after the checks pass (a refusal keeps the window open);
// Close, Exit and the main window's close box run the same checks before any
// window closes, and save the grid with the tournament's last files. Only
// what the organiser changed is written (the head judge into the header as
// it is now, the judge file): a grid left as it was writes nothing, and its
// head judge follows what another window saves. Names are looked up through
// the program's one membership look-up.
class JudgesWindow : public FormBase
{
    Q_OBJECT

public:
    static constexpr int RowCount = 30;
    enum Column { NumberColumn = 0, NameColumn = 1 };
    // The program's printer preparation; null when there is no printer.
    using PrinterSource = std::function<PrinterPreparation *()>;

    JudgesWindow(MainWindow &mainWindow, TournamentSession &session, MembershipLookup &lookup,
                 PrinterSource printer = {}, QWidget *parent = nullptr);

    // Told after every save of the judges (the penalty window takes them).
    void setSavedHandler(std::function<void()> saved) { m_savedHandler = std::move(saved); }

    QTableWidget *grid() const { return m_grid; }
    QLineEdit *editor() const { return m_editor; }
    // Runs the checks and saves; false when a check refused or the files
    // could not be written (after the message).
    bool saveJudges();
    // Looks up the number in the editor and fills the name of its row.
    void lookUpJudgeName();
    // Prints the judge signature list of the grid.
    void printSignatureList();
    // Opens the editor on a cell (row 1..30); byKey: with the cell's full
    // text, otherwise without its leading blanks.
    void openEditor(int row, int column, bool byKey);
    // The head judge as the header holds it now, in the cells (and the
    // editor) the organiser has not changed.
    void showRecords() override;
    // A cell changed, or a text typed into the editor, until the grid is
    // saved or given up.
    bool holdsUnsavedWork() const override;
    // Close Tournament, Exit and the close box run the checks of Save and
    // Exit before any window asks or saves.
    bool passesClosingChecks() override;

protected:
    // A command closing several windows (Close Tournament) asks here first:
    // a grid its save would refuse keeps this window, and every other, open.
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    void hideEditor();
    bool editorKey(QKeyEvent *key);
    QList<JudgeList::Row> rows() const;
    // The save's checks: false after the refusal was shown (focus on the cell).
    bool checkJudges();
    // Refuses (beep, message naming the column, the cell made current) the
    // first cell holding text the files cannot hold; false when none does.
    bool refusesUnstorableCell();
    // Writes what was typed into the editor into its cell (a save must not lose it).
    void commitEditor();
    // Whether the organiser changed a cell (row 1..30) since it showed the records.
    bool isCellChanged(int row, int column) const;
    JudgeList::Changed changes() const;
    bool isChanged() const;
    // The grid as saved now stands in the records.
    void settleSaved();
    // Before the save: a head judge another window saved after row 1 was
    // changed here is asked about (SavedMeanwhile): Yes saves row 1 over
    // it, No shows it in row 1; false when the organiser stops.
    bool settleSavedMeanwhile();
    // The save of a window the program closes: no refusal, the refusal's
    // message afterwards. A refusal of the disk inside an action is the
    // closing's to tell.
    void saveWithoutRefusal();

    MainWindow &m_main;
    TournamentSession &m_session;
    MembershipLookup &m_lookup;
    PrinterSource m_printer;
    std::function<void()> m_savedHandler;
    QTableWidget *m_grid = nullptr; // Grid1: rows 0..29 are rows 1..30, columns 0 number, 1 name
    QLineEdit *m_editor = nullptr;  // Text2
    int m_editorRow = 0;            // 1..30 while the editor is open
    int m_editorColumn = NumberColumn;
    QString m_editorOpenedWith;        // the text the editor took from its cell
    QList<JudgeList::Row> m_shownRows; // rows 1..30 as they showed the records
    JudgeList::Row m_recordedHead;     // the header's head judge as the window last took it
    JudgeList::Row m_headTypedOver;    // the head judge each cell of row 1 was typed over
    bool m_cancelled = false;
    bool m_saved = false;
};

} // namespace scv
