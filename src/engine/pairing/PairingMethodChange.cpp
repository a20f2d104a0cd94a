/*
 * Switches an open individual tournament between Swiss pairing and draft pods. Both changes share
 * one path: a silent check that the switch applies, then confirm() with its refusals and
 * questions, then new pod settings written through a ChangeTransaction, then refreshed status and
 * menus. confirm() may delete the unfinished round before the switch itself is saved, so
 * m_roundDeleted carries that fact to the text of a failed save.
 */
#include "pairing/PairingMethodChange.h"

#include "catalogue/MessageCatalogue.h"
#include "ports/Questions.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"

#include <QFile>
#include <QFileInfo>

namespace scv {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;
using File = ChangeTransaction::File;

PairingMethodChange::PairingMethodChange(TournamentSession &session, Questions &questions,
                                         const MessageCatalogue &catalogue)
    : m_session(session), m_questions(questions), m_catalogue(catalogue)
{
}

// Refusals come first, then questions, then the deletion. toPods adds two refusals and passes No
// or Cancel as the last argument of some questions, where the change to Swiss passes none.
bool PairingMethodChange::confirm(bool toPods)
{
    const TournamentData &d = m_session.data();
    const RoundStatus &rs = d.roundStatus;
    if (!m_session.isOpen()) {
        m_questions.message(1, m_catalogue.message(1), Icon::Information);
        return false;
    }
    if (d.playerCount() == 0) {
        m_questions.message(31, m_catalogue.message(31), Icon::Exclamation);
        return false;
    }
    if (toPods && d.header.matchPointSystem == 0) {
        m_questions.beep();
        m_questions.message(708, m_catalogue.message(708), Icon::Information);
        return false;
    }
    // Pairing on enrollment rules out pods only until a round is completed; the check above holds
    // at any stage.
    if (toPods && d.header.pairingOnEnrollment == 1 && rs.roundsCompleted == 0) {
        m_questions.beep();
        m_questions.message(708, m_catalogue.message(708), Icon::Exclamation);
        return false;
    }
    // With 5 rounds planned, 4 completed goes on and 5 completed is refused.
    if (rs.roundsCompleted >= d.header.rounds) {
        m_questions.beep();
        m_questions.message(261, m_catalogue.message(261), Icon::Exclamation);
        return false;
    }
    // Nothing paired yet asks 847, and a completed round asks 846. Round 1 paired but not
    // completed (0 completed, current 1) asks neither and goes straight to 848.
    if (rs.roundsCompleted == 0 && rs.currentRound == 0) {
        m_questions.beep();
        if (m_questions.message(847, m_catalogue.message(847), Icon::Exclamation, Buttons::YesNo, {},
                                toPods ? std::optional<Answer>(Answer::No) : std::nullopt) != Answer::Yes)
            return false;
    } else if (rs.roundsCompleted > 0 && m_questions.message(846, m_catalogue.message(846), Icon::Question,
                                                             Buttons::OkCancel, {}, Answer::Cancel) != Answer::Ok) {
        return false;
    }
    // Cleared on each run that gets this far, so a deletion from an earlier run cannot colour a
    // later failure message.
    m_roundDeleted = false;
    const bool unfinished = rs.roundsCompleted < rs.currentRound;
    if (unfinished && m_questions.message(848, m_catalogue.message(848) + QLatin1Char('\r') + m_catalogue.message(8),
                                          Icon::Question, Buttons::OkCancel, {},
                                          toPods ? std::optional<Answer>(Answer::Cancel) : std::nullopt) != Answer::Ok)
        return false;
    // Asked before the round goes, so that Cancel leaves it in place.
    if (m_questions.message(849, m_catalogue.message(849) + QStringLiteral("\r\r") + m_catalogue.message(374),
                            Icon::Question, Buttons::OkCancel) != Answer::Ok)
        return false;
    if (unfinished) {
        m_questions.setBusy(true);
        const Status deleted = m_session.bookkeeping().backUpAndDeletePairing();
        m_questions.setBusy(false);
        if (!deleted) {
            m_questions.beep();
            m_questions.message(0, deleted.failure().detail, Icon::Exclamation);
            return false;
        }
        m_roundDeleted = true;
        // Read afresh after the deletion: with 2 rounds completed, the message names round 3.
        const int round = m_session.data().roundStatus.roundsCompleted + 1;
        m_questions.message(
            9, m_catalogue.message(9) + QString::number(round) + QLatin1Char('\r') + m_catalogue.message(10),
            toPods ? Icon::None : Icon::Information);
    }
    return true;
}

bool PairingMethodChange::changeToSwiss()
{
    const TournamentData &d = m_session.data();
    // A closed tournament passes this check so that confirm() can tell the user; a team event, or
    // one not using pods, returns without a word.
    if (m_session.isOpen() && (d.header.teamEvent != 0 || d.roundStatus.draftPods != 1))
        return false;
    if (!confirm(false))
        return false;
    TournamentData &data = m_session.mutableData();
    BusyScope busy(m_questions);
    m_session.requests().rangeStandings = 0;
    m_session.requestUnload({QStringLiteral("frmStanRange"), QStringLiteral("frmRunde2"), QStringLiteral("frmFreepod"),
                             QStringLiteral("frmPbyPod"), QStringLiteral("freepair4")});
    // Opened before the first assignment, so that the records it holds are those from before the
    // change.
    ChangeTransaction change(m_session);
    data.roundStatus.draftPods = 0;
    data.roundStatus.podCount = 0;
    data.pods.reset(0);
    data.header.changedToSwiss = true;
    // The pod file goes in the same save as the new settings, and is listed only if it exists.
    const QStringList removals = QFileInfo::exists(data.files.pods) ? QStringList{data.files.pods} : QStringList{};
    // False here does not mean that nothing changed: the round may be gone and the windows have
    // already been asked to close.
    if (const Status saved = change.save({File::RoundStatus, File::Header}, removals); !saved) {
        // A round deleted on the way was written by a unit of its own and stands.
        m_questions.message(0, m_session.notSavedText(saved.failure(), m_roundDeleted), Icon::Critical);
        return false;
    }
    m_session.refreshStatus();
    m_session.configureMenus();
    m_questions.message(850, m_catalogue.message(850), Icon::Information);
    return true;
}

bool PairingMethodChange::changeToDraftPods()
{
    const TournamentData &d = m_session.data();
    if (m_session.isOpen() && (d.header.teamEvent != 0 || d.roundStatus.draftPods == 1))
        return false;
    if (!confirm(true))
        return false;
    TournamentData &data = m_session.mutableData();
    BusyScope busy(m_questions);
    m_session.requests().rangeStandings = 0;
    m_session.requestUnload({QStringLiteral("frmStanRange"), QStringLiteral("frmRunde")});
    ChangeTransaction change(m_session);
    data.roundStatus.podCount = 0;
    data.roundStatus.draftPods = 1;
    data.pods.reset(0);
    // Old pod and team numbers must not carry over into the new pods, which is why the players'
    // file joins this save; the change to Swiss leaves both numbers alone.
    for (PlayerRecord &p : data.players) {
        p.podNumber = 0;
        p.teamNumber = 0;
    }
    data.header.changedToSwiss = false;
    if (const Status saved = change.save({File::RoundStatus, File::Players, File::Header}); !saved) {
        // A round deleted on the way was written by a unit of its own and stands.
        m_questions.message(0, m_session.notSavedText(saved.failure(), m_roundDeleted), Icon::Critical);
        return false;
    }
    m_session.refreshStatus();
    m_session.configureMenus();
    m_questions.message(917, m_catalogue.message(917), Icon::Information);
    return true;
}

} // namespace scv
