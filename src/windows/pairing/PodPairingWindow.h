#pragma once

#include "windows/common/FormBase.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace scv {

class Clock;
class MessageCatalogue;
class Prompter;
class RandomSource;
class TournamentSession;

// The pod pairing window "frmRunde2": one press of "&Pair" pairs the next
// round of a draft-pod event inside its pods through runPodRound, reports the
// run and goes on to the pod pairing control (or, when players were left
// unpaired, the ordered pod pairing). Hidden, not closed, after a run.
class PodPairingWindow : public FormBase
{
    Q_OBJECT

public:
    PodPairingWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                     RandomSource &random, const Clock &clock, QWidget *parent = nullptr);

    // Shows another window by its designed name (frmFreepod, frmPbyPod, freepair4).
    void setWindowOpener(std::function<void(const QString &name)> open) { m_open = std::move(open); }
    // Writes the coverage files of the round just paired.
    void setPairingCoverage(std::function<void(int round, bool randomTables)> write)
    {
        m_pairingCoverage = std::move(write);
    }

    // The activation rules: caption, cleared progress, options.
    void prepare();
    // The round to pair as the records hold it; the run's report, the
    // options and the state of "&Pair" stay.
    void showRecords() override;
    // "&Pair".
    void pairRound();
    // The window as the Pairing command shows it: the focus on "&Pair", so
    // that Enter pairs the round.
    void focusPair();
    // "&Allow previous pods re-pairing", never shown, read by the ordered pod pairing.
    bool allowsPreviousPods() const;

private:
    QString text(int message) const;
    void showRoundCaption();

    TournamentSession &m_session;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    RandomSource &m_random;
    const Clock &m_clock;
    std::function<void(const QString &)> m_open;
    std::function<void(int, bool)> m_pairingCoverage;

    QLabel *m_roundFrame = nullptr;
    QPlainTextEdit *m_progress = nullptr;
    QRadioButton *m_randomTables = nullptr;
    QRadioButton *m_tablesByPoints = nullptr;
    QCheckBox *m_previousPods = nullptr;
    QPushButton *m_pairButton = nullptr;
    int m_roundToPair = 0; // the round the window was opened to pair
    QPushButton *m_cancelButton = nullptr;
};

} // namespace scv
