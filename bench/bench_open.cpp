// Opening a full tournament (998 players, 21 rounds paired and completed):
// in the session from its code to the status panel's lines, and in the
// program from Enter on its line of the tournament list to the shown status
// panel. Opening it with its last round's results in the round's journals
// only, as a program stopped before it saved them leaves it. And counting
// its players by status inside an organiser action, as opening the players
// window does.
#include "commands/StatusPanelModel.h"
#include "files/TournamentFiles.h"
#include "session/ActionUnit.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "session/ResultJournal.h"
#include "session/TournamentSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompter.h"
#include "support/SeededRandom.h"
#include "support/TestFolders.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StartUp.h"
#include "windows/core/StatusPanel.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/core/TournamentListWindow.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Where the results of round 21 are: in the tables (the round completed),
// nowhere yet, or in the round's journals only.
enum class LastRound { Completed, Outstanding, Journaled };

void writeFullTournament(const QString &folder, const scv::ProgramContext &context,
                         LastRound last = LastRound::Completed)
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
    if (last != LastRound::Completed) {
        const ResultJournal journal(folder, code, context.codec);
        for (int t = 1; t <= PlayerCapacity / 2; ++t) {
            if (last == LastRound::Journaled)
                (void)journal.append(d, 21, t);
            d.matches.setValue(21, MatchTable::GamesWonA, t, 0);
        }
        for (int p = 1; p <= PlayerCapacity; ++p) {
            d.schedule.setOpponent(21, p, 0);
            d.schedule.setMatchPoints(21, p, 0);
        }
        d.roundStatus.roundsCompleted = 20;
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
BENCHMARK(BM_OpenFullTournament)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One opening, a function of its own so that a profiler tells it from the
// setup (valgrind --tool=callgrind --toggle-collect='*openOnce*').
[[gnu::noinline]] bool openOnce(scv::TournamentSession &session)
{
    scv::TournamentSession::OpenQuestions questions;
    questions.confirm = [](int) { return true; };
    return session.open(QStringLiteral("BM01"), questions).outcome == scv::TournamentSession::OpenOutcome::Opened;
}

// The last round paired, its 499 results outstanding (0) or entered and
// kept in the round's journals only (1), which the opening reads into the
// tables: the difference is what reading the journals costs.
void BM_OpenWithJournaledRound(benchmark::State &state)
{
    QTemporaryDir folder;
    scv::ProgramContext context;
    context.dataFolder = folder.path();
    writeFullTournament(folder.path(), context, state.range(0) == 1 ? LastRound::Journaled : LastRound::Outstanding);
    for (auto _ : state) {
        state.PauseTiming();
        // Each opening in a session of its own, which goes without closing:
        // the closing would save the results and remove the journals.
        auto session = std::make_unique<scv::TournamentSession>(context);
        session->setStandingsHook(&scv::TournamentLifecycle::refreshStandings);
        state.ResumeTiming();
        if (!openOnce(*session))
            state.SkipWithError("not opened");
        benchmark::DoNotOptimize(session->data().matches.value(21, scv::MatchTable::GamesWonA, 1));
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWithJournaledRound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One organiser action that counts the players by status, a function of its
// own so that a profiler tells it from the setup (valgrind --tool=callgrind
// --toggle-collect='*InOneAction*').
[[gnu::noinline]] void countPlayerStatusInOneAction(scv::TournamentSession &session)
{
    scv::ActionUnit action(session);
    benchmark::DoNotOptimize(scv::TournamentFiles::countPlayerStatus(session.mutableData()));
    benchmark::DoNotOptimize(action.finish().putBack);
}

// The action keeps a copy of the records that shares their tables, and
// reading the players copies none of them.
void BM_CountPlayerStatusInAnAction(benchmark::State &state)
{
    QTemporaryDir folder;
    scv::ProgramContext context;
    context.dataFolder = folder.path();
    writeFullTournament(folder.path(), context);
    scv::TournamentSession session(context);
    scv::TournamentSession::OpenQuestions questions;
    questions.confirm = [](int) { return true; };
    if (session.open(QStringLiteral("BM01"), questions).outcome != scv::TournamentSession::OpenOutcome::Opened) {
        state.SkipWithError("not opened");
        return;
    }
    for (auto _ : state)
        countPlayerStatusInOneAction(session);
}
BENCHMARK(BM_CountPlayerStatusInAnAction)->Unit(benchmark::kMicrosecond);

// The whole program opens the tournament from its list line (Enter) until
// the status panel is shown; closing it again is not timed.
void BM_OpenFromListToStatusPanel(benchmark::State &state)
{
    using namespace scv;
    TestFolders folders;
    ProgramContext context;
    context.codec = TextCodec(TextCodec::CodePage::Windows1252);
    writeFullTournament(folders.dataFolder(), context);
    QFile dataFolderFile(ProgramSettings::dataFolderFile(folders.programFolder()));
    if (dataFolderFile.open(QIODevice::WriteOnly))
        dataFolderFile.write("\"" + folders.dataFolder().toUtf8() + "/\"\r\n");
    dataFolderFile.close();

    FakeClock clock;
    SeededRandom random(1);
    ScriptedPrompter prompter;
    TournamentSession session(context);
    session.setClock(&clock);
    MainWindow window(context, prompter);
    TournamentLifecycle lifecycle(window, session, random);
    session.setStandingsHook(&TournamentLifecycle::refreshStandings);
    StartUp startUp(window);
    if (!startUp.run({folders.programFolder(), QLocale::c(), false}) || lifecycle.listWindow() == nullptr) {
        state.SkipWithError("start-up did not reach the tournament list");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QListWidget *list = lifecycle.listWindow()->findChild<QListWidget *>(QStringLiteral("List2"));
        list->setCurrentRow(0);
        state.ResumeTiming();
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        state.PauseTiming();
        if (!session.isOpen() || lifecycle.statusPanel() == nullptr || !lifecycle.statusPanel()->isVisible() ||
            !prompter.verify()) {
            state.SkipWithError("the status panel was not shown");
            break;
        }
        window.runCommand(QStringLiteral("mnu_q"));
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFromListToStatusPanel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
