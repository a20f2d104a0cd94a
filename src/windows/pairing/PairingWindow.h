#pragma once

#include "common/Result.h"
#include "windows/pairing/PairingWindowBase.h"

#include <functional>

class QCheckBox;
class QLineEdit;

namespace scv {

// The Swiss pairing window "frmRunde": one press of "&Pair" pairs the next
// round through runSwissRound, reports the run and shows the new pairings
// through the callback the main window sets. Hidden, not closed, after a run.
class PairingWindow : public PairingWindowBase
{
    Q_OBJECT

public:
    PairingWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                  RandomSource &random, const Clock &clock, QWidget *parent = nullptr);

    // Called right after a pairing, before the pairings are shown, when the
    // tournament writes coverage files: the round and whether its table
    // numbers were drawn at random.
    void setPairingCoverage(std::function<void(int round, bool randomTables)> write)
    {
        m_pairingCoverage = std::move(write);
    }

    // Writes a help text into the Info window ("&Info") and closes it (empty text).
    void setInfoWriter(std::function<void(const QString &text)> write) { m_writeInfo = std::move(write); }

    // The activation rules: caption, cleared progress, option visibility.
    void prepare();
    // "&Pair".
    void pairRound();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void finishFailure(const Failure &failure);

    std::function<void(int, bool)> m_pairingCoverage;
    std::function<void(const QString &)> m_writeInfo;

    QCheckBox *m_randomTables = nullptr;
    QCheckBox *m_matchPointPairing = nullptr;
    QCheckBox *m_addStartPoints = nullptr;
    QLabel *m_startRoundLabel = nullptr;
    QLineEdit *m_startRound = nullptr;
    QPushButton *m_infoButton = nullptr;
};

// The Pairing command (F7) for Swiss events: offers to delete a paired but
// unfinished round (with its backup) and opens the window. Returns true when
// the Swiss window is to be shown.
bool preparePairNextRound(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue);

} // namespace scv
