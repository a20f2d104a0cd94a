// Composite standings over several tournaments of a data folder. The golden
// folder tests/data/standings/composite holds five finished tournaments
// (input/) and, per variant, the ranked rows with their keys and the
// printout (expected/<variant>-standings.txt, -printout.txt). Run with
// SCV_REGENERATE_GOLDEN=1 to write the expected files afresh; review the
// difference before committing it.
#include "standings/CompositeStandings.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "session/ProgramContext.h"
#include "standings/CompositePrintout.h"
#include "support/FinishedTournament.h"
#include "support/GoldenFiles.h"
#include "support/TestFolders.h"
#include "tools/PrintOption.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace scv;
using Variant = CompositeStandings::Variant;

namespace {

// A file that cannot be opened gives an empty text, so a missing golden file shows up as a
// difference in the comparison and not as an abort.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The rows as the grid shows them, a TAB between cells, the key last.
QString renderRows(const CompositeStandings::Table &table)
{
    // The total of regular rounds comes first, so the golden file also pins the figure that a
    // player's active rounds are measured against.
    QString text = QStringLiteral("Regular rounds: %1\n").arg(table.totalRegularRounds);
    for (int i = 0; i < table.rows.size(); ++i)
        text += table.cells(i).join(QLatin1Char('\t')) + QLatin1Char('\t') + table.rows[i].key + QLatin1Char('\n');
    return text;
}

// Pages as tournament-dump --print writes them.
QString renderPages(const QList<QStringList> &pages)
{
    QString text;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The form feed stands only between pages: two pages with one line each, a and b, become
        // a, form feed, b, each on a line of its own, with none at the end.
        if (p > 0)
            text += QStringLiteral("\f\n");
        for (const QString &line : pages[p])
            text += line + QLatin1Char('\n');
    }
    return text;
}

QString goldenFolder()
{
    return testDataFolder() + QStringLiteral("/standings/composite");
}

// One golden run. The name is both the trace label and the stem of the two expected files, so
// renaming a case means renaming its files.
struct GoldenCase
{
    const char *name;
    // Joined with plus signs because the same text, in lower case, is handed to the print tool as
    // its code argument.
    const char *codes;
    Variant variant;
    // Passed on as the second member of the compute options. It also picks the print name, but
    // only for the standard variant.
    bool finals;
};

// The codes must be ones that the variant lists: DUNE and ELMS appear only under the
// tiebreaker-points variant, the other three only under standard and game-win.
const GoldenCase goldenCases[] = {
    {"standard", "AUTU+BAYC+COVE", Variant::Standard, false},
    {"standard-finals", "AUTU+BAYC+COVE", Variant::Standard, true},
    {"game-win", "AUTU+BAYC+COVE", Variant::GameWin, false},
    {"tiebreaker-points", "DUNE+ELMS", Variant::TiebreakerPoints, false},
};

// Each test works on its own copy of the golden input, so nothing it does can change the files
// kept with the tests.
class CompositeTest : public ::testing::Test
{
protected:
    // Runs after the members are built, so the folder object exists before the tournaments are
    // copied in. Tests may therefore ask it for tournaments only from their bodies. A failed copy
    // ends the test before its body starts.
    void SetUp() override
    {
        ASSERT_TRUE(copyFolderFiles(goldenFolder() + QStringLiteral("/input"), folders.dataFolder()));
    }

    // Picks from the variant's own list, in the order of that list and not of the codes. The match
    // is a plain text search, so plus signs or blanks between the codes both work. A code the
    // variant does not list is dropped without a sign, so callers that depend on the number must
    // check it.
    QList<CompositeStandings::Entry> chosen(Variant variant, const QString &codes) const
    {
        QList<CompositeStandings::Entry> list;
        for (const CompositeStandings::Entry &e : CompositeStandings(folder).tournaments(variant))
            if (codes.contains(e.code))
                list << e;
        return list;
    }

    // The order of these three members matters: they are initialised as declared, and the last one
    // is built from the two before it.
    TestFolders folders;
    TextCodec codec;
    OtherTournaments folder{folders.dataFolder(), codec};
};

TEST_F(CompositeTest, GoldenRowsKeysAndPrintouts)
{
    const bool regenerate = golden::regenerate();
    // Taken before any computing or printing and compared after the last case, so one stray write
    // in any of the runs fails the test. Regenerated files go to the golden folder, not to this
    // one.
    const auto before = folderChecksums(folders.dataFolder());
    MessageCatalogue catalogue;
    catalogue.applyLanguage();
    for (const GoldenCase &c : goldenCases) {
        SCOPED_TRACE(c.name);
        const QString codes = QString::fromLatin1(c.codes);
        const Result<CompositeStandings::Table> table =
            CompositeStandings(folder).compute(chosen(c.variant, codes), {c.variant, c.finals});
        ASSERT_TRUE(table.ok());
        // Catches a code that the selection dropped: AUTU+BAYC+COVE has two plus signs, so three
        // tournaments must have been computed.
        ASSERT_EQ(table->tournaments.size(), codes.count(QLatin1Char('+')) + 1);
        const QString rows = renderRows(table.value());
        // 55 is the number of lines a page. Page length and version text must equal what the print
        // tool uses, since its output is compared with the same expected file below.
        const QString printout =
            renderPages(CompositePrintout::pages(table.value(), {55, ProgramContext().versionText}, catalogue));
        const QString base = goldenFolder() + QStringLiteral("/expected/") + QString::fromLatin1(c.name);
        // A regenerating run does not stop here. It goes on to read the files back and compare
        // them, which shows that they were written in full.
        if (regenerate) {
            QDir().mkpath(goldenFolder() + QStringLiteral("/expected"));
            for (const auto &[suffix, text] : {std::pair{QStringLiteral("-standings.txt"), rows},
                                               std::pair{QStringLiteral("-printout.txt"), printout}}) {
                // Opened without text mode, as in the reading helper, so line ends stay the same
                // bytes on every platform. The file is closed at the end of each turn, before it
                // is read back.
                QFile out(base + suffix);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(text.toUtf8());
            }
        }
        const QString expectedRows = readText(base + QStringLiteral("-standings.txt"));
        const QString expectedPrintout = readText(base + QStringLiteral("-printout.txt"));
        EXPECT_EQ(rows, expectedRows) << golden::firstDifference(expectedRows, rows);
        EXPECT_EQ(printout, expectedPrintout) << golden::firstDifference(expectedPrintout, printout);

        // tournament-dump --print gives the same text.
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // The order of the tests decides: game-win and tiebreaker-points are settled first, so the
        // finals flag separates only the two standard names. The case standard-finals ends at
        // composite-standings-finals.
        const QString name = c.variant == Variant::GameWin            ? QStringLiteral("composite-game-win")
                             : c.variant == Variant::TiebreakerPoints ? QStringLiteral("composite-tiebreaker-points")
                             : c.finals                               ? QStringLiteral("composite-standings-finals")
                                                                      : QStringLiteral("composite-standings");
        tools::PrintArguments arguments;
        arguments.dataFolder = folders.dataFolder();
        // Lower case on purpose: the tool has to find AUTU from autu.
        arguments.code = codes.toLower();
        EXPECT_EQ(tools::runPrint(name, arguments, outStream, errStream), 0) << err.toStdString();
        outStream.flush();
        EXPECT_EQ(out, expectedPrintout);
    }
    // The tournaments were only read.
    EXPECT_EQ(folderChecksums(folders.dataFolder()), before);
}

TEST_F(CompositeTest, EachVariantListsItsOwnTournaments)
{
    // Turns a variant's list into lines of code and name, so one comparison checks the selection,
    // the names and the order.
    const auto codes = [&](Variant v) {
        QStringList list;
        for (const CompositeStandings::Entry &e : CompositeStandings(folder).tournaments(v))
            list << e.line();
        return list;
    };
    const QStringList swiss{QStringLiteral("AUTU Autumn Open"), QStringLiteral("BAYC Bay Classic"),
                            QStringLiteral("COVE Cove Cup")};
    EXPECT_EQ(codes(Variant::Standard), swiss);
    EXPECT_EQ(codes(Variant::GameWin), swiss);
    EXPECT_EQ(codes(Variant::TiebreakerPoints),
              (QStringList{QStringLiteral("DUNE Dune Masters"), QStringLiteral("ELMS Elm Invitational")}));
    // A list holding AUTU alone is not enough for a composite: it gives a failure with message 231
    // and no table.
    EXPECT_EQ(CompositeStandings(folder)
                  .compute(chosen(Variant::Standard, QStringLiteral("AUTU")), {})
                  .failure()
                  .messageNumber,
              231);
}

TEST_F(CompositeTest, PlayersAreAddedUpByMembershipNumber)
{
    const Result<CompositeStandings::Table> table =
        CompositeStandings(folder).compute(chosen(Variant::Standard, QStringLiteral("AUTU BAYC COVE")), {});
    ASSERT_TRUE(table.ok());
    // The pointers lead into the rows of the table, so the table must stay alive and unchanged
    // while the hash is used. Rows are looked up by display name, which must be unique in the
    // input.
    QHash<QString, const CompositeStandings::Row *> byName;
    for (const CompositeStandings::Row &row : table->rows)
        byName.insert(row.displayName, &row);
    // Stored with six digits in one tournament and eight in another: one row.
    ASSERT_TRUE(byName.contains(QStringLiteral("Bram Olsen")));
    EXPECT_EQ(byName[QStringLiteral("Bram Olsen")]->events, 2);
    // The six-digit form is completed before comparing, since the row carries the full number
    // whichever form a tournament stored.
    EXPECT_EQ(byName[QStringLiteral("Bram Olsen")]->membershipNumber,
              completeMembershipNumber(QStringLiteral("234567")).toDouble());
    // Three tournaments: points added, tiebreakers averaged.
    const CompositeStandings::Row &ada = *byName[QStringLiteral("Ada Quist")];
    EXPECT_EQ(ada.events, 3);
    EXPECT_EQ(ada.points, 18);
    // A placeholder number and a deleted player are left out.
    EXPECT_EQ(byName[QStringLiteral("Dev Lamb")]->events, 1);
    EXPECT_FALSE(byName.contains(QStringLiteral("Eva Stone")));
}

TEST(CompositeStandings, ActiveRoundsOfTheGameWinVariant)
{
    TestFolders folders;
    // The same number goes into both tournaments, which is what makes Ann one row with the rounds
    // of both.
    const double pin = completeMembershipNumber(QStringLiteral("1234567")).toDouble();
    FinishedTournament seven(QStringLiteral("Seven"), 7);
    seven.player(QStringLiteral("Ann"), QStringLiteral("Lee"), FileVariant::fromNumber(pin), 4);
    seven.player(QStringLiteral("Bo"), QStringLiteral("Ray"), 23456789);
    ASSERT_TRUE(seven.writeTo(folders.dataFolder(), QStringLiteral("SEVN")));
    FinishedTournament six(QStringLiteral("Six"), 6);
    six.player(QStringLiteral("Ann"), QStringLiteral("Lee"), pin);
    ASSERT_TRUE(six.writeTo(folders.dataFolder(), QStringLiteral("SIXX")));
    const TextCodec codec;
    const OtherTournaments folder(folders.dataFolder(), codec);
    // The entries are written out by hand here; compute needs only code and name and not an
    // earlier listing.
    const Result<CompositeStandings::Table> table = CompositeStandings(folder).compute(
        {{QStringLiteral("SEVN"), QStringLiteral("Seven")}, {QStringLiteral("SIXX"), QStringLiteral("Six")}},
        {Variant::GameWin, false});
    ASSERT_TRUE(table.ok());
    // Seven rounds and six rounds.
    EXPECT_EQ(table->totalRegularRounds, 13);
    for (int i = 0; i < table->rows.size(); ++i) {
        if (table->rows[i].displayName == QLatin1String("Ann Lee")) {
            // Ann counts 4 of the seven rounds, from the last argument of her player call, and all
            // 6 of the other tournament: 4 + 6 = 10.
            EXPECT_EQ(table->rows[i].activeRounds, 10);
            // The sixth cell is the share of active rounds in per cent: 10 / 13 = 0.76923, shown
            // as 76.92.
            EXPECT_EQ(table->cells(i).at(5), QStringLiteral("76.92"));
        }
    }
}

TEST(CompositeStandings, PreRegistrationsTakeTheTopRowsAndTheNamesOfThePlayerRecords)
{
    // Built in memory, since the pre-registrations are drawn from the table alone and need no
    // folder.
    CompositeStandings::Table table;
    const auto row = [](double number, const char *display, const char *first, const char *last) {
        CompositeStandings::Row r;
        r.membershipNumber = number;
        r.displayName = QString::fromLatin1(display);
        r.firstName = QString::fromLatin1(first);
        r.lastName = QString::fromLatin1(last);
        r.events = 1;
        return r;
    };
    // Each row has a purpose: blanks around the display name, a number with nine digits, a display
    // name that differs from first and last name, and a fourth row beyond the limit of three.
    table.rows = {row(31010101, " Quist, Ada ", "Ada", "Quist"), row(123456789, "Too Long", "Too", "Long"),
                  row(76060606, "Marsh", "Finn", "Marsh"), row(38080808, "Hana Ito", "Hana", "Ito")};
    const QList<PreRegistration> top = CompositeStandings::preRegistrations(table, 3);
    ASSERT_EQ(top.size(), 2); // the nine-digit number counts towards the three but is not written
    EXPECT_EQ(top[0].number, 1);
    EXPECT_EQ(top[0].firstName, QStringLiteral("Ada"));
    EXPECT_EQ(top[0].lastName, QStringLiteral("Quist"));
    EXPECT_EQ(top[0].displayName, QStringLiteral("Quist, Ada"));
    // Numbers run without a gap: Marsh is third in the table but second among those written.
    EXPECT_EQ(top[1].number, 2);
    EXPECT_EQ(top[1].firstName, QStringLiteral("Finn"));
    EXPECT_EQ(top[1].membershipNumber.toString(), QStringLiteral("76060606"));
    // One blank, not an empty text.
    EXPECT_EQ(top[1].country, QStringLiteral(" "));
}

TEST_F(CompositeTest, ALongTournamentListPutsTheStandingsOnTheNextPage)
{
    const Result<CompositeStandings::Table> table =
        CompositeStandings(folder).compute(chosen(Variant::Standard, QStringLiteral("AUTU BAYC COVE")), {});
    ASSERT_TRUE(table.ok());
    MessageCatalogue catalogue;
    // Ten lines a page: heading and list fill more than half of page 1.
    const QList<QStringList> pages = CompositePrintout::pages(table.value(), {10, QStringLiteral("T")}, catalogue);
    ASSERT_GE(pages.size(), 3);
    // The tenth line stays free: the standings do not start on what is left of page 1.
    EXPECT_EQ(pages[0].size(), 9); // 3 heading lines, 2 list lines, 3 tournaments, 1 empty line
    for (qsizetype p = 1; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        // The index starts at 0 and the printed number at 1, so pages[1] must read Page 2.
        EXPECT_TRUE(pages[p][1].contains(QStringLiteral("Page  %1 ").arg(p + 1)));
        EXPECT_TRUE(pages[p][4].trimmed().startsWith(QStringLiteral("Op-Match")));
        EXPECT_TRUE(pages[p][5].startsWith(QStringLiteral("  Rank Name")));
        // Following pages may come out one line longer than the ten asked for.
        EXPECT_LE(pages[p].size(), 11);
    }
    // Rank 1 is the first row under the repeated headings, which shows that no row was lost or
    // printed on page 1.
    EXPECT_TRUE(pages[1][7].startsWith(QStringLiteral("    1  ")));
}

} // namespace
