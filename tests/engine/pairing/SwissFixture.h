#pragma once

#include "common/StandardRandom.h"
#include "files/TournamentData.h"
#include "pairing/SwissPairer.h"

#include <algorithm>
#include <vector>

namespace scv::testing {

// An in-memory Swiss event for pairing tests and benchmarks: players with
// match points from simulated results, and the ranking a pairing reads.
struct SwissFixture
{
    TournamentData data;

    explicit SwissFixture(int playerCount, int rounds = 8)
    {
        data.header.rounds = rounds;
        data.header.maxRounds = rounds;
        data.header.matchWinPoints = 3;
        data.header.matchDrawPoints = 1;
        data.header.byePoints = 3;
        data.matches.reset(TableCapacity, rounds);
        data.schedule.reset(PlayerCapacity, rounds);
        data.teamMatches.reset(TableCapacity, rounds);
        data.teamSchedule.reset(PlayerCapacity, rounds);
        for (int p = 1; p <= playerCount; ++p) {
            PlayerRecord player;
            player.displayName = QStringLiteral("Player %1").arg(p);
            player.code = QStringLiteral(" ");
            data.players.append(player);
        }
    }

    int points(int player) const
    {
        int sum = 0;
        for (int k = 1; k <= data.roundStatus.roundsCompleted; ++k)
            sum += data.schedule.matchPoints(k, player);
        return sum;
    }

    // The ranking by match points, ties by player number; writes Points as
    // the standings would.
    std::vector<RankedEntry> ranking()
    {
        std::vector<RankedEntry> places;
        for (int p = 1; p <= data.playerCount(); ++p) {
            data.players[p].points = points(p);
            places.push_back({data.players[p].points, p});
        }
        std::stable_sort(places.begin(), places.end(),
                         [](const RankedEntry &a, const RankedEntry &b) { return a.key > b.key; });
        return places;
    }

    // Plays the current round: a random result at every table without one
    // (win, loss or draw), then counts it completed.
    void playRound(RandomSource &random)
    {
        const int round = data.roundStatus.currentRound;
        for (int t = 1; t <= data.matches.tableCount(); ++t) {
            // A table settled already (a player left it) keeps its result.
            if (!data.matches.isUsed(round, t) || data.matches.hasResult(round, t))
                continue;
            const int a = data.matches.value(round, MatchTable::PlayerA, t);
            const int b = data.matches.value(round, MatchTable::PlayerB, t);
            const int outcome = random.nextBelow(5);
            const int gamesA = outcome < 2 ? 2 : (outcome == 4 ? 1 : 0);
            const int gamesB = outcome < 2 ? 0 : (outcome == 4 ? 1 : 2);
            data.matches.setValue(round, MatchTable::GamesWonA, t, gamesA);
            data.matches.setValue(round, MatchTable::GamesWonB, t, gamesB);
            const int pointsA = gamesA > gamesB ? 3 : (gamesA == gamesB ? 1 : 0);
            const int pointsB = gamesB > gamesA ? 3 : (gamesA == gamesB ? 1 : 0);
            data.schedule.setOpponent(round, a, b);
            data.schedule.setMatchPoints(round, a, pointsA);
            data.schedule.setOpponent(round, b, a);
            data.schedule.setMatchPoints(round, b, pointsB);
        }
        data.roundStatus.roundsCompleted = round;
    }

    // Pairs the next round with default options; writes it when it succeeds.
    Result<SwissPairingPlan> pairNext(RandomSource &random, SwissPairingOptions options = {})
    {
        const std::vector<RankedEntry> places = ranking();
        Result<SwissPairingPlan> plan = SwissPairer(data, random).pair(places, options);
        if (plan) {
            applySwissPairing(data, plan.value());
            data.roundStatus.currentRound = plan->round;
        }
        return plan;
    }

    // Cuts to the best `keep` active players after the current completed round.
    void cut(int keep, bool resetRepairing)
    {
        const std::vector<RankedEntry> places = ranking();
        int kept = 0;
        for (const RankedEntry &place : places) {
            PlayerRecord &player = data.players[place.number];
            if (player.status != PlayerStatus::Active)
                continue;
            if (kept < keep)
                ++kept;
            else
                player.status = PlayerStatus::MissedCut;
        }
        data.roundStatus.cutRound = data.roundStatus.roundsCompleted;
        data.header.resetRepairingAtCut = resetRepairing ? 1 : 0;
    }
};

} // namespace scv::testing
