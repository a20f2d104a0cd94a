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

// What the Swiss and the single-elimination pairing windows share: their
// services, the round caption "Frame2", the progress box "Pic2", "&Pair"
// ("Command1", the default button), "&Cancel" ("Command2", the exit button)
// and the callback that shows a round's new pairings. Each window makes the
// shared controls in its own creation order, which is its tab order.
class PairingWindowBase : public FormBase
{
    Q_OBJECT

public:
    // Called after a successful pairing with the round paired.
    void setShowPairings(std::function<void(int round)> show) { m_showPairings = std::move(show); }
    // The round the window was opened to pair, whatever another window did
    // meanwhile ("&Pair" checks that again); the run's report and the state
    // of "&Pair" stay.
    void showRecords() override;
    // The window as the Pairing command shows it: the focus on "&Pair", so
    // that Enter pairs the round.
    void focusPair();

protected:
    PairingWindowBase(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                      RandomSource &random, const Clock &clock, QWidget *parent);

    // A designed caption: the English text, or in a Japanese interface the catalogue's message.
    QString designed(const char *english, int message) const;
    // Makes the round caption and the progress box.
    void makeRoundAndProgress();
    // Makes "&Pair" and "&Cancel" and gives them Enter and Escape.
    void makePairAndCancel();
    // The hint under the buttons (message 978).
    QLabel *makeHint();
    // Shows round `round` as the one to pair: caption, empty progress, "&Pair" enabled.
    void showRoundToPair(int round);
    // The round caption alone.
    void showRoundCaption(int round);
    // Before "&Pair" pairs: the Pairing command's checks made again for the
    // round the window was opened to pair (another window may have paired it
    // or changed the tournament meanwhile). A refusal is told; false then,
    // and the window is to go without pairing.
    bool stillPairs(int route);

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
    int m_roundToPair = 0; // the round the window was opened to pair
};

} // namespace scv
