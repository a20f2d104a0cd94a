/*
 * Carries out the drop, re-entry and disqualification of one player as a dialogue: the round state
 * is checked, the questions are asked, StatusChanges alters the records, and commit() recounts and
 * saves. A ChangeTransaction is opened before the player's records are touched, so that a refused
 * write or an abandoned choice can be undone. The outcome's kind tells the window whether
 * something changed, was refused or was not saved, and a changed outcome lists the players
 * concerned. Log entries follow the save, so they describe changes already written.
 */
#include "registration/PlayerStatusFlow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "registration/EntryText.h"
#include "registration/TeamStatusFlow.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"

namespace scv {

using Kind = StatusOutcome::Kind;
using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;
using StatusChanges::PendingSeat;

// The catalogue is kept beside m_messages because drop() hands it on to TeamStatusFlow.
PlayerStatusFlow::PlayerStatusFlow(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue)
    : m_session(session), m_catalogue(catalogue), m_messages(questions, catalogue)
{
}

TournamentData &PlayerStatusFlow::data()
{
    return m_session.mutableData();
}

// Player numbers start at 1 and end at playerCount() inclusive: with 40 players, 0 and 41 both
// fail. The actions test this before they index d.players.
bool PlayerStatusFlow::isPlayer(int number) const
{
    return number >= 1 && number <= m_session.data().playerCount();
}

// The recount comes before the save, so that the save sees counts matching the new statuses. On
// false the callers just return NotSaved: the failure has been told here and they undo nothing
// themselves.
bool PlayerStatusFlow::commit(ChangeTransaction &change, QList<File> files)
{
    TournamentFiles::countPlayerStatus(data());
    Status saved;
    {
        // The inner block ends the hourglass before a failure message can open.
        const BusyScope busy(m_messages.questions());
        // A drop that settles the round's last open table completes the round.
        saved = change.saveCountingRounds(files);
    }
    if (!saved.ok()) {
        m_messages.changeNotSaved(saved.failure(), m_session);
        return false;
    }
    return true;
}

// With draft pods {Players} becomes {Pods, Players}; without them the list comes back unchanged.
QList<PlayerStatusFlow::File> PlayerStatusFlow::withPods(QList<File> files) const
{
    if (StatusChanges::hasPods(m_session.data()))
        files.prepend(File::Pods);
    return files;
}

// The text must end where the round number belongs: "DQ without prize, round " in round 3 for
// player 12 gives "DQ without prize, round 3, 12 " and the name. A failed log entry is told but
// does not alter the action's outcome.
void PlayerStatusFlow::logEvent(const QString &text, int player)
{
    const TournamentData &d = m_session.data();
    const Status logged =
        m_session.appendLog(text + QString::number(d.currentRound()) + QStringLiteral(", ") + QString::number(player) +
                            QLatin1Char(' ') + d.players[player].displayName + QLatin1Char(' '));
    if (!logged.ok())
        m_messages.failure(logged.failure());
}

// ---- Delete and drop -----------------------------------------------------------------------------------------------

StatusOutcome PlayerStatusFlow::drop(int player)
{
    // The player's status and seat are read only after the results windows were asked to close, so
    // a result saved on the way already counts in the checks that follow.
    TournamentData &d = data();
    if (d.header.singleElimination && d.currentRound() >= 1) {
        // Eliminations are recorded with the results.
        m_messages.warn(183);
        return {Kind::RefusedReset};
    }
    // A results window saves its round as it goes: refused by the disk (as
    // it told), it stays with its results, and the drop asks nothing more.
    const RoundBookkeeping &bookkeeping = m_session.bookkeeping();
    // The last save status alone could belong to an older save. The count shows whether one ran
    // during the unload: 4 before and 5 after with a bad status is a refusal, 4 and 4 is not.
    const int roundSaves = bookkeeping.updateCount();
    m_session.requestUnload({QStringLiteral("frmResult"), QStringLiteral("frmResult3")});
    const bool resultsRefused = bookkeeping.updateCount() != roundSaves && !bookkeeping.lastSaveStatus();
    if (resultsRefused || !m_session.mayLetGo()) {
        // The number is tested here only because the message needs the name; an invalid one still
        // ends as NotSaved, without a message.
        if (isPlayer(player)) {
            m_messages.beep();
            m_messages.questions().message(0, m_messages.dropWaitsForResultsText(d.players[player].displayName),
                                           Icon::Exclamation);
        }
        return {Kind::NotSaved};
    }
    if (!isPlayer(player)) {
        m_messages.beep();
        return {Kind::Refused};
    }
    // From here on the checks concern a single player, so a team event branches off first, though
    // after the results windows have been dealt with.
    if (d.header.teamEvent == 1)
        return TeamStatusFlow(m_session, m_messages.questions(), m_catalogue).dropTeamOfPlayer(player);
    const int status = d.players[player].status;
    if (status >= PlayerStatus::FirstDroppedRound && status <= PlayerStatus::LastDroppedRound) {
        // Dropped, not deleted: said so, with the round he left after.
        m_messages.droppedAfter(status);
        return {Kind::RefusedReset};
    }
    // What is left here is neither active nor in the dropped range; a missed cut has its own
    // message.
    if (status != PlayerStatus::Active) {
        m_messages.show(status == PlayerStatus::MissedCut ? 37 : 370, Icon::Information);
        return {Kind::RefusedReset};
    }
    // With pairing on enrollment nobody is dropped until at least one round is completed.
    if (d.header.pairingOnEnrollment == 1 && d.roundsCompleted() == 0) {
        m_messages.warn(708);
        return {Kind::Stopped};
    }
    // Three cases follow. Without a pending seat the player is simply dropped. With a seat whose
    // result is in he is dropped too, and dropSimply is told so. With a seat still lacking its
    // result an opponent is affected, and settleOpponent asks what becomes of him.
    const std::optional<PendingSeat> seat = StatusChanges::pendingSeat(d, player);
    if (seat && !seat->resultIn)
        return settleOpponent(player, *seat);
    ChangeTransaction change(m_session);
    StatusChanges::dropSimply(d, player, seat && seat->resultIn);
    if (!commit(change, withPods({File::Players})))
        return {Kind::NotSaved};
    return {Kind::Changed, {player}};
}

// Works down a ladder of offers, each asked only after the one before was declined: maximum win
// for the opponent, both leave, ordered bye, opponent paired with himself. The first one accepted
// is carried out and saved. No record is changed before an acceptance, so the refusals return
// without a restore.
StatusOutcome PlayerStatusFlow::settleOpponent(int player, const PendingSeat &seat)
{
    TournamentData &d = data();
    Questions &questions = m_messages.questions();
    if (m_messages.show(372, Icon::Question, Buttons::OkCancel, m_messages.text(371)) != Answer::Ok)
        return {Kind::RefusedReset};
    ChangeTransaction change(m_session);
    if (m_messages.askYes(799)) {
        StatusChanges::opponentWinsByMaximum(d, player, seat);
        if (!commit(change, withPods({File::Players, File::Header, File::MatchTables, File::Schedules})))
            return {Kind::NotSaved};
        return {Kind::Changed, {player}};
    }
    if (m_messages.askYes(800)) {
        StatusChanges::bothLeave(d, player, seat);
        if (!commit(change, withPods({File::MatchTables, File::Schedules, File::Header, File::Players})))
            return {Kind::NotSaved};
        StatusOutcome outcome{Kind::Changed, {player}};
        // The seat may name no opponent; with a number below 1 only the player himself is reported
        // as changed.
        if (seat.opponent >= 1)
            outcome.players.append(seat.opponent);
        return outcome;
    }
    if (m_messages.show(899, Icon::Question, Buttons::OkCancel, m_messages.text(465)) == Answer::Ok) {
        StatusChanges::orderedBye(d, player, seat);
        // The players file too: the new status is not left for the window's closing.
        if (!commit(change, withPods({File::Header, File::MatchTables, File::Schedules, File::Players})))
            return {Kind::NotSaved};
        return {Kind::Changed, {player}};
    }
    m_messages.beep();
    // The last offer is not made with draft pods. That is also why its file list is not passed
    // through withPods().
    if (d.roundStatus.draftPods == 1) {
        m_messages.show(995, Icon::Information);
        return {Kind::RefusedReset};
    }
    const QString text =
        m_messages.text(900) + QString::number(StatusChanges::shownTable(d, d.currentRound(), seat.table));
    if (questions.message(900, text, Icon::Exclamation, Buttons::OkCancel, {}, Answer::Cancel) != Answer::Ok)
        return {Kind::RefusedReset};
    StatusChanges::pairOpponentWithHimself(d, player, seat);
    if (!commit(change, {File::MatchTables, File::Header, File::Players}))
        return {Kind::NotSaved};
    return {Kind::Changed, {player}};
}

// ---- Re-entry ------------------------------------------------------------------------------------------------------

StatusOutcome PlayerStatusFlow::reEnter(int player)
{
    TournamentData &d = data();
    if (d.header.singleElimination && d.currentRound() >= 1) {
        m_messages.warn(708);
        return {Kind::RefusedReset};
    }
    if (!isPlayer(player))
        return {Kind::Refused};
    if (d.header.pairingOnEnrollment == 1 && d.roundsCompleted() == 0) {
        m_messages.warn(708);
        return {Kind::Stopped};
    }
    using StatusChanges::ReEntry;
    // The rule decides what the round state allows. Three of its cases end in reEnterWithPod(),
    // while the bye case makes and saves its change right here, without a pod choice.
    switch (StatusChanges::reEntryRule(d, player)) {
    case ReEntry::NotLeft:
        m_messages.beep();
        m_messages.show(376, Icon::Information);
        return {Kind::RefusedReset};
    case ReEntry::Unchanged:
        return {Kind::Finished};
    case ReEntry::NotPossible:
        m_messages.warn(381);
        return {Kind::RefusedReset};
    case ReEntry::ConfirmOrderedPairing:
        if (!m_messages.confirm(409, Icon::Exclamation))
            return {Kind::RefusedReset};
        return reEnterWithPod(player, false);
    // Re-entry and bye share one transaction, so a failed save takes back both.
    case ReEntry::ReEnterWithBye: {
        ChangeTransaction change(m_session);
        StatusChanges::reEnter(d, player);
        StatusChanges::giveRoundBye(d, player);
        if (!commit(change, {File::Schedules, File::Players}))
            return {Kind::NotSaved};
        m_messages.show(380, Icon::Information);
        return {Kind::Changed, {player}};
    }
    case ReEntry::ReEnter:
        return reEnterWithPod(player, false);
    case ReEntry::ReEnterFromDisqualification:
        return reEnterWithPod(player, true);
    }
    // Reached only for a rule value that none of the cases names.
    return {Kind::Stopped};
}

// The transaction must be open before the pod is chosen, since choosePod() already alters the
// records. The files grow with what happened: {Players} becomes {Pods, Players}, and {Schedules,
// Pods, Players} if a bye was given.
StatusOutcome PlayerStatusFlow::reEnterWithPod(int player, bool fromDisqualification)
{
    TournamentData &d = data();
    ChangeTransaction change(m_session);
    QList<File> files{File::Players};
    if (StatusChanges::hasPods(d)) {
        bool byeGiven = false;
        const PodChoice choice = choosePod(player, byeGiven);
        if (choice == PodChoice::Abandoned) {
            // Trying a full pod has already touched its count, so giving up must put the records
            // back.
            change.restore();
            return {Kind::RefusedReset};
        }
        // A full pod's count was taken anew on the way.
        files.prepend(File::Pods);
        if (byeGiven)
            files.prepend(File::Schedules);
    }
    StatusChanges::reEnter(d, player);
    if (!commit(change, files))
        return {Kind::NotSaved};
    if (fromDisqualification)
        logEvent(QStringLiteral("Re-entry from DQ, round "), player);
    m_messages.show(380, Icon::Information);
    return {Kind::Changed, {player}};
}

// Asks until a usable pod is named. With 4 pods, "5" brings the question again, while a cancelled
// or non-numeric input abandons the re-entry. byeGiven is only ever set to true here, so the
// caller must start it as false.
PlayerStatusFlow::PodChoice PlayerStatusFlow::choosePod(int player, bool &byeGiven)
{
    TournamentData &d = data();
    Questions &questions = m_messages.questions();
    const QString proposed = QString::number(d.players[player].podNumber);
    for (;;) {
        const std::optional<QString> typed = questions.input(901, m_messages.text(901), {}, proposed);
        if (!typed || !EntryText::isNumeric(*typed))
            return PodChoice::Abandoned;
        const int pod = EntryText::value(*typed);
        if (pod < 1 || pod > d.pods.count())
            continue;
        switch (StatusChanges::seatInPod(d, player, pod)) {
        case StatusChanges::PodSeating::AlreadySeated:
            // He keeps the seat he had, so the bye check for a newly taken seat is skipped.
            return PodChoice::Kept;
        case StatusChanges::PodSeating::Full:
            m_messages.show(868, Icon::Information);
            // This continues the outer loop and asks for another pod; the break below leaves only
            // the switch.
            continue;
        case StatusChanges::PodSeating::Seated:
            break;
        }
        // Fewer rounds completed than begun means one is under way, for example 1 completed in
        // round 2. An odd number seated, say 7, gives the player this round's bye; with 8 he is
        // only shown a message.
        if (d.roundsCompleted() < d.currentRound()) {
            if (d.pods.seated(pod) % 2 == 1) {
                m_messages.show(869, Icon::Information);
                StatusChanges::giveRoundBye(d, player);
                byeGiven = true;
            } else {
                m_messages.show(996, Icon::Information);
            }
        }
        return PodChoice::Seated;
    }
}

// ---- Disqualification ----------------------------------------------------------------------------------------------

StatusOutcome PlayerStatusFlow::disqualify(int player)
{
    TournamentData &d = data();
    if (d.header.teamEvent == 1 || d.header.singleElimination)
        return {Kind::Stopped}; // the window offers no DQ there
    if (!isPlayer(player)) {
        m_messages.beep();
        return {Kind::Refused};
    }
    Questions &questions = m_messages.questions();
    questions.beep();
    const QString question = m_messages.text(935) + QString::number(player) + QLatin1Char(' ') +
                             d.players[player].displayName + QStringLiteral("\r\r");
    // Anything but OK ends here, before the transaction is opened and before a record is touched.
    if (questions.message(935, question, Icon::Question, Buttons::OkCancel, m_messages.text(930), Answer::Cancel) !=
        Answer::Ok)
        return {Kind::Finished};
    ChangeTransaction change(m_session);
    QList<File> files;
    // The seat is looked up before the status changes. Only a seat without a result needs
    // settling: the opponent gets a bye, and the schedules and match tables join the files. If the
    // organiser declines that, he is told the table and the player stays as he is.
    const std::optional<PendingSeat> seat = StatusChanges::pendingSeat(d, player);
    if (seat && !seat->resultIn) {
        if (!m_messages.confirm(937)) {
            m_messages.beep();
            questions.message(938,
                              m_messages.text(938) +
                                  QString::number(StatusChanges::shownTable(d, d.currentRound(), seat->table)) +
                                  m_messages.text(940),
                              Icon::Information);
            return {Kind::RefusedReset};
        }
        StatusChanges::giveOpponentBye(d, *seat);
        files << File::Schedules << File::MatchTables;
    }
    StatusChanges::disqualify(d, player);
    files << File::Players;
    if (!commit(change, withPods(files)))
        return {Kind::NotSaved};
    logEvent(QStringLiteral("DQ without prize, round "), player);
    return {Kind::Changed, {player}};
}

} // namespace scv
