/*
 * Carries out a cut: after a completed round the organiser names a number of qualifiers, and the
 * other active players or teams are marked as having missed it. run() drives everything, from the
 * refusals and questions through ranking and marking to saving and the log. The marks store the
 * round of the cut, which is what lets a later run bring back exactly those entrants, either to
 * cancel the cut or to widen it. Changes are made in memory first and then committed as a unit,
 * and written() puts the memory back if that fails. Two flags last for one run: whether a pairing
 * is to be deleted, and whether something has already been written.
 */
#include "pairing/CutCommand.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "ports/Questions.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "standings/StandingsEngine.h"

#include <algorithm>

namespace scv {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

namespace {

constexpr int MissedCut = PlayerStatus::MissedCut;

// The record of which cut a player or team missed.
int cutMark(const FileVariant &value)
{
    // A variant holding text has no usable round number and counts as 0.
    return value.isText ? 0 : int(value.number);
}

} // namespace

CutCommand::CutCommand(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue)
    : m_session(session), m_questions(questions), m_catalogue(catalogue)
{
}

// The mark is read only while the status says the cut was missed. Any other status, or a number
// that is not in the data, gives 0, so a leftover value in the reserved field is ignored.
int CutCommand::cutRoundOf(const TournamentSession &session, int number, bool team)
{
    const TournamentData &d = session.data();
    if (team)
        return d.teams.contains(number) && d.teams[number].status == MissedCut ? cutMark(d.teams[number].reserved) : 0;
    return d.players.contains(number) && d.players[number].status == MissedCut ? cutMark(d.players[number].reserved1)
                                                                               : 0;
}

bool CutCommand::showTiebreakerOptions() const
{
    return m_session.data().header.matchPointSystem == 1;
}

// Asks about a round that is paired but not completed, since a cut would make its pairing
// obsolete. It returns true at once when there is no such round, and false only when the organiser
// declines.
bool CutCommand::confirmRoundDeletion()
{
    const RoundStatus &rs = m_session.data().roundStatus;
    if (rs.roundsCompleted >= rs.currentRound)
        return true;
    m_questions.beep();
    QString text = m_catalogue.message(118);
    // Adds a further sentence to the question when the results round has reached the round about
    // to be deleted.
    if (rs.resultsRound == rs.currentRound)
        text += m_catalogue.message(119);
    text += QLatin1Char('\r') + m_catalogue.message(120) + QStringLiteral("\r\r") + m_catalogue.message(121);
    if (m_questions.message(118, text, Icon::Question, Buttons::OkCancel, m_catalogue.message(122)) != Answer::Ok)
        return false;
    // Only noted here. The organiser can still back out at the later questions, and the pairing
    // must survive if he does.
    m_deleteRound = true;
    return true;
}

// Called from two places in run(). Clearing the flag first makes the deletion happen at most once,
// and the second call then succeeds without doing anything.
Status CutCommand::deleteRoundIfConfirmed()
{
    if (!m_deleteRound)
        return Status::success();
    m_deleteRound = false;
    const Status deleted = m_session.bookkeeping().backUpAndDeletePairing();
    if (!deleted) {
        m_questions.beep();
        m_questions.message(0, deleted.failure().detail, Icon::Exclamation);
        return deleted;
    }
    // The deletion is already on disk at this point, so a later failure has to be reported as a
    // partly saved change.
    m_partSaved = true;
    m_questions.message(123, m_catalogue.message(123), Icon::Information);
    return Status::success();
}

// Brings back those who missed the cut made after the given round and nobody else. With cuts after
// rounds 3 and 5, a call with 5 revives the entrants marked 5 and leaves those marked 3 out. Only
// memory is changed; the callers save the records.
void CutCommand::restoreCut(int round)
{
    TournamentData &d = m_session.mutableData();
    if (d.header.teamEvent != 0) {
        for (int t = 1; t <= d.teams.count(); ++t) {
            TeamRecord &team = d.teams[t];
            if (team.status != MissedCut || cutMark(team.reserved) != round)
                continue;
            team.status = PlayerStatus::Active;
            // The mark goes together with the status, so the record holds no trace of a cut that
            // no longer applies.
            team.reserved = FileVariant::fromNumber(0);
            // The team's players come back with it, whatever they were.
            for (int p = 1; p <= d.players.count(); ++p) {
                if (d.players[p].teamNumber == t) {
                    d.players[p].status = PlayerStatus::Active;
                    d.players[p].reserved1 = FileVariant::fromNumber(0);
                }
            }
        }
        // In a team event players return only through their team, so the individual search below
        // must not run.
        return;
    }
    for (int p = 1; p <= d.players.count(); ++p) {
        PlayerRecord &player = d.players[p];
        if (player.status == MissedCut && cutMark(player.reserved1) == round) {
            player.status = PlayerStatus::Active;
            player.reserved1 = FileVariant::fromNumber(0);
        }
    }
}

// The common end of both save units. It commits only if all the earlier saves succeeded;
// otherwise, or if the commit itself fails, it undoes the changes in memory, tells the user and
// returns false. Callers must not log or announce anything before it has returned true.
bool CutCommand::written(ChangeTransaction &change, SaveUnit &unit, Status gathered)
{
    if (gathered)
        gathered = unit.commit();
    if (gathered) {
        // Kept for the rest of the run: if a cancelled cut was written and the new cut then fails,
        // the message can say that part of the work was saved.
        m_partSaved = true;
        return true;
    }
    // The old data has to be back before the signal goes out, or the listeners would redraw from
    // the changes that were not saved.
    change.restore();
    emit m_session.dataChanged();
    m_questions.beep();
    // A round deleted or a cut cancelled on the way was written by a unit of
    // its own and stands.
    m_questions.message(0, m_session.notSavedText(gathered.failure(), m_partSaved), Icon::Critical);
    return false;
}

// Relies on run() having checked that the current cut belongs to the last completed round, because
// that round number selects who comes back. It uses a transaction and a save unit of its own, so
// the cancellation stands even if the organiser then gives up on a new cut.
bool CutCommand::cancelCurrentCut()
{
    TournamentData &d = m_session.mutableData();
    const int round = d.roundStatus.roundsCompleted;
    // Opened before the first edit, so that written() can take all of them back.
    ChangeTransaction change(m_session);
    SaveUnit unit(m_session);
    restoreCut(round);
    TournamentFiles::countPlayerStatus(d);
    d.header.cutSize = 0;
    d.roundStatus.cutRound = 0;
    // Each save runs only if the one before succeeded, and the first failure is what reaches
    // written().
    Status saved = m_session.saveHeader();
    if (saved)
        saved = m_session.saveRoundStatus();
    if (saved && d.header.teamEvent != 0)
        saved = m_session.saveTeams();
    if (saved)
        saved = m_session.savePlayers();
    if (!written(change, unit, saved))
        return false;
    (void)m_session.appendLog(QStringLiteral("Cut canceled after round %1 ").arg(round));
    m_session.refreshStatus();
    return true;
}

// Repeats the question until the answer is usable. Cancelling or leaving the field blank gives
// nullopt, which run() treats as abandoning the cut.
std::optional<int> CutCommand::askQualifiers()
{
    const TournamentData &d = m_session.data();
    const bool team = d.header.teamEvent != 0;
    int prompt = 128;
    if (team)
        prompt = 944;
    else if (d.roundStatus.draftPods == 1)
        prompt = 135;
    // The players (teams) still in, and those the cut after the last
    // completed round left out: a widened cut ranks them again.
    int active = 0;
    int cutNow = 0;
    const int completed = d.roundStatus.roundsCompleted;
    // True when the cut in force was made after the last completed round. Only such a cut can be
    // widened, because no round has been completed without the players it left out.
    const bool currentCut = d.header.cutSize > 0 && d.roundStatus.cutRound == completed;
    if (team) {
        for (int t = 1; t <= d.teams.count(); ++t) {
            active += d.teams[t].status == PlayerStatus::Active ? 1 : 0;
            cutNow += cutRoundOf(m_session, t, true) == completed && currentCut ? 1 : 0;
        }
    } else {
        active = TournamentFiles::countPlayerStatus(m_session.mutableData());
        for (int p = 1; p <= d.players.count(); ++p)
            cutNow += cutRoundOf(m_session, p, false) == completed && currentCut ? 1 : 0;
    }
    for (;;) {
        const std::optional<QString> answer = m_questions.input(prompt, m_catalogue.message(prompt));
        if (!answer || answer->trimmed().isEmpty())
            return std::nullopt;
        bool numeric = false;
        // Read as a double so that an entry such as 8.5 is recognised as a number and then refused
        // by the comparison with its whole part, not silently shortened to 8.
        const double value = answer->trimmed().toDouble(&numeric);
        if (!numeric) {
            m_questions.beep();
            m_questions.message(130, m_catalogue.message(130), Icon::Exclamation);
            continue;
        }
        const int qualifiers = int(value);
        // After a cancelled cut the stored size is 0, so no answer counts as widening and the
        // revived entrants are simply part of the active ones.
        const bool wider = d.header.cutSize > 0 && value > d.header.cutSize;
        // A cut made after an earlier round can no longer be widened: said
        // before the number is checked against the players left.
        if (wider && !currentCut && value == qualifiers && qualifiers >= 1) {
            m_questions.beep();
            m_questions.message(131, m_catalogue.message(131) + QString::number(d.roundStatus.cutRound),
                                Icon::Exclamation);
            continue;
        }
        // Those left out by the current cut count only when the answer widens it. With a cut to 8,
        // 8 still active and 12 left out, the limit for an answer of 16 is 8 + 12 = 20, while an
        // answer of 6 is checked against 8.
        const int limit = active + (wider ? cutNow : 0);
        if (value != qualifiers || qualifiers < 1 || qualifiers > limit) {
            m_questions.beep();
            m_questions.message(129, m_catalogue.message(129), Icon::Exclamation);
            continue;
        }
        return qualifiers;
    }
}

// Clears the pods in all three places that refer to them: the players, the pod table and the round
// status. Only the pod table is saved here, so the caller has to save the players and the round
// status as well.
Status CutCommand::deletePods()
{
    TournamentData &d = m_session.mutableData();
    for (PlayerRecord &p : d.players)
        p.podNumber = 0;
    d.pods.reset(0);
    d.roundStatus.podCount = 0;
    return m_session.savePods();
}

void CutCommand::tellPodsDeleted(bool deleted)
{
    if (deleted)
        m_questions.message(862, m_catalogue.message(862), Icon::Information);
}

// Must run after any earlier cut has been taken back and before the new one is marked, so that the
// ranking reflects the field being cut. Carried start points are added here and so can decide who
// qualifies.
Standings CutCommand::rank()
{
    m_session.recomputeStandings();
    const TournamentData &d = m_session.data();
    Standings standings = refreshStandings(d, StandingsRequest::current());
    if (d.roundStatus.startPointsCarried == 1)
        rankWithStartPoints(d, standings);
    return standings;
}

// Walks the ranking from the top, keeps the first active entrants up to the requested number and
// marks the remaining active ones. Drop-outs take no place: for 2 qualifiers and a ranking of 5
// (dropped), 9, 4, 7, entrants 9 and 4 stay and 7 misses the cut.
void CutCommand::cutByStandings(const Standings &standings, int qualifiers)
{
    TournamentData &d = m_session.mutableData();
    const int round = d.roundStatus.roundsCompleted;
    d.header.cutSize = qualifiers;
    int counted = 0;
    if (d.header.teamEvent != 0) {
        for (const RankingPlace &place : standings.ranking) {
            if (!d.teams.contains(place.number) || d.teams[place.number].status != PlayerStatus::Active)
                continue;
            if (counted < qualifiers) {
                ++counted;
                continue;
            }
            // Before any round is completed a team left out is deleted.
            d.teams[place.number].status = round == 0 ? PlayerStatus::Deleted : MissedCut;
            // restoreCut() and cutRoundOf() compare this round number later, so it has to be set
            // together with the status.
            d.teams[place.number].reserved = FileVariant::fromNumber(round);
        }
        // Runs after all the teams are settled, since each player follows his team's status. A
        // player who already missed a cut keeps the mark of that earlier round, so cancelling this
        // cut can't be confused with the older one.
        for (PlayerRecord &p : d.players) {
            if (d.teams.contains(p.teamNumber) && d.teams[p.teamNumber].status >= MissedCut && p.status != MissedCut) {
                p.status = MissedCut;
                p.reserved1 = FileVariant::fromNumber(round);
            }
        }
        return;
    }
    for (const RankingPlace &place : standings.ranking) {
        if (!d.players.contains(place.number) || d.players[place.number].status != PlayerStatus::Active)
            continue;
        if (counted < qualifiers) {
            ++counted;
            continue;
        }
        d.players[place.number].status = MissedCut;
        d.players[place.number].reserved1 = FileVariant::fromNumber(round);
    }
}

// Picks qualifiers evenly across the pods instead of from the overall ranking, and returns how
// many were actually found, which can be fewer than requested.
int CutCommand::cutByPods(const Standings &standings, int qualifiers)
{
    TournamentData &d = m_session.mutableData();
    const bool matchPoints = d.header.matchPointSystem == 1;
    // Joins the points and tiebreakers into one text of fixed width, so that comparing texts
    // orders them as numbers. 12 points become "012" and a row4 of 66.6667 becomes "066.6667";
    // without the zeros "9" would sort above "12". This holds for non-negative values that fit
    // their width.
    const auto keyOf = [&](const RankingPlace &place) {
        const auto number = [](double v, int width, int decimals) {
            return QString::number(v, 'f', decimals)
                .rightJustified(width + (decimals ? decimals + 1 : 0), QLatin1Char('0'));
        };
        QString key = number(place.points, 3, 0);
        if (matchPoints)
            key += number(place.row4, 3, 4) + number(place.row5, 3, 4) + number(place.row6, 3, 4);
        else
            key += number(place.second, 4, 0);
        return key;
    };
    // Each pod's active players, best first.
    QList<QList<int>> pods;
    for (int pod = 1; pod <= d.pods.count(); ++pod) {
        QList<int> seats;
        for (int s = 1; s <= PodTable::MaxSeats; ++s) {
            const int player = d.pods.seat(pod, s);
            if (player < 1)
                continue;
            // A player on two seats keeps his later one.
            seats.removeAll(player);
            seats.append(player);
        }
        QList<std::pair<QString, int>> ranked;
        for (const int player : seats) {
            if (!d.players.contains(player) || d.players[player].status != PlayerStatus::Active)
                continue;
            const auto place = std::find_if(standings.ranking.begin(), standings.ranking.end(),
                                            [player](const RankingPlace &p) { return p.number == player; });
            // A seated player without a place in the standings can't be selected, and if he is
            // active he is cut with the others below.
            if (place != standings.ranking.end())
                ranked.append({keyOf(*place), player});
        }
        // Highest key first. The sort is stable and compares only the key, so players with equal
        // keys stay in seat order.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto &x, const auto &y) { return x.first > y.first; });
        QList<int> order;
        for (const auto &entry : ranked)
            order.append(entry.second);
        pods.append(order);
    }
    QList<int> selected;
    // Takes the best of every pod, then every second, and so on until enough are chosen. With 3
    // pods and 4 qualifiers, the three pod leaders go through and the last place falls to the
    // second player of pod 1, by pod order and not by standings.
    for (int place = 0; place < PodTable::MaxSeats && selected.size() < qualifiers; ++place) {
        for (const QList<int> &pod : pods) {
            if (selected.size() >= qualifiers)
                break;
            if (place < pod.size())
                selected.append(pod[place]);
        }
    }
    const int round = d.roundStatus.roundsCompleted;
    for (int p = 1; p <= d.players.count(); ++p) {
        // Goes through all the players and not only the seated ones, so an active player without a
        // pod misses the cut too.
        if (d.players[p].status == PlayerStatus::Active && !selected.contains(p)) {
            d.players[p].status = MissedCut;
            d.players[p].reserved1 = FileVariant::fromNumber(round);
        }
    }
    // Stores the number really selected, so the header agrees with the players still active among
    // the pods even when the request could not be filled.
    d.header.cutSize = int(selected.size());
    return int(selected.size());
}

// Refused means a precondition failed, Abandoned that the organiser stopped or a pairing could not
// be deleted, and Failed that saving did not succeed. An abandoned run may still have written
// something, such as a deleted pairing or a cancelled cut.
CutCommand::Outcome CutCommand::run()
{
    if (!m_session.isOpen()) {
        m_questions.message(1, m_catalogue.message(1), Icon::Information);
        return Outcome::Refused;
    }
    TournamentData &d = m_session.mutableData();
    // A reference into the live data and not a copy, so the tests further down see the round
    // status as the steps in between have left it.
    const RoundStatus &rs = d.roundStatus;
    // At least two completed rounds are required, except in the national team format, which may
    // cut earlier, even before round 1.
    if (rs.roundsCompleted < 2 && rs.nationalTeamFormat == 0) {
        m_questions.message(64, m_catalogue.message(64), Icon::Information);
        return Outcome::Refused;
    }
    // After the last round there is nothing left to qualify for.
    if (rs.roundsCompleted >= d.header.rounds) {
        m_questions.beep();
        m_questions.message(92, m_catalogue.message(92), Icon::Exclamation);
        return Outcome::Refused;
    }
    m_session.requests().rangeStandings = 0;
    m_session.requestUnload({QStringLiteral("frmStanRange")});
    // Both flags belong to a single run and are reset in case the same object is used again.
    m_deleteRound = false;
    m_partSaved = false;
    if (!confirmRoundDeletion())
        return Outcome::Abandoned;

    if (rs.cutRound == rs.roundsCompleted && d.header.cutSize > 0) {
        m_questions.beep();
        const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
        const QString size = QString::number(d.header.cutSize);
        const QString text = (japanese ? size + m_catalogue.message(124) : m_catalogue.message(124) + size) +
                             m_catalogue.message(125) + QLatin1Char('\r') + m_catalogue.message(126);
        // The default is No, and No doesn't end the command: the cut stays in force and the next
        // question can widen or narrow it. Yes takes the cut back first, so that the new number is
        // asked against the full field.
        if (m_questions.message(124, text, Icon::Question, Buttons::YesNo, m_catalogue.message(127), Answer::No) ==
            Answer::Yes) {
            // The pairing has to go before its entrants change, because it was made for the field
            // as cut.
            if (!deleteRoundIfConfirmed())
                return Outcome::Abandoned;
            if (!cancelCurrentCut())
                return Outcome::Failed;
        }
    }

    const std::optional<int> qualifiers = askQualifiers();
    if (!qualifiers)
        return Outcome::Abandoned;
    // Everything has been answered by now, so a pairing still waiting to be deleted goes here. If
    // it went with the cancelled cut, this does nothing.
    if (!deleteRoundIfConfirmed())
        return Outcome::Abandoned;
    const int n = *qualifiers;
    BusyScope busy(m_questions);
    m_session.requestUnload({QStringLiteral("frmSpillere"), QStringLiteral("vis_sp")});
    // The cut's players, teams, pods, round status and header are one unit;
    // the log hears of it, and the organiser of the pods it deleted, once it
    // is written.
    ChangeTransaction change(m_session);
    SaveUnit unit(m_session);
    Status saved = Status::success();
    bool podsDeleted = false;

    // Narrowing needs no restoring: the active entrants are ranked and cut again, and those
    // already out stay out.
    if (d.header.cutSize > 0 && n > d.header.cutSize) {
        // Widening the cut made after the last completed round (askQualifiers
        // refused any other): its players come back and are cut again.
        restoreCut(rs.roundsCompleted);
        d.roundStatus.cutRound = 0;
        if (rs.draftPods == 1 && d.pods.count() > 0) {
            // From here on each save is attempted and only the first failure is remembered;
            // written() later refuses to commit if there was one.
            saved.keepFirstFailure(deletePods());
            podsDeleted = true;
        }
        saved.keepFirstFailure(m_session.saveRoundStatus());
    }

    const Standings standings = rank();
    bool byPods = false;
    // Offered only if the number covers at least one qualifier from each pod, and not in team
    // events, because the pod selection works on players.
    if (rs.draftPods == 1 && d.pods.count() > 0 && n >= d.pods.count() && d.header.teamEvent == 0) {
        // Yes cuts by the overall standings. No leads to a second question, where OK chooses the
        // cut by pods and anything else ends the command.
        if (m_questions.message(1477, m_catalogue.message(1477), Icon::Question, Buttons::YesNo) != Answer::Yes) {
            // Stopped here: the widened cut taken back above stays, written.
            if (m_questions.message(1478, m_catalogue.message(1478), Icon::Information, Buttons::OkCancel) !=
                Answer::Ok) {
                if (!written(change, unit, saved))
                    return Outcome::Failed;
                tellPodsDeleted(podsDeleted);
                return Outcome::Abandoned;
            }
            byPods = true;
        }
    }
    if (byPods)
        cutByPods(standings, n);
    else
        cutByStandings(standings, n);

    d.roundStatus.cutRound = rs.roundsCompleted;
    saved.keepFirstFailure(m_session.saveRoundStatus());
    TournamentFiles::countPlayerStatus(d);
    // Read back from the header and not taken from the answer, because a cut by pods may have
    // found fewer players than requested.
    const QString size = QString::number(d.header.cutSize);
    const QString round = QString::number(rs.roundsCompleted);
    if (rs.startPointsCarried == 1)
        m_session.recomputeStandings();
    if (d.header.teamEvent != 0)
        saved.keepFirstFailure(m_session.saveTeams());
    saved.keepFirstFailure(m_session.savePlayers());
    saved.keepFirstFailure(m_session.saveHeader());
    if (!written(change, unit, saved))
        return Outcome::Failed;
    tellPodsDeleted(podsDeleted);
    // The two languages need the numbers in different positions within the sentence. The result of
    // writing the log is ignored on purpose: the cut is already saved and stands without its log
    // entry.
    if (m_catalogue.language() == MessageCatalogue::Japanese)
        (void)m_session.appendLog(m_catalogue.message(132) + size + QStringLiteral(" 人のプレイヤーでラウンド ") +
                                  round + QStringLiteral(" 後にできたものです。 "));
    else
        (void)m_session.appendLog(m_catalogue.message(132) + size + m_catalogue.message(133) + round +
                                  QLatin1Char(' '));
    m_session.refreshStatus();
    m_questions.message(136, m_catalogue.message(136), Icon::Information);
    return Outcome::Cut;
}

} // namespace scv
