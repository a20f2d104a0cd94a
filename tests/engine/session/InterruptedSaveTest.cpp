// Actions that rewrite several files as one unit (Setup raising the rounds,
// Save Pods), killed by the round-day tool just before each of their
// file-system steps, then reopened: the tournament always opens, and what a
// reading that writes nothing sees, and what the opening leaves on disk, is
// a state the files have between two saves of an uninterrupted run (never a
// mix of a save's old and new files); no temporary file or intent is left.
// The renames and the intent are killed at every time; the other steps as
// far as SCV_KILL_SECONDS (default 15) allows, the count reported.

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "files/UnitIntent.h"
#include "session/ProgramContext.h"
#include "session/TournamentFileSet.h"
#include "session/TournamentSession.h"
#include "support/TestFolders.h"
#include "tools/RoundDay.h"
#include "tools/ToolPorts.h"
#include "tools/UnitActions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace scv {
namespace {

using tools::RoundDay;
using tools::UnitActions;

QString roundDayTool()
{
    // The test programs are in <build>/tests, the tools in <build>/tools.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QDir(self.canonicalPath()).filePath(QStringLiteral("../tools/round-day"));
}

// The tournament's own files that hold its records: not the appended log,
// the open marker, the lock or an interrupted save's intent.
bool isRecordFile(const QString &name)
{
    if (!TournamentFileSet::isOwnFile(name, RoundDay::code()))
        return false;
    const QString stem = name.mid(4).toLower();
    return stem != QLatin1String("log.dat") && stem != QLatin1String("act.dat") && stem != QLatin1String("lock.dat") &&
           stem != QLatin1String("unit.dat");
}

using Files = QMap<QString, QByteArray>;

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The record files on disk.
Files recordFiles(const QString &folder)
{
    Files files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (isRecordFile(name))
            files.insert(name, bytesOf(QDir(folder).filePath(name)));
    return files;
}

// The record files as a reading that writes nothing sees them: through the
// intent of an interrupted save to its waiting files.
Files viewedFiles(const QString &folder)
{
    const std::optional<UnitIntent> intent = UnitIntent::find(folder, RoundDay::code());
    if (!intent)
        return recordFiles(folder);
    QSet<QString> names;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        names.insert(name);
    for (const UnitIntent::Rename &r : intent->renames)
        names.insert(r.target);
    Files files;
    for (const QString &name : names) {
        if (!isRecordFile(name))
            continue;
        const QString pending = intent->pending(folder, QDir(folder).filePath(name));
        if (!pending.isEmpty() && QFileInfo::exists(pending))
            files.insert(name, bytesOf(pending));
    }
    return files;
}

QStringList leftOver(const QString &folder)
{
    QStringList left;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (!TournamentFileSet::isOwnFile(name, RoundDay::code()) ||
            name.mid(4).compare(QLatin1String("unit.dat"), Qt::CaseInsensitive) == 0)
            left << name;
    return left;
}

void copyFolder(const QString &from, const QString &to)
{
    for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(to).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytesOf(QDir(from).filePath(name)));
    }
}

QString describe(const Files &files)
{
    QStringList lines;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        lines << QStringLiteral("%1 %2 bytes %3")
                     .arg(it.key())
                     .arg(it.value().size())
                     .arg(QString::number(qHash(it.value()), 16));
    return lines.join(QLatin1Char('\n'));
}

struct Step
{
    int number = 0;
    QString kind;
    QString file;
};

class InterruptedSave : public ::testing::TestWithParam<UnitActions::Action>
{
protected:
    void SetUp() override
    {
        qputenv("QT_LOGGING_RULES", "scv.*=false");
        // Killed, never cut from power: no syncing to the disk, as in the tool.
        AtomicFileWriter::setSyncing(false);
        ASSERT_TRUE(QFileInfo(roundDayTool()).isExecutable()) << qPrintable(roundDayTool());
        const Status prepared = UnitActions::prepare(prepared_.dataFolder(), GetParam());
        ASSERT_TRUE(prepared.ok()) << qPrintable(prepared.failure().detail);

        // The uninterrupted run in this process: the record files whenever
        // no save is under way (no intent, before each step and at the end).
        TestFolders reference;
        copyFolder(prepared_.dataFolder(), reference.dataFolder());
        const QString folder = reference.dataFolder();
        states.insert(describe(recordFiles(folder)));
        int counted = 0;
        AtomicFileWriter::setStepSeam([&](AtomicFileWriter::Step, const QString &) {
            ++counted;
            if (!QFileInfo::exists(UnitIntent::pathFor(folder, RoundDay::code())))
                states.insert(describe(recordFiles(folder)));
            return 0;
        });
        const Status ran = UnitActions::run(folder, GetParam());
        AtomicFileWriter::setStepSeam({});
        ASSERT_TRUE(ran.ok()) << qPrintable(ran.failure().detail);
        states.insert(describe(recordFiles(folder)));
        after = recordFiles(folder);

        // The same run as the tool, for its steps.
        TestFolders again;
        copyFolder(prepared_.dataFolder(), again.dataFolder());
        QProcess tool;
        tool.start(roundDayTool(), {again.dataFolder(), QStringLiteral("--action"), UnitActions::name(GetParam())});
        ASSERT_TRUE(tool.waitForFinished(60000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
        for (const QByteArray &line : tool.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> v = line.split(' ');
            if (v.size() == 4 && v[0] == "step")
                steps.append(Step{v[1].toInt(), QString::fromLatin1(v[2]), QString::fromLatin1(v[3])});
        }
        ASSERT_EQ(int(steps.size()), counted) << "the tool and this process take different steps";
        EXPECT_EQ(recordFiles(again.dataFolder()), after);
    }

    void TearDown() override { AtomicFileWriter::setSyncing(true); }

    // Kills the tool just before step k and checks what it left.
    void killAt(const Step &k)
    {
        SCOPED_TRACE(testing::Message() << "killed before step " << k.number << " (" << qPrintable(k.kind) << " "
                                        << qPrintable(k.file) << ")");
        TestFolders run;
        copyFolder(prepared_.dataFolder(), run.dataFolder());
        const QString folder = run.dataFolder();
        QProcess tool;
        tool.start(roundDayTool(), {folder, QStringLiteral("--action"), UnitActions::name(GetParam()),
                                    QStringLiteral("--kill-at-step"), QString::number(k.number)});
        ASSERT_TRUE(tool.waitForFinished(60000));
        ASSERT_EQ(tool.exitStatus(), QProcess::CrashExit) << "not killed";

        TextCodec codec;
        LoadOptions readOnly;
        readOnly.writeBack = false;
        const Result<TournamentData> read = TournamentFiles(codec).loadAll(folder, RoundDay::code(), readOnly);
        ASSERT_TRUE(read.ok()) << "does not load: " << qPrintable(read.failure().detail);
        const QString viewed = describe(viewedFiles(folder));
        EXPECT_TRUE(states.contains(viewed)) << "read as a mix:\n" << qPrintable(viewed);

        ProgramContext context;
        context.dataFolder = folder;
        tools::FixedClock clock;
        TournamentSession session(context);
        session.setClock(&clock);
        TournamentSession::OpenQuestions questions;
        questions.confirm = [](int) { return true; };
        questions.confirmAlreadyOpen = [](const QString &) { return true; };
        const TournamentSession::OpenResult opened = session.open(RoundDay::code(), questions);
        ASSERT_EQ(opened.outcome, TournamentSession::OpenOutcome::Opened)
            << opened.failure.messageNumber << " " << qPrintable(opened.failure.detail);
        const QString stored = describe(recordFiles(folder));
        EXPECT_TRUE(states.contains(stored)) << "opened as a mix:\n" << qPrintable(stored);
        EXPECT_EQ(stored, viewed) << "the opening completed the save otherwise than it was read";
        EXPECT_EQ(leftOver(folder), QStringList());
    }

    TestFolders prepared_;
    QSet<QString> states;
    Files after;
    QList<Step> steps;
};

TEST_P(InterruptedSave, KilledAtEachStepOpensWithAllOldOrAllNewFiles)
{
    const qint64 budget =
        1000 * (qEnvironmentVariableIsSet("SCV_KILL_SECONDS") ? qEnvironmentVariableIntValue("SCV_KILL_SECONDS") : 15);
    // The renames and the steps around the intent first: a kill between two
    // renames is the one that could leave a mix.
    QList<Step> first;
    QList<Step> rest;
    for (const Step &s : steps)
        (s.kind == QLatin1String("rename") || s.file.endsWith(QLatin1String("unit.dat"), Qt::CaseInsensitive) ? first
                                                                                                              : rest)
            .append(s);
    ASSERT_FALSE(first.isEmpty());
    QElapsedTimer timer;
    timer.start();
    int killed = 0;
    for (const Step &s : first) {
        killAt(s);
        ++killed;
        if (HasFailure())
            return;
    }
    for (const Step &s : rest) {
        if (timer.elapsed() > budget)
            break;
        killAt(s);
        ++killed;
        if (HasFailure())
            return;
    }
    std::printf("%s: killed before %d of %d steps (every rename and intent step), %lld ms\n",
                qPrintable(UnitActions::name(GetParam())), killed, int(steps.size()),
                static_cast<long long>(timer.elapsed()));
}

INSTANTIATE_TEST_SUITE_P(Actions, InterruptedSave,
                         ::testing::Values(UnitActions::Action::SetupRaisesRounds, UnitActions::Action::SavePods),
                         [](const testing::TestParamInfo<UnitActions::Action> &param) {
                             return param.param == UnitActions::Action::SavePods ? "SavePods" : "SetupRaisesRounds";
                         });

} // namespace
} // namespace scv
