// Enrollment of a full tournament one player at a time (each appended to the
// players file) and the membership look-up: the fixture database through
// libmdb, and a synthetic 50,000-row table in the in-memory index the
// directory keeps per table.
#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "platform/MdbMembershipDirectory.h"
#include "registration/MembershipLookup.h"
#include "registration/PlayerRegistration.h"
#include "support/TestFolders.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <cstdint>

using namespace scv;

static void BM_EnrollFullTournament(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TestFolders folders;
        TournamentData data;
        data.dataFolder = folders.dataFolder();
        data.tournamentCode = QStringLiteral("BNCH");
        data.files = TournamentFiles::fileNames(data.dataFolder, data.tournamentCode);
        data.header.sanctioned = 1;
        TextCodec codec;
        TournamentFiles files(codec);
        PlayerRegistration registration(data, files, codec);
        state.ResumeTiming();
        for (int i = 1; i <= PlayerCapacity; ++i) {
            PlayerEntry entry;
            entry.membershipNumber = completeMembershipNumber(QString::number(100000 + i));
            entry.firstName = QStringLiteral("First%1").arg(i);
            entry.lastName = QStringLiteral("Last%1").arg(i);
            entry.byes = QStringLiteral("0");
            benchmark::DoNotOptimize(registration.enrollNew(entry).ok());
        }
    }
}
BENCHMARK(BM_EnrollFullTournament)->Unit(benchmark::kMillisecond);

static void BM_LookUpFixtureDatabase(benchmark::State &state)
{
    MdbMembershipDirectory directory;
    MembershipLookup lookup(directory);
    if (!lookup.connect(testDataFolder() + QStringLiteral("/registration/pin4.mdb")).ok()) {
        state.SkipWithError("fixture database not readable");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup.lookUp(QStringLiteral("42345678")));
}
BENCHMARK(BM_LookUpFixtureDatabase)->Unit(benchmark::kMicrosecond);

// The first look-up of a table reads the whole table from the file.
static void BM_LookUpFixtureFirstUse(benchmark::State &state)
{
    for (auto _ : state) {
        MdbMembershipDirectory directory;
        MembershipLookup lookup(directory);
        benchmark::DoNotOptimize(lookup.connect(testDataFolder() + QStringLiteral("/registration/pin4.mdb")).ok());
        benchmark::DoNotOptimize(lookup.lookUp(QStringLiteral("42345678")));
    }
}
BENCHMARK(BM_LookUpFixtureFirstUse)->Unit(benchmark::kMillisecond);

static void BM_LookUpIndexOf50000Rows(benchmark::State &state)
{
    QHash<std::int32_t, QString> rows;
    rows.reserve(50000);
    for (int i = 0; i < 50000; ++i)
        rows.insert(completeMembershipNumber(QString::number(1000000 + i * 7)).toInt(),
                    QStringLiteral("Member_%1 Name%1").arg(i));
    const std::int32_t wanted = completeMembershipNumber(QString::number(1000000 + 49999 * 7)).toInt();
    for (auto _ : state) {
        // The typed number is checked and completed first, as every look-up does.
        const auto number = MembershipLookup::lookUpNumber(QString::number(wanted));
        benchmark::DoNotOptimize(MembershipLookup::splitFullName(rows.value(number.value_or(0))));
    }
}
BENCHMARK(BM_LookUpIndexOf50000Rows)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
