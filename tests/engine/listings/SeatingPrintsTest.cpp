// Golden printouts of the seating and the random draws as tournament-dump
// --print makes them: each case names a folder of tests/data/listings, the
// printout, its --method and its --seed, and is compared with
// printed-seating/<NAME>-<METHOD>.txt of that folder. Run with
// SCV_REGENERATE_GOLDEN=1 to write the files afresh; review the difference
// before committing it.

#include "support/TestFolders.h"
#include "tools/PrintOption.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// The texts are plain pointers to literals, so the table below can be constexpr; the test turns
// them into QString when it reaches a row.
struct SeatingCase
{
    const char *folder;
    const char *name;
    // A method may carry a number after a colon. It reaches runPrint unchanged, but the colon
    // becomes a hyphen in the name of the expected file.
    const char *method;
};

// Folder, printout and method together name one expected file, so a new row needs a combination
// not yet listed and, outside regeneration, a file that already exists.
constexpr SeatingCase Cases[] = {
    {"swiss-completed-drops", "seat-all-by-table", "random"},
    {"swiss-completed-drops", "seat-all-by-name", "split"},
    {"swiss-completed-drops", "seat-all-by-table", "name"},
    {"swiss-completed-drops", "random-selection", "tables:3"},
    {"swiss-completed-drops", "random-selection", "active"},
    {"swiss-completed-drops", "random-selection", "enrolled"},
    {"draft-pods", "seat-all-by-table", "random"},
    {"team", "seat-all-by-table", "random"},
    {"team-draft-seating", "seat-all-by-table", "l-seating"},
    {"team-draft-seating", "seat-all-by-name", "mono"},
    {"team-draft-seating", "random-selection", "tables:2"},
    {"team-draft-seating", "random-selection", "active"},
    {"team-draft-seating", "random-selection", "enrolled"},
};

} // namespace

// The ASSERT checks leave the whole test, so the first row that fails hides the rows after it.
TEST(SeatingPrints, MatchExpectedFiles)
{
    const bool regenerate = qEnvironmentVariableIsSet("SCV_REGENERATE_GOLDEN");
    for (const SeatingCase &c : Cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString method = QString::fromLatin1(c.method);
        SCOPED_TRACE(
            (QString::fromLatin1(c.folder) + QLatin1Char(' ') + name + QLatin1Char(' ') + method).toStdString());
        const QString caseFolder = testDataFolder() + QStringLiteral("/listings/") + QString::fromLatin1(c.folder);
        tools::PrintArguments arguments;
        arguments.dataFolder = caseFolder + QStringLiteral("/input");
        arguments.code = QStringLiteral("LIST");
        // The clock and the seed are fixed so that the random draws come out the same on each run.
        // Another seed would call for new expected files.
        arguments.now = QDateTime(QDate(2025, 1, 5), QTime(10, 0));
        arguments.method = method;
        arguments.seed = 7;
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        ASSERT_EQ(tools::runPrint(name, arguments, outStream, errStream), 0) << err.toStdString();
        outStream.flush();
        // For example random-selection with tables:3 is compared with
        // random-selection-tables-3.txt. The method is copied first because replace changes the
        // string it is called on.
        const QString expectedPath = caseFolder + QStringLiteral("/printed-seating/") + name + QLatin1Char('-') +
                                     QString(method).replace(QLatin1Char(':'), QLatin1Char('-')) +
                                     QStringLiteral(".txt");
        QFile file(expectedPath);
        if (regenerate) {
            QDir().mkpath(QFileInfo(expectedPath).path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(out.toUtf8());
            // Nothing is compared while regenerating: such a run fails only if the printout is
            // refused or its file cannot be opened.
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << expectedPath.toStdString();
        const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        const QStringList actual = out.split(QLatin1Char('\n'));
        // Running to the longer of the two lists makes a missing or surplus line a mismatch
        // against "<end>". A lost final newline shows too, since splitting "a\n" gives two entries
        // and "a" gives one.
        for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
            ASSERT_EQ(expected.value(i, QStringLiteral("<end>")).toStdString(),
                      actual.value(i, QStringLiteral("<end>")).toStdString())
                << "line " << i + 1;
        }
    }
}

// The folder is one that prints well with good methods in the table above, so the exit code 1
// comes from the method.
TEST(SeatingPrints, RefusesUnknownMethods)
{
    tools::PrintArguments arguments;
    arguments.dataFolder = testDataFolder() + QStringLiteral("/listings/swiss-completed-drops/input");
    arguments.code = QStringLiteral("LIST");
    for (const char *name : {"seat-all-by-name", "random-selection"}) {
        // The first is no method at all; the second has the form random-selection accepts as
        // tables:3, but asks for no tables.
        for (const char *method : {"sideways", "tables:0"}) {
            SCOPED_TRACE(std::string(name) + " " + method);
            arguments.method = QString::fromLatin1(method);
            QString out;
            QString err;
            QTextStream outStream(&out);
            QTextStream errStream(&err);
            EXPECT_EQ(tools::runPrint(QString::fromLatin1(name), arguments, outStream, errStream), 1);
            errStream.flush();
            EXPECT_TRUE(err.contains(QStringLiteral("--method"))) << err.toStdString();
        }
    }
}
