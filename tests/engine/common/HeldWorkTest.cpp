// Work held by who it is for: the records keep their identities when they
// move, a record made anew is someone else, and a pair is found at the table
// it plays at now, or not at all once the round was paired anew.

#include "common/HeldWork.h"

#include "files/RecordIdentities.h"
#include "files/TournamentData.h"

#include <gtest/gtest.h>

namespace scv {
namespace {

TournamentData playersNamed(std::initializer_list<const char *> names)
{
    TournamentData data;
    for (const char *name : names) {
        PlayerRecord player;
        player.displayName = QString::fromLatin1(name);
        data.players.append(player);
    }
    return data;
}

TEST(HeldEntrant, FollowsThePersonWhenTheRecordsMoveAndNeverANewRecord)
{
    RecordIdentities identities;
    TournamentData data = playersNamed({"Ada", "Bea", "Cleo", "Dina"});
    identities.identify(data);
    const HeldEntrant cleo = HeldEntrant::player(data, 3);
    const HeldEntrant bea = HeldEntrant::player(data, 2);
    ASSERT_FALSE(cleo.isEmpty());
    EXPECT_EQ(cleo.name, QStringLiteral("Cleo"));

    // Bea goes back to the pre-registrations: the later players move up.
    NumberedList<PlayerRecord> remaining;
    for (int n = 1; n <= data.playerCount(); ++n)
        if (n != 2)
            remaining.append(data.players[n]);
    data.players = remaining;
    identities.identify(data);
    EXPECT_EQ(cleo.numberNow(data), 2);
    EXPECT_FALSE(cleo.isWhereItWas(data));
    EXPECT_EQ(bea.numberNow(data), 0);

    // A record given to someone else (a new team member in a deleted
    // player's record) holds nobody the window picked, and a new player
    // appended later never takes an identity given before.
    data.players[2] = PlayerRecord{};
    data.players[2].displayName = QStringLiteral("Eve");
    data.players.append(PlayerRecord{});
    identities.identify(data);
    EXPECT_EQ(cleo.numberNow(data), 0);
    EXPECT_EQ(bea.numberNow(data), 0);
    EXPECT_FALSE(data.players[2].identity.isSameAs(data.players[4].identity));

    // Records compare by what the files hold, whoever they are.
    PlayerRecord copy = data.players[1];
    copy.identity = RecordIdentity{};
    EXPECT_EQ(copy, data.players[1]);
}

TEST(HeldEntrant, NumbersOutOfRangeHoldNobody)
{
    RecordIdentities identities;
    TournamentData data = playersNamed({"Ada"});
    identities.identify(data);
    for (const int number : {-1, 0, 2, 999}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(HeldEntrant::player(data, number).isEmpty());
        EXPECT_TRUE(HeldEntrant::team(data, number).isEmpty());
    }
    EXPECT_EQ(HeldEntrant{}.numberNow(data), 0);
}

// Four players, round 1: table 1 Ada-Bea, table 2 Cleo-Dina.
TournamentData roundOne()
{
    TournamentData data = playersNamed({"Ada", "Bea", "Cleo", "Dina"});
    data.matches.reset(2, 3);
    const auto seat = [&](int table, int a, int b) {
        data.matches.setValue(1, MatchTable::TableUsed, table, table);
        data.matches.setValue(1, MatchTable::PlayerA, table, a);
        data.matches.setValue(1, MatchTable::PlayerB, table, b);
    };
    seat(1, 1, 2);
    seat(2, 3, 4);
    return data;
}

TEST(HeldTable, FindsThePairWhereItPlaysNowOrNowhere)
{
    RecordIdentities identities;
    TournamentData data = roundOne();
    identities.identify(data);
    const HeldTable first = HeldTable::at(data, 1, 1);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.isWhereItWas(data));

    struct Case
    {
        const char *what;
        int a1, b1, a2, b2;
        std::optional<int> table;
        bool swapped;
    };
    const Case cases[] = {
        {"as taken", 1, 2, 3, 4, 1, false},
        {"tables swapped", 3, 4, 1, 2, 2, false},
        {"sides swapped", 2, 1, 3, 4, 1, true},
        {"swapped both ways", 4, 3, 2, 1, 2, true},
        {"paired anew", 1, 3, 2, 4, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TournamentData now = data;
        now.matches.setValue(1, MatchTable::PlayerA, 1, c.a1);
        now.matches.setValue(1, MatchTable::PlayerB, 1, c.b1);
        now.matches.setValue(1, MatchTable::PlayerA, 2, c.a2);
        now.matches.setValue(1, MatchTable::PlayerB, 2, c.b2);
        const std::optional<HeldTable::Place> place = first.placeNow(now);
        ASSERT_EQ(place.has_value(), c.table.has_value());
        if (place) {
            EXPECT_EQ(place->table, *c.table);
            EXPECT_EQ(place->swapped, c.swapped);
        }
    }

    // The round cleared (deleted by F7): the pair plays nowhere.
    TournamentData cleared = data;
    cleared.matches.clearRound(1);
    EXPECT_FALSE(first.placeNow(cleared));
    // Tables and rounds out of range hold no pair.
    for (const auto &[round, table] : {std::pair{0, 1}, {1, 0}, {1, 3}, {4, 1}, {2, 1}}) {
        SCOPED_TRACE(QStringLiteral("round %1 table %2").arg(round).arg(table).toStdString());
        EXPECT_TRUE(HeldTable::at(data, round, table).isEmpty());
    }
}

TEST(HeldTable, APlayerRenumberedIsStillTheSamePair)
{
    RecordIdentities identities;
    TournamentData data = roundOne();
    identities.identify(data);
    const HeldTable second = HeldTable::at(data, 1, 2);
    // The records of Cleo and Dina move to numbers 5 and 6 (a command that
    // renumbers carries the tables along).
    data.players.append(data.players[3]);
    data.players.append(data.players[4]);
    data.players[3] = PlayerRecord{};
    data.players[4] = PlayerRecord{};
    identities.identify(data);
    data.matches.setValue(1, MatchTable::PlayerA, 2, 5);
    data.matches.setValue(1, MatchTable::PlayerB, 2, 6);
    const std::optional<HeldTable::Place> place = second.placeNow(data);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->table, 2);
    EXPECT_FALSE(place->swapped);
    // Numbers 3 and 4 are someone else now: a table seating them is not it.
    data.matches.setValue(1, MatchTable::PlayerA, 2, 3);
    data.matches.setValue(1, MatchTable::PlayerB, 2, 4);
    EXPECT_FALSE(second.placeNow(data));
}

} // namespace
} // namespace scv
