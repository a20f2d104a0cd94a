// Recording a playoff's results: winners move on, wins by drop, the two halves
// and the final of 32, and a changed result that clears the later path.

#include "results/PlayoffResults.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "results/PlayoffBracketLayout.h"

#include <gtest/gtest.h>

namespace scv {
namespace {

// A bracket of size whose slot s holds entry 100 + s.
PlayoffBracket bracketOf(int size)
{
    PlayoffBracket bracket;
    bracket.reset(size);
    for (int slot = 1; slot <= size; ++slot)
        bracket.setCell(slot, 2, 100 + slot);
    PlayoffBracketLayout::writeMatchNumbers(bracket);
    return bracket;
}

TEST(PlayoffResults, AdvanceTableFollowsTheBracketLayout)
{
    // Every rule's winner goes to the next round's slot of its match, and the
    // outcomes it clears are those of the match that slot plays.
    for (const PlayoffBracketLayout::AdvanceRule &rule : PlayoffBracketLayout::advanceRules()) {
        SCOPED_TRACE(rule.firstButton);
        EXPECT_EQ(rule.outcomeColumn % 3, 0);
        EXPECT_EQ(rule.firstSlot % 2, 1);
        if (rule.copyColumn != 0) {
            EXPECT_EQ(rule.copyColumn, rule.outcomeColumn + 2);
            EXPECT_EQ(rule.copySlot, (rule.firstSlot + 1) / 2);
            EXPECT_EQ(rule.clearColumn, rule.copyColumn + 1);
        }
        EXPECT_EQ(rule.clearSlot, rule.copySlot == 0 ? 1 : rule.copySlot - (rule.copySlot + 1) % 2);
        EXPECT_EQ(PlayoffBracketLayout::ruleOfButton(rule.firstButton + 1), &rule);
        EXPECT_EQ(PlayoffBracketLayout::ruleOfDropBox(rule.dropBox), &rule);
    }
    EXPECT_EQ(PlayoffBracketLayout::ruleOfButton(31), nullptr);
    const auto *c7 = PlayoffBracketLayout::ruleOfButton(8);
    ASSERT_NE(c7, nullptr);
    EXPECT_EQ(c7->winnerButton, 20);
    EXPECT_EQ(c7->dropBox, 6);
    EXPECT_EQ(c7->copySlot, 4);
    EXPECT_EQ(c7->clearSlot, 3);
}

TEST(PlayoffResults, AdvanceTableAsData)
{
    struct Row
    {
        int button, outcomeColumn, firstSlot, copyColumn, copySlot, clearColumn, clearSlot, shows, box;
    };
    // Button pair, the match's outcome column and slots, where the winner is
    // copied, the outcomes cleared, the button showing the winner, the box.
    // clang-format off
    const Row table[] = {
        {1,  3,  1,  5,  1, 6,  1, 17, 3},  {3,  3,  3,  5,  2, 6,  1, 18, 4},
        {5,  3,  5,  5,  3, 6,  3, 19, 5},  {7,  3,  7,  5,  4, 6,  3, 20, 6},
        {9,  3,  9,  5,  5, 6,  5, 21, 7},  {11, 3,  11, 5,  6, 6,  5, 22, 8},
        {13, 3,  13, 5,  7, 6,  7, 23, 9},  {15, 3,  15, 5,  8, 6,  7, 24, 10},
        {17, 6,  1,  8,  1, 9,  1, 25, 11}, {19, 6,  3,  8,  2, 9,  1, 26, 12},
        {21, 6,  5,  8,  3, 9,  3, 27, 13}, {23, 6,  7,  8,  4, 9,  3, 28, 14},
        {25, 9,  1,  11, 1, 12, 1, 29, 15}, {27, 9,  3,  11, 2, 12, 1, 30, 16},
        {29, 12, 1,  0,  0, 15, 1, 31, 17},
    };
    // clang-format on
    ASSERT_EQ(std::size(table), PlayoffBracketLayout::advanceRules().size());
    for (const Row &row : table) {
        SCOPED_TRACE(row.button);
        for (int button : {row.button, row.button + 1}) {
            const PlayoffBracketLayout::AdvanceRule *rule = PlayoffBracketLayout::ruleOfButton(button);
            ASSERT_NE(rule, nullptr);
            EXPECT_EQ(rule->firstButton, row.button);
            EXPECT_EQ(rule->outcomeColumn, row.outcomeColumn);
            EXPECT_EQ(rule->firstSlot, row.firstSlot);
            EXPECT_EQ(rule->copyColumn, row.copyColumn);
            EXPECT_EQ(rule->copySlot, row.copySlot);
            EXPECT_EQ(rule->clearColumn, row.clearColumn);
            EXPECT_EQ(rule->clearSlot, row.clearSlot);
            EXPECT_EQ(rule->winnerButton, row.shows);
            EXPECT_EQ(rule->dropBox, row.box);
        }
    }
    // Round-1 winners of a bracket of 2 stay put; the final of 8 is only copied from 8 entries on.
    EXPECT_GT(PlayoffBracketLayout::ruleOfButton(1)->copyMinimumSize, 2);
    EXPECT_EQ(PlayoffBracketLayout::ruleOfButton(25)->copyMinimumSize, 8);
}

TEST(PlayoffResults, BracketOfTwoKeepsTheWinnerInTheFirstRound)
{
    PlayoffBracket bracket = bracketOf(2);
    PlayoffResults results(bracket);
    EXPECT_TRUE(results.isButtonUsed(17));
    EXPECT_FALSE(results.isButtonUsed(3));
    EXPECT_TRUE(results.advance(1));
    EXPECT_EQ(bracket.cell(1, 3), 2);
    EXPECT_EQ(bracket.cell(2, 3), 0);
    EXPECT_EQ(bracket.cell(1, 5), 0);
    EXPECT_EQ(results.buttonEntry(17), 101);
    EXPECT_FALSE(results.advance(17)); // the champion's button does nothing
    EXPECT_FALSE(results.advance(3));
}

TEST(PlayoffResults, BracketOfEightPlayedToTheChampion)
{
    PlayoffBracket bracket = bracketOf(8);
    PlayoffResults results(bracket);
    for (int button : {1, 4, 6, 7})
        ASSERT_TRUE(results.advance(button));
    EXPECT_EQ(bracket.cell(1, 5), 101);
    EXPECT_EQ(bracket.cell(2, 5), 104);
    EXPECT_EQ(bracket.cell(3, 5), 106);
    EXPECT_EQ(bracket.cell(4, 5), 107);
    ASSERT_TRUE(results.advance(18)); // 104 beats 101
    ASSERT_TRUE(results.advance(19)); // 106 beats 107
    EXPECT_EQ(bracket.cell(1, 8), 104);
    EXPECT_EQ(bracket.cell(2, 8), 106);
    ASSERT_TRUE(results.advance(26)); // the final: 106
    EXPECT_EQ(bracket.cell(1, 9), 0);
    EXPECT_EQ(bracket.cell(2, 9), 2);
    EXPECT_EQ(bracket.cell(1, 11), 106); // the champion is copied one round further
    EXPECT_EQ(bracket.cell(2, 11), 0);
    EXPECT_EQ(results.buttonEntry(29), 106);
    EXPECT_FALSE(results.advance(27)); // not used by a bracket of 8
    // The champion's own button marks column 12.
    ASSERT_TRUE(results.advance(29));
    EXPECT_EQ(bracket.cell(1, 12), 2);
    EXPECT_EQ(bracket.cell(2, 12), 0);
}

TEST(PlayoffResults, ChangedQuarterFinalClearsTheLaterPath)
{
    PlayoffBracket bracket = bracketOf(8);
    PlayoffResults results(bracket);
    for (int button : {1, 3, 5, 8, 17, 20, 25})
        ASSERT_TRUE(results.advance(button));
    ASSERT_EQ(bracket.cell(1, 11), 101); // 101 is champion
    ASSERT_EQ(bracket.cell(2, 6), 0);

    // Round-1 match 4 changes (C7 after C8): the semi-final of slots 3 and 4
    // is undecided again and so is everything after it; the other semi-final stays.
    ASSERT_TRUE(results.advance(7));
    EXPECT_EQ(bracket.cell(4, 5), 107);
    EXPECT_EQ(bracket.cell(3, 6), 0);
    EXPECT_EQ(bracket.cell(4, 6), 0);
    EXPECT_EQ(bracket.cell(1, 6), 2);
    EXPECT_EQ(bracket.cell(2, 8), 0);
    EXPECT_EQ(bracket.cell(1, 9), 0);
    EXPECT_EQ(bracket.cell(1, 11), 0);
    EXPECT_EQ(results.buttonEntry(29), 0);
    EXPECT_EQ(results.buttonEntry(26), 0);
    EXPECT_EQ(results.buttonEntry(25), 101);

    // A quarter-final the champion lost earlier: the champion cannot stay.
    for (int button : {20, 25})
        ASSERT_TRUE(results.advance(button));
    ASSERT_EQ(bracket.cell(1, 11), 101);
    ASSERT_TRUE(results.advance(2));
    EXPECT_EQ(bracket.cell(1, 5), 102);
    EXPECT_EQ(bracket.cell(1, 8), 0);
    EXPECT_EQ(bracket.cell(1, 11), 0);
    EXPECT_EQ(results.buttonEntry(29), 0);

    // Clicking the winner already recorded changes nothing later.
    for (int button : {17, 20, 25})
        ASSERT_TRUE(results.advance(button));
    const PlayoffBracket before = bracket;
    ASSERT_TRUE(results.advance(2));
    EXPECT_EQ(bracket, before);
}

TEST(PlayoffResults, WinsByDrop)
{
    PlayoffBracket bracket = bracketOf(16);
    PlayoffResults results(bracket);
    // No winner yet: the box unticks itself.
    EXPECT_FALSE(results.markWinByDrop(3, true));
    EXPECT_EQ(bracket.cell(1, 3), 0);
    ASSERT_TRUE(results.advance(2));
    EXPECT_TRUE(results.markWinByDrop(3, true));
    EXPECT_EQ(bracket.cell(2, 3), 9);
    EXPECT_TRUE(results.isDropTicked(3));
    EXPECT_EQ(results.buttonEntry(17), 102);
    EXPECT_FALSE(results.markWinByDrop(3, false));
    EXPECT_EQ(bracket.cell(2, 3), 2);
    // A click on the winner again unticks the box.
    results.markWinByDrop(3, true);
    results.advance(2);
    EXPECT_FALSE(results.isDropTicked(3));

    // The box beside C31: the second slot of the match in column 12 won.
    for (int button : {1, 3, 17, 5, 7, 19, 9, 11, 21, 13, 15, 23, 25, 27, 30})
        ASSERT_TRUE(results.advance(button));
    EXPECT_EQ(bracket.cell(2, 12), 2);
    EXPECT_TRUE(results.markWinByDrop(17, true));
    EXPECT_EQ(bracket.cell(2, 12), 9);
    EXPECT_FALSE(results.markWinByDrop(17, false));
    EXPECT_EQ(bracket.cell(2, 12), 2);
}

TEST(PlayoffResults, BracketOfThirtyTwoHasTwoHalvesAndAFinal)
{
    PlayoffBracket bracket = bracketOf(32);
    PlayoffResults results(bracket);
    MessageCatalogue catalogue;
    results.setHalf(1);
    EXPECT_EQ(results.buttonEntry(1), 117);
    ASSERT_TRUE(results.advance(1));
    EXPECT_EQ(bracket.cell(17, 3), 2);
    EXPECT_EQ(bracket.cell(18, 3), 0);
    EXPECT_EQ(bracket.cell(17, 5), 117);

    // Half 2 to its finalist: slots 17, 21, 25, 29 win.
    for (int button : {5, 9, 13, 17, 19, 21, 23, 25, 27, 29})
        ASSERT_TRUE(results.advance(button));
    EXPECT_EQ(bracket.cell(2, 14), 117);
    EXPECT_FALSE(results.setFinalWinner()); // no finalist of half 1 yet
    EXPECT_EQ(results.finalText(catalogue), QString());

    results.setHalf(0);
    for (int button : {2, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29})
        ASSERT_TRUE(results.advance(button));
    EXPECT_EQ(bracket.cell(1, 14), 102);
    EXPECT_EQ(results.buttonEntry(31), 102);
    ASSERT_TRUE(results.setFinalWinner());
    EXPECT_EQ(bracket.cell(1, 15), 2);
    EXPECT_EQ(bracket.cell(2, 15), 0);
    EXPECT_EQ(results.finalText(catalogue), catalogue.message(24));
    results.setHalf(1);
    EXPECT_EQ(results.finalText(catalogue), catalogue.message(369));
    results.setHalf(0);

    EXPECT_TRUE(results.setFinalWinnerByDrop(true));
    EXPECT_EQ(bracket.cell(1, 15), 9);
    EXPECT_TRUE(results.isFinalDropTicked());
    EXPECT_FALSE(results.setFinalWinnerByDrop(false));
    EXPECT_EQ(bracket.cell(1, 15), 2);

    // Half 2's finalist wins after all: half 1 shows the runner-up text.
    results.setHalf(1);
    ASSERT_TRUE(results.setFinalWinner());
    results.setHalf(0);
    EXPECT_EQ(results.finalText(catalogue), QStringLiteral("Runner-Up"));

    // A changed first-round result of half 1 takes its finalist out of the
    // final and clears the final's outcome; half 2's finalist stays.
    ASSERT_TRUE(results.advance(1));
    EXPECT_EQ(bracket.cell(1, 14), 0);
    EXPECT_EQ(bracket.cell(2, 14), 117);
    EXPECT_EQ(bracket.cell(1, 15), 0);
    EXPECT_EQ(bracket.cell(2, 15), 0);
    EXPECT_FALSE(results.setFinalWinnerByDrop(true));
}

} // namespace
} // namespace scv
