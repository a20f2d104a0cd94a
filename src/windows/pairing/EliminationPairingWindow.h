#pragma once

#include "windows/pairing/PairingWindowBase.h"

namespace scv {

// The single-elimination pairing window "frmRunde3": one press of "&Pair"
// pairs the next knock-out round through runEliminationRound, reports it and
// shows the new pairings through the callback the main window sets. A run
// that fails saves nothing and leaves "&Pair" disabled until the window is
// opened again. Closed, not hidden, by "&Cancel".
class EliminationPairingWindow : public PairingWindowBase
{
    Q_OBJECT

public:
    EliminationPairingWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                             RandomSource &random, const Clock &clock, QWidget *parent = nullptr);

    // Activation: the round caption, an empty progress box, "&Pair" enabled.
    void prepare();
    // "&Pair".
    void pairRound();

private:
    void cancel();
};

} // namespace scv
