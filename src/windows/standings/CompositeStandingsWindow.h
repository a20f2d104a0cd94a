#pragma once

#include "standings/CompositeStandings.h"
#include "windows/common/FormBase.h"

#include <functional>
#include <optional>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableWidget;

namespace scv {

class MainWindow;
class PrinterPreparation;

// The composite standings window ("frmComposite"): the tournaments that may
// be ranked together ("List1", ticked to choose them), the variant boxes
// ("Check1" finals, "Check2" game-win, "Check3" tiebreaker points), Compute
// ("Command1") and the standings grid ("Grid1": heading rows 0 and 1, then
// one row per player, one empty row at the end). Print ("Command4") and Pre
// Register ("Command5") work on the standings last computed; any change of
// the choice discards them. Opened while no tournament is open; closing it
// shows the tournament list again.
class CompositeStandingsWindow : public FormBase
{
    Q_OBJECT

public:
    using PrinterSource = std::function<PrinterPreparation &()>;

    CompositeStandingsWindow(MainWindow &mainWindow, PrinterSource printer, QWidget *parent = nullptr);

    // Shows the window (or brings an open one to the front).
    static void open(MainWindow &mainWindow, PrinterSource printer);

    QListWidget *tournamentList() const { return m_list; }
    QTableWidget *grid() const { return m_grid; }
    // The standings shown, when computed since the last change of the choice.
    const std::optional<CompositeStandings::Table> &table() const { return m_table; }

    void compute();
    void print();
    void preRegister();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    CompositeStandings::Variant variant() const;
    void listTournaments();
    // Empties the grid to its heading rows and `rows` rows in all, with the headings of the variant.
    void clearGrid(int rows);
    void discard();
    void fill(const CompositeStandings::Table &table);
    QList<CompositeStandings::Entry> ticked() const;
    bool hasStandings();
    void showHelp();
    void setCell(int row, int column, const QString &text, bool heading = false);

    MainWindow &m_main;
    PrinterSource m_printer;
    QListWidget *m_list = nullptr;
    QTableWidget *m_grid = nullptr;
    QCheckBox *m_finals = nullptr;
    QCheckBox *m_gameWin = nullptr;
    QCheckBox *m_tiebreakerPoints = nullptr;
    std::optional<CompositeStandings::Table> m_table;
    bool m_listing = false;
};

} // namespace scv
