#pragma once

#include "standings/TiebreakerOptions.h"
#include "windows/common/FormBase.h"
#include "windows/common/ShownTexts.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace scv {

class MessageCatalogue;
class Prompter;
class TournamentSession;

// The window "frmTieOpt": the tiebreaker system chosen by hand ("Option1"
// win percentage, "Option2" sum of ratios), the four tiebreaker point values
// ("Text1" to "Text4") and the restarts after a cut ("Check3" tiebreakers,
// "Check1" re-pairing control). Nothing is stored before OK ("Command1"),
// which stores through the session, recomputes the standings and saves the
// header and the round status; Cancel ("Command2") and Escape store nothing.
// Whatever else closes the window while it holds a choice the organiser
// changed asks first (1005): OK stores it as OK does, and a refused write
// keeps the window; Cancel drops it. Once another window took the tournament
// off match points, what was changed here can no longer be stored: a closing
// tells so once and goes on.
class TiebreakerOptionsWindow : public FormBase
{
    Q_OBJECT

public:
    TiebreakerOptionsWindow(TournamentSession &session, const MessageCatalogue &catalogue, Prompter &prompter,
                            QWidget *parent = nullptr);

    // OK: store, recompute, save, close.
    void applyOptions();

    // What the organiser has not changed follows the header and the round
    // status as another window saved them; what may be chosen follows too.
    void showRecords() override;
    QString unsavableWork() const override;

protected:
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What OK lays down, checked as the tournament is now: the window's own
    // opening rule (match points, 59), and a system chosen here that the
    // window no longer offers (sum of ratios once the tournament is
    // sanctioned), refused in the words of its option with the choice shown
    // as saved. False after telling; nothing is written.
    bool choiceStillApplies();
    // OK's checks and writes; true once the disk holds them.
    bool storeOptions();
    void showValues(bool shown);
    void winPercentageClicked();
    TiebreakerOptions::Choice choiceShown() const;
    // Whether the window shows anything the organiser changed over the
    // records (a value typed, a choice or a tick of his).
    bool holdsWork() const;
    void showChoice(TiebreakerOptions::Choice choice);
    void lockValues();

    TournamentSession &m_session;
    const MessageCatalogue &m_catalogue;
    Prompter &m_prompter;
    QButtonGroup *m_systems = nullptr;
    QRadioButton *m_winPercentage = nullptr;
    QRadioButton *m_sumOfRatios = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_labels[4] = {};
    QLineEdit *m_boxes[4] = {}; // game win, game draw, match win, match draw
    QCheckBox *m_resetTiebreakers = nullptr;
    QCheckBox *m_resetRepairing = nullptr;
    QCheckBox *m_tiebreakerPoints = nullptr;
    bool m_gameValuesShown = true;
    // What the options showed of the records when last filled.
    TiebreakerOptions::Form m_loaded;
    ShownTexts m_shown;
    bool m_changed = false;        // the organiser changed a choice or a value since the window filled them
    bool m_dropping = false;       // the window's Cancel: its work goes unasked
    bool m_closingAfterOk = false; // OK closes without a question
};

} // namespace scv
