#include "results/WinnerResultsFlow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/MatchResult.h"
#include "files/SaveMessages.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "ports/Questions.h"
#include "results/DropBoxes.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"

#include <cmath>
#include <tuple>

namespace scv {

namespace {

constexpr int WinMark = 100;
constexpr int DrawMark = 900;

// A tiebreaker-points value without its winner or draw mark.
int withoutMark(int value)
{
    if (value >= DrawMark)
        return value - DrawMark;
    if (value >= WinMark)
        return value - WinMark;
    return value;
}

QString rightAligned(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char(' '));
}

} // namespace

WinnerResultsFlow::WinnerResultsFlow(TournamentSession &session, Questions &questions,
                                     const MessageCatalogue &catalogue)
    : m_steps(session, questions, catalogue)
{
}

WinnerResultsFlow::Mode WinnerResultsFlow::mode() const
{
    const TournamentHeader &h = m_steps.session().data().header;
    if (h.singleElimination)
        return Mode::SingleElimination;
    return h.tiebreakerSystem == 2 ? Mode::TiebreakerPoints : Mode::Points;
}

std::optional<int> WinnerResultsFlow::typedPoints(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 999)
        return std::nullopt;
    // Rounded half to even, as the boxes always did.
    return int(std::nearbyint(std::fabs(value)));
}

WinnerResultsFlow::Location WinnerResultsFlow::locate(int round, bool previousRound, std::optional<int> number)
{
    return m_steps.locatePairedTable(round, previousRound, number);
}

ResultItems WinnerResultsFlow::itemsFor(const Entry &entry) const
{
    using Kind = Entry::Kind;
    switch (mode()) {
    case Mode::SingleElimination:
        return entry.kind == Kind::WinA ? ResultItems{1, 0, 0} : ResultItems{0, 1, 0};
    case Mode::TiebreakerPoints:
        if (entry.kind == Kind::Draw)
            return {entry.a + DrawMark, entry.b + DrawMark, 0};
        return entry.kind == Kind::WinA ? ResultItems{entry.a + WinMark, entry.b, 0}
                                        : ResultItems{entry.a, entry.b + WinMark, 0};
    case Mode::Points:
        break;
    }
    // 0 : 0 is a result, not an empty table: stored as the entered 0 : 0.
    if (entry.a == 0 && entry.b == 0)
        return {MatchResult::IntentionalDrawMark, MatchResult::IntentionalDrawMark, 0};
    return {entry.a, entry.b, 0};
}

void WinnerResultsFlow::savePlayersNow()
{
    TournamentSession &session = m_steps.session();
    // A failure is reported; the statuses stay in memory for the window's exit.
    (void)m_steps.reportFailure(session.savePlayers());
    session.requestUnload({QStringLiteral("frmSpillere"), QStringLiteral("vis_sp")});
}

WinnerResultsFlow::Outcome WinnerResultsFlow::enter(const Entry &entry)
{
    using Kind = Entry::Kind;
    const Mode m = mode();
    const bool points = entry.kind == Kind::Points;
    // Each mode has its own buttons; the others do nothing.
    if ((m == Mode::Points) != points || (entry.kind == Kind::Draw && m != Mode::TiebreakerPoints))
        return {Outcome::Ignored};
    if (entry.a < 0 || entry.b < 0 || entry.a > 99 || entry.b > 99)
        return {Outcome::Ignored};
    if (!m_steps.savesAtOnce(entry.round, entry.previousRound))
        return enterCurrent(entry);
    Outcome outcome;
    (void)m_steps.reportFailure(
        m_steps.asOneUnit([&] { outcome = entry.previousRound ? enterPrevious(entry) : enterCurrent(entry); }));
    return outcome;
}

WinnerResultsFlow::Outcome WinnerResultsFlow::enterCurrent(const Entry &original)
{
    using Kind = Entry::Kind;
    TournamentSession &session = m_steps.session();
    Questions &questions = m_steps.questions();
    TournamentData &d = session.mutableData();
    Entry entry = original;
    Outcome outcome{Outcome::Stored};
    const Mode m = mode();
    const int round = entry.round;
    const int a = tables().entrantA(round, entry.index);
    const int b = tables().entrantB(round, entry.index);
    const bool winA = entry.kind == Kind::WinA;
    bool &winnerDrop = winA ? entry.dropA : entry.dropB;

    if (m == Mode::SingleElimination && winnerDrop && TournamentFiles::countPlayerStatus(d) < 5) {
        questions.beep();
        if (questions.message(504, m_steps.catalogue().message(504), Questions::Icon::Question,
                              Questions::Buttons::OkCancel) != Questions::Answer::Ok)
            return {Outcome::Abandoned};
        winnerDrop = false;
        outcome.dropCleared = true;
    }
    const MatchTable &table = tables().table();
    // The records as they were, for an entry the files cannot take: the old
    // result (if any) then stands.
    ChangeTransaction beforeEntry(session);
    // A knock-out result is never a replacement: the new winner and loser
    // simply take their statuses.
    outcome.replaced = m != Mode::SingleElimination && !MatchResult::isOutstanding(table, round, entry.index);

    bool statusesChanged = false;
    const auto setStatus = [&](int player, int status) {
        if (d.players.contains(player) && d.players[player].status != status) {
            d.players[player].status = status;
            statusesChanged = true;
        }
    };
    if (m == Mode::SingleElimination) {
        const int winner = winA ? a : b;
        setStatus(winner, winnerDrop ? round : PlayerStatus::Active);
        setStatus(winA ? b : a, round);
    } else {
        // A box left unchecked never takes an earlier drop back: only "X"
        // does. A ticked box the organiser did not touch lays nothing.
        for (const auto &[player, checked, shown] :
             {std::tuple{a, entry.dropA, entry.shownDropA}, std::tuple{b, entry.dropB, entry.shownDropB}}) {
            if (!checked || !d.players.contains(player))
                continue;
            const int now = d.players[player].status;
            const DropBoxes::Laid laid = DropBoxes::lay(true, shown, now, round, false);
            if (laid.cannotApply) {
                m_steps.questions().beep();
                m_steps.questions().message(0,
                                            OvertakenWork::dropBoxOvertaken(tables().nameOf(player), true, now, round,
                                                                            session.context().language == 2),
                                            Questions::Icon::Exclamation);
            }
            if (laid.changes)
                setStatus(player, laid.status);
        }
    }
    // Statuses are saved at once, before the journal line, which carries
    // results only and must never stand on the disk without them. Refused,
    // nothing of the entry changes.
    using File = ChangeTransaction::File;
    QList<File> written;
    if (statusesChanged) {
        written << File::Players;
        if (const Status saved = beforeEntry.save(written); !saved)
            return refuseUnsaved(entry, saved.failure(), false);
        session.requestUnload({QStringLiteral("frmSpillere"), QStringLiteral("vis_sp")});
    }
    // What the files hold once those are written.
    ChangeTransaction afterWritten(session);
    MatchResult::store(d, round, entry.index, itemsFor(entry));
    d.roundStatus.resultsRound = d.roundStatus.currentRound;

    // The journals keep the result until the round is saved; the last
    // outstanding one too, since the save of Save and Exit may fail. A
    // result they cannot keep is not entered: the window, the status panel
    // and a later save of the round would otherwise hold what the files lack.
    if (const Status journaled = m_steps.writeJournal(round, entry.index); !journaled) {
        // The entry goes back whole, the statuses it saved too; when they
        // cannot be written back, the records keep them, as the files do.
        return refuseUnsaved(entry, journaled.failure(), !beforeEntry.takeBack(written, afterWritten));
    }
    if (entry.outstandingOnly && m_steps.isRoundFilled(round)) {
        if (outcome.replaced)
            m_steps.saveResultsAndStandings();
        outcome.leaveWindow = true;
        return outcome;
    }
    if (outcome.replaced)
        m_steps.saveResultsAndStandings();
    return outcome;
}

namespace {

// The way this window entered the result, to be taken again after a refusal.
SaveMessages::ResultEnteredBy enteredBy(const WinnerResultsFlow::Entry &entry)
{
    using Kind = WinnerResultsFlow::Entry::Kind;
    using By = SaveMessages::ResultEnteredBy;
    return entry.kind == Kind::WinA || entry.kind == Kind::WinB ? By::WinnersName
           : entry.kind == Kind::Draw                           ? By::Draw
                                                                : By::Enter;
}

} // namespace

WinnerResultsFlow::Outcome WinnerResultsFlow::refuseUnsaved(const Entry &entry, const Failure &failure, bool partStands)
{
    TournamentSession &session = m_steps.session();
    m_steps.questions().beep();
    m_steps.questions().message(0,
                                SaveMessages::resultNotEntered(entry.index + tables().offsetOf(entry.round), false,
                                                               failure, session.context().language == 2, partStands,
                                                               enteredBy(entry)),
                                Questions::Icon::Exclamation);
    return {Outcome::NotStored};
}

WinnerResultsFlow::Outcome WinnerResultsFlow::enterPrevious(const Entry &entry)
{
    using Kind = Entry::Kind;
    TournamentSession &session = m_steps.session();
    TournamentData &d = session.mutableData();
    const int round = entry.round;
    const int a = tables().entrantA(round, entry.index);
    const int b = tables().entrantB(round, entry.index);
    MatchResult::store(d, round, entry.index, itemsFor(entry));
    if (mode() == Mode::SingleElimination) {
        const int winner = entry.kind == Kind::WinA ? a : b;
        const int loser = entry.kind == Kind::WinA ? b : a;
        if (d.players.contains(winner) && d.players[winner].status == round)
            d.players[winner].status = PlayerStatus::Active;
        if (d.players.contains(loser))
            d.players[loser].status = round;
        carryIntoCurrentRound(winner, loser);
        savePlayersNow();
        // The current round's journals may hold a result the carried winner
        // no longer has; the tables saved below hold every entry instead
        // (once they are saved: until then the journals keep them).
        if (m_steps.saveResultsAndStandings())
            session.bookkeeping().removeJournals(d.roundStatus.currentRound);
    } else {
        // A correction is saved at once, never left for the window's exit.
        m_steps.saveResultsAndStandings();
    }
    return {Outcome::Stored};
}

void WinnerResultsFlow::carryIntoCurrentRound(int winner, int loser)
{
    TournamentSession &session = m_steps.session();
    TournamentData &d = session.mutableData();
    const int current = d.roundStatus.currentRound;
    if (!tables().hasRound(current))
        return;
    if (const std::optional<int> index = tables().tableOf(current, loser)) {
        MatchTable &table = d.matches;
        const int a = table.value(current, MatchTable::PlayerA, *index);
        const int b = table.value(current, MatchTable::PlayerB, *index);
        // The result cleared below had put its loser out: he is back in.
        if (table.hasResult(current, *index)) {
            const bool aWon = table.value(current, MatchTable::GamesWonA, *index) >
                              table.value(current, MatchTable::GamesWonB, *index);
            const int eliminated = aWon ? b : a;
            if (eliminated != loser && d.players.contains(eliminated) && d.players[eliminated].status == current)
                d.players[eliminated].status = PlayerStatus::Active;
        }
        const int other = a == loser ? b : a;
        table.setValue(current, a == loser ? MatchTable::PlayerA : MatchTable::PlayerB, *index, winner);
        for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
            table.setValue(current, item, *index, 0);
        for (const auto &[player, opponent] : {std::pair{winner, other}, std::pair{other, winner}}) {
            d.schedule.setOpponent(current, player, opponent);
            d.schedule.setMatchPoints(current, player, 0);
        }
        d.schedule.setOpponent(current, loser, 0);
        d.schedule.setMatchPoints(current, loser, 0);
        session.requestUnload({QStringLiteral("frmSpillere"), QStringLiteral("vis_sp")});
        return;
    }
    // The loser rested in the current round: the winner rests in his place.
    if (loser <= d.schedule.entrantCount() && winner <= d.schedule.entrantCount() &&
        d.schedule.opponent(current, loser) == ByeOpponent) {
        d.schedule.setOpponent(current, winner, ByeOpponent);
        d.schedule.setMatchPoints(current, winner, d.schedule.matchPoints(current, loser));
        d.schedule.setOpponent(current, loser, 0);
        d.schedule.setMatchPoints(current, loser, 0);
    }
}

WinnerResultsFlow::Deletion WinnerResultsFlow::deleteResult(int number, bool previousRound)
{
    return m_steps.deleteCurrentResult(number, previousRound);
}

std::optional<WinnerResultsFlow::Shown> WinnerResultsFlow::shownResult(int round, int index) const
{
    const MatchTable &table = tables().table();
    if (!tables().hasRound(round) || MatchResult::isOutstanding(table, round, index))
        return std::nullopt;
    const int i4 = table.value(round, MatchTable::GamesWonA, index);
    const int i5 = table.value(round, MatchTable::GamesWonB, index);
    switch (mode()) {
    case Mode::SingleElimination:
        return i4 == 1 ? Shown{QStringLiteral("W"), QStringLiteral("L")}
                       : Shown{QStringLiteral("L"), QStringLiteral("W")};
    case Mode::TiebreakerPoints:
        return Shown{QString::number(withoutMark(i4)), QString::number(withoutMark(i5))};
    case Mode::Points:
        break;
    }
    if (MatchResult::isEnteredZero({i4, i5, table.value(round, MatchTable::GamesDrawn, index)}))
        return Shown{QStringLiteral("0"), QStringLiteral("0")};
    return Shown{QString::number(i4), QString::number(i5)};
}

bool WinnerResultsFlow::showsDropped(int round, int index, bool playerA) const
{
    const int player = playerA ? tables().entrantA(round, index) : tables().entrantB(round, index);
    if (tables().statusOf(player) != round)
        return false;
    if (mode() != Mode::SingleElimination)
        return true;
    const MatchTable &table = tables().table();
    const int i4 = table.value(round, MatchTable::GamesWonA, index);
    const int i5 = table.value(round, MatchTable::GamesWonB, index);
    return playerA ? i4 > i5 : i5 > i4;
}

QString WinnerResultsFlow::scoreLine(int round, int index, int shown) const
{
    const TournamentData &d = m_steps.session().data();
    const MatchTable &table = tables().table();
    const int a = tables().entrantA(round, index);
    const int b = tables().entrantB(round, index);
    const ResultItems items{table.value(round, MatchTable::GamesWonA, index),
                            table.value(round, MatchTable::GamesWonB, index),
                            table.value(round, MatchTable::GamesDrawn, index)};
    const auto pointsOf = [&](int player) {
        return player >= 1 && player <= d.schedule.entrantCount() ? d.schedule.matchPoints(round, player) : 0;
    };
    const int pa = pointsOf(a);
    const int pb = pointsOf(b);
    const QString line = rightAligned(shown, 3) + QLatin1Char(' ');
    const bool entered = MatchResult::isEnteredZero(items);
    if (mode() == Mode::SingleElimination) {
        if (MatchResult::isOutstanding(table, round, index))
            return line;
        return line + QStringLiteral("   ") + (pb < pa ? QStringLiteral("W-L") : QStringLiteral("L-W"));
    }
    if (d.header.matchPointSystem != 1 || d.header.ukScoring == 1) {
        if (entered)
            return line + QStringLiteral("     0-0 ");
        if (pa < 1 && pb < 1)
            return line;
        return line + rightAligned(pa, 5) + QLatin1Char('-') + QString::number(pb);
    }
    if (pa < 1 && pb < 1 && !entered)
        return line;
    const int shownA = mode() == Mode::TiebreakerPoints ? withoutMark(items.a) : (entered ? 0 : items.a);
    const int shownB = mode() == Mode::TiebreakerPoints ? withoutMark(items.b) : (entered ? 0 : items.b);
    return line + rightAligned(shownA, 2) + QLatin1Char('-') + rightAligned(shownB, 2) + rightAligned(pa, 2) +
           QLatin1Char('-') + QString::number(pb);
}

} // namespace scv
