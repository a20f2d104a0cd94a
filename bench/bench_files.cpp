// Loading and saving a full tournament: 998 players, 21 rounds, all tables in
// use; and the players file saved, and the players counted, while an
// organiser action keeps its copy of the records (the records share their
// tables with it until they change).
#include "files/TournamentFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace scv;

constexpr int Players = 998;
constexpr int Rounds = 21;

struct BigTournament
{
    QTemporaryDir dir;
    TextCodec codec;
    TournamentFiles files{codec};
    TournamentData data;

    BigTournament()
    {
        data.dataFolder = dir.path();
        data.tournamentCode = QStringLiteral("BIG ");
        data.files = TournamentFiles::fileNames(dir.path(), data.tournamentCode);
        data.header.name = QStringLiteral("Benchmark Open");
        data.header.rounds = Rounds;
        data.header.maxRounds = Rounds;
        data.roundStatus.currentRound = Rounds;
        data.roundStatus.roundsCompleted = Rounds;
        data.roundStatus.maxPlayers = Players;
        data.roundStatus.roundFileCode = data.tournamentCode;
        for (int n = 1; n <= Players; ++n) {
            PlayerRecord p;
            p.firstName = QStringLiteral("Zoé%1").arg(n);
            p.lastName = QStringLiteral("Player");
            p.displayName = p.firstName + QStringLiteral(" Player");
            p.code = QStringLiteral(" ");
            p.membershipNumber = FileVariant::fromNumber(10000000 + n);
            p.points = n % 60;
            p.country = QStringLiteral("US");
            data.players.append(p);
        }
        data.matches.reset(TableCapacity, Rounds);
        data.schedule.reset(PlayerCapacity, Rounds);
        for (int r = 1; r <= Rounds; ++r) {
            for (int t = 1; t <= Players / 2; ++t) {
                const int a = 2 * t - 1;
                const int b = 2 * t;
                data.matches.setValue(r, MatchTable::TableUsed, t, t);
                data.matches.setValue(r, MatchTable::PlayerA, t, a);
                data.matches.setValue(r, MatchTable::PlayerB, t, b);
                data.matches.setValue(r, MatchTable::GamesWonA, t, 2);
                data.matches.setValue(r, MatchTable::GamesWonB, t, 1);
                data.schedule.setOpponent(r, a, b);
                data.schedule.setOpponent(r, b, a);
                data.schedule.setMatchPoints(r, a, 3);
            }
        }
        saveAll();
    }

    void saveAll()
    {
        if (!files.saveRoundStatus(data).ok() || !files.savePlayers(data).ok() || !files.saveMatches(data).ok() ||
            !files.saveSchedules(data).ok())
            qFatal("save failed");
    }
};

void BM_LoadAll(benchmark::State &state)
{
    BigTournament t;
    LoadOptions options;
    options.writeBack = false;
    for (auto _ : state) {
        Result<TournamentData> data = t.files.loadAll(t.dir.path(), QStringLiteral("BIG"), options);
        if (!data.ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond);

void BM_SaveAll(benchmark::State &state)
{
    BigTournament t;
    for (auto _ : state)
        t.saveAll();
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);

// One iteration of each benchmark below, a function of its own so that a
// profiler tells it from the setup (valgrind --tool=callgrind
// --toggle-collect='*InOneIteration*').
[[gnu::noinline]] void savePlayersInOneIteration(BigTournament &t, benchmark::State &state)
{
    const TournamentData before = t.data;
    if (!t.files.savePlayers(t.data).ok())
        state.SkipWithError("save failed");
    benchmark::DoNotOptimize(before);
}

[[gnu::noinline]] void countPlayerStatusInOneIteration(BigTournament &t)
{
    const TournamentData before = t.data;
    benchmark::DoNotOptimize(TournamentFiles::countPlayerStatus(t.data));
    benchmark::DoNotOptimize(before);
}

// The players file saved while the action's copy of the records shares the
// players with them: the save gives the records the players as written, and
// reading them on the way copies nothing.
void BM_SavePlayersBesideACopy(benchmark::State &state)
{
    BigTournament t;
    for (auto _ : state)
        savePlayersInOneIteration(t, state);
}
BENCHMARK(BM_SavePlayersBesideACopy)->Unit(benchmark::kMillisecond);

// Counting the players by status, as opening the players window does, while
// the action's copy of the records shares the players with them.
void BM_CountPlayerStatusBesideACopy(benchmark::State &state)
{
    BigTournament t;
    for (auto _ : state)
        countPlayerStatusInOneIteration(t);
}
BENCHMARK(BM_CountPlayerStatusBesideACopy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
