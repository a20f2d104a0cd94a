/*
 * Renders standings of small in-memory tournaments as text pages and checks page counts, column
 * positions or the whole text. The tests fill a fixture, compute standings from its data, then
 * hand the data and the standings to the printout together with the print options. Tests of whole
 * texts pass their pages to one shared helper, which compares them with a stored file below the
 * folder in SCV_TEST_DATA, or rewrites that file when SCV_UPDATE_GOLDEN is set. Rounds, results
 * and statuses have to be in place before the standings are computed, while print options can vary
 * afterwards on the same standings.
 */
#include "standings/StandingsPrintout.h"

#include "StandingsFixture.h"
#include "catalogue/MessageCatalogue.h"
#include "standings/StandingsEngine.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace scv;
using scv::test::StandingsFixture;

namespace {

QString dataFile(const QString &name)
{
    // With the variable unset the QDir is the working directory, so the lookup becomes relative to
    // wherever the test is started.
    return QDir(QString::fromLocal8Bit(qgetenv("SCV_TEST_DATA"))).filePath(QStringLiteral("standings/") + name);
}

// Compares the pages joined by a form-feed line against a golden file.
void expectGolden(const QList<QStringList> &pages, const QString &name)
{
    // Flattens the pages into one list. The form feed goes in only once there are lines before it,
    // so it separates pages and never opens the text.
    QStringList lines;
    for (const QStringList &page : pages) {
        if (!lines.isEmpty())
            lines << QStringLiteral("\f");
        lines += page;
    }
    QFile file(dataFile(name));
    // The variable only has to exist, its value is not read. In this mode the file is overwritten
    // and nothing is compared, so a run with it set says nothing about the layout.
    if (qEnvironmentVariableIsSet("SCV_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n");
        return;
    }
    // A fatal assertion leaves only this function. The calling test goes on, which lets a loop
    // over cases report the remaining files too.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // The file ends with a newline, so the split yields one empty element after the last line:
    // "a\nb\n" gives three elements for two lines. That is why the size is reduced by one below.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Only the common length is compared here, which keeps both indexes in range and stops at the
    // first differing line.
    for (int i = 0; i < std::min(expected.size() - 1, lines.size()); ++i)
        ASSERT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "first difference at line " << i + 1;
    // Catches a text that matches as far as it goes but is shorter or longer than the stored one.
    EXPECT_EQ(lines.size(), expected.size() - 1);
}

// Results for three rounds are entered but only two count as completed, so the printout is that of
// a running tournament. After round 2 players 1 and 3 have 4 points (a win and a draw), player 2
// has 3 and player 4 has none.
StandingsFixture roundRobinOfFour(int system)
{
    StandingsFixture f(4, 3, system);
    f.data.header.name = QStringLiteral("Spring Open");
    f.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 1);
    f.match(2, 1, 3, 1, 1, 1).match(2, 2, 4, 2, 1);
    f.match(3, 1, 4, 2, 1).match(3, 2, 3, 0, 2);
    f.data.players[1].displayName = QStringLiteral("Alder, Mina");
    // A name much longer than the others, to exercise the name column.
    f.data.players[2].displayName = QStringLiteral("Brookfield-Hargreaves, Constantine");
    f.data.players[3].displayName = QStringLiteral("Cole, Ivo");
    f.data.players[4].displayName = QStringLiteral("Dunmore, Pia");
    return f.completed(2);
}

TEST(StandingsPrintout, GoldenLayouts)
{
    MessageCatalogue catalogue;
    struct Case
    {
        const char *file;
        int system;
        bool numbers;
        bool tiebreakers;
    };
    const Case cases[] = {{"system1.txt", 1, false, true}, {"system1-numbers.txt", 1, true, true},
                          {"system2.txt", 2, false, true}, {"system3.txt", 3, false, true},
                          {"ratios.txt", 0, false, true},  {"no-tiebreakers.txt", 1, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Built anew for each case, so the system and the header flag of one case cannot leak into
        // the next.
        StandingsFixture f = roundRobinOfFour(c.system);
        f.data.header.printPlayerNumbers = c.numbers ? 1 : 0;
        const Standings st = refreshStandings(f.data, {});
        StandingsPrintOptions options;
        options.pageHeaderText = QStringLiteral("ZRL Scorvane 2.0.1c  Spring Open 4/5/2026");
        options.tiebreakerLayout = c.tiebreakers;
        expectGolden(StandingsPrintout(f.data, catalogue).players(st, options), QString::fromLatin1(c.file));
    }
}

TEST(StandingsPrintout, ColumnsOfTheWinPercentageLine)
{
    MessageCatalogue catalogue;
    StandingsFixture f = roundRobinOfFour(1);
    const Standings st = computeStandings(f.data, {});
    const QList<QStringList> pages = StandingsPrintout(f.data, catalogue).players(st, {});
    ASSERT_EQ(pages.size(), 1);
    // The heading takes nine lines, indexes 0 to 8, so index 9 is the first place.
    const QString first = pages[0].at(9);
    EXPECT_EQ(first.mid(3, 4), QStringLiteral("   1"));
    EXPECT_EQ(first.mid(9, 11), QStringLiteral("Alder, Mina"));
    EXPECT_EQ(first.mid(37, 5), QStringLiteral("    4"));
    // Player 1 met player 2 (3 of 6 points, 50%) and player 3 (4 of 6, 66.6667%); the average is
    // 58.3333.
    EXPECT_EQ(first.mid(42, 9), QStringLiteral("  58.3333")); // ends in column 51
    EXPECT_EQ(first.size(), 69);
}

TEST(StandingsPrintout, HundredTwentyPlayersPaginate)
{
    MessageCatalogue catalogue;
    StandingsFixture f(120, 1, 1);
    // Players 1 to 60 each beat the player 60 numbers higher, 2-1 for odd and 2-0 for even
    // numbers.
    for (int p = 1; p <= 60; ++p)
        f.match(1, p, p + 60, 2, p % 2);
    f.completed(1);
    // The fixture was built for one round. Raising the count afterwards keeps the completed round
    // from being the last one.
    f.data.header.rounds = 3;
    const Standings st = computeStandings(f.data, {});
    StandingsPrintOptions options;
    options.linesPerPage = 55;
    const QList<QStringList> pages = StandingsPrintout(f.data, catalogue).players(st, options);
    ASSERT_EQ(pages.size(), 3);
    // Pages of 55 lines hold 47 players below the nine heading lines, so 120 players split into
    // 47, 47 and 26.
    EXPECT_EQ(pages[0].size(), 9 + 47);
    EXPECT_EQ(pages[1].size(), 9 + 47);
    EXPECT_EQ(pages[2].size(), 9 + 26);
    EXPECT_TRUE(pages[1].at(1).endsWith(QStringLiteral("Page  2 ")));
    // Two full pages carry 94 places, so the third opens with 95: numbering runs on across pages.
    EXPECT_TRUE(pages[2].at(9).startsWith(QStringLiteral("     95")));
}

// The whole text of a final system-1 printout of 120 players on pages of 55 lines:
// page numbers, the repeated header and the rank carried across the page breaks.
TEST(StandingsPrintout, GoldenHundredTwentyPlayers)
{
    MessageCatalogue catalogue;
    StandingsFixture f(120, 2, 1);
    f.data.header.name = QStringLiteral("Spring Open");
    for (int p = 1; p <= 60; ++p)
        f.match(1, p, p + 60, 2, p % 2);
    // Pairs p with 121 - p, which never repeats a round 1 pairing because p + 60 = 121 - p has no
    // whole solution. The remainder by 3 picks the result: player 1 wins 2-0, player 2 loses 0-2,
    // player 3 draws 1-1 with one drawn game.
    for (int p = 1; p <= 60; ++p) {
        const int kind = p % 3;
        f.match(2, p, 121 - p, kind == 1 ? 2 : (kind == 2 ? 0 : 1), kind == 2 ? 2 : (kind == 1 ? 0 : 1),
                kind == 0 ? 1 : 0);
    }
    f.data.players[7].displayName = QStringLiteral("Brookfield-Hargreaves, Constantine");
    f.data.players[64].displayName = QStringLiteral("Alder, Mina");
    f.completed(2);
    const Standings st = computeStandings(f.data, {});
    StandingsPrintOptions options;
    options.pageHeaderText = QStringLiteral("ZRL Scorvane 2.0.1c  Spring Open 4/5/2026");
    options.linesPerPage = 55;
    const QList<QStringList> pages = StandingsPrintout(f.data, catalogue).players(st, options);
    // Being fatal, this also keeps a printout with a wrong page count from being written as the
    // new golden file in update mode.
    ASSERT_EQ(pages.size(), 3);
    expectGolden(pages, QStringLiteral("system1-120.txt"));
}

TEST(StandingsPrintout, DropoutsAndAgeGroups)
{
    MessageCatalogue catalogue;
    StandingsFixture f = roundRobinOfFour(1);
    // A positive status is the last round a competitor played. Player 2 has therefore played both
    // completed rounds and still counts as a dropout.
    f.status(2, 2).status(4, PlayerStatus::Deleted);
    f.data.players[1].groupOrSeat = 1;
    f.data.players[2].groupOrSeat = 3;
    f.data.players[3].groupOrSeat = 3;
    // Computed once: leaving out dropouts and splitting by age group are decided by the printout
    // from the same standings.
    const Standings st = computeStandings(f.data, {});
    StandingsPrintOptions options;
    const StandingsPrintout printout(f.data, catalogue);
    EXPECT_EQ(printout.players(st, options)[0].size(), 9 + 2); // players 1 and 3
    options.includeDropouts = true;
    EXPECT_EQ(printout.players(st, options)[0].size(), 9 + 3); // never the deleted one
    options.byAgeGroup = true;
    const QList<QStringList> groups = printout.players(st, options);
    // Groups are counted over all players: the deleted player's group 0 gets its (empty) section.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_TRUE(groups[2].at(3).contains(QStringLiteral("Standings for group 3 after round 2")));
    // Two players; the 28-character name of the age-group list pushes its points to a second line.
    EXPECT_EQ(groups[2].size(), 9 + 3);
    EXPECT_TRUE(groups[2].at(9).startsWith(QStringLiteral("      1")));
}

// The team list's line counter starts at the header's line count (no extra
// line as in the player list): 48 teams under the two-line heading on a page
// of 55 lines, 49 under the one-line heading.
TEST(StandingsPrintout, TeamPagesHoldWhatTheLayoutGives)
{
    MessageCatalogue catalogue;
    StandingsFixture f(100, 1, 1, true);
    for (int t = 1; t <= 50; ++t)
        f.match(1, t, t + 50, 2, 0);
    f.completed(1);
    f.data.header.rounds = 3;
    const Standings st = refreshStandings(f.data, {});
    // Only the print option changes between the two passes, so the standings are computed once
    // before the loop.
    for (const bool tiebreakers : {true, false}) {
        SCOPED_TRACE(tiebreakers ? "two-line heading" : "one-line heading");
        StandingsPrintOptions options;
        options.linesPerPage = 55;
        options.tiebreakerLayout = tiebreakers;
        const QList<QStringList> pages = StandingsPrintout(f.data, catalogue).teams(st, options);
        ASSERT_EQ(pages.size(), 3);
        // The shorter heading gives its line to a team: 8 + 48 and 7 + 49 both make 56 entries.
        // The last page gets 100 - 96 = 4 or 100 - 98 = 2 teams.
        const int header = tiebreakers ? 8 : 7;
        const int perPage = tiebreakers ? 48 : 49;
        EXPECT_EQ(pages[0].size(), header + perPage);
        EXPECT_EQ(pages[1].size(), header + perPage);
        EXPECT_EQ(pages[2].size(), header + 100 - 2 * perPage);
    }
}

TEST(StandingsPrintout, GoldenTeamsAndNationalTeams)
{
    MessageCatalogue catalogue;
    const QString header = QStringLiteral("ZRL Scorvane 2.0.1c  Spring Open 4/5/2026");
    struct Case
    {
        const char *file;
        int matchPointSystem;
        bool final;
        bool tiebreakers;
    };
    const Case cases[] = {{"teams-final.txt", 1, true, true},
                          {"teams-no-tiebreakers.txt", 1, false, false},
                          {"teams-own-points.txt", 0, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        StandingsFixture f(4, 3, 1, true);
        f.data.header.name = QStringLiteral("Spring Open");
        f.data.header.matchPointSystem = c.matchPointSystem;
        f.match(1, 1, 2, 2, 1).match(1, 3, 4, 1, 2);
        f.match(2, 1, 4, 2, 0).match(2, 2, 3, 1, 1, 1);
        f.match(3, 1, 3, 0, 2).match(3, 2, 4, 2, 1);
        f.data.teams[1].name = QStringLiteral("Harbour Lights");
        f.data.teams[2].name = QStringLiteral("The Extraordinarily Long Team Name");
        f.data.teams[3].name = QStringLiteral("Quarry Road");
        f.data.teams[4].name = QStringLiteral("Vale");
        // The results of round 3 are entered in each case; this number alone decides whether the
        // printout is the final one or the one after round 2.
        f.completed(c.final ? 3 : 2);
        const Standings st = refreshStandings(f.data, {});
        StandingsPrintOptions options;
        options.pageHeaderText = header;
        options.tiebreakerLayout = c.tiebreakers;
        expectGolden(StandingsPrintout(f.data, catalogue).teams(st, options), QString::fromLatin1(c.file));
    }

    // The national-team group view of an individual tournament.
    StandingsFixture f = roundRobinOfFour(1);
    // The country codes put players 1 and 3 in one group and players 2 and 4 in the other.
    f.data.roundStatus.nationalTeamFormat = 1;
    f.data.players[1].code = QStringLiteral("GB");
    f.data.players[2].code = QStringLiteral("FR");
    f.data.players[3].code = QStringLiteral("GB");
    f.data.players[4].code = QStringLiteral("FR");
    Standings st = computeStandings(f.data, {});
    // The group standings are derived from the individual ones, so this has to follow
    // computeStandings, and the result must be stored in st before printing the group view.
    st.groups = computeGroupStandings(f.data, st);
    StandingsPrintOptions options;
    options.pageHeaderText = header;
    options.groupView = true;
    expectGolden(StandingsPrintout(f.data, catalogue).players(st, options), QStringLiteral("national-teams.txt"));
}

} // namespace
