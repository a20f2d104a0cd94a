#pragma once

#include "common/HeldWork.h"
#include "windows/common/FormBase.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace scv {

class MainWindow;
class OrderedPairing;
class TournamentSession;

// The "Ordered Pairing" window (freepair2): the tables of the round in a
// grid, the players still to pair in a list, boxes for a table, two players
// and the bye. The working copy and every decision live in the engine's
// OrderedPairing; the window shows it and passes the organiser's input on.
// While the pairing has unsaved changes every closing asks first, as
// "&Cancel" does (1005: OK saves with its checks, and a check that stops
// keeps the window; Cancel drops the changes). The numbers typed into the
// player and bye boxes are held for the players they name: they follow them
// when another window numbers the players anew, and name who is gone when
// entered.
class OrderedPairingWindow : public FormBase
{
    Q_OBJECT

public:
    OrderedPairingWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent = nullptr);
    ~OrderedPairingWindow() override;

    // Opens the Player Data window for a player (the right button on a name).
    void setPlayerDataOpener(std::function<void(int)> opener) { m_showPlayerData = std::move(opener); }
    const OrderedPairing &pairing() const { return *m_pairing; }

    // Brings the list and the bye box up to the players as they are now.
    void followPlayers();
    // After another window's save, or a refused save that put the records
    // back: the pairs placed and the numbers typed stay, the players are
    // followed. Untouched, the window shows the round as another window
    // left it, and goes when the command would no longer open it so.
    void showRecords() override;

protected:
    // Unsaved pairs are asked about (1005) as "&Cancel" asks.
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    // Widens the grid's columns for their headings, the numbers shown and
    // every name the round may pair, and the grid to show them all.
    void fitColumns();
    void fillList();
    void showBye();
    void enterPairing();
    void enterBye();
    void releaseBye();
    void saveAndExit();
    // After a save another window overtook: the copy taken afresh is shown;
    // true when the window is to go instead (no round left to pair here).
    bool showOvertaken();
    void cancel();
    // Cancel's question and its answer: true when the window may go.
    bool settleBeforeLeaving();
    void goToRow(int row);
    void playerTyped(QLineEdit *box, QLabel *label);
    // The player a box names, held as he was typed; the box and its label
    // follow him after another window numbered the players anew.
    HeldEntrant &heldOf(QLineEdit *box);
    void followTypedPlayers();
    // A box whose player is no longer enrolled: told by name (nothing is
    // entered) and the box emptied; true when one was.
    bool refuseGoneTyped(std::initializer_list<QLineEdit *> boxes);
    void focusOn(int focus);

    MainWindow &m_main;
    TournamentSession &m_session;
    std::unique_ptr<OrderedPairing> m_pairing;
    std::function<void(int)> m_showPlayerData;
    bool m_closing = false;
    HeldEntrant m_typed1; // the players typed into Text4, Text5 and the bye box
    HeldEntrant m_typed2;
    HeldEntrant m_typedBye;

    QLineEdit *m_roundBox = nullptr;
    QLineEdit *m_byeBox = nullptr;
    QLabel *m_byeName = nullptr;
    QLabel *m_byeCaption = nullptr;
    QPushButton *m_enterBye = nullptr;
    QPushButton *m_releaseBye = nullptr;
    QLineEdit *m_tableBox = nullptr;
    QScrollBar *m_scroll = nullptr;
    QLineEdit *m_player1 = nullptr;
    QLineEdit *m_player2 = nullptr;
    QLabel *m_name1 = nullptr;
    QLabel *m_name2 = nullptr;
    QTableWidget *m_grid = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_deleteAll = nullptr;
};

} // namespace scv
