// Opening a full tournament (998 players, 21 rounds paired and completed)
// from its code to the status panel's lines.
#include "core/ProgramContext.h"
#include "core/StatusPanelModel.h"
#include "core/TournamentFiles.h"
#include "core/TournamentSession.h"
#include "windows/core/TournamentLifecycle.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void writeFullTournament(const QString &folder, const scv::ProgramContext &context)
{
    using namespace scv;
    TournamentData d;
    const QString code = QStringLiteral("BM01");
    d.dataFolder = folder;
    d.tournamentCode = code;
    d.files = TournamentFiles::fileNames(folder, code);
    d.header.name = QStringLiteral("Benchmark Open");
    d.header.rounds = 21;
    d.header.maxRounds = 21;
    d.header.matchPointSystem = 1;
    d.header.tiebreakerSystem = 1;
    d.roundStatus.roundFileCode = code;
    d.roundStatus.maxPlayers = PlayerCapacity;
    d.roundStatus.currentRound = 21;
    d.roundStatus.roundsCompleted = 21;
    d.players.resize(PlayerCapacity);
    for (int p = 1; p <= PlayerCapacity; ++p) {
        d.players[p].firstName = QStringLiteral("First%1").arg(p);
        d.players[p].lastName = QStringLiteral("Last%1").arg(p);
        d.players[p].displayName = QStringLiteral("Last%1, First%1").arg(p);
    }
    d.matches.reset(TableCapacity, 21);
    d.schedule.reset(PlayerCapacity, 21);
    for (int r = 1; r <= 21; ++r) {
        for (int t = 1; t <= PlayerCapacity / 2; ++t) {
            const int a = (2 * t - 1 + r - 1) % PlayerCapacity + 1;
            const int b = (2 * t + r - 1) % PlayerCapacity + 1;
            d.matches.setValue(r, MatchTable::TableUsed, t, t);
            d.matches.setValue(r, MatchTable::PlayerA, t, a);
            d.matches.setValue(r, MatchTable::PlayerB, t, b);
            d.matches.setValue(r, MatchTable::GamesWonA, t, 2);
            d.schedule.setOpponent(r, a, b);
            d.schedule.setOpponent(r, b, a);
            d.schedule.setMatchPoints(r, a, 3);
        }
    }
    TournamentFiles files(context.codec);
    (void)files.saveRoundStatus(d);
    (void)files.saveHeader(d);
    (void)files.savePlayers(d);
    (void)files.saveMatches(d);
    (void)files.saveSchedules(d);
}

// state.range(0): 1 ranks the players on opening as the program does.
void BM_OpenFullTournament(benchmark::State &state)
{
    QTemporaryDir folder;
    scv::ProgramContext context;
    context.dataFolder = folder.path();
    writeFullTournament(folder.path(), context);
    scv::TournamentSession session(context);
    if (state.range(0) == 1)
        session.setStandingsHook(&scv::TournamentLifecycle::refreshStandings);
    scv::TournamentSession::OpenQuestions questions;
    questions.confirm = [](int) { return true; };
    const auto message = [](int n) { return QString::number(n); };
    for (auto _ : state) {
        const auto result = session.open(QStringLiteral("BM01"), questions);
        benchmark::DoNotOptimize(scv::StatusPanelModel::lines(session.data(), message, message));
        if (result.outcome != scv::TournamentSession::OpenOutcome::Opened)
            state.SkipWithError("not opened");
        state.PauseTiming();
        session.closeForExit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFullTournament)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
