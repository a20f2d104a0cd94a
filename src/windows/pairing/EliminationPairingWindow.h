#pragma once

#include "windows/common/FormBase.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace scv {

class Clock;
class MessageCatalogue;
class Prompter;
class RandomSource;
class TournamentSession;

// The single-elimination pairing window "frmRunde3": one press of "&Pair"
// pairs the next knock-out round through runEliminationRound, reports it and
// shows the new pairings through the callback the main window sets. A run
// that fails saves nothing and leaves "&Pair" disabled until the window is
// opened again. Closed, not hidden, by "&Cancel".
class EliminationPairingWindow : public FormBase
{
    Q_OBJECT

public:
    EliminationPairingWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                             RandomSource &random, const Clock &clock, QWidget *parent = nullptr);

    // Called after a successful pairing with the round paired.
    void setShowPairings(std::function<void(int round)> show) { m_showPairings = std::move(show); }

    // Activation: the round caption, an empty progress box, "&Pair" enabled.
    void prepare();
    // "&Pair".
    void pairRound();

private:
    void cancel();

    TournamentSession &m_session;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    RandomSource &m_random;
    const Clock &m_clock;
    std::function<void(int)> m_showPairings;

    QLabel *m_roundFrame = nullptr;
    QPlainTextEdit *m_progress = nullptr;
    QPushButton *m_pairButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace scv
