// The round snapshot a round-replacing command takes when its window opens:
// each change another window makes beside it is told in one sentence, a
// change elsewhere in the round is not when the snapshot concerns some
// players only, and entrants numbered anew are no change; a pairing put back
// names who can no longer play in it.

#include "pairing/RoundSnapshot.h"

#include "files/MatchResult.h"
#include "files/RecordIdentities.h"
#include "files/TournamentData.h"
#include "support/SessionFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace scv {
namespace {

// Eight players, round 2 paired 1-5, 2-6, 3-7, 4-8, each with an identity.
TournamentData roundTwo()
{
    TournamentData d = SessionFixture::roundTwoPairedByHalves(8, 5);
    RecordIdentities identities;
    identities.identify(d);
    return d;
}

TEST(RoundSnapshot, TellsEachChangeBesideInOneSentence)
{
    const TournamentData then = roundTwo();
    const auto name = [&then](int p) { return then.players[p].displayName; };
    struct Case
    {
        const char *name;
        std::function<void(TournamentData &)> beside;
        QString told;
    };
    const QList<Case> cases = {
        {"result entered",
         [](TournamentData &d) {
             MatchResult::store(d, 2, 3, {2, 1, 0});
         },
         QStringLiteral("Round 2, table 3 (%1 - %2): a result was entered.").arg(name(3), name(7))},
        {"dropped", [](TournamentData &d) { d.players[6].status = 1; }, name(6) + QStringLiteral(" was dropped.")},
        {"disqualified", [](TournamentData &d) { d.players[6].status = PlayerStatus::Disqualified; },
         name(6) + QStringLiteral(" was disqualified.")},
        {"deleted", [](TournamentData &d) { d.players[6].status = PlayerStatus::Deleted; },
         name(6) + QStringLiteral(" was deleted.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RoundSnapshot snapshot = RoundSnapshot::of(then, 2);
        TournamentData now = then;
        c.beside(now);
        EXPECT_EQ(snapshot.changesIn(now, false), QStringList{c.told});
        EXPECT_EQ(snapshot.changesIn(now, true).size(), 1);
        EXPECT_TRUE(snapshot.changesIn(then, false).isEmpty());
        // Concerning players 1 and 5 only (table 1), the change is not theirs.
        EXPECT_TRUE(RoundSnapshot::of(then, 2, {1, 5}).changesIn(now, false).isEmpty());
    }

    // Entered again.
    TournamentData dropped = then;
    dropped.players[6].status = 1;
    TournamentData back = dropped;
    back.players[6].status = PlayerStatus::Active;
    EXPECT_EQ(RoundSnapshot::of(dropped, 2).changesIn(back, false),
              QStringList{name(6) + QStringLiteral(" was entered again.")});
}

TEST(RoundSnapshot, PlayersNumberedAnewAreNoChange)
{
    const TournamentData then = roundTwo();
    const RoundSnapshot snapshot = RoundSnapshot::of(then, 2);
    // Players 1 and 2 exchange their numbers, every reference with them.
    TournamentData now = then;
    std::swap(now.players[1], now.players[2]);
    for (int t = 1; t <= 4; ++t) {
        for (const int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
            const int p = now.matches.value(2, item, t);
            if (p == 1 || p == 2)
                now.matches.setValue(2, item, t, 3 - p);
        }
    }
    EXPECT_TRUE(snapshot.changesIn(now, false).isEmpty());
    // A result then at table 1, whose pair is the same persons.
    MatchResult::store(now, 2, 1, {2, 0, 0});
    ASSERT_EQ(snapshot.changesIn(now, false).size(), 1);
    EXPECT_TRUE(snapshot.changesIn(now, false).first().contains(then.players[1].displayName));
}

TEST(RoundSnapshot, APairingPutBackNamesWhoCanNoLongerPlayInIt)
{
    TournamentData d = roundTwo();
    d.players[2].status = 1;                          // dropped after round 1
    d.players[3].status = 2;                          // dropped after round 2: plays it
    d.players[4].status = PlayerStatus::Deleted;      //
    d.players[5].status = PlayerStatus::Disqualified; //
    d.players[6].status = PlayerStatus::MissedCut;    //
    EXPECT_EQ(RoundSnapshot::unableToPlay(d, 2, false, {1, 2, 3, 4, 5, 6, 7, 8}),
              (QStringList{d.players[2].displayName, d.players[4].displayName, d.players[5].displayName,
                           d.players[6].displayName}));
    EXPECT_TRUE(RoundSnapshot::unableToPlay(d, 2, false, {1, 3, 7}).isEmpty());
}

} // namespace
} // namespace scv
