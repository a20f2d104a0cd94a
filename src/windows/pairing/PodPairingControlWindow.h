#pragma once

#include "windows/common/FormBase.h"

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QLineEdit;
class QTableWidget;

namespace scv {

class MessageCatalogue;
class Prompter;
class RandomSource;
class TournamentSession;

// The pod pairing control "frmPbyPod": the current round's tables pod by
// pod with the active players who have neither a table nor a bye, and
// "&Re-Pair", which pairs the chosen pod anew (repairPodAndSave) while the
// round has no result, saving the match and schedule files as one unit.
class PodPairingControlWindow : public FormBase
{
    Q_OBJECT

public:
    PodPairingControlWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                            RandomSource &random, QWidget *parent = nullptr);

    // Writes a help text into the Info window; an empty text closes it.
    void setInfoWriter(std::function<void(const QString &text)> write) { m_writeInfo = std::move(write); }

    // Opens the Player Data window for a player number (right mouse button on a name).
    void setPlayerDataOpener(std::function<void(int)> opener) { m_showPlayerData = std::move(opener); }

    // The activation rule of "&Re-Pair" and the grid and list refilled.
    void prepare();
    // The same from the records as they are now; the pod typed stays.
    void showRecords() override;
    // "&Re-Pair" on the pod in the pod box.
    void repairPod();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fill();
    void choosePod(int pod);
    // The player data of the player A or B whose columns the cell lies in.
    void showPlayerDataAt(int row, int column);

    TournamentSession &m_session;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    RandomSource &m_random;
    std::function<void(const QString &)> m_writeInfo;
    std::function<void(int)> m_showPlayerData;
    QLabel *m_round = nullptr;
    QListWidget *m_free = nullptr;
    QTableWidget *m_grid = nullptr;
    QLineEdit *m_podBox = nullptr;
    QScrollBar *m_podScroll = nullptr;
    QPushButton *m_repair = nullptr;
    QPushButton *m_info = nullptr;
};

} // namespace scv
