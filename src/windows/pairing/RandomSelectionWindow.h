#pragma once

#include "listings/RandomSelection.h"
#include "windows/pairing/RandomDrawWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace scv {

// "Select random player or table" (frmSelect): draws one active player
// ("Option1"), one enrolled player ("Option2") or a number of tables of the
// current round ("Option3", count in "Text1") when the "?" button
// "Picture1" is clicked (Enter presses it) or "?" typed; shows the draw in "List1" (the player, or
// player A of each table), "List2" (his opponent, or player B) and "List3"
// (the tables), and prints it. Nothing is stored.
class RandomSelectionWindow : public RandomDrawWindow
{
    Q_OBJECT

public:
    explicit RandomSelectionWindow(DrawServices services, QWidget *parent = nullptr);

    // Opens the window, or brings the open one forward.
    static void open(DrawServices services);

    // Makes the draw the window's option asks for.
    void draw();
    // The draw as the records hold it now: the drawn player at his table
    // now, the drawn tables with whom they seat now.
    void showRecords() override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void optionChosen();
    void clearDraw();
    void print();
    // The lists filled from m_draw.
    void showDraw();

    QRadioButton *m_active = nullptr;
    QRadioButton *m_enrolled = nullptr;
    QRadioButton *m_tables = nullptr;
    QLineEdit *m_count = nullptr;
    QLabel *m_countLabel = nullptr;
    QScrollBar *m_countBar = nullptr;
    QPushButton *m_picture = nullptr;
    QListWidget *m_first = nullptr;
    QListWidget *m_second = nullptr;
    QListWidget *m_tableList = nullptr;
    QLabel *m_team = nullptr;
    QLabel *m_opponentTeam = nullptr;
    RandomSelection::Draw m_draw;
};

} // namespace scv
