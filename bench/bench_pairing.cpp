// Pairing round 6 of a 998-player Swiss event, including the reruns the
// points check may start.
#include "engine/pairing/SwissFixture.h"

#include <QLoggingCategory>
#include <benchmark/benchmark.h>

namespace {

void pairRoundSix(benchmark::State &state)
{
    // Debug lines from the pairing would otherwise be timed with it.
    QLoggingCategory::setFilterRules(QStringLiteral("scv.*.debug=false"));
    scv::StandardRandom random(2026);
    scv::testing::SwissFixture fixture(998, 8);
    for (int round = 1; round <= 5; ++round) {
        if (!fixture.pairNext(random))
            state.SkipWithError("rounds 1 to 5 could not be paired");
        fixture.playRound(random);
    }
    // Taken once, after round 5. No further round is played, so each pass pairs round 6 from the
    // same ranking.
    const std::vector<scv::RankedEntry> ranking = fixture.ranking();
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // Seeds run 1, 2, 3 and so on: the passes draw differently, yet another run repeats the
        // same sequence.
        random.reseed(seed++);
        scv::Result<scv::SwissPairingPlan> plan = scv::SwissPairer(fixture.data, random).pair(ranking, {});
        benchmark::DoNotOptimize(plan.ok());
    }
}

} // namespace

BENCHMARK(pairRoundSix)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
