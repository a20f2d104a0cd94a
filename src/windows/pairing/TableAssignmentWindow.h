#pragma once

#include "common/HeldWork.h"
#include "windows/common/FormBase.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace scv {

class MessageCatalogue;
class Prompter;
class TournamentSession;

// The "Ordered table assignment" window (switch): the tables of the current
// round with their players; two table numbers, clicked or typed, change
// their matches with "&Swap", which saves and logs at once. The list is
// filled anew whenever the window is activated, and after a refused save
// elsewhere. Whatever closes the window while it holds numbers not swapped
// asks first (1005): OK swaps as Swap does, and a check that stops or a
// refused write keeps the window; Cancel drops them. A typed number stands
// for the pair its table seated when it was typed: a swap after another
// window paired the round anew is refused in words, nothing swapped.
class TableAssignmentWindow : public FormBase
{
    Q_OBJECT

public:
    TableAssignmentWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                          QWidget *parent = nullptr);

    void refill();
    // The tables as the records hold them; the typed numbers stay. Where
    // the round may no longer be changed here the window tells the menu's
    // refusal and closes.
    void showRecords() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void lineClicked(int row);
    void lineHighlighted(int row);
    // The pair at the table a box names, held as the box is filled.
    void holdTyped(QLineEdit *box);
    HeldTable &heldOf(const QLineEdit *box) { return box == m_first ? m_heldFirst : m_heldSecond; }
    // The shown number of a box's table when its pair no longer sits there
    // as typed (the round paired anew); nullopt when both stand.
    std::optional<int> repairedTable();
    // Swap: true once the disk holds the two tables swapped.
    bool swapTables();

    TournamentSession &m_session;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    QLabel *m_heading = nullptr;
    QListWidget *m_list = nullptr;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_second = nullptr;
    QPushButton *m_swap = nullptr;
    HeldTable m_heldFirst; // the pairs of the tables typed
    HeldTable m_heldSecond;
    int m_round = 0;         // the round whose tables the list shows
    bool m_filling = false;  // the list is being filled: no line is taken
    bool m_pressing = false; // a mouse press made the line current: its click takes it
    // The box the keyboard's highlight fills: the arrows move one pick until
    // the space bar takes it, or the focus leaves the list.
    QLineEdit *m_movingPick = nullptr;
};

} // namespace scv
