// Golden listings: every folder of tests/data/listings holds a tournament
// (input/) and the listings it must give (expected/<listing>-r<round>.txt).
// Run with SCV_REGENERATE_GOLDEN=1 to write the expected files afresh; review
// the difference before committing it.

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "files/TournamentFiles.h"
#include "listings/ListingContext.h"
#include "listings/PageFrame.h"
#include "listings/PairingsByPlayerListing.h"
#include "listings/PairingsByTableListing.h"
#include "listings/PrintedPairings.h"
#include "listings/ResultsByPlayerListing.h"
#include "listings/ResultsByTableListing.h"
#include "listings/TeamPairingsListing.h"
#include "standings/StandingsEngine.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// Writes a grid as plain text: the caption, the headings, then one line per row with cells parted
// by "|". Widths stand beside the headings, as in "Name(1200)", so a changed width fails the
// comparison just as a changed text does. Of a cell, its text alone is compared.
QString renderGrid(const ListingGrid &grid)
{
    QStringList lines{QStringLiteral("caption: ") + grid.caption};
    QStringList headings;
    for (const ListingColumn &column : grid.columns)
        headings << QStringLiteral("%1(%2)").arg(column.heading).arg(column.widthTwips);
    lines << QStringLiteral("columns: ") + headings.join(QLatin1Char('|'));
    for (const ListingGrid::Row &row : grid.rows) {
        QStringList cells;
        for (const ListingCell &cell : row)
            cells << cell.text;
        lines << cells.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString renderDocument(const PrintedDocument &document)
{
    QStringList lines;
    for (std::size_t page = 0; page < document.pages.size(); ++page) {
        // The marker makes page breaks part of the comparison; a line that slips to the next page
        // shows up as a difference.
        lines << QStringLiteral("=== page %1 ===").arg(page + 1);
        lines << document.pages[page];
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Reads key=value lines. A file that cannot be opened gives an empty hash, which leaves the
// options off, so a case needs options.txt only to switch something on. Lines without "=" are
// skipped and a repeated key keeps its last value.
QHash<QString, QString> readOptions(const QString &path)
{
    QHash<QString, QString> options;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return options;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Trimming also removes a carriage return, but blanks around "=" stay: "coverage = 1"
        // would be stored under "coverage " and not be found.
        const QString text = QString::fromUtf8(line).trimmed();
        // The value is all that follows the first "=", so "a=b=c" gives key "a" and value "b=c".
        if (text.contains(QLatin1Char('=')))
            options.insert(text.section(QLatin1Char('='), 0, 0), text.section(QLatin1Char('='), 1));
    }
    return options;
}

// First differing line, or empty when equal.
std::string firstDifference(const QString &expected, const QString &actual)
{
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    // Runs to the end of the longer text, so missing or extra lines at the end are noticed too;
    // "<end>" stands for the side that has run out.
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString left = i < e.size() ? e[i] : QStringLiteral("<end>");
        const QString right = i < a.size() ? a[i] : QStringLiteral("<end>");
        // Both texts are filled in by a single arg call, so a "%3" inside a listing is not
        // mistaken for a place marker.
        if (left != right)
            return QStringLiteral("line %1\n  expected: [%2]\n  actual:   [%3]")
                .arg(i + 1)
                .arg(left, right)
                .toStdString();
    }
    return {};
}

// The parameter is the name of a case folder.
class ListingsGolden : public ::testing::TestWithParam<QString>
{
};

TEST_P(ListingsGolden, ListingsMatchExpectedFiles)
{
    const QString caseFolder = testDataFolder() + QStringLiteral("/listings/") + GetParam();
    const QString input = caseFolder + QStringLiteral("/input");
    const QString expectedFolder = caseFolder + QStringLiteral("/expected");
    // Being set is what counts, whatever the value: SCV_REGENERATE_GOLDEN=0 also rewrites the
    // files.
    const bool regenerate = qEnvironmentVariableIsSet("SCV_REGENERATE_GOLDEN");

    // Load from a copy: loading must not touch the checked-in files.
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(input, folders.dataFolder()));
    TextCodec codec;
    TournamentFiles files(codec);
    LoadOptions loadOptions;
    loadOptions.writeBack = false;
    Result<TournamentData> loaded = files.loadAll(folders.dataFolder(), QStringLiteral("LIST"), loadOptions);
    ASSERT_TRUE(loaded.ok()) << loaded.failure().messageNumber << " " << loaded.failure().detail.toStdString();
    // A reference into loaded, which therefore has to live as long as data is used.
    const TournamentData &data = loaded.value();

    const QHash<QString, QString> options = readOptions(input + QStringLiteral("/options.txt"));
    MessageCatalogue catalogue;
    // The context gets the address of this object below, so it must outlive the listings built
    // from it.
    const Standings standings = refreshStandings(data, StandingsRequest::current());
    ListingContext context(data, catalogue);
    // Exactly "1" switches an option on; a missing key reads as an empty string and leaves it off.
    context.coverageMode = options.value(QStringLiteral("coverage")) == QStringLiteral("1");
    context.randomTablesUsed = options.value(QStringLiteral("randomTables")) == QStringLiteral("1");
    context.addStartPoints = options.value(QStringLiteral("addStartPoints")) == QStringLiteral("1");
    context.standings = &standings;
    context.countryCode3 = getCountryCode3;

    // Date and time are fixed texts, otherwise the printed pages would differ from run to run.
    PageFrame frame({QStringLiteral("ZRL Scorvane 2.0.1c  ") + data.header.name + QStringLiteral(" 1/5/2025"),
                     QStringLiteral("10:00:00 AM"), catalogue.message(503), 55});

    // A QMap hands out its keys sorted, which lets them be compared directly with the folder's
    // files listed by name.
    QMap<QString, QString> actual;
    const bool team = data.header.teamEvent == 1;
    // Each round gives four files, eight more in a team event and two more once it is completed. A
    // team event in round 3 with two rounds completed gives 3 * 12 + 2 * 2 = 40.
    for (int round = 1; round <= data.currentRound(); ++round) {
        const QString r = QStringLiteral("-r%1.txt").arg(round);
        actual[QStringLiteral("pairings-by-table") + r] = renderGrid(buildPairingsByTable(context, round));
        actual[QStringLiteral("pairings-by-player") + r] = renderGrid(buildPairingsByPlayer(context, round));
        actual[QStringLiteral("printed-pairings-by-table") + r] =
            renderDocument(frame.frame(printedPairingsByTable(context, round)));
        actual[QStringLiteral("printed-pairings-by-player") + r] =
            renderDocument(frame.frame(printedPairingsByPlayer(context, round)));
        if (team) {
            actual[QStringLiteral("draft-seating-by-table") + r] =
                renderGrid(buildPairingsByTable(context, round, ListingRequest::DraftSeatingByTable));
            actual[QStringLiteral("draft-seating-by-player") + r] =
                renderGrid(buildPairingsByPlayer(context, round, ListingRequest::DraftSeatingByPlayer));
            actual[QStringLiteral("printed-draft-seating-by-table") + r] = renderDocument(
                frame.frame(printedPairingsByTable(context, round, ListingRequest::PrintDraftSeatingByTable)));
            actual[QStringLiteral("printed-draft-seating-by-player") + r] = renderDocument(
                frame.frame(printedPairingsByPlayer(context, round, ListingRequest::PrintDraftSeatingByPlayer)));
            actual[QStringLiteral("team-pairings-by-match") + r] = renderGrid(buildTeamPairingsByMatch(context, round));
            actual[QStringLiteral("team-pairings-by-team") + r] = renderGrid(buildTeamPairingsByTeam(context, round));
            actual[QStringLiteral("printed-team-pairings-by-match") + r] =
                renderDocument(frame.frame(printedTeamPairingsByMatch(context, round)));
            actual[QStringLiteral("printed-team-pairings-by-team") + r] =
                renderDocument(frame.frame(printedTeamPairingsByTeam(context, round)));
        }
        // The round in progress has pairings but no results files.
        if (round <= data.roundsCompleted()) {
            actual[QStringLiteral("results-by-table") + r] = renderGrid(buildResultsByTable(context, round));
            actual[QStringLiteral("results-by-player") + r] = renderGrid(buildResultsByPlayer(context, round));
        }
    }

    if (regenerate) {
        // The folder is emptied first so that files of listings no longer produced do not linger
        // and fail the name comparison.
        QDir(expectedFolder).removeRecursively();
        QDir().mkpath(expectedFolder);
        for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
            QFile file(expectedFolder + QLatin1Char('/') + it.key());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Written as UTF-8 without text mode, and read back the same way, so line ends are the
            // same bytes on each platform.
            file.write(it.value().toUtf8());
        }
        // Leaves the test here, marked as skipped, so a regenerating run does not count as a
        // passed comparison.
        GTEST_SKIP() << "expected files written";
    }

    const QStringList expectedFiles = QDir(expectedFolder).entryList(QDir::Files, QDir::Name);
    // Catches what the loop below cannot: a listing without an expected file. A case without an
    // expected folder fails here as well, since the loop would have nothing to go through.
    EXPECT_EQ(QStringList(actual.keys()), expectedFiles) << "listings and expected files differ";
    for (const QString &name : expectedFiles) {
        SCOPED_TRACE(name.toStdString());
        QFile file(expectedFolder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString expected = QString::fromUtf8(file.readAll());
        // value() gives an empty string for a name that was not produced, so a leftover expected
        // file is also reported by its first line.
        const std::string difference = firstDifference(expected, actual.value(name));
        EXPECT_TRUE(difference.empty()) << difference;
    }
}

// Subfolders are the cases, so a new folder becomes a test without a change to this code. The path
// is fixed when compiling, through SCV_SOURCE_TEST_DATA.
QStringList goldenCases()
{
    return QDir(QStringLiteral(SCV_SOURCE_TEST_DATA "/listings"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListingsGolden, ::testing::ValuesIn(goldenCases()),
                         [](const ::testing::TestParamInfo<QString> &param) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so hyphens are replaced. Two folders that differ just in "-" and
                             // "_" would get the same test name, which it refuses.
                             QString name = param.param;
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

} // namespace
