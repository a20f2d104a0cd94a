#pragma once

#include "windows/common/FormBase.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace scv {

class MessageCatalogue;
class OrderedPodPairing;
class Prompter;
class RandomSource;
class TournamentSession;

// The "Ordered Pod Pairing" window (freepair4): one pod of the paired round
// in a grid of eight rows; a drag from one row to another pairs the two
// players. The working copy and every decision live in the engine's
// OrderedPodPairing; the window shows it and passes the organiser's input on.
class OrderedPodPairingWindow : public FormBase
{
    Q_OBJECT

public:
    // previousPodsBoxTicked: the state of the pod pairing window's "&Allow
    // previous pods re-pairing" box.
    OrderedPodPairingWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                            RandomSource &random, bool previousPodsBoxTicked, QWidget *parent = nullptr);
    ~OrderedPodPairingWindow() override;

    OrderedPodPairing &pairing() { return *m_pairing; }
    // Opens the Player Data window for a player (the right button on a name).
    void setPlayerDataOpener(std::function<void(int)> opener) { m_showPlayerData = std::move(opener); }
    // Writes a help text into the Info window ("&Info"); an empty text closes it.
    void setInfoWriter(std::function<void(const QString &text)> write) { m_writeInfo = std::move(write); }
    // Shows the pod in the box again ("Enter"), as every activation does.
    void enter();
    // The names and points of the pod shown as the records hold them; the
    // pairs being made and the pod typed stay.
    void showRecords() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool confirmClose() override;

private:
    void refresh();

    TournamentSession &m_session;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    std::unique_ptr<OrderedPodPairing> m_pairing;
    std::function<void(int)> m_showPlayerData;
    std::function<void(const QString &)> m_writeInfo;
    QLineEdit *m_podBox = nullptr;
    QScrollBar *m_podScroll = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_warning = nullptr;
    QPushButton *m_info = nullptr;
    QPushButton *m_nextByed = nullptr;
    int m_pressedRow = -1;
};

} // namespace scv
