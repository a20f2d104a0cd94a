// Golden printouts: for every folder of tests/data/listings, every printout
// and listing of the listings subsystem that tournament-dump --print makes
// of it is compared with printed/<NAME>.txt (round-bound ones with
// printed/<NAME>-r<R>.txt, one per round). A printout the tournament cannot
// give (a refusal) has no file. Run with SCV_REGENERATE_GOLDEN=1 to write
// the files afresh; review the difference before committing it.

#include "files/TournamentFiles.h"
#include "support/TestFolders.h"
#include "tools/CopyOption.h"
#include "tools/PrintOption.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// First differing line, or empty when equal.
std::string firstDifference(const QString &expected, const QString &actual)
{
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    // Runs to the length of the longer text; the side that ran out supplies <end>, so a text that
    // is merely cut short still differs.
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString left = i < e.size() ? e[i] : QStringLiteral("<end>");
        const QString right = i < a.size() ? a[i] : QStringLiteral("<end>");
        // The line number goes in first, then both texts in a single two-argument call. That call
        // fills %2 and %3 in one pass, so a percent sign followed by a digit inside a printout is
        // not taken for a placeholder.
        if (left != right)
            return QStringLiteral("line %1\n  expected: [%2]\n  actual:   [%3]")
                .arg(i + 1)
                .arg(left, right)
                .toStdString();
    }
    return {};
}

struct PrintRun
{
    int code = 0;
    QString out;
    QString err;
};

// Runs the print option in-process instead of starting the tool. The streams write into the
// strings of run and are flushed before it is returned, so no text is still held back when a test
// reads out or err.
PrintRun print(const QString &name, const tools::PrintArguments &arguments)
{
    PrintRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = tools::runPrint(name, arguments, out, err);
    out.flush();
    err.flush();
    return run;
}

// The code must be the one the tests pass to loadAll, because both read the same folder. Round 0
// stands for a printout that is not bound to a round.
tools::PrintArguments argumentsFor(const QString &folder, int round)
{
    tools::PrintArguments arguments;
    arguments.dataFolder = folder;
    arguments.code = QStringLiteral("LIST");
    arguments.round = round;
    // A fixed moment instead of the clock: a printed date or time would otherwise make the
    // expected files differ on every run.
    arguments.now = QDateTime(QDate(2025, 1, 5), QTime(10, 0));
    return arguments;
}

// The parameter is the name of a case folder. Both parameterised tests below use this class, so a
// folder needs expected files for printouts and for copies alike.
class PrintGolden : public ::testing::TestWithParam<QString>
{
};

TEST_P(PrintGolden, PrintoutsMatchExpectedFiles)
{
    const QString caseFolder = testDataFolder() + QStringLiteral("/listings/") + GetParam();
    const QString expectedFolder = caseFolder + QStringLiteral("/printed");
    const bool regenerate = qEnvironmentVariableIsSet("SCV_REGENERATE_GOLDEN");

    // Everything below works on a copy of the case's input, so the input files in the test data
    // are not the ones the runs open.
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(caseFolder + QStringLiteral("/input"), folders.dataFolder()));
    TextCodec codec;
    TournamentFiles files(codec);
    LoadOptions loadOptions;
    loadOptions.writeBack = false;
    // Loaded only to learn how many rounds there are; each print run is given the folder and reads
    // the tournament by itself.
    Result<TournamentData> loaded = files.loadAll(folders.dataFolder(), QStringLiteral("LIST"), loadOptions);
    ASSERT_TRUE(loaded.ok()) << loaded.failure().messageNumber << " " << loaded.failure().detail.toStdString();
    const TournamentData &data = loaded.value();
    // Only file names are noted, so the check after the loop notices files added or removed, not a
    // changed content.
    const QStringList before = QDir(folders.dataFolder()).entryList(QDir::Files, QDir::Name);

    // The map keeps its keys sorted, which is what allows them to be compared as a list with a
    // directory listing sorted by name.
    QMap<QString, QString> actual;
    for (const tools::PrintEntry &entry : tools::listingPrintEntries()) {
        // An entry without rounds runs once, as round 0. With round 3 paired and two rounds
        // completed, a Paired entry runs for 1, 2 and 3, the other round-bound ones for 1 and 2;
        // with no such round yet, the entry does not run at all.
        QList<int> rounds{0};
        if (entry.rounds != tools::PrintEntry::Rounds::None) {
            rounds.clear();
            const int top =
                entry.rounds == tools::PrintEntry::Rounds::Paired ? data.currentRound() : data.roundsCompleted();
            for (int round = 1; round <= top; ++round)
                rounds << round;
        }
        for (int round : rounds) {
            const PrintRun run = print(entry.name, argumentsFor(folders.dataFolder(), round));
            // A refused run leaves no key. If an expected file exists for it, the comparison of
            // names below fails, so a new refusal does not go unnoticed.
            if (run.code == 0)
                actual[entry.name + (round > 0 ? QStringLiteral("-r%1").arg(round) : QString()) +
                       QStringLiteral(".txt")] = run.out;
        }
    }

    // Printing reads only.
    EXPECT_EQ(QDir(folders.dataFolder()).entryList(QDir::Files, QDir::Name), before);

    // The old folder is removed first; otherwise the file of a printout that is now refused or
    // renamed would stay behind and fail the next normal run.
    if (regenerate) {
        QDir(expectedFolder).removeRecursively();
        QDir().mkpath(expectedFolder);
        for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
            QFile file(expectedFolder + QLatin1Char('/') + it.key());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value().toUtf8());
        }
        // Leaves the test here, so freshly written files are not compared with their own source
        // and the case shows as skipped, not passed.
        GTEST_SKIP() << "expected files written";
    }

    const QStringList expectedFiles = QDir(expectedFolder).entryList(QDir::Files, QDir::Name);
    // Does not stop the test: the contents of the files are still compared when the names differ.
    // This is also the only check that catches a printout without an expected file, as the loop
    // below walks the expected files.
    EXPECT_EQ(QStringList(actual.keys()), expectedFiles) << "printouts and expected files differ";
    for (const QString &name : expectedFiles) {
        SCOPED_TRACE(name.toStdString());
        QFile file(expectedFolder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Decoding as UTF-8 mirrors the writing above. A file whose printout is gone is compared
        // with an empty text.
        const std::string difference = firstDifference(QString::fromUtf8(file.readAll()), actual.value(name));
        EXPECT_TRUE(difference.empty()) << difference;
    }
}

// The rounds a round-bound output is made for.
QList<int> roundsOf(tools::PrintEntry::Rounds rounds, const TournamentData &data)
{
    // One pass with round 0, so that an output without rounds goes through the same loop as the
    // others.
    if (rounds == tools::PrintEntry::Rounds::None)
        return {0};
    QList<int> list;
    const int top = rounds == tools::PrintEntry::Rounds::Paired ? data.currentRound() : data.roundsCompleted();
    for (int round = 1; round <= top; ++round)
        list << round;
    return list;
}

// Copies to files: every copy of the listings subsystem, byte for byte, as
// copied/<NAME>-r<R>.<txt or htm>.
TEST_P(PrintGolden, CopiesMatchExpectedFilesByteForByte)
{
    const QString caseFolder = testDataFolder() + QStringLiteral("/listings/") + GetParam();
    const QString expectedFolder = caseFolder + QStringLiteral("/copied");
    const bool regenerate = qEnvironmentVariableIsSet("SCV_REGENERATE_GOLDEN");
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(caseFolder + QStringLiteral("/input"), folders.dataFolder()));
    TextCodec codec;
    LoadOptions loadOptions;
    loadOptions.writeBack = false;
    Result<TournamentData> loaded =
        TournamentFiles(codec).loadAll(folders.dataFolder(), QStringLiteral("LIST"), loadOptions);
    ASSERT_TRUE(loaded.ok());

    QMap<QString, QByteArray> actual;
    // One path serves all copies in turn; the bytes are read into the map before the next run
    // replaces the file.
    const QString target = folders.root() + QStringLiteral("/copy.out");
    for (const tools::CopyEntry &entry : tools::listingCopyEntries()) {
        for (int round : roundsOf(entry.rounds, loaded.value())) {
            QString out;
            QString err;
            QTextStream outStream(&out);
            QTextStream errStream(&err);
            // Without this, a run that reports success but writes nothing would be judged by the
            // file of the run before; now opening the file fails.
            QFile::remove(target);
            if (tools::runCopy(entry.name, target, argumentsFor(folders.dataFolder(), round), outStream, errStream) !=
                0)
                continue;
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The round is part of the name even when it is 0, giving -r0, unlike the names of the
            // printouts.
            actual[entry.name + QStringLiteral("-r%1.").arg(round) + entry.extension] = file.readAll();
        }
    }
    if (regenerate) {
        QDir(expectedFolder).removeRecursively();
        QDir().mkpath(expectedFolder);
        for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
            QFile file(expectedFolder + QLatin1Char('/') + it.key());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
        GTEST_SKIP() << "expected files written";
    }
    const QStringList expectedFiles = QDir(expectedFolder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(QStringList(actual.keys()), expectedFiles) << "copies and expected files differ";
    for (const QString &name : expectedFiles) {
        SCOPED_TRACE(name.toStdString());
        QFile file(expectedFolder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        // The bytes decide. Latin-1 is used for the message alone, as it turns each byte into one
        // character and so can show any content.
        EXPECT_EQ(expected, actual.value(name))
            << firstDifference(QString::fromLatin1(expected), QString::fromLatin1(actual.value(name)));
    }
}

// Evaluated when the tests are registered, before any of them runs. A new folder becomes a case
// without a change to the code.
QStringList goldenCases()
{
    return QDir(QStringLiteral(SCV_SOURCE_TEST_DATA "/listings"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintGolden, ::testing::ValuesIn(goldenCases()),
                         [](const ::testing::TestParamInfo<QString> &param) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // own-point-system becomes own_point_system. Two folders differing
                             // only in - and _ would clash.
                             QString name = param.param;
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

TEST(PrintOption, UnknownNamesAndRoundsAreRefusedAndHelpListsEveryName)
{
    TestFolders folders;
    ASSERT_TRUE(
        copyFolderFiles(testDataFolder() + QStringLiteral("/listings/own-point-system/input"), folders.dataFolder()));
    const PrintRun unknown = print(QStringLiteral("no-such-printout"), argumentsFor(folders.dataFolder(), 0));
    // The two refusals have different codes: 2 for a name that does not exist, 1 for a known
    // printout whose round is out of range.
    EXPECT_EQ(unknown.code, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("unknown printout no-such-printout")));
    const PrintRun late = print(QStringLiteral("pairings-by-table"), argumentsFor(folders.dataFolder(), 2));
    EXPECT_EQ(late.code, 1);
    EXPECT_TRUE(late.err.contains(QStringLiteral("--round must lie between 1 and 1"))) << late.err.toStdString();

    const QStringList help = tools::printHelpLines();
    QStringList names;
    for (const tools::PrintEntry &entry : tools::printEntries()) {
        EXPECT_FALSE(names.contains(entry.name)) << entry.name.toStdString() << " twice";
        names << entry.name;
        // The spaces around the name keep a name that merely begins another from matching the
        // longer one's line; exactly one help line must remain.
        EXPECT_TRUE(help.filter(QStringLiteral("  ") + entry.name + QLatin1Char(' ')).size() == 1)
            << entry.name.toStdString();
    }
}

} // namespace
