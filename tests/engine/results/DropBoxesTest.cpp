// What a results window's drop box lays at Enter: nothing where the organiser
// left it as the window filled it from the records, and his own tick or
// untick only where it still fits the player's status as another window may
// have changed it meanwhile (told in words where it no longer does).

#include "results/DropBoxes.h"

#include "common/OvertakenWork.h"
#include "files/TournamentData.h"
#include "results/ResultsEntryFlow.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"

#include <gtest/gtest.h>

namespace scv {
namespace {

TEST(DropBoxes, OnlyTheOrganisersOwnChangeIsLaidWhereItFits)
{
    constexpr int Round = 3;
    struct Case
    {
        const char *name;
        bool checked;
        std::optional<bool> shown;
        int statusNow;
        bool takesBack;
        DropBoxes::Laid laid;
    };
    using L = DropBoxes::Laid;
    const Case cases[] = {
        {"untouched unticked: a drop made beside stays", false, false, Round, true, L{}},
        {"untouched unticked: a disqualification stays", false, false, PlayerStatus::Disqualified, true, L{}},
        {"untouched ticked: a re-entry made beside stays", true, true, PlayerStatus::Active, true, L{}},
        {"ticked: an active player drops", true, false, PlayerStatus::Active, true, L{true, true, Round, false}},
        {"ticked: one dropped beside stays dropped", true, false, Round, true, L{true, false, Round, false}},
        {"ticked: one disqualified beside is told", true, false, PlayerStatus::Disqualified, true,
         L{false, false, PlayerStatus::Disqualified, true}},
        {"ticked: one dropped in another round is told", true, false, 1, true, L{false, false, 1, true}},
        {"unticked: this round's drop is taken back", false, true, Round, true,
         L{true, true, PlayerStatus::Active, false}},
        {"unticked: one re-entered beside stays", false, true, PlayerStatus::Active, true,
         L{true, false, PlayerStatus::Active, false}},
        {"unticked: one deleted beside is told", false, true, PlayerStatus::Deleted, true,
         L{false, false, PlayerStatus::Deleted, true}},
        {"unticked where nothing is taken back", false, true, Round, false, L{}},
        {"no shown state: the box is the organiser's", false, std::nullopt, Round, true,
         L{true, true, PlayerStatus::Active, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DropBoxes::Laid laid = DropBoxes::lay(c.checked, c.shown, c.statusNow, Round, c.takesBack);
        EXPECT_EQ(laid.applies, c.laid.applies);
        EXPECT_EQ(laid.changes, c.laid.changes);
        if (c.laid.changes) {
            EXPECT_EQ(laid.status, c.laid.status);
        }
        EXPECT_EQ(laid.cannotApply, c.laid.cannotApply);
    }
}

// Results Entry's Enter on table 1 (players 1 and 2) of round 1, the drop
// box of player 1 filled as shown, after another window set his status.
TEST(DropBoxes, ResultsEntryLaysNoBoxTheOrganiserLeftAlone)
{
    struct Case
    {
        const char *name;
        int statusBeside; // player 1's status as the other window left it
        bool shown;       // Drop&1 as the window filled it
        bool checked;     // Drop&1 at Enter
        int statusAfter;
        bool told;
    };
    const Case cases[] = {
        {"disqualified with prize beside, box untouched", 1, false, false, 1, false},
        {"dropped beside, box untouched", 1, false, false, 1, false},
        {"re-entered beside, box shown ticked and untouched", PlayerStatus::Active, true, true, PlayerStatus::Active,
         false},
        {"disqualified beside, box ticked by the organiser", PlayerStatus::Disqualified, false, true,
         PlayerStatus::Disqualified, true},
        {"re-entered beside, box unticked by the organiser", PlayerStatus::Active, true, false, PlayerStatus::Active,
         false},
        {"active, box ticked by the organiser", PlayerStatus::Active, false, true, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FlowBench<ResultsEntryFlow> bench;
        ASSERT_TRUE(bench.start({4, 0, [&c](TournamentData &d) { d.players[1].status = c.statusBeside; }}));
        ResultsEntryFlow::Entry e;
        e.round = 1;
        e.index = 1;
        e.a = 2;
        e.b = 0;
        e.dropA = c.checked;
        e.shownDropA = c.shown;
        e.shownDropB = false;
        if (c.told)
            bench.prompter.expect(0);
        ASSERT_EQ(bench.flow->enterResult(e).kind, ResultsEntryFlow::Outcome::Stored);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.prompter.problems().join(u'\n'));
        if (c.told) {
            EXPECT_EQ(bench.prompter.shown().constLast().text,
                      OvertakenWork::dropBoxOvertaken(bench.data().players[1].displayName, true,
                                                      PlayerStatus::Disqualified, 1, false));
        }
        auto reloaded = bench.open();
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(reloaded->data().players[1].status, c.statusAfter);
        EXPECT_EQ(reloaded->data().players[2].status, PlayerStatus::Active);
        EXPECT_EQ(reloaded->data().matches.value(1, MatchTable::GamesWonA, 1), 2);
    }
}

} // namespace
} // namespace scv
