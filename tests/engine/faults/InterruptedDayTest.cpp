// A round day killed with SIGKILL at random instants, then reopened: every
// result and drop confirmed before the kill is there, every file loads and
// is one of the versions the day writes (never a file cut short), and the
// day can be completed. It kills SCV_KILLS times (default DefaultKills): the
// work is bounded by count, never by the clock, so a slow or busy machine
// does the same work, only later. Each kill's seed is printed with any
// failure, and SCV_KILL_SEED replays one.

#include "RoundDayTool.h"
#include "catalogue/MessageCatalogue.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "ports/Questions.h"
#include "results/ResultsEntryFlow.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/TestFolders.h"
#include "tools/RoundDay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace scv {
namespace {

using tools::RoundDay;

constexpr int Players = 15;
constexpr int Rounds = 3;
// Kills run however long they take; below this the check would prove little.
constexpr int DefaultKills = 150;

QMap<QString, QByteArray> folderFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly))
            files.insert(info.fileName(), f.readAll());
    }
    return files;
}

// Every version each file of the day has, from an uninterrupted run; a
// missing file is the empty version named "<missing>".
struct DayVersions
{
    QMap<QString, QSet<QByteArray>> versions;
    QMap<QString, QByteArray> finalFiles;
    qint64 runMicroseconds = 0;

    void record(const QString &folder)
    {
        const QMap<QString, QByteArray> now = folderFiles(folder);
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            versions[it.key()].insert(it.value());
        for (auto it = versions.begin(); it != versions.end(); ++it)
            if (!now.contains(it.key()))
                it.value().insert(QByteArrayLiteral("<missing>"));
    }
};

// The files only ever appended to: the log and the result journals ("re01", "sk01", ...).
bool isAppendedFile(const QString &name)
{
    static const QRegularExpression appended(QStringLiteral("^.{4}(log\\.dat|(re|sk)\\d\\d)$"));
    return appended.match(name).hasMatch();
}

struct ChildRun
{
    QStringList confirmed;
    bool killed = false;
};

// Starts the tool on folder and kills it after delay (or lets it finish).
ChildRun runAndKill(const QString &folder, std::chrono::microseconds delay)
{
    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    const QByteArray tool = QFile::encodeName(roundDayTool());
    const QByteArray dir = QFile::encodeName(folder);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(tool.constData(), tool.constData(), dir.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::this_thread::sleep_for(delay);
    run.killed = kill(pid, SIGKILL) == 0;
    QByteArray text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, qsizetype(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    for (const QByteArray &line : text.split('\n'))
        if (!line.isEmpty())
            run.confirmed.append(QString::fromLatin1(line));
    return run;
}

// Opens the tournament as the program does and replays the journals as the
// results window does; then every confirmed line must hold.
void expectConfirmedPresent(const QString &folder, const QStringList &confirmed)
{
    ProgramContext context;
    context.dataFolder = folder;
    TournamentSession session(context);
    const TournamentSession::OpenResult opened = RoundDay::open(session);
    ASSERT_EQ(opened.outcome, TournamentSession::OpenOutcome::Opened) << qPrintable(opened.failure.detail);
    struct Silent : Questions
    {
        void beep() override {}
        void setBusy(bool) override {}

    protected:
        Answer showMessage(int, const QString &, Icon, Buttons, const QString &, std::optional<Answer>) override
        {
            return Answer::Ok;
        }
        std::optional<QString> showInput(int, const QString &, const QString &, const QString &) override { return {}; }
    } silent;
    const MessageCatalogue catalogue;
    if (session.data().roundStatus.currentRound > session.data().roundStatus.roundsCompleted)
        ResultsEntryFlow(session, silent, catalogue).steps().replayJournals();
    const TournamentData &d = session.data();
    for (const QString &line : confirmed) {
        const QStringList v = line.split(QLatin1Char(' '));
        if (v.value(0) == QLatin1String("result")) {
            const int round = v[1].toInt();
            const int index = v[2].toInt();
            EXPECT_EQ((QList<int>{d.matches.value(round, 4, index), d.matches.value(round, 5, index),
                                  d.matches.value(round, 6, index)}),
                      (QList<int>{v[3].toInt(), v[4].toInt(), v[5].toInt()}))
                << "lost: " << qPrintable(line);
        } else if (v.value(0) == QLatin1String("drop")) {
            ASSERT_TRUE(d.players.contains(v[1].toInt()));
            EXPECT_EQ(d.players[v[1].toInt()].status, v[2].toInt()) << "lost: " << qPrintable(line);
        }
    }
    session.close();
}

class InterruptedDay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN);
        // The tool is killed, never cut from power: neither it nor this
        // process syncs to the disk, so that the runs keep their length.
        AtomicFileWriter::setSyncing(false);
        qputenv("QT_LOGGING_RULES", "scv.*=false"); // the tool's pairing notes
        ASSERT_TRUE(QFileInfo(roundDayTool()).isExecutable()) << qPrintable(roundDayTool());
        ASSERT_TRUE(RoundDay::create(reference.dataFolder(), Players, Rounds).ok());
        initial = folderFiles(reference.dataFolder());
        // The uninterrupted day, once in this process for the versions of
        // every file and once as the tool for its length.
        versions.record(reference.dataFolder());
        RoundDay::Events events;
        events.step = [this] { versions.record(reference.dataFolder()); };
        ASSERT_TRUE(RoundDay(reference.dataFolder(), events).run().ok());
        versions.finalFiles = folderFiles(reference.dataFolder());
        // A file the day creates is missing before its first write, too.
        for (auto it = versions.versions.begin(); it != versions.versions.end(); ++it)
            if (!initial.contains(it.key()))
                it.value().insert(QByteArrayLiteral("<missing>"));

        // The length of one whole run of the tool.
        TestFolders again;
        writeInitial(again.dataFolder());
        QElapsedTimer timer;
        timer.start();
        const pid_t pid = fork();
        if (pid == 0) {
            const QByteArray tool = QFile::encodeName(roundDayTool());
            const QByteArray dir = QFile::encodeName(again.dataFolder());
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            execl(tool.constData(), tool.constData(), dir.constData(), static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the tool does not complete the day";
        versions.runMicroseconds = timer.nsecsElapsed() / 1000;
        EXPECT_EQ(folderFiles(again.dataFolder()), versions.finalFiles);
    }
    void writeInitial(const QString &folder) const
    {
        for (auto it = initial.cbegin(); it != initial.cend(); ++it) {
            QFile f(QDir(folder).filePath(it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
    }

    void TearDown() override { AtomicFileWriter::setSyncing(true); }

    TestFolders reference;
    QMap<QString, QByteArray> initial;
    DayVersions versions;
};

TEST_F(InterruptedDay, KilledAtRandomInstantsLosesNothingConfirmed)
{
    const int kills = qEnvironmentVariableIsSet("SCV_KILLS") ? qEnvironmentVariableIntValue("SCV_KILLS") : DefaultKills;
    const bool one = qEnvironmentVariableIsSet("SCV_KILL_SEED");
    const auto goOn = [&](int done) { return done < (one ? 1 : kills); };
    int runs = 0;
    const std::uint64_t firstSeed = one ? std::uint64_t(qEnvironmentVariableIntValue("SCV_KILL_SEED")) : 1;
    int killedRuns = 0;
    int confirmedLines = 0;
    for (int i = 0; goOn(i); ++i) {
        ++runs;
        const std::uint64_t seed = firstSeed + std::uint64_t(i);
        SCOPED_TRACE(testing::Message() << "SCV_KILL_SEED=" << seed);
        std::mt19937_64 random(seed);
        const auto delay = std::chrono::microseconds(std::int64_t(random() % std::uint64_t(versions.runMicroseconds)));
        TestFolders run;
        writeInitial(run.dataFolder());
        const ChildRun child = runAndKill(run.dataFolder(), delay);
        killedRuns += child.killed ? 1 : 0;
        confirmedLines += int(child.confirmed.size());

        // Every file is a version the day writes; only temporary files of an
        // interrupted save may be extra.
        const QMap<QString, QByteArray> left = folderFiles(run.dataFolder());
        for (auto it = left.cbegin(); it != left.cend(); ++it) {
            if (!versions.versions.contains(it.key())) {
                EXPECT_TRUE(it.key().contains(QLatin1String(".dat.")) || it.key().contains(QLatin1Char('.')))
                    << "unexpected file " << qPrintable(it.key());
                continue;
            }
            // An appended file (the log, a result journal) cut between its
            // creation and its first line is empty: it holds what its absence holds.
            const bool emptyAppended = it.value().isEmpty() && isAppendedFile(it.key()) &&
                                       versions.versions[it.key()].contains(QByteArrayLiteral("<missing>"));
            EXPECT_TRUE(versions.versions[it.key()].contains(it.value()) || emptyAppended)
                << qPrintable(it.key()) << " is no version the day writes:\n"
                << it.value().left(400).constData();
        }
        TextCodec codec;
        LoadOptions readOnly;
        readOnly.writeBack = false;
        const Result<TournamentData> loaded =
            TournamentFiles(codec).loadAll(run.dataFolder(), RoundDay::code(), readOnly);
        ASSERT_TRUE(loaded.ok()) << "does not load: " << qPrintable(loaded.failure().detail);

        expectConfirmedPresent(run.dataFolder(), child.confirmed);
        // Stale temporary files are gone once the tournament was opened.
        for (const QString &name : QDir(run.dataFolder()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(versions.versions.contains(name)) << "left behind: " << qPrintable(name);

        const Status resumed = RoundDay(run.dataFolder(), {}).run();
        ASSERT_TRUE(resumed.ok()) << "the day cannot be completed: " << qPrintable(resumed.failure().detail);
        const Result<TournamentData> done =
            TournamentFiles(codec).loadAll(run.dataFolder(), RoundDay::code(), readOnly);
        ASSERT_TRUE(done.ok());
        EXPECT_EQ(done->roundStatus.roundsCompleted, Rounds);
        expectConfirmedPresent(run.dataFolder(), child.confirmed);
        if (HasFatalFailure() || HasFailure())
            return;
    }
    std::printf("%d runs, %d killed before the end, %d confirmed lines checked, a whole run %lld us\n", runs,
                killedRuns, confirmedLines, static_cast<long long>(versions.runMicroseconds));
}

} // namespace
} // namespace scv
