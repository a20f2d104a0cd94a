#pragma once

#include "listings/SeatAllPlayers.h"
#include "windows/pairing/RandomDrawWindow.h"

#include <optional>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace scv {

// "Seat All Players" (frmSeatall; "Seat All Teams" in team events): seats
// every active player or team at a numbered table by the method the boxes
// choose ("Check1" split, "Check2" by name, "Check3" L-seating, "Check4"
// mono), shows the seating in "Grid1" and prints it by name or by table.
// The seating lives only in the window; nothing is stored.
class SeatAllWindow : public RandomDrawWindow
{
    Q_OBJECT

public:
    explicit SeatAllWindow(DrawServices services, QWidget *parent = nullptr);

    // Opens the window, or brings the open one forward.
    static void open(DrawServices services);

    // Shows or hides the boxes the tournament offers now.
    void activate();
    // The seating shown follows the records: each one seated keeps his seat
    // under his number and name now, and one who left the tournament since
    // (moved back to the pre-registrations, deleted, dropped) leaves it
    // empty, in the grid and in what is printed.
    void showRecords() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool confirmClose() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void seatAll();
    void print(bool byTable);
    void withdraw();
    void showSeating();
    // The width the form needs to show all the grid's columns.
    int gridWidth() const;

    QTableWidget *m_grid = nullptr;
    QCheckBox *m_split = nullptr;
    QCheckBox *m_byName = nullptr;
    QCheckBox *m_lSeating = nullptr;
    QCheckBox *m_mono = nullptr;
    QPushButton *m_printByName = nullptr;
    QPushButton *m_printByTable = nullptr;
    std::optional<SeatAllPlayers::Seating> m_seating;
    bool m_closeConfirmed = false;
};

} // namespace scv
