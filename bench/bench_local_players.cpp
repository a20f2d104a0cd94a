// The organiser's local players list at its capacity of 15,000 rows in the
// membership-record layout: loading the file, sorting by name and by number,
// and saving it.
#include "files/TextCodec.h"
#include "registration/LocalPlayersList.h"
#include "support/TestFolders.h"

#include <QFile>
#include <benchmark/benchmark.h>

using namespace scv;

namespace {

// Writes Capacity tab-separated rows to local.txt in the test data folder and returns its path.
// All three benchmarks call it once, before their timed loops.
QString fullListFile(const TestFolders &folders)
{
    const QString path = folders.dataFolder() + QStringLiteral("/local.txt");
    QByteArray bytes;
    for (int i = 0; i < LocalPlayersList::Capacity; ++i) {
        // Names in a scrambled order, so the sorts have work to do.
        const int key = (i * 7919) % LocalPlayersList::Capacity;
        // 7919 and 15,000 share no factor, so each key from 0 to 14,999 comes up once: row 1 gets
        // 7919, row 2 gets 838. Member numbers and last names are therefore distinct, while the
        // first names repeat after 97 rows.
        bytes += QByteArray::number(10000000 + key) + "\tFirst" + QByteArray::number(i % 97) + "\tLast" +
                 QByteArray::number(key) +
                 "\t\t1 Main Street\t\t\tTown\tST\t12345\tNO\t555-0100\tp@example.org\tM\t2000\r\n";
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

static void BM_LocalPlayersLoad(benchmark::State &state)
{
    TestFolders folders;
    const QString path = fullListFile(folders);
    const TextCodec codec;
    for (auto _ : state) {
        // Reading and decoding the file is timed together with the parsing below.
        auto text = readLocalPlayersText(path, codec);
        const LocalPlayersList list = LocalPlayersList::read(
            text.value(), LocalPlayersList::infoCountOf(firstLineOf(text.value()), false), false);
        benchmark::DoNotOptimize(list.rowCount());
    }
}
BENCHMARK(BM_LocalPlayersLoad)->Unit(benchmark::kMillisecond);

static void BM_LocalPlayersSort(benchmark::State &state)
{
    TestFolders folders;
    const QString text = readLocalPlayersText(fullListFile(folders), TextCodec()).value();
    // The count is a fixed 12 here and in the save benchmark, while the load benchmark works it
    // out from the first line. A change to the row layout has to be checked against it.
    const LocalPlayersList loaded = LocalPlayersList::read(text, 12, false);
    for (auto _ : state) {
        // Each pass needs its own copy, or later passes would sort a list that is already in
        // order. The copying is timed too.
        LocalPlayersList list = loaded;
        list.sortByName();
        list.sortByNumber();
        benchmark::DoNotOptimize(list.rowCount());
    }
}
BENCHMARK(BM_LocalPlayersSort)->Unit(benchmark::kMillisecond);

static void BM_LocalPlayersSave(benchmark::State &state)
{
    TestFolders folders;
    const TextCodec codec;
    const QString text = readLocalPlayersText(fullListFile(folders), codec).value();
    const LocalPlayersList list = LocalPlayersList::read(text, 12, false);
    const QString target = folders.dataFolder() + QStringLiteral("/saved.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(saveLocalPlayers(target, list, codec).ok());
}
BENCHMARK(BM_LocalPlayersSave)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
