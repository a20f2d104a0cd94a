/*
 * Checks the K value that the calculator derives from player count, level, judge levels, deck
 * verification and the three-judge box, and how setting one input changes others. A table of cases
 * goes through make(), which sets the inputs in an order that keeps them as given; two further
 * tests cover the opening state and the couplings themselves.
 */
#include "sanctioning/KValueCalculator.h"

#include <gtest/gtest.h>

namespace scv {
namespace {

// The cases below are plain brace lists with four bools in a row, so a change in the order of
// these members would silently change their meaning.
struct Case
{
    const char *name;
    int players;
    int level;
    bool threeJudge;
    bool judge1;
    bool judge2;
    bool deck;
    int expected;
};

// Sets the inputs in an order that the couplings leave as given: the level
// before deck verification, the three-judge box last.
KValueCalculator make(const Case &c)
{
    KValueCalculator k;
    // A new calculator opens with this box ticked; left on, the first case would give 8 instead of
    // 16.
    k.setThreeJudgeSystem(false);
    k.setPlayers(c.players);
    k.setLevel(c.level);
    k.setDeckVerification(c.deck);
    k.setJudgeLevel1(c.judge1);
    k.setJudgeLevel2(c.judge2);
    // Ticking the box pulls the level to 1 and 17 players down to 16, so a case that uses it must
    // already fit those limits.
    if (c.threeJudge)
        k.setThreeJudgeSystem(true);
    return k;
}

TEST(KValueCalculator, RulesInOrder)
{
    const Case cases[] = {
        {"level 1 without three judges", 8, 1, false, false, false, false, 16},
        {"level 1 without three judges, 32 players", 32, 1, false, true, false, true, 16},
        {"three judges, 16 players", 16, 1, true, false, false, false, 8},
        {"level 2, 16 players, deck, judge 1", 16, 2, false, true, false, true, 24},
        {"level 2, 15 players", 15, 2, false, true, false, true, 16},
        {"level 2 without a judge level", 20, 2, false, false, false, true, 16},
        {"level 3, judge 2, deck, 32 players", 32, 3, false, false, true, true, 32},
        {"level 3, judge 2, deck, 31 players", 31, 3, false, false, true, true, 24},
        {"level 3, judge 2, deck, 15 players", 15, 3, false, false, true, true, 16},
        {"level 3, judge 1 instead of 2, 32 players", 32, 3, false, true, false, true, 24},
        {"level 4 without judge levels", 32, 4, false, false, false, true, 16},
        {"level 5, judge 1, 15 players", 15, 5, false, true, false, true, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const KValueCalculator k = make(c);
        // Had a coupling altered an input, the expected value would belong to another case, so
        // this is checked first.
        ASSERT_EQ(k.players(), c.players);
        ASSERT_EQ(k.deckVerification(), c.deck);
        EXPECT_EQ(k.kValue(), c.expected);
    }
}

TEST(KValueCalculator, OpensAtEight)
{
    const KValueCalculator k;
    EXPECT_EQ(k.players(), 8);
    EXPECT_EQ(k.level(), 1);
    EXPECT_TRUE(k.threeJudgeSystem());
    EXPECT_EQ(k.kValue(), 8);
}

TEST(KValueCalculator, CouplingsBetweenInputs)
{
    // One calculator runs through all the steps, and each step starts from the state the one
    // before left.
    KValueCalculator k;
    k.setPlayers(17);
    EXPECT_FALSE(k.threeJudgeSystem());
    EXPECT_EQ(k.kValue(), 16);
    k.setLevel(3);
    k.setThreeJudgeSystem(true);
    EXPECT_EQ(k.players(), 16);
    EXPECT_EQ(k.level(), 1);
    EXPECT_EQ(k.kValue(), 8);

    k.setLevel(2);
    EXPECT_TRUE(k.deckVerification());
    // Level 2 has switched deck verification on; taking it away drops the level back to 1.
    k.setDeckVerification(false);
    EXPECT_EQ(k.level(), 1);

    k.setJudgeLevel1(true);
    k.setJudgeLevel2(true);
    EXPECT_FALSE(k.judgeLevel1());
    k.setJudgeLevel1(true);
    EXPECT_FALSE(k.judgeLevel2());

    // Values out of range are pulled to the nearest limit, 40 players to 32 and level 0 to 1.
    k.setPlayers(40);
    EXPECT_EQ(k.players(), 32);
    k.setLevel(0);
    EXPECT_EQ(k.level(), 1);
}

} // namespace
} // namespace scv
