// The playoff's files: the bracket file's shape and where its final cells
// lie, the listing file in both number forms, and the printed bracket.

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "results/PlayoffBracketLayout.h"
#include "results/PlayoffListing.h"
#include "results/PlayoffPrintout.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace scv {
namespace {

// Takes the playoff through its three outputs: the bracket file, the listing file and the printed
// drawing. The bracket and the listing are written to a temporary folder, checked line by line and
// read back for equality. The printout is built in memory from a listing and compared with stored
// drawings. Slots and columns count from 1 while the lists of lines count from 0, which the index
// arithmetic below has to bridge.
TEST(PlayoffFiles, BracketFileHasOneValuePerLineInTheShapeOfItsSize)
{
    QTemporaryDir dir;
    TextCodec codec;
    TournamentFiles files(codec);
    for (int size : {2, 4, 8, 16, 32}) {
        SCOPED_TRACE(size);
        TournamentData data;
        data.files = TournamentFiles::fileNames(dir.path(), QStringLiteral("PLAY"));
        // The bracket names players the tournament holds: a file naming
        // others is refused, as the loader refuses it.
        for (int n = 1; n <= 72; ++n)
            data.players.append(PlayerRecord{});
        data.playoff.reset(size);
        PlayoffBracketLayout::writeMatchNumbers(data.playoff);
        // Slots 1 to 32 get the numbers 41 to 72, so the 72 players appended above are just enough
        // for the largest size.
        for (int slot = 1; slot <= size; ++slot)
            data.playoff.setCell(slot, 2, slot + 40);
        // Columns 14 and 15 exist in the shape of size 32 alone, where a slot has 15 columns; the
        // smaller sizes have 12.
        if (size == 32) {
            data.playoff.setCell(1, 14, 41);
            data.playoff.setCell(2, 14, 72);
            data.playoff.setCell(2, 15, 9);
        }
        ASSERT_TRUE(files.savePlayoff(data).ok());
        const QStringList lines = fileLines(data.files.playoff);
        // One line for the size, then the cells slot by slot: 1 + 32 * 15 = 481 for size 32, and 1
        // + 16 * 12 = 193 for the sizes up to 16, which share one shape.
        ASSERT_EQ(lines.size(), size > 16 ? 481 : 193);
        EXPECT_EQ(lines[0], QString::number(size));
        EXPECT_EQ(lines[2], QStringLiteral("41")); // slot 1, column 2
        if (size == 8) {
            // Eight slots of 12 cells follow the size line, so index 1 + 8 * 12 is slot 9, column
            // 1, and one more is its column 2, where an entry would stand.
            EXPECT_EQ(lines[1 + 8 * 12 + 1], QStringLiteral("0")); // slots 9-16 stay 0
        }
        if (size == 32) {
            // The final's entries at column 14 of slots 1 and 2: lines 15 and 30.
            EXPECT_EQ(lines[14], QStringLiteral("41"));
            // Slot 2 starts at index 1 + 15 = 16, so its column 14 is index 16 + 13 = 29 and
            // column 15 is index 30.
            EXPECT_EQ(lines[29], QStringLiteral("72"));
            EXPECT_EQ(lines[30], QStringLiteral("9"));
        }
        // The bracket reads back as written.
        TournamentData read = data;
        files.readPlayoff(read);
        EXPECT_EQ(read.playoff, data.playoff);
    }
}

// The two forms differ in whether seed and number are quoted; the name keeps its quotes in both.
// read() is not told the form and has to return the same listing from either.
TEST(PlayoffFiles, ListingReadsBothNumberForms)
{
    QTemporaryDir dir;
    TextCodec codec;
    PlayoffListing listing;
    listing.method = QStringLiteral("By standings");
    // An entry is seed, player number and name. Seed and number differ in both entries, so
    // swapping the two fields would show.
    listing.entries = {{1, 12, QStringLiteral("Ana Lindqvist")}, {2, 7, QStringLiteral("Ben Okafor")}};
    const QString path = PlayoffListing::path(dir.path());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/qpnsepo.dat")));

    const TournamentFiles files(codec);
    ASSERT_TRUE(PlayoffListing::write(files, path, listing, PlayoffListing::NumberForm::Quoted, codec).ok());
    EXPECT_EQ(fileLines(path),
              (QStringList{QStringLiteral("\"By standings\""), QStringLiteral("\"1\",\"12\",\"Ana Lindqvist\""),
                           QStringLiteral("\"2\",\"7\",\"Ben Okafor\"")}));
    Result<PlayoffListing> quoted = PlayoffListing::read(path, codec);
    ASSERT_TRUE(quoted.ok());
    EXPECT_EQ(quoted.value(), listing);

    // The second write goes to the same path and must replace the quoted lines, since the reading
    // below expects two entries again.
    ASSERT_TRUE(PlayoffListing::write(files, path, listing, PlayoffListing::NumberForm::Plain, codec).ok());
    EXPECT_EQ(fileLines(path)[1], QStringLiteral("1,12,\"Ana Lindqvist\""));
    Result<PlayoffListing> plain = PlayoffListing::read(path, codec);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.value(), listing);

    QFile::remove(path);
    // A file that is not there is a failure, not an empty listing.
    EXPECT_FALSE(PlayoffListing::read(path, codec).ok());
}

// The printed bracket of 4, 8, 16 and 32 entries against the drawings kept
// in tests/data/playoffs/printout-<n>.txt.
TEST(PlayoffFiles, PrintedBracketMatchesTheGoldenDrawings)
{
    MessageCatalogue catalogue;
    const QString names[] = {QStringLiteral("Ana Lindqvist"), QStringLiteral("Ben Okafor"),
                             QStringLiteral("Chiara Bellandi-Rossetti"), QStringLiteral("Dev Patel")};
    // The printout draws a bracket for these four sizes; the next test covers entry counts outside
    // them.
    for (int size : {4, 8, 16, 32}) {
        SCOPED_TRACE(size);
        PlayoffListing listing;
        listing.method = catalogue.message(210);
        // Entries go in slot order with the seed of their slot, and the numbers start at 101 so
        // that they cannot be confused with seeds in the drawing. Names repeat every four slots:
        // slot 1 takes names[1], slot 4 names[0].
        for (int slot = 1; slot <= size; ++slot)
            listing.entries.append({PlayoffBracketLayout::seedOf(size, slot), 100 + slot,
                                    names[slot % 4].left(PlayoffListing::NameLength)});
        PlayoffPrintout::Heading heading;
        heading.pageHeaderText = QStringLiteral("ZRL Scorvane 2.0.1c  Spring Open 04/12/25");
        // Size 16 is the one drawing of a playoff that is not completed, so both states of the
        // heading are compared.
        heading.completed = size != 16;
        Result<QStringList> lines = PlayoffPrintout::lines(listing, size, heading, catalogue);
        ASSERT_TRUE(lines.ok());
        const QStringList expected =
            fileLines(testDataFolder() + QStringLiteral("/playoffs/printout-%1.txt").arg(size));
        ASSERT_FALSE(expected.isEmpty());
        for (int i = 0; i < std::max(expected.size(), lines->size()); ++i) {
            const QString want = i < expected.size() ? expected[i] : QStringLiteral("<none>");
            const QString got = i < lines->size() ? lines.value()[i] : QStringLiteral("<none>");
            // ASSERT leaves the test at the first difference, as one shifted line would make the
            // following ones fail too. The conversion lets GoogleTest show both lines as text.
            ASSERT_EQ(got.toStdString(), want.toStdString()) << "first difference at line " << i + 1;
        }
    }
}

TEST(PlayoffFiles, PrintedBracketOfOtherSizesShowsTheHeadingOnly)
{
    MessageCatalogue catalogue;
    PlayoffPrintout::Heading heading;
    heading.pageHeaderText = QStringLiteral("Title");
    // Neither count fills the bracket of 8 that is asked for. The call still succeeds and gives 8
    // lines, the fourth with message 217 indented by 15 spaces.
    for (int entries : {2, 7}) {
        PlayoffListing listing;
        for (int i = 0; i < entries; ++i)
            listing.entries.append({i + 1, i + 1, QStringLiteral("X")});
        Result<QStringList> lines = PlayoffPrintout::lines(listing, 8, heading, catalogue);
        ASSERT_TRUE(lines.ok());
        EXPECT_EQ(lines->size(), 8);
        EXPECT_EQ(lines.value()[3], QString(15, QLatin1Char(' ')) + catalogue.message(217));
    }
    // 17 entries are one more than 16 slots can take, which is a failure; the same listing fits
    // size 32 and is accepted there.
    PlayoffListing tooMany;
    for (int i = 0; i < 17; ++i)
        tooMany.entries.append({i + 1, i + 1, QStringLiteral("X")});
    EXPECT_FALSE(PlayoffPrintout::lines(tooMany, 16, heading, catalogue).ok());
    EXPECT_TRUE(PlayoffPrintout::lines(tooMany, 32, heading, catalogue).ok());
}

} // namespace
} // namespace scv
