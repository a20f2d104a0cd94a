/*
 * Builds the next round of a Swiss event as a plan and, in a separate step, writes that plan into
 * the tournament's tables. The pairing run counts who is to be paired, ranks them, takes out
 * inactive entries and byes, has SwissPairingOrder arrange the rest as neighbouring pairs, and
 * numbers the tables. The count and the ranked list must shrink together, because the ordering
 * step refuses a mismatch. A failed run leaves the tournament as it was. Bye, order and tables
 * draw in that sequence from one random source, so moving a draw changes the round a seed gives.
 */
#include "pairing/SwissPairer.h"

#include "files/TournamentData.h"
#include "ports/RandomSource.h"

#include <algorithm>
#include <set>

Q_LOGGING_CATEGORY(lcPairing, "scv.pairing")

namespace scv {

// Both arguments are held by reference and must outlive the pairer; data is only read here.
SwissPairer::SwissPairer(const TournamentData &data, RandomSource &random) : m_data(data), m_random(random)
{
}

bool SwissPairer::isTeamEvent() const
{
    return m_data.header.teamEvent != 0;
}

// Round 1 of a national-team event with carried start points is paired like
// a later round (by points, with the bye to the lowest).
bool SwissPairer::pairedLikeLaterRound() const
{
    const RoundStatus &status = m_data.roundStatus;
    return status.roundsCompleted > 0 ||
           (status.nationalTeamFormat == 1 && isTeamEvent() && status.startPointsCarried == 1);
}

// The result is the first round whose meetings still bar a pairing. With 4 rounds completed and no
// cut, typed 3 gives 3, while typed 9 gives 5, one past the history, so that loops up to round 4
// find nothing to check.
int SwissPairer::controlStartRound(const TournamentData &data, int typed)
{
    const int completed = data.roundStatus.roundsCompleted;
    const int cut = data.roundStatus.cutRound;
    if (cut < 1) {
        if (typed <= 0)
            return 1;
        if (typed > completed || completed == 0)
            return completed + 1;
        return typed;
    }
    // After a cut the typed value can move the start later but not earlier. With cut round 5, the
    // reset set and 6 rounds completed, the start is 6: typed 3 leaves it at 6, and typed 7 or
    // more gives 7, which again means no control.
    int start = data.header.resetRepairingAtCut == 1 ? cut + 1 : 1;
    if (typed > start && typed <= completed)
        start = typed;
    if (typed > completed)
        start = completed + 1;
    return start;
}

bool SwissPairer::typedStartDisablesControl(const TournamentData &data, int typed)
{
    const int completed = data.roundStatus.roundsCompleted;
    return data.header.changedToSwiss && completed > 0 && typed > completed;
}

// Teams are checked over all completed rounds, whatever controlStart says; players only from
// controlStart on.
bool SwissPairer::hadRegularBye(int entrant, int controlStart) const
{
    const int completed = m_data.roundStatus.roundsCompleted;
    if (isTeamEvent()) {
        for (int k = 1; k <= completed; ++k)
            if (m_data.teamSchedule.opponent(k, entrant) == ByeOpponent)
                return true;
        return false;
    }
    const int awarded = m_data.players[entrant].awardedByes;
    // Rounds up to awardedByes were awarded byes and do not count against the player. With
    // awardedByes 2, byes in rounds 1 and 2 are passed over, while one in round 3 makes the answer
    // true.
    for (int k = controlStart; k <= completed; ++k)
        if (awarded < k && m_data.schedule.opponent(k, entrant) == ByeOpponent)
            return true;
    return false;
}

Failure SwissPairer::notPossible(int toPairAfterAwardedByes) const
{
    // Message 443 ("Please try again.") follows when the event is large
    // for its number of rounds.
    const bool hint = 2 * m_data.header.rounds < toPairAfterAwardedByes;
    return Failure{PairingFailure::NotPossible, hint ? QStringLiteral("443") : QString()};
}

Result<SwissPairingPlan> SwissPairer::pair(const std::vector<RankedEntry> &ranking, const SwissPairingOptions &options)
{
    using PlanResult = Result<SwissPairingPlan>;
    const bool team = isTeamEvent();
    const RoundStatus &status = m_data.roundStatus;
    const TournamentHeader &header = m_data.header;
    // The round to pair follows currentRound, while the history is read up to roundsCompleted; the
    // two counters are not interchangeable.
    const int completed = status.roundsCompleted;
    const int round = status.currentRound + 1;
    const int entrants = team ? m_data.teamCount() : m_data.playerCount();
    const bool later = pairedLikeLaterRound();

    SwissPairingPlan plan;
    plan.round = round;
    plan.seed = m_random.seed();
    plan.randomTables = options.randomTables;
    plan.controlStart = controlStartRound(m_data, options.repairingStartText);
    qCDebug(lcPairing) << "pairing round" << round << "seed" << plan.seed;

    // Checked before anything is drawn, because applySwissPairing later writes to plan.round
    // without a check of its own.
    if (round > m_data.matches.roundCount() || round > m_data.schedule.roundCount() ||
        (team && (round > m_data.teamMatches.roundCount() || round > m_data.teamSchedule.roundCount())))
        return PlanResult::fail(PairingFailure::Critical, QStringLiteral("round %1 beyond the tables").arg(round));

    // The entities to pair (A).
    int toPair = 0;
    if (team) {
        for (const TeamRecord &t : m_data.teams)
            if (t.status <= 0)
                ++toPair;
    } else {
        for (const PlayerRecord &p : m_data.players)
            if (p.status == PlayerStatus::Active)
                ++toPair;
    }

    // The ranked list.
    std::vector<RankedEntry> ranked;
    // The ranking argument is not used for teams. The stable sort leaves teams level on points in
    // the order of their numbers.
    if (team) {
        // Teams are paired by their points, with the carried start points
        // when they were added for this round.
        const bool startPoints = options.addStartPoints && status.startPointsCarried == 1;
        for (int t = 1; t <= entrants; ++t)
            ranked.push_back({m_data.teams[t].points + (startPoints ? m_data.teams[t].startPoints : 0), t});
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const RankedEntry &a, const RankedEntry &b) { return a.key > b.key; });
    } else if (!later) {
        // Round 1 is drawn at random: every player takes part, whatever the ranking says.
        for (int p = 1; p <= entrants; ++p)
            ranked.push_back({0, p});
    } else {
        // An unknown or repeated number becomes an empty place instead of being erased. An active
        // player the ranking leaves out is still counted in toPair, so the run then ends in the
        // critical failure of make().
        std::set<int> seen;
        for (const RankedEntry &place : ranking) {
            RankedEntry entry = place;
            if (!m_data.players.contains(entry.number) || !seen.insert(entry.number).second)
                entry.number = 0;
            // Points stay the main key and the group parts those level on points: 9 points in
            // group 3 give 93, 10 points in group 1 give 101. This holds while the group is a
            // single digit.
            if (entry.number > 0 && header.ageModifiedSwiss == 1)
                entry.key = entry.key * 10 + m_data.players[entry.number].groupOrSeat;
            ranked.push_back(entry);
        }
        // The new keys can upset the order inside a points level, and the score groups in
        // SwissPairingOrder are read from a list that must fall from top to bottom.
        if (header.ageModifiedSwiss == 1)
            std::stable_sort(ranked.begin(), ranked.end(),
                             [](const RankedEntry &a, const RankedEntry &b) { return a.key > b.key; });
    }

    // Inactive entries and awarded byes.
    for (RankedEntry &entry : ranked) {
        if (entry.number == 0)
            continue;
        if (team) {
            if (m_data.teams[entry.number].status > 0)
                entry.number = 0;
            continue;
        }
        const PlayerRecord &player = m_data.players[entry.number];
        // An inactive player was not counted in toPair, so only his place is emptied. A player
        // with an awarded bye was counted and has to be taken off as well. With awardedByes 2 he
        // sits out rounds 1 and 2 and is paired from round 3.
        if (player.status != PlayerStatus::Active) {
            entry.number = 0;
        } else if (player.awardedByes >= round) {
            plan.schedule.push_back({entry.number, ByeOpponent, header.byePoints});
            entry.number = 0;
            --toPair;
        }
    }
    // Kept apart because the regular bye lowers toPair again, while the hint in notPossible() is
    // judged by this number.
    const int afterAwardedByes = toPair;
    plan.fewPlayers = toPair < 2 * round;
    if (plan.fewPlayers && options.fewPlayersNotice)
        options.fewPlayersNotice();

    // The regular bye.
    if (toPair % 2 != 0) {
        int receiver = 0;
        // The list is read from the bottom, passing over those who already had a regular bye, and
        // one of the lowest remaining key is drawn. With keys 9, 6, 3, 3, 0 and a bye already
        // behind the last, the draw is between the two entries with 3.
        if (later) {
            int lowestKey = 0;
            bool found = false;
            std::vector<int> run;
            for (auto it = ranked.rbegin(); it != ranked.rend(); ++it) {
                if (it->number == 0 || hadRegularBye(it->number, plan.controlStart))
                    continue;
                if (!found) {
                    found = true;
                    lowestKey = it->key;
                } else if (it->key != lowestKey) {
                    break;
                }
                run.push_back(it->number);
            }
            // With 5 entrants in round 6, five earlier byes can have used everybody up, which is
            // an ordinary dead end. With at least as many entrants as the round number it is
            // treated as an inconsistency.
            if (run.empty()) {
                if (toPair < round)
                    return PlanResult(notPossible(afterAwardedByes));
                return PlanResult::fail(PairingFailure::Critical, QStringLiteral("nobody can take the bye"));
            }
            receiver = run.size() == 1 ? run.front() : run[std::size_t(m_random.nextBelow(int(run.size())))];
        } else {
            // With age groups only the lowest group stays in the draw: groups 3, 1, 2, 1 leave the
            // two players of group 1, as the first 1 clears the list and the 2 is skipped.
            // Otherwise everyone left is eligible.
            std::vector<int> eligible;
            int lowestGroup = 0;
            for (const RankedEntry &entry : ranked) {
                if (entry.number == 0)
                    continue;
                if (!team && header.ageModifiedSwiss == 1) {
                    const int group = m_data.players[entry.number].groupOrSeat;
                    if (!eligible.empty() && group > lowestGroup)
                        continue;
                    if (eligible.empty() || group < lowestGroup)
                        eligible.clear();
                    lowestGroup = group;
                }
                eligible.push_back(entry.number);
            }
            if (eligible.empty())
                return PlanResult::fail(PairingFailure::Critical, QStringLiteral("nobody can take the bye"));
            receiver = eligible[std::size_t(m_random.nextBelow(int(eligible.size())))];
        }
        plan.regularBye = receiver;
        // The team's entry carries the bye points, while each active member gets an entry of his
        // own worth a match win.
        if (team) {
            plan.teamSchedule.push_back({receiver, ByeOpponent, header.byePoints});
            for (int p = 1; p <= m_data.playerCount(); ++p) {
                const PlayerRecord &member = m_data.players[p];
                if (member.teamNumber == receiver && member.status == PlayerStatus::Active)
                    plan.schedule.push_back({p, ByeOpponent, header.matchWinPoints});
            }
        } else {
            plan.schedule.push_back({receiver, ByeOpponent, header.byePoints});
        }
        // Emptying the receiver's place goes with the decrement below; together they leave an even
        // count that matches the list.
        for (RankedEntry &entry : ranked)
            if (entry.number == receiver)
                entry.number = 0;
        --toPair;
    }

    // The pairing order.
    SwissOrderInput input;
    input.ranked = std::move(ranked);
    input.positions = toPair;
    input.roundsCompleted = completed;
    input.roundOne = !later;
    input.spreadCodes = !team && header.spreadCodes == 1;
    input.ageModified = !team && header.ageModifiedSwiss == 1;
    // Entrants are numbered from 1, so index 0 is a filler. For teams the codes stay empty and the
    // groups 0.
    input.codes.assign(std::size_t(entrants) + 1, QString());
    input.ageGroups.assign(std::size_t(entrants) + 1, 0);
    if (!team)
        for (int p = 1; p <= entrants; ++p) {
            input.codes[std::size_t(p)] = m_data.players[p].code;
            input.ageGroups[std::size_t(p)] = m_data.players[p].groupOrSeat;
        }
    input.meetings = MeetingIndex(entrants);
    const ScheduleTable &history = team ? m_data.teamSchedule : m_data.schedule;
    // Meetings before controlStart are left out, so those opponents may meet again. The loop takes
    // each entrant's own row, which enters a meeting from both sides when both rows hold it.
    for (int k = plan.controlStart; k <= completed; ++k)
        for (int e = 1; e <= entrants && e <= history.entrantCount(); ++e)
            input.meetings.addOpponent(e, history.opponent(k, e));

    Result<SwissOrder> order = SwissPairingOrder(input, m_random).make();
    if (!order) {
        // Rebuilt here because the ordering step does not know the number of rounds and cannot
        // decide on the hint.
        if (order.failure().messageNumber == PairingFailure::NotPossible)
            return PlanResult(notPossible(afterAwardedByes));
        return PlanResult(order.failure());
    }
    plan.iterationLevel = order->iterationLevel;
    plan.lNumber = order->lNumber;
    plan.sameCodePlayers = order->sameCodePlayers;

    // Tables: in order, so the best pairs play at the lowest tables, or at random.
    const std::vector<int> &positions = order->positions;
    const int pairs = int(positions.size()) / 2;
    const MatchTable &targetTable = team ? m_data.teamMatches : m_data.matches;
    if (pairs > targetTable.tableCount())
        return PlanResult::fail(PairingFailure::Critical, QStringLiteral("%1 pairs do not fit").arg(pairs));
    std::vector<int> tableOf(static_cast<std::size_t>(pairs));
    for (int k = 0; k < pairs; ++k)
        tableOf[std::size_t(k)] = k + 1;
    if (options.randomTables)
        for (int i = pairs - 1; i > 0; --i)
            std::swap(tableOf[std::size_t(i)], tableOf[std::size_t(m_random.nextBelow(i + 1))]);

    if (!team) {
        for (int k = 0; k < pairs; ++k)
            plan.tables.push_back(
                {tableOf[std::size_t(k)], positions[std::size_t(2 * k)], positions[std::size_t(2 * k + 1)]});
        // Random numbers leave the pairs out of table order: tables 3, 1, 2 are listed as second,
        // third, first pair.
        std::sort(plan.tables.begin(), plan.tables.end(),
                  [](const auto &a, const auto &b) { return a.table < b.table; });
        return plan;
    }

    // Boards are numbered straight through the round in pairing order. With a team size of 3 and
    // all seats filled, the first team pair has boards 1 to 3 and the second 4 to 6; a seat empty
    // on either side uses up no number.
    int boardTable = 0;
    for (int k = 0; k < pairs; ++k) {
        const int teamA = positions[std::size_t(2 * k)];
        const int teamB = positions[std::size_t(2 * k + 1)];
        plan.teamTables.push_back({tableOf[std::size_t(k)], teamA, teamB});
        plan.teamSchedule.push_back({teamA, teamB, 0});
        plan.teamSchedule.push_back({teamB, teamA, 0});
        for (int seat = 1; seat <= header.teamSize; ++seat) {
            // Finds the player of a team at this seat, or 0 when nobody holds it.
            const auto seated = [&](int teamNumber) {
                for (int p = 1; p <= m_data.playerCount(); ++p)
                    if (m_data.players[p].teamNumber == teamNumber && m_data.players[p].groupOrSeat == seat)
                        return p;
                return 0;
            };
            const int a = seated(teamA);
            const int b = seated(teamB);
            if (a > 0 && b > 0 && boardTable < m_data.matches.tableCount())
                plan.tables.push_back({++boardTable, a, b});
        }
    }
    return plan;
}

void applySwissPairing(TournamentData &data, const SwissPairingPlan &plan)
{
    const int round = plan.round;
    // Clearing comes first, so that tables and byes of an earlier pairing do not survive beside a
    // shorter new one.
    data.matches.clearRound(round);
    data.schedule.clearRound(round);
    const bool team = data.header.teamEvent != 0;
    if (team) {
        data.teamMatches.clearRound(round);
        data.teamSchedule.clearRound(round);
    }
    for (const auto &table : plan.tables) {
        // The mark for a used table is its own number, not a plain 1.
        data.matches.setValue(round, MatchTable::TableUsed, table.table, table.table);
        data.matches.setValue(round, MatchTable::PlayerA, table.table, table.a);
        data.matches.setValue(round, MatchTable::PlayerB, table.table, table.b);
    }
    for (const auto &table : plan.teamTables) {
        data.teamMatches.setValue(round, MatchTable::TableUsed, table.table, table.table);
        data.teamMatches.setValue(round, MatchTable::PlayerA, table.table, table.a);
        data.teamMatches.setValue(round, MatchTable::PlayerB, table.table, table.b);
    }
    // For the players a plan from pair() holds byes only, so opponents at the tables are not
    // entered in the player schedule here. The team schedule below gets both its pairs and its
    // bye.
    for (const auto &entry : plan.schedule) {
        data.schedule.setOpponent(round, entry.entrant, entry.opponent);
        data.schedule.setMatchPoints(round, entry.entrant, entry.points);
    }
    for (const auto &entry : plan.teamSchedule) {
        data.teamSchedule.setOpponent(round, entry.entrant, entry.opponent);
        data.teamSchedule.setMatchPoints(round, entry.entrant, entry.points);
    }
}

} // namespace scv
