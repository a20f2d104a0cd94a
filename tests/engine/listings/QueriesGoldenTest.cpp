// Golden answers of the Queries window: every folder of tests/data/queries
// holds a tournament (input/) and, in expected/, each query as its printout
// (tournament-dump --print queries-...). Run with SCV_REGENERATE_GOLDEN=1 to
// write the files afresh; review the difference before committing it.

#include "support/TestFolders.h"
#include "tools/PrintOption.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// The parameter is the name of a folder under queries; each folder is one case.
class QueriesGolden : public ::testing::TestWithParam<QString>
{
};

TEST_P(QueriesGolden, AnswersMatchExpectedFiles)
{
    const QString caseFolder = testDataFolder() + QStringLiteral("/queries/") + GetParam();
    const QString expectedFolder = caseFolder + QStringLiteral("/expected");
    const bool regenerate = qEnvironmentVariableIsSet("SCV_REGENERATE_GOLDEN");
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(caseFolder + QStringLiteral("/input"), folders.dataFolder()));
    // Names only, taken before the first query, so a file created or removed by any of them shows
    // up afterwards.
    const QStringList before = QDir(folders.dataFolder()).entryList(QDir::Files, QDir::Name);

    QMap<QString, QString> actual;
    for (const tools::PrintEntry &entry : tools::queryPrintEntries()) {
        tools::PrintArguments arguments;
        arguments.dataFolder = folders.dataFolder();
        arguments.code = QStringLiteral("LIST");
        // A fixed moment keeps printed dates and times the same on every run. The round is left at
        // its default, as queries are not run per round here.
        arguments.now = QDateTime(QDate(2025, 1, 5), QTime(10, 0));
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // Unlike the listings, a query may not be refused: any code but 0 ends the case and shows
        // the error text.
        ASSERT_EQ(tools::runPrint(entry.name, arguments, outStream, errStream), 0) << err.toStdString();
        outStream.flush();
        actual[entry.name + QStringLiteral(".txt")] = out;
    }
    // Queries read only.
    EXPECT_EQ(QDir(folders.dataFolder()).entryList(QDir::Files, QDir::Name), before);

    if (regenerate) {
        // Emptying the folder first removes the files of queries that no longer exist.
        QDir(expectedFolder).removeRecursively();
        QDir().mkpath(expectedFolder);
        for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
            QFile file(expectedFolder + QLatin1Char('/') + it.key());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value().toUtf8());
        }
        GTEST_SKIP() << "expected files written";
    }
    EXPECT_EQ(QStringList(actual.keys()), QDir(expectedFolder).entryList(QDir::Files, QDir::Name));
    // Walks the answers, not the files. An answer without a file ends the case at the failed open;
    // a file without an answer is caught by the comparison of names above.
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        QFile file(expectedFolder + QLatin1Char('/') + it.key());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        const QStringList got = it.value().split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i) {
            const QString e = i < expected.size() ? expected[i] : QStringLiteral("<end>");
            const QString g = i < got.size() ? got[i] : QStringLiteral("<end>");
            // Stops at the first differing line, since one inserted line would otherwise report
            // every line after it.
            ASSERT_EQ(e.toStdString(), g.toStdString()) << "line " << i + 1;
        }
    }
}

QStringList goldenCases()
{
    return QDir(QStringLiteral(SCV_SOURCE_TEST_DATA "/queries"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The folder name becomes the test name unchanged, so it may contain only letters, digits and
// underscores, as GoogleTest demands; a hyphen is not replaced here.
INSTANTIATE_TEST_SUITE_P(Cases, QueriesGolden, ::testing::ValuesIn(goldenCases()),
                         [](const ::testing::TestParamInfo<QString> &param) { return param.param.toStdString(); });

} // namespace
