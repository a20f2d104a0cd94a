// Winners clicked in the playoff bracket with the program killed at any
// instant: the round-day tool clicks them (as the results window does) and
// is killed just before each file-system step of its run in turn. The
// tournament then opens with every winner whose click had reached the disk
// before the kill, and with none beyond the click under way: a winner the
// window showed is never lost, and no temporary file of the save cut short
// is left. The work is bounded by the run's step count.

#include "RoundDayTool.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentFileSet.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/TestFolders.h"
#include "tools/RoundDay.h"
#include "tools/ToolPorts.h"
#include "tools/UnitActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace scv {
namespace {

using tools::RoundDay;
using tools::UnitActions;

QByteArray bracketIn(const QString &folder)
{
    QFile f(QDir(folder).filePath(RoundDay::code() + QStringLiteral("elim.dat")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(InterruptedBracket, KilledAtEachStepKeepsEveryWinnerWritten)
{
    qputenv("QT_LOGGING_RULES", "scv.*=false");
    AtomicFileWriter::setSyncing(false);
    ASSERT_TRUE(QFileInfo(roundDayTool()).isExecutable()) << qPrintable(roundDayTool());
    const UnitActions::Action action = UnitActions::Action::PlayoffWinners;
    TestFolders prepared;
    const Status made = UnitActions::prepare(prepared.dataFolder(), action);
    ASSERT_TRUE(made.ok()) << qPrintable(made.failure().detail);

    // The uninterrupted run: the brackets the disk holds one after the other
    // (one per click), and which of them it holds before each step.
    QList<QByteArray> brackets{bracketIn(prepared.dataFolder())};
    QList<int> heldBefore{0}; // by step number, from 1
    {
        TestFolders reference;
        ASSERT_TRUE(copyFolderFiles(prepared.dataFolder(), reference.dataFolder()));
        const QString folder = reference.dataFolder();
        AtomicFileWriter::setStepSeam([&](AtomicFileWriter::Step, const QString &) {
            if (bracketIn(folder) != brackets.constLast())
                brackets.append(bracketIn(folder));
            heldBefore.append(int(brackets.size()) - 1);
            return 0;
        });
        const Status ran = UnitActions::run(folder, action);
        AtomicFileWriter::setStepSeam({});
        ASSERT_TRUE(ran.ok()) << qPrintable(ran.failure().detail);
        if (bracketIn(folder) != brackets.constLast())
            brackets.append(bracketIn(folder));
    }
    // The quarter-finals, a win by drop and a semi-final: six clicks.
    ASSERT_EQ(brackets.size(), 7);

    const int steps = int(heldBefore.size()) - 1;
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE(testing::Message() << "killed before step " << k << " of " << steps);
        TestFolders run;
        ASSERT_TRUE(copyFolderFiles(prepared.dataFolder(), run.dataFolder()));
        QProcess tool;
        tool.start(roundDayTool(), {run.dataFolder(), QStringLiteral("--action"), UnitActions::name(action),
                                    QStringLiteral("--kill-at-step"), QString::number(k)});
        ASSERT_TRUE(tool.waitForFinished(60000));
        ASSERT_EQ(tool.exitStatus(), QProcess::CrashExit) << "not killed";

        ProgramContext context;
        context.dataFolder = run.dataFolder();
        tools::FixedClock clock;
        TournamentSession session(context);
        session.setClock(&clock);
        const TournamentSession::OpenResult opened = RoundDay::open(session);
        ASSERT_EQ(opened.outcome, TournamentSession::OpenOutcome::Opened) << qPrintable(opened.failure.detail);
        // The writer's temporary files of the save cut short are gone, the
        // playoff listing's among them.
        for (const QString &name : QDir(run.dataFolder()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(TournamentFileSet::isOwnTemporary(name, RoundDay::code()) ||
                         TournamentFileSet::isFolderListingTemporary(name))
                << qPrintable(name) << " left";
        const int held = int(brackets.indexOf(bracketIn(run.dataFolder())));
        EXPECT_TRUE(held == heldBefore[k] || held == heldBefore[k] + 1)
            << "the disk held the bracket after click " << heldBefore[k] << ", the opening has "
            << (held < 0 ? "another" : std::to_string(held).c_str());
        if (HasFailure())
            break;
    }
    AtomicFileWriter::setSyncing(true);
    std::printf("killed before each of %d steps of %d clicks\n", steps, int(brackets.size()) - 1);
}

} // namespace
} // namespace scv
