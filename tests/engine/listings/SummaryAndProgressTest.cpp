/*
 * Checks the tournament summary and the progress report against exact lines, columns included, for
 * small tournaments built in memory. The tests start from the four players of twoRounds, change
 * the records directly and then build the listing from the fixture's context, so a change shows
 * only in listings built after it. The last test instead keeps a report built before the change,
 * brings it up to date from the difference between the old and new records, and requires the same
 * result as a fresh build.
 */
#include "ListingFixture.h"
#include "files/RecordsChange.h"
#include "listings/ProgressReport.h"
#include "listings/TournamentSummary.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace scv;
using scv::test::ListingFixture;

namespace {

// Four players, round 1 (1 beats 2, 3 beats 4) and round 2 (1 beats 3, 2
// beats 4) completed with match points.
ListingFixture twoRounds(int rounds = 2)
{
    // Two rounds are played whatever the argument; a larger number leaves later rounds open for a
    // test to fill or to leave unplayed.
    ListingFixture f(4, rounds);
    f.data.roundStatus.currentRound = 2;
    f.data.roundStatus.roundsCompleted = 2;
    // The arguments are round, table, the two players, the games each won and the games drawn:
    // here player 3 beats player 4 by 2-1 with one drawn game at table 2.
    f.pair(1, 1, 1, 2, 2, 0).pair(1, 2, 3, 4, 2, 1, 1);
    f.pair(2, 1, 1, 3, 2, 0).pair(2, 2, 2, 4, 2, 0);
    for (int round = 1; round <= 2; ++round) {
        for (int t = 1; t <= 2; ++t) {
            // Player A won at all four tables, so the points can be given by seat without looking
            // at the games. Players 1 to 4 end with 6, 3, 3 and 0 points.
            const int a = f.data.matches.value(round, MatchTable::PlayerA, t);
            const int b = f.data.matches.value(round, MatchTable::PlayerB, t);
            f.data.schedule.setMatchPoints(round, a, 3);
            f.data.schedule.setMatchPoints(round, b, 0);
        }
    }
    return f;
}

// Matches a whole line, not a part of it, and gives -1 if there is none. In the summary the first
// entry of a section stands three lines below its heading.
int indexOf(const QStringList &lines, const QString &text)
{
    return int(lines.indexOf(text));
}

TEST(TournamentSummary, SectionsOfAFinishedTournament)
{
    ListingFixture f = twoRounds();
    // Status 2 makes player 4 a drop-out, which takes him from the top 8 and puts him in the
    // section of drop-outs.
    f.data.players[4].status = 2;
    f.data.players[4].awardedByes = 0;
    const QStringList lines = TournamentSummary::lines(f.context(), {});
    EXPECT_EQ(lines.at(1), QStringLiteral("               Tournament Summary"));
    EXPECT_GE(indexOf(lines, QStringLiteral("Swiss Top 8:")), 0);
    // The first entry shows "-"; the dropped player is not in the top 8; a
    // value of 100 fills its eight places.
    EXPECT_TRUE(lines.contains(QStringLiteral("1    1 Player 01                  6  50.0000100.0000 44.4444  -    2")));
    // Player 2's opponents won 100% and 0% of their points; the latter counts as a third, so the
    // average is 66.6667. His games stand at 2-2, hence 50. Player 3 has the same points and
    // opponents' average but only 7 of 18 game points, about 38.9%, and so ranks behind him.
    EXPECT_TRUE(lines.contains(QStringLiteral("2    2 Player 02                  3  66.6667 50.0000 66.6667  +    1")));
    // The pattern asks for a rank before the player number, so the line among the drop-outs, which
    // begins with "After round", does not count.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\d +4 Player 04"))).size(), 0);
    const int byes = indexOf(lines, QStringLiteral("Byes:"));
    EXPECT_EQ(lines.at(byes + 3), QStringLiteral("None"));
    const int drops = indexOf(lines, QStringLiteral("Drop-outs"));
    EXPECT_EQ(lines.at(drops + 3), QStringLiteral("After round  2:    4 Player 04"));
    const int disqualified = indexOf(lines, QStringLiteral("DQs:"));
    EXPECT_EQ(lines.at(disqualified + 3), QStringLiteral("None"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Drop-outs/Removed/Cut    0")));
}

TEST(TournamentSummary, PlayoffProvisionalAndCountryCodes)
{
    // The third round stays unplayed, which makes the top 8 provisional where the test above has a
    // Swiss one.
    ListingFixture f = twoRounds(3);
    f.data.header.useCountryCodes = true;
    f.data.players[1].country = QStringLiteral("QQ");
    f.data.playoff.reset(2);
    // Players 2 and 1 meet in the final. The next column is still empty, so the playoff counts as
    // not completed.
    f.data.playoff.setCell(1, 2, 2);
    f.data.playoff.setCell(2, 2, 1);
    const QStringList unplayed = TournamentSummary::lines(f.context(), {});
    EXPECT_GE(indexOf(unplayed, QStringLiteral("Single-elimination not performed or completed.")), 0);
    EXPECT_GE(indexOf(unplayed, QStringLiteral("Provisional Top 8:")), 0);
    // The country QQ is printed as INT, not as its own code.
    EXPECT_TRUE(unplayed.filter(QStringLiteral("Player 01 [INT]")).size() > 0);

    // Entering player 2 in the third column makes him the winner and completes the playoff.
    f.data.playoff.setCell(1, 3, 2);
    const QStringList played = TournamentSummary::lines(f.context(), {});
    const int result = indexOf(played, QStringLiteral("Final result:"));
    ASSERT_GE(result, 0);
    EXPECT_EQ(played.at(result + 3), QStringLiteral(" 1 Player 02 []")); // no country: no code
    EXPECT_GE(indexOf(played, QStringLiteral("The playoff was a final.")), 0);

    TournamentSummary::Sources provisional;
    // The finished playoff stays in the records; the option alone keeps the final result out.
    provisional.withoutPlayoff = true;
    EXPECT_EQ(indexOf(TournamentSummary::lines(f.context(), provisional), QStringLiteral("Final result:")), -1);
}

TEST(TournamentSummary, PrintedPagesRepeatTheFirstTwoLines)
{
    ListingFixture f = twoRounds();
    ListingContext context = f.context();
    context.linesPerPage = 10;
    QStringList lines{QStringLiteral(" "), QStringLiteral("   Title")};
    for (int n = 0; n < 20; ++n)
        lines << QStringLiteral("line %1").arg(n);
    const Printout printout = TournamentSummary::print(context, lines);
    // The document is reached through a pointer, so it must exist before its pages are read.
    ASSERT_TRUE(printout.document);
    const auto &pages = printout.document->pages;
    // There are 22 lines, two of heading and twenty below. The first page takes 11, and the 11
    // left do not fit on one page together with the repeated heading, so a third is needed.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), 11);
    // The second page repeats the blank first line, adds the page number to the title and leaves
    // an empty line before the text goes on.
    EXPECT_EQ(pages[1].mid(0, 3),
              (QStringList{QStringLiteral(" "), QStringLiteral("   Title     Page  2 "), QString()}));
}

TEST(ProgressReport, RoundsByesDropsAndResults)
{
    ListingFixture f = twoRounds(5);
    f.data.players[1].awardedByes = 1;
    // A bye is kept in the schedule as a special opponent, with no match at a table. Its points
    // are entered separately, and round 3 must count as completed for the report to show it.
    f.data.schedule.setOpponent(3, 1, ByeOpponent);
    f.data.schedule.setMatchPoints(3, 1, 3);
    f.data.roundStatus.roundsCompleted = 3;
    f.data.matches.resize(2, 5);
    f.data.players[2].status = 2;
    const ProgressReport::Report report = ProgressReport::build(f.context(), ProgressReport::Order::ByNumber);
    const QStringList &lines = report.lines;
    EXPECT_EQ(lines.at(2),
              QStringLiteral("     Player/Team                        Opponent                    Round WDL   Score"));
    EXPECT_EQ(lines.at(4),
              QStringLiteral("   1 Player 01                        2 Player 02                     1   200    3-0"));
    EXPECT_EQ(lines.at(6),
              QString(40, QLatin1Char(' ')) + QStringLiteral("Bye                           3          3"));
    EXPECT_EQ(lines.at(10), QString(68, QLatin1Char(' ')) + QStringLiteral("Dropped"));
    // Player 3 won 2-1 with one drawn game as A in round 1; player 4 sees it from B.
    const int three = int(lines.indexOf(QRegularExpression(QStringLiteral("   3 Player 03.*"))));
    // A regular expression given to indexOf must match the whole line, hence the trailing ".*".
    // Player 1's line against player 3 therefore does not match, as it begins with blanks.
    ASSERT_GT(three, 0);
    // The three digits are games won, drawn and lost from the section owner's side: 2, 1, 1 for
    // player 3, and turned round to 1, 1, 2 for player 4. The score likewise puts the owner's
    // match points first.
    EXPECT_TRUE(lines.at(three).endsWith(QStringLiteral(" 1   211    3-0")));
    EXPECT_TRUE(lines.at(three + 3).endsWith(QStringLiteral(" 1   112    0-3")));
    // The marks run parallel to the lines; the line that opens the section with the player's name
    // has one and his next match has none.
    EXPECT_TRUE(report.marked[std::size_t(three)]);
    EXPECT_FALSE(report.marked[std::size_t(three + 1)]);
    EXPECT_EQ(ProgressReport::find(report, QStringLiteral("player 03")), three);
    EXPECT_EQ(ProgressReport::find(report, QStringLiteral("nobody")), -1);

    // A double loss and an entered 0-0 under the match-point system.
    f.data.matches.setValue(1, MatchTable::GamesWonA, 2, 7);
    f.data.matches.setValue(1, MatchTable::GamesWonB, 2, 7);
    f.data.matches.setValue(1, MatchTable::GamesDrawn, 2, 0);
    const QStringList doubleLoss = ProgressReport::build(f.context(), ProgressReport::Order::ByNumber).lines;
    // The same match appears twice, once in the section of player 3 and once in that of player 4.
    EXPECT_TRUE(doubleLoss.filter(QStringLiteral("   D*L")).size() == 2);

    // The own point system shows the points only.
    f.data.header.matchPointSystem = 0;
    const QStringList own = ProgressReport::build(f.context(), ProgressReport::Order::ByNumber).lines;
    EXPECT_TRUE(own.at(4).endsWith(QStringLiteral(" 1     3-0")));

    f.data.header.sanctioned = 1;
    f.data.header.sanctioningNumber = QStringLiteral("01-02-12345");
    EXPECT_EQ(ProgressReport::proposedFileName(f.data), QStringLiteral("PR-01-02-12345"));
}

// A change of the records followed by building again only the sections it
// reaches, and moving those that stand elsewhere now, gives the report built
// anew, in either order: a name changed (his
// section moves, his opponents' lines change), a result of a completed round
// corrected, a drop, a bye awarded, the tournament renamed, and a result of
// the round being played (which the report does not show).
TEST(ProgressReport, FollowedWhereAChangeReachesAsBuiltAnew)
{
    struct Case
    {
        const char *name;
        // Changes the records in place. It runs once for each order, on a new fixture both times,
        // so no case sees the changes of another.
        std::function<void(TournamentData &)> change;
    };
    const Case cases[] = {
        {"a name changed", [](TournamentData &d) { d.players[3].displayName = QStringLiteral("Aaberg, Aaron"); }},
        {"a name that sorts further down",
         [](TournamentData &d) { d.players[1].displayName = QStringLiteral("player 03b"); }},
        {"two names changed",
         [](TournamentData &d) {
             // Player 4 takes the name player 2 gives up, so by name the order becomes 1, 4, 3, 2
             // and two sections move at once.
             d.players[4].displayName = QStringLiteral("Player 02");
             d.players[2].displayName = QStringLiteral("Zed");
         }},
        {"a result corrected",
         [](TournamentData &d) {
             // The games and the match points are kept apart, so a corrected result has to change
             // both: 2-0 with 3 points becomes 0-2 with none.
             d.matches.setValue(1, MatchTable::GamesWonA, 1, 0);
             d.matches.setValue(1, MatchTable::GamesWonB, 1, 2);
             d.schedule.setMatchPoints(1, 1, 0);
             d.schedule.setMatchPoints(1, 2, 3);
         }},
        {"the tables of a completed round exchanged",
         [](TournamentData &d) {
             for (int item : {MatchTable::PlayerA, MatchTable::PlayerB, MatchTable::GamesWonA, MatchTable::GamesWonB,
                              MatchTable::GamesDrawn}) {
                 // The value of table 1 is held back before it is overwritten. Both matches move
                 // whole, so no player's opponent or result changes, and the report does not show
                 // tables.
                 const int first = d.matches.value(2, item, 1);
                 d.matches.setValue(2, item, 1, d.matches.value(2, item, 2));
                 d.matches.setValue(2, item, 2, first);
             }
         }},
        {"a drop", [](TournamentData &d) { d.players[4].status = 2; }},
        {"a player enrolled late with a bye",
         [](TournamentData &d) {
             d.players.resize(5);
             // This name sorts before all the others while the number comes last, so the new
             // section goes in at the top in one order and at the end in the other.
             d.players[5].displayName = QStringLiteral("Player 00");
             d.schedule.setOpponent(1, 5, ByeOpponent);
             d.schedule.setMatchPoints(1, 5, 3);
         }},
        {"gone from the list", [](TournamentData &d) { d.players[2].status = PlayerStatus::Deleted; }},
        {"a bye awarded", [](TournamentData &d) { d.players[1].awardedByes = 3; }},
        {"the tournament renamed", [](TournamentData &d) { d.header.name = QStringLiteral("Autumn Open"); }},
        {"a result of the round in play",
         [](TournamentData &d) {
             // Two rounds are completed and the third is current, so this result must leave the
             // report as it was.
             d.matches.setValue(3, MatchTable::TableUsed, 1, 1);
             d.matches.setValue(3, MatchTable::PlayerA, 1, 1);
             d.matches.setValue(3, MatchTable::PlayerB, 1, 4);
             d.matches.setValue(3, MatchTable::GamesWonA, 1, 2);
         }},
    };
    for (const Case &c : cases) {
        // Both orders are needed because a changed name can move a section by name but not by
        // number.
        for (ProgressReport::Order order : {ProgressReport::Order::ByName, ProgressReport::Order::ByNumber}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(int(order));
            ListingFixture f = twoRounds(3);
            f.data.roundStatus.currentRound = 3;
            // Room for a player enrolled late, as the program keeps it.
            f.data.schedule.resize(8, 3);
            // A copy of the records as they were; it must be taken before the change, or there
            // would be no difference to find.
            const TournamentData before = f.data;
            ProgressReport::Report followed = ProgressReport::build(f.context(), order);
            c.change(f.data);
            const RecordsChange change = RecordsChange::between(before, f.data);
            const std::optional<ProgressReport::Reach> reach = ProgressReport::reachOf(f.data, change);
            ASSERT_TRUE(reach.has_value());
            // The edits told, made to the lines shown, give the same lines.
            QStringList shown = followed.lines;
            ProgressReport::Edits edits;
            // The edits are carried out at once, one after another, so each line number has to fit
            // the lines as the edits before it left them.
            edits.set = [&shown](int line, const QString &text) { shown[line] = text; };
            edits.remove = [&shown](int line, int count) { shown.remove(line, count); };
            edits.insert = [&shown](int line, const QStringList &lines) {
                // Counting the position up keeps the inserted lines in order; inserting them all
                // at the same place would reverse them.
                for (int i = 0; i < lines.size(); ++i)
                    shown.insert(line + i, lines[i]);
            };
            // The context already shows the changed records while the report still holds the old
            // lines, which are brought up to date in place.
            ProgressReport::follow(f.context(), followed, *reach, edits);
            const ProgressReport::Report anew = ProgressReport::build(f.context(), order);
            EXPECT_EQ(followed.lines, anew.lines);
            EXPECT_EQ(shown, anew.lines);
            EXPECT_EQ(followed.marked, anew.marked);
            // The sizes must agree before the loop, which uses one index for both lists.
            ASSERT_EQ(followed.sections.size(), anew.sections.size());
            for (std::size_t i = 0; i < anew.sections.size(); ++i) {
                EXPECT_EQ(followed.sections[i].entity, anew.sections[i].entity);
                EXPECT_EQ(followed.sections[i].first, anew.sections[i].first);
                EXPECT_EQ(followed.sections[i].count, anew.sections[i].count);
            }
            // The line found has to agree after sections have moved, and also when two names
            // changed and nobody is called Player 04 any longer.
            EXPECT_EQ(ProgressReport::find(followed, QStringLiteral("Player 04")),
                      ProgressReport::find(anew, QStringLiteral("Player 04")));
        }
    }
}

} // namespace
