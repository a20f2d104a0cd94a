// Seat All Players: the seating orders (split, random, by name, draft pods),
// the team arrangements (normal, L-shaped, one player per table) and the
// printouts by table and by name.

#include "listings/SeatAllPlayers.h"

#include "common/StandardRandom.h"
#include "engine/listings/ListingFixture.h"

#include <gtest/gtest.h>

using namespace scv;
using scv::test::ListingFixture;

namespace {

// The players of each grid row as "a-b" (individual events: the number columns).
QStringList tablePairs(const SeatAllPlayers::Seating &seating)
{
    // value() gives an empty string for a column past the end of the row, so a lone player reads
    // as "9-" whether the right side is empty or absent.
    QStringList pairs;
    for (const QStringList &row : seating.rows)
        pairs << row.value(1) + QLatin1Char('-') + row.value(3);
    return pairs;
}

// A team event of `teams` complete teams of `size`: team t's players are
// named "T<t><seat letter>".
ListingFixture teamEvent(int teams, int size)
{
    ListingFixture f(teams * size);
    f.data.header.teamEvent = 1;
    f.data.header.teamSize = size;
    f.data.teams.resize(teams);
    for (int t = 1; t <= teams; ++t) {
        f.data.teams[t].name = QStringLiteral("Team %1").arg(t);
        // There is room for three seats, so size must not exceed 3. The pointers let the loop fill
        // the three named fields by seat number.
        int *seats[] = {&f.data.teams[t].seatA, &f.data.teams[t].seatB, &f.data.teams[t].seatC};
        for (int s = 1; s <= size; ++s) {
            // Numbers run on through the teams: with three seats, team 2 has players 4 to 6. '@'
            // is the character before 'A', so seat 1 of team 2 is named T2A.
            const int player = (t - 1) * size + s;
            *seats[s - 1] = player;
            f.data.players[player].teamNumber = t;
            f.data.players[player].groupOrSeat = s;
            f.data.players[player].displayName = QStringLiteral("T%1%2").arg(t).arg(QLatin1Char(char('@' + s)));
        }
    }
    return f;
}

// The cells "table:left player/right player" of every team row.
QStringList teamRows(const SeatAllPlayers::Seating &seating)
{
    // Columns 3 and 7 hold the left and right player. The tests below also read 1 and 5, their
    // teams, and 4 and 8, their seat letters.
    QStringList rows;
    for (const QStringList &row : seating.rows)
        rows << row.value(0) + QLatin1Char(':') + row.value(3) + QLatin1Char('/') + row.value(7);
    return rows;
}

} // namespace

TEST(SeatAllPlayers, SplitSeatingPairsTheTopHalfWithThePlacesBelowTheMiddle)
{
    ListingFixture f(9);
    f.data.roundStatus.currentRound = 1;
    f.data.roundStatus.roundsCompleted = 1;
    StandardRandom random(3);
    SeatAllPlayers::Choice choice;
    choice.split = true;
    // The list is the order of standing. Half of nine is 4, so place p meets place p + 4, from 1-5
    // to 4-8, and the ninth has no partner.
    const auto seating = SeatAllPlayers(f.data, f.catalogue).seat(choice, random, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_TRUE(seating);
    EXPECT_EQ(tablePairs(*seating), (QStringList{QStringLiteral("1-5"), QStringLiteral("2-6"), QStringLiteral("3-7"),
                                                 QStringLiteral("4-8"), QStringLiteral("9-")}));
    EXPECT_FALSE(seating->random);

    // A dropped player is passed over; the player without a partner below meets one drawn at random.
    f.data.players[6].status = 1;
    const auto dropped = SeatAllPlayers(f.data, f.catalogue).seat(choice, random, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_TRUE(dropped);
    // Part of this seating is drawn, so the test compares the set of seated players and the first
    // pair. An empty side would put an empty string into the list, so equality also shows four
    // full tables.
    QStringList seated;
    for (const QString &pair : tablePairs(*dropped))
        seated += pair.split(QLatin1Char('-'));
    // Sorting as text gives number order here because all the numbers have one digit.
    seated.sort();
    EXPECT_EQ(seated,
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));
    EXPECT_EQ(tablePairs(*dropped).first(), QStringLiteral("1-5"));
}

TEST(SeatAllPlayers, RandomSeatingSeatsEveryActivePlayerOnce)
{
    ListingFixture f(10);
    f.data.header.tableOffset = 100;
    // Several seeds, because a player seated twice or left out might show up in some draws and not
    // in others. The default choice, without pods, is the random seating.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        StandardRandom random(seed);
        const auto seating = SeatAllPlayers(f.data, f.catalogue).seat({}, random, {});
        ASSERT_TRUE(seating);
        EXPECT_TRUE(seating->random);
        ASSERT_EQ(seating->rows.size(), 5);
        EXPECT_EQ(seating->rows.first().value(0), QStringLiteral("101"));
        QList<int> players;
        for (const QStringList &row : seating->rows)
            players << row.value(1).toInt() << row.value(3).toInt();
        // Ten seats sorted must read 1 to 10; a player seated twice would push another number out.
        std::sort(players.begin(), players.end());
        EXPECT_EQ(players, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
    // Too few players, or a team event without teams: nothing is seated.
    f.data.players.resize(1);
    StandardRandom random(1);
    EXPECT_FALSE(SeatAllPlayers(f.data, f.catalogue).seat({}, random, {}));
    // Four players would be enough for two tables; it is the missing teams that leave seat()
    // without a result.
    ListingFixture teams(4);
    teams.data.header.teamEvent = 1;
    EXPECT_FALSE(SeatAllPlayers(teams.data, teams.catalogue).seat({}, random, {}));
}

TEST(SeatAllPlayers, SeatingByNameIgnoresLetterCase)
{
    ListingFixture f(4);
    const char *names[] = {"bert", "Anna", "alf", "Carl"};
    for (int n = 1; n <= 4; ++n)
        f.data.players[n].displayName = QString::fromLatin1(names[n - 1]);
    StandardRandom random(1);
    SeatAllPlayers::Choice choice;
    choice.byName = true;
    // Without regard to case the order is alf, Anna, bert, Carl, that is players 3, 2, 1 and 4. By
    // character codes the capitals would come first and table 1 would read 2-4.
    const auto seating = SeatAllPlayers(f.data, f.catalogue).seat(choice, random, {});
    ASSERT_TRUE(seating);
    EXPECT_EQ(tablePairs(*seating), (QStringList{QStringLiteral("3-2"), QStringLiteral("1-4")}));
    EXPECT_EQ(seating->rows.first().value(2), QStringLiteral("alf"));
}

TEST(SeatAllPlayers, DraftPodsSeatTheFirstSeatsOfAllPodsFirst)
{
    ListingFixture f(23);
    f.data.roundStatus.draftPods = 1;
    f.data.pods.reset(3);
    int player = 0;
    // Pods of 8, 8 and 7 hold players 1 to 8, 9 to 16 and 17 to 23.
    for (int pod = 1; pod <= 3; ++pod) {
        const int seats = pod == 3 ? 7 : 8;
        f.data.pods.setItem(pod, PodTable::SeatedCount, seats);
        for (int seat = 1; seat <= seats; ++seat)
            f.data.pods.setItem(pod, PodTable::FirstSeat + seat - 1, ++player);
    }
    StandardRandom random(1);
    // With draft pods the default choice no longer draws at random. Taking seat 1 of all pods,
    // then seat 2, gives 1, 9, 17, 2, 10, 18, and neighbours in that order share a table.
    const auto seating = SeatAllPlayers(f.data, f.catalogue).seat({}, random, {});
    ASSERT_TRUE(seating);
    // Table 1: seat 1 of pods 1 and 2; table 2: seat 1 of pod 3 against seat 2 of pod 1.
    EXPECT_EQ(tablePairs(*seating).mid(0, 3),
              (QStringList{QStringLiteral("1-9"), QStringLiteral("17-2"), QStringLiteral("10-18")}));
    // 23 players fill 11 tables and leave one alone at the twelfth.
    EXPECT_EQ(seating->rows.size(), 12);
    EXPECT_EQ(seating->heading.value(1), QStringLiteral("No."));
}

TEST(SeatAllPlayers, TeamArrangements)
{
    ListingFixture six = teamEvent(6, 3);
    six.data.roundStatus.currentRound = 1;
    StandardRandom random(5);
    SeatAllPlayers::Choice l;
    l.lSeating = true;
    const auto linked = SeatAllPlayers(six.data, six.catalogue).seat(l, random, {});
    ASSERT_TRUE(linked);
    // Two teams share three tables, so six teams take 9 rows.
    ASSERT_EQ(linked->rows.size(), 9);
    // Team X seats A and B, X's C against Y's A, Y's B against Y's C.
    const QString x = linked->rows[0].value(1);
    const QString y = linked->rows[1].value(5);
    EXPECT_EQ(teamRows(*linked).mid(0, 3),
              (QStringList{QStringLiteral("1:T%1A/T%1B").arg(x), QStringLiteral("2:T%1C/T%2A").arg(x, y),
                           QStringLiteral("3:T%1B/T%1C").arg(y)}));

    // One player per table, numbered from 1 whatever the start table.
    ListingFixture four = teamEvent(4, 3);
    four.data.header.tableOffset = 50;
    SeatAllPlayers::Choice mono;
    mono.mono = true;
    const auto single = SeatAllPlayers(four.data, four.catalogue).seat(mono, random, {});
    ASSERT_TRUE(single);
    ASSERT_EQ(single->rows.size(), 12);
    for (int r = 0; r < 12; ++r) {
        // The offset of 50 has no effect here, while the normal seating below, with the same
        // offset, starts at table 51.
        EXPECT_EQ(single->rows[r].value(0), QString::number(r + 1));
        EXPECT_TRUE(single->rows[r].value(7).isEmpty());
        EXPECT_EQ(single->rows[r].value(1).isEmpty(), r % 3 != 0); // the team shown on its first row
    }

    // Teams of two, three teams: the lone last team has the right side empty.
    ListingFixture three = teamEvent(3, 2);
    three.data.header.tableOffset = 50;
    const auto normal = SeatAllPlayers(three.data, three.catalogue).seat({}, random, {});
    ASSERT_TRUE(normal);
    // Two teams fill two tables and the third takes two more with nobody opposite, which makes
    // four rows.
    ASSERT_EQ(normal->rows.size(), 4);
    EXPECT_EQ(normal->rows[0].value(0), QStringLiteral("51"));
    EXPECT_EQ(normal->rows[0].value(4), QStringLiteral("A"));
    EXPECT_EQ(normal->rows[1].value(8), QStringLiteral("B"));
    // The team stands on the first of its rows, row 0, and is left blank on row 1, so a reader of
    // the grid must look upwards for it.
    EXPECT_TRUE(normal->rows[1].value(1).isEmpty());
    EXPECT_TRUE(normal->rows[3].value(7).isEmpty());
    EXPECT_FALSE(normal->rows[3].value(3).isEmpty());
}

TEST(SeatAllPlayers, PrintsByTableAndByNameInOneOrTwoColumns)
{
    ListingFixture f(5);
    f.data.header.name = QStringLiteral("Spring Open");
    StandardRandom random(1);
    SeatAllPlayers::Choice choice;
    choice.byName = true;
    const SeatAllPlayers seatAll(f.data, f.catalogue);
    // One seating serves the three printouts below, since print() takes it as an argument and
    // leaves it unchanged.
    const auto seating = seatAll.seat(choice, random, {});
    ASSERT_TRUE(seating);
    SeatAllPlayers::PrintSettings settings{QStringLiteral("ZRL Scorvane"), QStringLiteral("1/5/2025 10:00:00 AM"), 55};
    // The second argument chooses the order: true by table, false by name. Player 5 has no
    // opponent, so that line must end right after the table number, without trailing spaces.
    const PrintedDocument byTable = seatAll.print(*seating, true, settings);
    ASSERT_EQ(byTable.pages.size(), 1u);
    EXPECT_EQ(byTable.pages[0],
              (QStringList{
                  QStringLiteral(""),
                  QStringLiteral("ZRL Scorvane   Spring Open                                    Page 1"),
                  QStringLiteral(""),
                  QStringLiteral("               Seat All Players 1/5/2025 10:00:00 AM"),
                  QStringLiteral(""),
                  QStringLiteral("   Name                         Table Name"),
                  QStringLiteral(""),
                  QStringLiteral("   Player 01                       1  Player 02"),
                  QStringLiteral("   Player 03                       2  Player 04"),
                  QStringLiteral("   Player 05                       3"),
              }));
    const PrintedDocument byName = seatAll.print(*seating, false, settings);
    EXPECT_EQ(byName.pages[0].mid(5), (QStringList{QStringLiteral("               Table  Name"), QStringLiteral(""),
                                                   QStringLiteral("                   1  Player 01"),
                                                   QStringLiteral("                   1  Player 02"),
                                                   QStringLiteral("                   2  Player 03"),
                                                   QStringLiteral("                   2  Player 04"),
                                                   QStringLiteral("                   3  Player 05")}));

    // With 10 lines a page only three names fit one column: two columns of four.
    settings.linesPerPage = 10;
    // Seven lines come before the names, so 10 lines leave 3, too few for five names. In two
    // columns the page runs to 11 lines, which gives four rows: four names on the left and the
    // fifth at the top right.
    const PrintedDocument columns = seatAll.print(*seating, false, settings);
    ASSERT_EQ(columns.pages.size(), 1u);
    EXPECT_EQ(columns.pages[0].mid(5),
              (QStringList{QStringLiteral("Table  Name                       Table  Name"), QStringLiteral(""),
                           QStringLiteral("   1   Player 01                      3  Player 05"),
                           QStringLiteral("   1   Player 02"), QStringLiteral("   2   Player 03"),
                           QStringLiteral("   2   Player 04")}));
}
