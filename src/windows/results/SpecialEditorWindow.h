#pragma once

#include "files/RecordsChange.h"
#include "results/SpecialEditor.h"
#include "windows/common/FormBase.h"
#include "windows/common/ShownTexts.h"

#include <limits>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace scv {

class MainWindow;
class TournamentSession;

// The special editors, "ZRL Special Editor" (premier) for individual events
// and "ZRL Special Team Editor" (premiert) for team events: the edit round,
// the four modes, the status list or the round's tables, the unpaired list
// and the command buttons. Every decision lives in the engine's
// SpecialEditor, which holds the edit apart from the records until it is
// saved; the window passes the boxes on and shows the editor's copy. It
// leaves through "&Save and Exit" or "&Cancel"; anything else that closes it
// (the tournament or the program closing) asks about an unsaved edit first,
// as Cancel does.
class SpecialEditorWindow : public FormBase
{
    Q_OBJECT

public:
    SpecialEditorWindow(MainWindow &mainWindow, TournamentSession &session, SpecialEditor::Kind kind,
                        QWidget *parent = nullptr);
    ~SpecialEditorWindow() override;

    // Shows the editor of kind (raises one already open).
    static void open(MainWindow &mainWindow, TournamentSession &session, SpecialEditor::Kind kind);
    // Takes the editor's copy of the records and fills the window.
    void begin();
    const SpecialEditor &editor() const { return *m_editor; }
    void showRecords() override;
    // Without an edit under way, only the rows of the grid a change reaches
    // are shown anew (and the unpaired list where it differs).
    void showChange(const RecordsChange &change) override;
    // The edit, until Save and Exit writes it or Cancel gives it up.
    bool holdsUnsavedWork() const override { return m_editor && m_editor->hasUnsavedChanges(); }

protected:
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void chooseMode(SpecialEditor::Mode mode);
    void editRoundChanged();
    void numberChanged();
    // The rounds, the name and status of the number typed, the grid and the
    // list as the editor's copy holds them; the boxes typed stay.
    void showEdit();
    void fillGrid();
    void fillStatusList();
    void fillTableGrid();
    void fillUnpairedList();
    void fillUnpairedListIfOther(int round);
    // Widens the grid's columns for their headings, the values shown and the
    // name of every player (team), and the grid to show them all; after the
    // grid was filled again in place, for the cells set (by column) and the
    // names changed since.
    void fitColumns(const QList<QStringList> *set = nullptr);
    // Whether the grid shows these column headings (filled again in place).
    bool showsHeadings(const QStringList &headings) const;
    // Adds the texts a row set, by column, to set.
    static void noteSet(QList<QStringList> &set, const QStringList &cells);
    // Sets the cells of grid row r that differ from the row given; returns
    // the texts set, by column (empty where the cell stayed).
    QStringList setStatusRow(int r, const SpecialEditor::StatusRow &row);
    QStringList setTableRow(int r, const SpecialEditor::TableRow &row);
    // Follows players enrolled beside the player status list in place;
    // false where the change reaches further (or more than fewRows rows).
    bool followAddedEntrants(const RecordsChange &change, int fewRows);
    // Shows anew the rows of the entrants and tables a change reached;
    // false, where it cannot tell the rows, for the grid to be filled anew.
    // The entrants numbered above enrolledAfter come in as new rows.
    bool showChangedStatusRows(const QList<int> &entrants, const QList<RecordsChange::Cell> &scheduleCells, int round,
                               int enrolledAfter = std::numeric_limits<int>::max());
    bool showChangedTableRows(const QList<int> &entrants, const QList<RecordsChange::Cell> &tableCells,
                              const QList<RecordsChange::Cell> &scheduleCells, int round);
    void gridDoubleClicked(int row);
    void listDoubleClicked(int number);
    void afterCommand(const SpecialEditor::Outcome &outcome);
    void enter();
    void clearTable();
    void saveAndExit();
    void cancel();
    void showInfo();
    void focusOn(SpecialEditor::Focus focus);
    std::optional<int> editRound() const;

    MainWindow &m_main;
    TournamentSession &m_session;
    std::unique_ptr<SpecialEditor> m_editor;
    bool m_closing = false;
    ShownTexts m_shown; // the edit round box as filled from the records
    // The names of the players (teams) the name columns were last widened for.
    QStringList m_measuredNames;

    QLineEdit *m_completed = nullptr;
    QLineEdit *m_current = nullptr;
    QLineEdit *m_round = nullptr;
    QLineEdit *m_number = nullptr;
    QLabel *m_numberName = nullptr;
    QLineEdit *m_status = nullptr;
    QLineEdit *m_won1 = nullptr;
    QLineEdit *m_won2 = nullptr;
    QLineEdit *m_drawn = nullptr;
    QLineEdit *m_points1 = nullptr;
    QLineEdit *m_points2 = nullptr;
    QLineEdit *m_table = nullptr;
    QLineEdit *m_entrant1 = nullptr;
    QLineEdit *m_entrant2 = nullptr;
    QLabel *m_warning = nullptr;
    QTableWidget *m_grid = nullptr;
    QListWidget *m_list = nullptr;
    QRadioButton *m_modes[4] = {};
    QPushButton *m_enter = nullptr;
    QPushButton *m_activate = nullptr;
    QPushButton *m_drop = nullptr;
    QPushButton *m_bye = nullptr;
    QPushButton *m_unbye = nullptr;
    QPushButton *m_clear = nullptr;
};

} // namespace scv
