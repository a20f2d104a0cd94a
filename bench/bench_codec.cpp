/*
 * Times AtomicFileWriter::writeLines alone: the lines, codec and path are prepared once, before
 * the timed loop.
 */
#include "files/AtomicFileWriter.h"
#include "files/TextCodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace scv;

// Encoding and atomically writing a 20,000-line file: the floor under every save.
static void BM_WriteLines(benchmark::State &state)
{
    QTemporaryDir dir;
    QStringList lines;
    // %1 stands twice and one arg() fills both: i = 8 gives 8,1,"Player name 8".
    for (int i = 0; i < 20000; ++i)
        lines.append(QStringLiteral("%1,%2,\"Player name %1\"").arg(i).arg(i % 7));
    const TextCodec codec;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("BNCHkamp.dat"));
    // The path stays the same, so later iterations write over an existing file.
    for (auto _ : state) {
        const Status status = AtomicFileWriter::writeLines(path, lines, codec);
        benchmark::DoNotOptimize(status.ok());
    }
}
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
