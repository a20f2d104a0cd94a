// Actions that rewrite several files as one unit (every action of
// UnitActions: Setup raising the rounds, Save Pods, Restore Previous
// Pairings, the ordered pairings, the team window's roster commands ...),
// killed by the round-day tool just before each of their
// file-system steps, then reopened: the tournament always opens, and what a
// reading that writes nothing sees, and what the opening leaves on disk, is
// a state the files have between two saves of an uninterrupted run (never a
// mix of a save's old and new files); no temporary file or intent is left.
// The renames and the intent are killed at every time; of the other steps
// SCV_KILL_STEPS (default 60), spread evenly, the count reported: the work is
// bounded by count, never by the clock, so that a slow or busy machine does
// the same work, only later. The same
// actions with their renames refused (the k-th once, or every one from the
// k-th on) end all old or all new as the organiser was told, killed or not
// while the refusal is put right. Two faults at once (a refused rename, then
// every removal of the save's record or of any file refused) end the same
// way, and a result typed after the action keeps its journal line through
// the next opening; killed or not while they are put right. A changed result
// of the completed round, killed at any step once its journal holds it,
// stays.

#include "RoundDayTool.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentFileSet.h"
#include "files/TournamentFiles.h"
#include "files/UnitIntent.h"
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
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace scv {
namespace {

using tools::RoundDay;
using tools::UnitActions;

// The kills beyond those every test makes: SCV_KILL_STEPS, default 60.
int extraKills()
{
    return qEnvironmentVariableIsSet("SCV_KILL_STEPS") ? std::max(0, qEnvironmentVariableIntValue("SCV_KILL_STEPS"))
                                                       : 60;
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

// A described state without the result journals' lines.
QString withoutJournals(const QString &described)
{
    static const QRegularExpression journal(QStringLiteral("^.{4}(re|sk)\\d\\d "),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList lines = described.split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) { return journal.match(line).hasMatch(); });
    return lines.join(QLatin1Char('\n'));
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
        initial = describe(recordFiles(folder));
        states.insert(initial);
        int counted = 0;
        AtomicFileWriter::setStepSeam([&](AtomicFileWriter::Step, const QString &) {
            ++counted;
            if (!QFileInfo::exists(UnitIntent::pathFor(folder, RoundDay::code()))) {
                const QString state = describe(recordFiles(folder));
                states.insert(state);
                stateBefore.insert(counted, state);
            }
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

    struct Told
    {
        QString text;
        int afterStep = 0; // the number of the last step before it was shown
    };
    struct Run
    {
        int exitCode = -1;
        bool killed = false;
        QList<Told> told;
        QList<Step> steps;
        QString journaled; // "<journal's file name> <line>" of a result typed after the action
    };
    // Runs the action in the tool on a copy of the prepared tournament in
    // folder, with the extra arguments given.
    Run runTool(const QString &folder, const QStringList &extra)
    {
        copyFolder(prepared_.dataFolder(), folder);
        QProcess tool;
        tool.start(roundDayTool(),
                   QStringList{folder, QStringLiteral("--action"), UnitActions::name(GetParam())} + extra);
        Run run;
        if (!tool.waitForFinished(60000)) {
            ADD_FAILURE() << "the tool did not end";
            return run;
        }
        run.killed = tool.exitStatus() == QProcess::CrashExit;
        run.exitCode = tool.exitCode();
        for (const QByteArray &line : tool.readAllStandardOutput().split('\n')) {
            if (line.startsWith("journaled "))
                run.journaled = QString::fromUtf8(line.mid(10));
            if (line.startsWith("told "))
                run.told.append(
                    Told{QString::fromUtf8(line.mid(5)), run.steps.isEmpty() ? 0 : run.steps.last().number});
            const QList<QByteArray> v = line.split(' ');
            if (v.size() == 4 && v[0] == "step")
                run.steps.append(Step{v[1].toInt(), QString::fromLatin1(v[2]), QString::fromLatin1(v[3])});
        }
        return run;
    }

    // Reads the tournament in folder as a reading that writes nothing, then
    // opens it as the program does; checks that both see one state between
    // two saves of the uninterrupted run and returns it.
    QString reopened(const QString &folder, bool betweenSaves = true, bool journalsAside = false)
    {
        // With the journals aside, a state is known when it differs from one
        // of the uninterrupted run in its journals alone.
        const auto known = [&](const QString &state) {
            if (!journalsAside)
                return states.contains(state);
            return std::any_of(states.cbegin(), states.cend(),
                               [&](const QString &s) { return withoutJournals(s) == withoutJournals(state); });
        };
        TextCodec codec;
        LoadOptions readOnly;
        readOnly.writeBack = false;
        const Result<TournamentData> read = TournamentFiles(codec).loadAll(folder, RoundDay::code(), readOnly);
        EXPECT_TRUE(read.ok()) << "does not load: " << qPrintable(read.failure().detail);
        const QString viewed = describe(viewedFiles(folder));
        if (betweenSaves) {
            EXPECT_TRUE(known(viewed)) << "read as a mix:\n" << qPrintable(viewed);
        }

        ProgramContext context;
        context.dataFolder = folder;
        tools::FixedClock clock;
        TournamentSession session(context);
        session.setClock(&clock);
        const TournamentSession::OpenResult opened = RoundDay::open(session);
        EXPECT_EQ(opened.outcome, TournamentSession::OpenOutcome::Opened)
            << opened.failure.messageNumber << " " << qPrintable(opened.failure.detail);
        const QString stored = describe(recordFiles(folder));
        if (betweenSaves) {
            EXPECT_TRUE(known(stored)) << "opened as a mix:\n" << qPrintable(stored);
        }
        EXPECT_EQ(stored, viewed) << "the opening completed the save otherwise than it was read";
        EXPECT_EQ(leftOver(folder), QStringList());
        return stored;
    }

    // Kills the tool just before step k (of a run with the extra arguments)
    // and returns what a reading that writes nothing sees then.
    QString viewedAtKill(int k, const QStringList &extra)
    {
        TestFolders run;
        const Run killed =
            runTool(run.dataFolder(), extra + QStringList{QStringLiteral("--kill-at-step"), QString::number(k)});
        EXPECT_TRUE(killed.killed) << "not killed";
        return describe(viewedFiles(run.dataFolder()));
    }

    // Kills the tool just before step k (of a run with the extra arguments)
    // and checks what it left.
    void killAt(const Step &k, const QStringList &extra = {}, bool journalsAside = false)
    {
        SCOPED_TRACE(testing::Message() << "killed before step " << k.number << " (" << qPrintable(k.kind) << " "
                                        << qPrintable(k.file) << ")");
        TestFolders run;
        const Run killed =
            runTool(run.dataFolder(), extra + QStringList{QStringLiteral("--kill-at-step"), QString::number(k.number)});
        ASSERT_TRUE(killed.killed) << "not killed";
        (void)reopened(run.dataFolder(), true, journalsAside);
    }

    QString initial;
    // The record files before step n of the uninterrupted run, where no save was under way.
    QMap<int, QString> stateBefore;
    TestFolders prepared_;
    QSet<QString> states;
    Files after;
    QList<Step> steps;
};

TEST_P(InterruptedSave, KilledAtEachStepOpensWithAllOldOrAllNewFiles)
{
    // The renames and the steps around the intent first: a kill between two
    // renames is the one that could leave a mix.
    QList<Step> first;
    QList<Step> rest;
    for (const Step &s : steps)
        (s.kind == QLatin1String("rename") || s.file.endsWith(QLatin1String("unit.dat"), Qt::CaseInsensitive) ? first
                                                                                                              : rest)
            .append(s);
    ASSERT_FALSE(first.isEmpty());
    int killed = 0;
    for (const Step &s : first) {
        killAt(s);
        ++killed;
        if (HasFailure())
            return;
    }
    // The other steps, evenly spread: all of them when there are few.
    const qsizetype others = std::min<qsizetype>(rest.size(), extraKills());
    for (qsizetype i = 0; i < others; ++i) {
        killAt(rest[i * rest.size() / others]);
        ++killed;
        if (HasFailure())
            return;
    }
    std::printf("%s: killed before %d of %d steps (every rename and intent step)\n",
                qPrintable(UnitActions::name(GetParam())), killed, int(steps.size()));
}

TEST_P(InterruptedSave, RefusedRenamesEndAllOldOrAllNewAsToldKilledOrNot)
{
    const auto isRecord = [](const Step &s) { return s.file.endsWith(QLatin1String("unit.dat"), Qt::CaseInsensitive); };
    // The renames of the uninterrupted run, by their count; and, for each,
    // the step before which the files were as they were before its save: the
    // rename of its unit's intent (no intent exists before it), or the
    // rename itself when it replaces one file alone.
    QList<Step> renameSteps;
    QMap<int, int> saveBegins;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &s = steps[i];
        if (s.kind != QLatin1String("rename"))
            continue;
        renameSteps.append(s);
        int begins = s.number;
        for (qsizetype j = i - 1; j >= 0 && !isRecord(s); --j) {
            const Step &back = steps[j];
            if (back.kind == QLatin1String("rename") && isRecord(back)) {
                begins = back.number;
                break;
            }
            if (back.kind != QLatin1String("rename") && back.kind != QLatin1String("sync-folder"))
                break;
        }
        saveBegins.insert(int(renameSteps.size()), begins);
    }
    ASSERT_GT(renameSteps.size(), 1);
    struct Refused
    {
        QStringList arguments;
        QList<Step> cleanUp;      // the steps from the refusal to the message that tells of it
        bool firstOfUnit = false; // the refused rename is a unit's first, right after its intent's
    };
    QList<Refused> refusals;
    for (const char *mode : {"once", "from"}) {
        for (int k = 1; k <= int(renameSteps.size()); ++k) {
            const QStringList arguments{QStringLiteral("--refuse-renames"), QString::fromLatin1(mode),
                                        QString::number(k)};
            TestFolders folder;
            const Run run = runTool(folder.dataFolder(), arguments);
            const int refusedAt = renameSteps[k - 1].number;
            // What the action told after the refusal, and whether the
            // closing that follows it could not save.
            QStringList toldAfter;
            std::optional<Told> firstTold;
            bool closedUnsaved = false;
            for (const Told &t : run.told) {
                if (t.text.startsWith(QLatin1String("closing: "))) {
                    closedUnsaved = true;
                    continue;
                }
                if (t.afterStep >= refusedAt) {
                    toldAfter << t.text;
                    if (!firstTold)
                        firstTold = t;
                }
            }
            SCOPED_TRACE(qPrintable(QStringLiteral("%1: rename of %2 at step %3 refused, exit %4, told: %5")
                                        .arg(arguments.join(QLatin1Char(' ')), renameSteps[k - 1].file)
                                        .arg(refusedAt)
                                        .arg(run.exitCode)
                                        .arg(toldAfter.join(QStringLiteral(" / ")))));
            ASSERT_FALSE(run.killed);
            ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1 || run.exitCode == 3);
            const bool toldUnfinished = std::any_of(toldAfter.cbegin(), toldAfter.cend(), [](const QString &t) {
                return t.contains(QLatin1String("opened again"));
            });
            EXPECT_EQ(run.exitCode == 3, toldUnfinished);
            const QString stored = reopened(folder.dataFolder(), run.exitCode != 1);
            if (run.exitCode == 0 && !closedUnsaved) {
                EXPECT_EQ(stored, describe(after)) << "said saved, but the files are not the new ones";
            } else if (run.exitCode == 1) {
                // A failure is told, and when it is, the save's files are as
                // they were before it.
                EXPECT_TRUE(firstTold.has_value()) << "the action failed without a word";
                if (firstTold && firstTold->afterStep < run.steps.size()) {
                    const QString seen = viewedAtKill(firstTold->afterStep + 1, arguments);
                    EXPECT_EQ(seen, stateBefore.value(saveBegins.value(k)))
                        << "told a failure, but the files are not as they were before the save:\n"
                        << qPrintable(seen);
                }
            }
            if (HasFailure())
                return;
            Refused refused{arguments, {}, k > 1 && isRecord(renameSteps[k - 2])};
            for (const Step &s : run.steps)
                if (s.number > refusedAt && (!firstTold || s.number <= firstTold->afterStep))
                    refused.cleanUp.append(s);
            refusals.append(refused);
        }
    }
    // Killed while a refusal is put right: every such step where a unit's
    // first rename fails (nothing is renamed yet), and SCV_KILL_STEPS of the
    // others, taken in turn from every refusal.
    int killed = 0;
    for (const Refused &r : refusals) {
        if (!r.firstOfUnit)
            continue;
        for (const Step &s : r.cleanUp) {
            SCOPED_TRACE(qPrintable(r.arguments.join(QLatin1Char(' '))));
            killAt(s, r.arguments);
            ++killed;
            if (HasFailure())
                return;
        }
    }
    int others = 0;
    for (int position = 0; others < extraKills(); ++position) {
        bool any = false;
        for (const Refused &r : refusals) {
            if (r.firstOfUnit || position >= r.cleanUp.size() || others >= extraKills())
                continue;
            ++others;
            any = true;
            SCOPED_TRACE(qPrintable(r.arguments.join(QLatin1Char(' '))));
            killAt(r.cleanUp[position], r.arguments);
            ++killed;
            if (HasFailure())
                return;
        }
        if (!any)
            break;
    }
    std::printf("%s: %d refusals, killed %d times while they were put right\n",
                qPrintable(UnitActions::name(GetParam())), int(refusals.size()), killed);
}

TEST_P(InterruptedSave, RefusedRenameAndRemovalsEndAsToldAndKeepTheResultTypedAfter)
{
    const int renames = int(
        std::count_if(steps.cbegin(), steps.cend(), [](const Step &s) { return s.kind == QLatin1String("rename"); }));
    ASSERT_GT(renames, 1);
    struct Faults
    {
        QStringList arguments;
        int from = 0; // the first step of the run that a fault may touch
        int stepCount = 0;
    };
    QList<Faults> runs;
    // Whether the line typed after the action stays without a fault: a
    // closing that completes the round removes its journals with reason.
    const auto kept = [](const QString &folder, const QString &journaled) {
        const QString name = journaled.section(QLatin1Char(' '), 0, 0);
        const QByteArray line = journaled.section(QLatin1Char(' '), 1).toLatin1();
        const QList<QByteArray> lines = bytesOf(QDir(folder).filePath(name)).split('\n');
        return std::any_of(lines.cbegin(), lines.cend(), [&](const QByteArray &l) { return l.trimmed() == line; });
    };
    bool keepsTyped = false;
    {
        TestFolders folder;
        const Run run = runTool(folder.dataFolder(), {QStringLiteral("--then-journal")});
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_FALSE(run.journaled.isEmpty());
        (void)reopened(folder.dataFolder(), true, true);
        keepsTyped = kept(folder.dataFolder(), run.journaled);
    }
    // No rename refused (only the removals), or the k-th rename refused once;
    // then every removal of the save's record refused, or of any file.
    for (int k = 0; k <= renames; ++k) {
        for (const char *removals : {"record", "any"}) {
            QStringList arguments{QStringLiteral("--refuse-removals"), QString::fromLatin1(removals),
                                  QStringLiteral("from"), QStringLiteral("1")};
            if (k > 0)
                arguments << QStringLiteral("--refuse-renames") << QStringLiteral("once") << QString::number(k);
            TestFolders folder;
            const Run run = runTool(folder.dataFolder(), arguments + QStringList{QStringLiteral("--then-journal")});
            QStringList told;
            for (const Told &t : run.told)
                told << t.text;
            SCOPED_TRACE(qPrintable(QStringLiteral("%1: exit %2, journaled %3, told: %4")
                                        .arg(arguments.join(QLatin1Char(' ')))
                                        .arg(run.exitCode)
                                        .arg(run.journaled, told.join(QStringLiteral(" / ")))));
            ASSERT_FALSE(run.killed);
            ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1 || run.exitCode == 3);
            // The exit code speaks of the action: a closing that cannot finish
            // its own save after a refused action says so as the closing's.
            const bool toldUnfinished = std::any_of(told.cbegin(), told.cend(), [](const QString &t) {
                return t.contains(QLatin1String("opened again")) && !t.startsWith(QLatin1String("closing: "));
            });
            EXPECT_EQ(run.exitCode == 3, toldUnfinished);
            EXPECT_TRUE(run.exitCode != 1 || !told.isEmpty()) << "the action failed without a word";
            const QString stored = reopened(folder.dataFolder(), run.exitCode != 1, true);
            const bool closedUnsaved = std::any_of(
                told.cbegin(), told.cend(), [](const QString &t) { return t.startsWith(QLatin1String("closing: ")); });
            if (run.exitCode == 0 && !toldUnfinished && !closedUnsaved) {
                EXPECT_EQ(withoutJournals(stored), withoutJournals(describe(after)))
                    << "said saved, but the files are not the new ones";
            }
            // The result typed after the action, stored as the window was
            // told, is in its journal after the opening (as it is without
            // the faults).
            if (!run.journaled.isEmpty()) {
                EXPECT_TRUE(!keepsTyped || kept(folder.dataFolder(), run.journaled))
                    << "the result typed after the action was lost: " << qPrintable(run.journaled);
            } else {
                EXPECT_TRUE(toldUnfinished || !told.isEmpty()) << "the result typed was refused without a word";
            }
            if (HasFailure())
                return;
            int from = 1;
            if (k > 0) {
                int seen = 0;
                for (const Step &s : run.steps)
                    if (s.kind == QLatin1String("rename") && ++seen == k)
                        from = s.number;
            }
            runs.append(Faults{arguments, from, int(run.steps.size())});
        }
    }
    // Killed after the faults, while they are put right: SCV_KILL_STEPS of
    // the steps from the refused rename on, taken in turn from every run.
    int killed = 0;
    for (int offset = 1; killed < extraKills(); ++offset) {
        bool any = false;
        for (const Faults &f : runs) {
            const int k = f.from + offset;
            if (k > f.stepCount || killed >= extraKills())
                continue;
            any = true;
            SCOPED_TRACE(qPrintable(f.arguments.join(QLatin1Char(' '))));
            killAt(Step{k, {}, {}}, f.arguments + QStringList{QStringLiteral("--then-journal")}, true);
            ++killed;
            if (HasFailure())
                return;
        }
        if (!any)
            break;
    }
    std::printf("%s: %d runs with two faults, killed %d times after them\n", qPrintable(UnitActions::name(GetParam())),
                int(runs.size()), killed);
}

// A result that replaces one of the completed round is entered once its
// journal holds it: killed at any step from then on (the round's save, its
// standings, the journals' removal), the tournament opened again holds the
// changed result, as the window told it.
TEST(InterruptedChangedResult, KilledOnceItsJournalHoldsItTheChangeStays)
{
    qputenv("QT_LOGGING_RULES", "scv.*=false");
    AtomicFileWriter::setSyncing(false);
    const auto action = UnitActions::Action::ChangedResult;
    TestFolders prepared;
    const Status ready = UnitActions::prepare(prepared.dataFolder(), action);
    ASSERT_TRUE(ready.ok()) << qPrintable(ready.failure().detail);
    // Table 1 of round 1 as the uninterrupted run leaves it.
    const auto tableOne = [](const TournamentSession &session) {
        const MatchTable &m = session.data().matches;
        return QList<int>{m.value(1, MatchTable::GamesWonA, 1), m.value(1, MatchTable::GamesWonB, 1),
                          session.data().schedule.matchPoints(1, m.value(1, MatchTable::PlayerA, 1)),
                          session.data().schedule.matchPoints(1, m.value(1, MatchTable::PlayerB, 1))};
    };
    const auto opened = [](const QString &folder) {
        ProgramContext context;
        context.dataFolder = folder;
        auto session = std::make_unique<TournamentSession>(context);
        const bool open = RoundDay::open(*session).outcome == TournamentSession::OpenOutcome::Opened;
        EXPECT_TRUE(open);
        return session;
    };
    const QList<int> before = tableOne(*opened(prepared.dataFolder()));

    // The steps of the uninterrupted run, and the last of the journal's lines.
    TestFolders whole;
    copyFolder(prepared.dataFolder(), whole.dataFolder());
    QProcess tool;
    tool.start(roundDayTool(), {whole.dataFolder(), QStringLiteral("--action"), UnitActions::name(action)});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    int steps = 0;
    int journaled = 0;
    for (const QByteArray &line : tool.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> v = line.split(' ');
        if (v.size() != 4 || v[0] != "step")
            continue;
        steps = v[1].toInt();
        if (v[2] == "sync" && v[3].toLower().endsWith("sk01"))
            journaled = steps;
    }
    ASSERT_GT(journaled, 0);
    ASSERT_GT(steps, journaled);
    const QList<int> after = tableOne(*opened(whole.dataFolder()));
    ASSERT_NE(after, before);

    for (int k = journaled + 1; k <= steps; ++k) {
        SCOPED_TRACE(testing::Message() << "killed before step " << k << " of " << steps);
        TestFolders run;
        copyFolder(prepared.dataFolder(), run.dataFolder());
        QProcess killed;
        killed.start(roundDayTool(), {run.dataFolder(), QStringLiteral("--action"), UnitActions::name(action),
                                      QStringLiteral("--kill-at-step"), QString::number(k)});
        ASSERT_TRUE(killed.waitForFinished(60000));
        ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit) << "not killed";
        EXPECT_EQ(tableOne(*opened(run.dataFolder())), after);
        if (HasFailure())
            break;
    }
    std::printf("changed-result: killed before each of the %d steps after its journal's\n", steps - journaled);
    AtomicFileWriter::setSyncing(true);
}

INSTANTIATE_TEST_SUITE_P(Actions, InterruptedSave, ::testing::ValuesIn(UnitActions::all()),
                         [](const auto &param) { return UnitActions::caseName(param.param); });

} // namespace
} // namespace scv
