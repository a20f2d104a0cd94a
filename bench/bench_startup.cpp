#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "session/TournamentSession.h"
#include "support/ScriptedPrompter.h"
#include "support/SeededRandom.h"
#include "support/TestFolders.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StartUp.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/core/TournamentListWindow.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace scv;

// Start-up from nothing to the shown tournament list: building the main
// window and its menu tree, the font probe, the settings and data-folder
// files, the catalogue and captions, the instance lock, and the list window
// that the life cycle opens.
static void BM_StartUpToTournamentList(benchmark::State &state)
{
    TestFolders folders;
    QFile settings(ProgramSettings::settingsFile(folders.programFolder()));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("1\r\n12,\"/home/org/players.txt\"\r\n\"51234567\",\"Jane\"\r\n\"NO\",\"OS\"\r\n\"\",\"\"\r\n"
                       "\"Oslo\",\"0150\"\r\n");
    settings.close();
    for (auto _ : state) {
        ProgramContext context;
        ScriptedPrompter prompter;
        MainWindow window(context, prompter);
        TournamentSession session(context);
        SeededRandom random(1);
        TournamentLifecycle lifecycle(window, session, random);
        StartUp startUp(window);
        const bool started = startUp.run({folders.programFolder(), QLocale::c(), true});
        benchmark::DoNotOptimize(started);
        if (!started || lifecycle.listWindow() == nullptr || !lifecycle.listWindow()->isVisible())
            state.SkipWithError("start-up did not reach the tournament list");
    }
}
BENCHMARK(BM_StartUpToTournamentList)->Unit(benchmark::kMillisecond);

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
