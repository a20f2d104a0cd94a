#include "results/TwoRoleResultsFlow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/SaveMessages.h"
#include "files/TournamentData.h"
#include "ports/Questions.h"
#include "results/DropBoxes.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"
#include "session/TournamentSession.h"

namespace scv {

namespace {

constexpr int DoubleLoss = MatchResult::TwoRoleDoubleLossMark;

QString rightAligned(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char(' '));
}

} // namespace

TwoRoleResultsFlow::TwoRoleResultsFlow(TournamentSession &session, Questions &questions,
                                       const MessageCatalogue &catalogue)
    : m_steps(session, questions, catalogue)
{
}

bool TwoRoleResultsFlow::isValidScore(Box box, std::optional<int> value, std::optional<int> otherOfGame)
{
    const int v = value.value_or(0);
    if (v == DoubleLoss)
        return box == Box::A1;
    if (v < 0 || (v > 6 && v != 10))
        return false;
    return !(v == 10 && otherOfGame.value_or(0) == 10);
}

RoundPoints TwoRoleResultsFlow::pointsOf(int a1, int a2, int b1, int b2)
{
    return MatchResult::twoRolePoints({a1, a2, b1 * 100 + b2});
}

TwoRoleResultsFlow::Location TwoRoleResultsFlow::locate(int round, bool previousRound, std::optional<int> number)
{
    return m_steps.locatePairedTable(round, previousRound, number);
}

TwoRoleResultsFlow::Outcome TwoRoleResultsFlow::enter(const Entry &entry)
{
    // Every result of the current round goes into its journal first, also
    // one that replaces a result of the completed round, whose save follows:
    // whatever becomes of that save, the journal keeps the result. A
    // correction of an earlier round is saved at once, as one unit.
    if (!entry.previousRound)
        return store(entry);
    Outcome outcome;
    (void)m_steps.reportFailure(m_steps.asOneUnit([&] { outcome = store(entry); }));
    return outcome;
}

TwoRoleResultsFlow::Outcome TwoRoleResultsFlow::store(const Entry &entry)
{
    TournamentSession &session = m_steps.session();
    Questions &questions = m_steps.questions();
    const MessageCatalogue &catalogue = m_steps.catalogue();
    TournamentData &d = session.mutableData();
    const int round = entry.round;
    const int index = entry.index;
    const bool doubleLoss = entry.a1 == DoubleLoss;

    const bool valid = isValidScore(Box::A1, entry.a1, entry.b1) && isValidScore(Box::A2, entry.a2, entry.b2) &&
                       isValidScore(Box::B1, entry.b1, entry.a1) && isValidScore(Box::B2, entry.b2, entry.a2);
    const bool strayScores = doubleLoss && (entry.a2 || entry.b1 || entry.b2) && d.header.matchPointSystem == 1;
    // Four zeros would read as no result at all.
    const bool nothing = !entry.a1 && !entry.a2 && !entry.b1 && !entry.b2;
    if (!valid || strayScores || nothing) {
        questions.beep();
        return {Outcome::Refused};
    }

    const MatchTable &table = tables().table();
    // The records as they were, for an entry the files cannot take: the old
    // result (if any) then stands.
    ChangeTransaction beforeEntry(session);
    bool replaced = false;
    if (!entry.previousRound && !MatchResult::isOutstanding(table, round, index)) {
        questions.beep();
        if (questions.message(255, catalogue.message(255), Questions::Icon::Question, Questions::Buttons::OkCancel,
                              catalogue.message(256)) != Questions::Answer::Ok)
            return {Outcome::Declined};
        MatchResult::clear(d, round, index);
        replaced = true;
    }
    if (entry.previousRound && !m_steps.confirmChangeBeforeCut(round))
        return {Outcome::Declined};
    const ResultItems items =
        doubleLoss ? ResultItems{DoubleLoss, 0, 0} : ResultItems{entry.a1, entry.a2, entry.b1 * 100 + entry.b2};

    // A box the organiser ticked drops the player with this round; one he
    // unticked takes back a drop of this round; a box he left as the window
    // showed it lays nothing. The statuses are saved at once, before the
    // journal line, which carries results only and must never stand on the
    // disk without them. Refused, nothing of the entry changes.
    using File = ChangeTransaction::File;
    QList<File> written;
    if (!entry.previousRound) {
        bool changed = false;
        struct DropBox
        {
            int player;
            bool checked;
            std::optional<bool> shown;
        };
        const DropBox boxes[] = {{tables().entrantA(round, index), entry.dropA, entry.shownDropA},
                                 {tables().entrantB(round, index), entry.dropB, entry.shownDropB}};
        for (const DropBox &box : boxes) {
            if (!d.players.contains(box.player))
                continue;
            int &status = d.players[box.player].status;
            const DropBoxes::Laid laid = DropBoxes::lay(box.checked, box.shown, status, round, true);
            if (laid.cannotApply) {
                questions.beep();
                questions.message(0,
                                  OvertakenWork::dropBoxOvertaken(tables().nameOf(box.player), box.checked, status,
                                                                  round, session.context().language == 2),
                                  Questions::Icon::Exclamation);
            }
            if (laid.changes) {
                status = laid.status;
                changed = true;
            }
        }
        if (changed) {
            written << File::Players;
            if (const Status saved = beforeEntry.save(written); !saved)
                return refuseUnsaved(entry, saved.failure(), false);
            session.requestUnload({QStringLiteral("frmSpillere"), QStringLiteral("vis_sp")});
        }
    }
    // What the files hold once those are written.
    ChangeTransaction afterWritten(session);
    MatchResult::store(d, round, index, items);
    if (round == d.roundStatus.currentRound)
        d.roundStatus.resultsRound = round;

    Outcome outcome{Outcome::Stored, replaced};
    // The journals keep the result until the round is saved; the last
    // outstanding one too, since the save of Save and Exit may fail. A
    // result they cannot keep is not entered: the window, the status panel
    // and a later save of the round would otherwise hold what the files lack.
    if (entry.previousRound) {
        m_steps.logCorrection(entry.roundText, round, index);
    } else if (const Status journaled = m_steps.writeJournal(round, index); !journaled) {
        // The entry goes back whole, the statuses it saved too; when they
        // cannot be written back, the records keep them, as the files do.
        return refuseUnsaved(entry, journaled.failure(), !beforeEntry.takeBack(written, afterWritten));
    }
    if (entry.outstandingOnly && !entry.previousRound && m_steps.isRoundFilled(round)) {
        if (replaced)
            (void)m_steps.saveReplacedResult(index + tables().offsetOf(round));
        // A drop box checked with the last result keeps the window open.
        outcome.leaveWindow = !entry.dropA && !entry.dropB;
        return outcome;
    }
    finish(entry, replaced);
    return outcome;
}

TwoRoleResultsFlow::Outcome TwoRoleResultsFlow::refuseUnsaved(const Entry &entry, const Failure &failure,
                                                              bool partStands)
{
    TournamentSession &session = m_steps.session();
    m_steps.questions().beep();
    m_steps.questions().message(0,
                                SaveMessages::resultNotEntered(entry.index + tables().offsetOf(entry.round), false,
                                                               failure, session.context().language == 2, partStands),
                                Questions::Icon::Exclamation);
    return {Outcome::NotStored};
}

void TwoRoleResultsFlow::finish(const Entry &entry, bool replaced)
{
    const RoundStatus &rs = m_steps.session().data().roundStatus;
    if (entry.previousRound)
        m_steps.saveResultsAndStandings();
    else if (replaced && rs.roundsCompleted == rs.currentRound)
        (void)m_steps.saveReplacedResult(entry.index + tables().offsetOf(entry.round));
}

TwoRoleResultsFlow::Deletion TwoRoleResultsFlow::deleteResult(int number, bool previousRound)
{
    return m_steps.deleteCurrentResult(number, previousRound);
}

std::optional<TwoRoleResultsFlow::Shown> TwoRoleResultsFlow::shownResult(int round, int index) const
{
    const MatchTable &table = tables().table();
    if (!tables().hasRound(round) || MatchResult::isOutstanding(table, round, index))
        return std::nullopt;
    const MatchResult::TwoRoleScores s = MatchResult::twoRoleScores(
        {table.value(round, MatchTable::GamesWonA, index), table.value(round, MatchTable::GamesWonB, index),
         table.value(round, MatchTable::GamesDrawn, index)});
    return Shown{s.a1, s.a2, s.b1, s.b2, s.doubleLoss};
}

bool TwoRoleResultsFlow::showsDropped(int round, int index, bool playerA) const
{
    const int player = playerA ? tables().entrantA(round, index) : tables().entrantB(round, index);
    return tables().statusOf(player) == round;
}

QString TwoRoleResultsFlow::scoreLine(int round, int index, int shown) const
{
    const TournamentData &d = m_steps.session().data();
    const MatchTable &table = tables().table();
    const int a = tables().entrantA(round, index);
    const int b = tables().entrantB(round, index);
    const auto pointsOf = [&](int player) {
        return player >= 1 && player <= d.schedule.entrantCount() ? d.schedule.matchPoints(round, player) : 0;
    };
    const int pa = pointsOf(a);
    const int pb = pointsOf(b);
    const QString line = rightAligned(shown, 3) + QLatin1Char(' ');
    const int item4 = table.value(round, MatchTable::GamesWonA, index);
    if (pa < 1 && pb < 1) {
        if (item4 == DoubleLoss)
            return line + QStringLiteral(" D*L ") + rightAligned(pa, 2) + QLatin1Char('-') + QString::number(pb);
        return line;
    }
    const int item6 = table.value(round, MatchTable::GamesDrawn, index);
    return line + rightAligned(item4 + table.value(round, MatchTable::GamesWonB, index), 2) + QLatin1Char('-') +
           rightAligned(totalDraws(item6), 2) + QLatin1Char(' ') + QString::number(pa) + QLatin1Char('-') +
           QString::number(pb);
}

} // namespace scv
