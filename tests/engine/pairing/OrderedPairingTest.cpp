// Ordered pairing on a real tournament folder: the checks of a pair in their
// order, the bye appointment, saving with players left over (asked twice,
// then dropped after the last completed round), saving without a bye, the
// refusal to drop before round 1 is completed, editing a paired round in the
// window's copy and cancelling it, a round another window changed meanwhile,
// and a failed save that keeps the files and the edit.

#include "pairing/OrderedPairing.h"

#include "files/MatchResult.h"
#include "files/TournamentData.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Answer = Questions::Answer;
using Focus = OrderedPairing::Focus;
using Row = OrderedPairing::Row;

// Twelve players after round 1 of 3: tables 1-2, 3-6, 7-8, 9-10, 11-4;
// player 5 had an awarded bye, player 12 a regular bye; player 6 dropped
// after round 1. Round 2 pairs 11 players (odd: a bye is offered).
struct OrderedBench : ResultsBench
{
    // Filled by start(). pairing() dereferences it, so a test has to assert that start() succeeded
    // before it asks for a window.
    std::unique_ptr<TournamentSession> session;

    // Writes the event to disk and opens it from there, so the tests work on records that went
    // through the files. The caller's adjust runs last and can override any part of the standard
    // state, including round 1.
    bool start(const std::function<void(TournamentData &)> &adjust = {})
    {
        PairedEvent shape;
        shape.entrants = 12;
        shape.adjust = [&](TournamentData &d) {
            // Whatever pairing the bench made for round 1 is removed first, so that only the
            // tables and byes set below remain.
            d.matches.clearRound(1);
            d.schedule.clearRound(1);
            const int pairs[5][2] = {{1, 2}, {3, 6}, {7, 8}, {9, 10}, {11, 4}};
            for (int t = 1; t <= 5; ++t) {
                const int a = pairs[t - 1][0];
                const int b = pairs[t - 1][1];
                d.matches.setValue(1, MatchTable::TableUsed, t, t);
                d.matches.setValue(1, MatchTable::PlayerA, t, a);
                d.matches.setValue(1, MatchTable::PlayerB, t, b);
                // Player A wins each table 2-0, and the 3 match points go into the schedule by
                // hand: both tables have to tell the same story.
                d.matches.setValue(1, MatchTable::GamesWonA, t, 2);
                d.schedule.setOpponent(1, a, b);
                d.schedule.setOpponent(1, b, a);
                d.schedule.setMatchPoints(1, a, 3);
            }
            for (int p : {5, 12}) {
                d.schedule.setOpponent(1, p, ByeOpponent);
                d.schedule.setMatchPoints(1, p, 3);
            }
            // Only this mark separates the two byes of round 1. Player 5 may therefore be given
            // the bye in round 2, while player 12, whose bye was a regular one, is refused.
            d.players[5].awardedByes = 1;
            // The status is the round after which the player left; 0 means still active. Player 6
            // has a round 1 result but cannot be paired in round 2.
            d.players[6].status = 1;
            d.roundStatus.currentRound = 1;
            d.roundStatus.roundsCompleted = 1;
            d.roundStatus.resultsRound = 1;
            if (adjust)
                adjust(d);
        };
        if (!writeEvent(shape))
            return false;
        session = open();
        return session != nullptr;
    }
    std::unique_ptr<OrderedPairing> pairing()
    {
        // Each call opens a new window on the same session. Unsaved pairs of an earlier window are
        // not carried over.
        return std::make_unique<OrderedPairing>(*session, prompter, catalogue);
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

TEST(OrderedPairing, ChecksAPairInOrder)
{
    struct Case
    {
        const char *name;
        // An empty optional stands for a field left blank in the window.
        std::optional<int> table;
        std::optional<int> one;
        std::optional<int> two;
        int message; // -1: no message
        Focus focus;
    };
    // Many rows break more than one rule, and the expected message shows which check comes first.
    // With 1 and 3 at table 1, the pair 1-6 there reports the dropped player (134), not that 1 is
    // seated. The pair 3-3 reports the same player twice (145) rather than 159. A table already
    // taken comes last, so its row uses two free players who have not met.
    const Case cases[] = {
        {"no table", std::nullopt, 1, 3, -1, Focus::Table},
        {"no second player", 1, 1, std::nullopt, -1, Focus::Player2},
        {"table beyond the round", 7, 1, 3, 0, Focus::Table},
        {"player who does not exist before an awarded bye", 1, 13, 5, 134, Focus::Player1},
        {"dropped player", 1, 1, 6, 134, Focus::Player2},
        {"awarded bye this round", 1, 1, 4, 143, Focus::Player2},
        {"the chosen bye", 1, 9, 1, 144, Focus::Player1},
        {"the same player twice, who also met nobody", 1, 3, 3, 145, Focus::Player2},
        {"a player already at a table", 2, 7, 1, 159, Focus::Player2},
        {"players who met", 2, 7, 8, 147, Focus::Player2},
        {"a table already taken", 1, 7, 9, -1, Focus::Table},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OrderedBench bench;
        // The mark 2 awards player 4 a bye in round 2. With 6 dropped as well, 10 of the 12
        // remain, an even number that needs no bye.
        ASSERT_TRUE(bench.start([](TournamentData &d) { d.players[4].awardedByes = 2; }));
        auto pairing = bench.pairing();
        ASSERT_EQ(pairing->byeState(), OrderedPairing::ByeState::NoBye); // 10 pairable
        // Table 1 holds 1 against 3; 9 stands in as the chosen bye where a case needs it.
        ASSERT_TRUE(pairing->enterPair(1, 1, 3).done);
        if (c.message == 144) {
            // With 4 awarded a bye, the count is even: take 4's bye away for this case.
            bench.session->mutableData().players[4].awardedByes = 0;
            // The window is opened again so that it sees 11 pairable players and offers the bye.
            // The pair 1-3 stayed behind in the old window's copy, so here player 1 is free and
            // the chosen bye is the only obstacle.
            pairing = bench.pairing();
            ASSERT_TRUE(pairing->enterBye(9).done);
        }
        if (c.message >= 0)
            bench.prompter.expect(c.message);
        // Counted before the call, because only the difference belongs to this step. A refusal
        // beeps once whether or not it comes with a message.
        const int beeps = bench.prompter.beeps();
        const OrderedPairing::Step step = pairing->enterPair(c.table, c.one, c.two);
        EXPECT_FALSE(step.done);
        EXPECT_EQ(step.focus, c.focus);
        EXPECT_EQ(bench.prompter.beeps(), beeps + 1);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    }
}

TEST(OrderedPairing, PlacesAPairAndTakesItApart)
{
    OrderedBench bench;
    ASSERT_TRUE(bench.start());
    auto pairing = bench.pairing();
    EXPECT_EQ(pairing->unpaired().size(), 11);
    // The first three characters hold the points figure and are skipped, so the check covers only
    // the wording, the name and the number.
    EXPECT_EQ(pairing->unpaired().first().text.mid(3), QStringLiteral(" pts Player 01 (1)"));
    const OrderedPairing::Step step = pairing->enterPair(3, 1, 3);
    EXPECT_TRUE(step.done);
    // Rows are counted from 1 like the tables, while rows() is indexed from 0: table 3 is
    // rows()[2].
    EXPECT_EQ(step.row, 3);
    EXPECT_EQ(pairing->rows()[2], (Row{1, 3}));
    // Filling table 3 leaves the earlier tables free, so the next free row is still the first.
    EXPECT_EQ(pairing->firstFreeRow(), 1);
    EXPECT_EQ(pairing->unpaired().size(), 9);
    EXPECT_TRUE(pairing->isChanged());
    pairing->unpair(3);
    EXPECT_EQ(pairing->rows()[2], Row{});
    EXPECT_EQ(pairing->unpaired().size(), 11);
}

TEST(OrderedPairing, AppointsOnlyAPlayerWithoutARegularBye)
{
    struct Case
    {
        const char *name;
        std::optional<int> player;
        int message; // -1 none
        bool done;
    };
    // Three refusals of different kinds: player 12 has had a regular bye and gets message 158, the
    // dropped player 6 is turned down without a message, and 13 lies beyond the twelve entrants.
    // Player 5 is accepted because an awarded bye does not count against him.
    const Case cases[] = {
        {"a regular bye in round 1", 12, 158, false},
        {"a dropped player", 6, -1, false},
        {"nobody", 13, 0, false},
        {"an awarded bye only", 5, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OrderedBench bench;
        ASSERT_TRUE(bench.start());
        auto pairing = bench.pairing();
        // Eleven pairable players are an odd number, so the bye is open and waits for an
        // appointment.
        ASSERT_EQ(pairing->byeState(), OrderedPairing::ByeState::Open);
        if (c.message >= 0)
            bench.prompter.expect(c.message);
        EXPECT_EQ(pairing->enterBye(c.player).done, c.done);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(pairing->byeState(), c.done ? OrderedPairing::ByeState::Chosen : OrderedPairing::ByeState::Open);
        if (c.done) {
            // The appointed player leaves the list of those still to be paired, 11 down to 10, and
            // releasing the bye puts him back.
            EXPECT_EQ(pairing->unpaired().size(), 10);
            pairing->releaseBye();
            EXPECT_EQ(pairing->byeState(), OrderedPairing::ByeState::Open);
            EXPECT_EQ(pairing->unpaired().size(), 11);
        }
    }
}

TEST(OrderedPairing, SavingWithLeftOversDropsThemAfterTheLastCompletedRound)
{
    OrderedBench bench;
    ASSERT_TRUE(bench.start());
    auto pairing = bench.pairing();
    // Player 5 rests and eight others fill four tables, which leaves exactly 11 and 12 over.
    ASSERT_TRUE(pairing->enterBye(5).done);
    const int pairs[4][2] = {{1, 3}, {2, 4}, {7, 9}, {8, 10}};
    for (int t = 1; t <= 4; ++t)
        ASSERT_TRUE(pairing->enterPair(t, pairs[t - 1][0], pairs[t - 1][1]).done);
    // The order of the script matters: 150 asks whether to save with players left over, 742
    // whether to drop them. Only after both are agreed to do 744 and the closing message 153
    // follow.
    bench.prompter.expect(150, Answer::Yes).expect(742, Answer::Ok).expect(744).expect(153);
    EXPECT_EQ(pairing->save(), OrderedPairing::SaveOutcome::Saved);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());

    // A second session reads the files again, so the checks see what was written to disk and not
    // what the first session holds in memory.
    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_NE(reopened, nullptr);
    const TournamentData &d = reopened->data();
    EXPECT_EQ(d.roundStatus.currentRound, 2);
    // Round 1 is the last completed round, so the drop is dated 1 although round 2 is the one
    // being saved.
    EXPECT_EQ(d.players[11].status, 1);
    EXPECT_EQ(d.players[12].status, 1);
    EXPECT_EQ(d.schedule.opponent(2, 5), ByeOpponent);
    EXPECT_EQ(d.schedule.matchPoints(2, 5), 3);
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(d.matches.value(2, MatchTable::TableUsed, t), t);
        EXPECT_EQ(d.matches.value(2, MatchTable::PlayerA, t), pairs[t - 1][0]);
        EXPECT_EQ(d.matches.value(2, MatchTable::PlayerB, t), pairs[t - 1][1]);
    }
    EXPECT_TRUE(bench.read(QStringLiteral("log.dat")).contains("\"Ordered Pairing performed round 2 "));
}

TEST(OrderedPairing, StoppedSavesChangeNothing)
{
    struct Case
    {
        const char *name;
        bool firstRound;
        // The messages with their answers, in the order the save raises them. Each script ends
        // with the one that stops the save.
        QList<std::pair<int, Answer>> script;
    };
    const Case cases[] = {
        {"not saved anyway", false, {{150, Answer::No}}},
        {"drop cancelled", false, {{150, Answer::Yes}, {742, Answer::Cancel}}},
        {"before round 1 is completed", true, {{0, Answer::Ok}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OrderedBench bench;
        ASSERT_TRUE(bench.start([&](TournamentData &d) {
            // The first two cases keep the standard state after round 1. The third takes it back
            // completely, drop-out and awarded bye included, so that all twelve can be paired for
            // round 1 and no completed round exists to date a drop by.
            if (!c.firstRound)
                return;
            d.matches.clearRound(1);
            d.schedule.clearRound(1);
            d.players[6].status = 0;
            d.players[5].awardedByes = 0;
            d.roundStatus = {};
        }));
        const QStringList stems{QStringLiteral("kamp.dat"), QStringLiteral("skem.dat"), QStringLiteral("delt.dat"),
                                QStringLiteral("rund.dat")};
        // The bytes are taken before the window opens, so a write at any later moment, not just
        // during the save, would show.
        QList<QByteArray> before;
        for (const QString &stem : stems)
            before << bench.read(stem);
        auto pairing = bench.pairing();
        // One pair, nine left over.
        ASSERT_TRUE(pairing->enterPair(1, 1, 3).done);
        for (const auto &[message, answer] : c.script)
            bench.prompter.expect(message, answer);
        EXPECT_EQ(pairing->save(), OrderedPairing::SaveOutcome::Stopped);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        for (int i = 0; i < stems.size(); ++i)
            EXPECT_EQ(bench.read(stems[i]), before[i]) << qPrintable(stems[i]);
        // The files alone would not reveal a drop made in memory and left there, so the session's
        // own record of a left-over player is checked as well.
        EXPECT_EQ(bench.session->data().players[11].status, 0);
        EXPECT_EQ(pairing->rows()[0], (Row{1, 3}));
    }
}

TEST(OrderedPairing, FollowsPlayersChangedWhileItIsOpen)
{
    // Pair 1-3 placed; then, elsewhere, 3 and 12 drop and 7 is awarded a bye
    // in round 2.
    OrderedBench bench;
    ASSERT_TRUE(bench.start());
    auto pairing = bench.pairing();
    ASSERT_TRUE(pairing->enterPair(1, 1, 3).done);
    const QByteArray matches = bench.read(QStringLiteral("kamp.dat"));
    TournamentData &d = bench.session->mutableData();
    // These changes go into the session behind the window's back; the window learns of them only
    // through followPlayers().
    d.players[3].status = 1;
    d.players[12].status = 1;
    d.players[7].awardedByes = 2;
    pairing->followPlayers();
    QList<int> listed;
    for (const OrderedPairing::Entry &entry : pairing->unpaired())
        listed << entry.number;
    // The window lists players in an order of its own; sorting keeps this check about who is
    // listed.
    std::sort(listed.begin(), listed.end());
    // Of the eleven, 1 and 3 sit at table 1, 12 has dropped and 7 has his awarded bye, which
    // leaves seven. Player 6 was out from the start.
    EXPECT_EQ(listed, (QList<int>{2, 4, 5, 8, 9, 10, 11}));
    // Following the players does not take a placed pair apart, even when one of the two has
    // dropped; the save is what refuses it.
    EXPECT_EQ(pairing->rows()[0], (Row{1, 3}));

    // The save names the dropped player of the pair and writes nothing.
    bench.prompter.expect(134);
    Focus focus = Focus::None;
    EXPECT_EQ(pairing->save(&focus), OrderedPairing::SaveOutcome::Stopped);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.prompter.shown().constFirst().text, QStringLiteral("Player 3 is not active"));
    // A dropped player typed into a pair sends the focus to that player's field; found during the
    // save, he sends it to the table instead.
    EXPECT_EQ(focus, Focus::Table);
    EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), matches);
}

TEST(OrderedPairing, AnOddCountWithoutAByeIsAskedAbout)
{
    // Round 2 paired for all twelve; then player 12 dropped during the round.
    for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
        SCOPED_TRACE(answer == Answer::Ok ? "OK" : "Cancel");
        OrderedBench bench;
        ASSERT_TRUE(bench.start([](TournamentData &d) {
            // Player 6 is brought back so that twelve can fill six tables; he meets player 5 at
            // table 3.
            d.players[6].status = 0;
            const int pairs[6][2] = {{1, 3}, {2, 4}, {5, 6}, {7, 9}, {8, 10}, {11, 12}};
            for (int t = 1; t <= 6; ++t) {
                d.matches.setValue(2, MatchTable::TableUsed, t, t);
                d.matches.setValue(2, MatchTable::PlayerA, t, pairs[t - 1][0]);
                d.matches.setValue(2, MatchTable::PlayerB, t, pairs[t - 1][1]);
            }
            // Dropped after round 2, so player 12 keeps his seat at table 6 but no longer counts.
            // Eleven active players make the number odd, and the bye opens although all tables are
            // full.
            d.players[12].status = 2;
            d.roundStatus.currentRound = 2;
        }));
        const QByteArray schedules = bench.read(QStringLiteral("skem.dat"));
        auto pairing = bench.pairing();
        EXPECT_EQ(pairing->byeState(), OrderedPairing::ByeState::Open);
        EXPECT_EQ(pairing->unpaired().first().number, 0);
        bench.prompter.expect(1119, answer);
        // Only the OK answer lets the save go on to its closing message.
        if (answer == Answer::Ok)
            bench.prompter.expect(153);
        Focus focus = Focus::None;
        const OrderedPairing::SaveOutcome outcome = pairing->save(&focus);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(outcome,
                  answer == Answer::Ok ? OrderedPairing::SaveOutcome::Saved : OrderedPairing::SaveOutcome::Stopped);
        if (answer == Answer::Cancel) {
            EXPECT_EQ(focus, Focus::Bye);
        }
        // The schedule file must stay the same byte for byte with either answer, so agreeing to
        // save without a bye adds nothing to it.
        EXPECT_EQ(bench.read(QStringLiteral("skem.dat")), schedules);
    }
}

// Round 2 paired for all but player 5, who has his awarded bye: 1-3, 2-4,
// 7-9, 8-10 and 11-12 at tables 1 to 5.
void pairRoundTwo(TournamentData &d)
{
    // Serves both as the starting state of a test and as the work of another window, so it only
    // touches round 2 and leaves round 1 as it finds it.
    const int pairs[5][2] = {{1, 3}, {2, 4}, {7, 9}, {8, 10}, {11, 12}};
    for (int t = 1; t <= 5; ++t) {
        d.matches.setValue(2, MatchTable::TableUsed, t, t);
        d.matches.setValue(2, MatchTable::PlayerA, t, pairs[t - 1][0]);
        d.matches.setValue(2, MatchTable::PlayerB, t, pairs[t - 1][1]);
    }
    d.schedule.setOpponent(2, 5, ByeOpponent);
    d.schedule.setMatchPoints(2, 5, 3);
    // With round 2 current and only round 1 completed, a window opened on these records finds the
    // round already paired.
    d.roundStatus.currentRound = 2;
}

// Pairs taken apart in a paired round stay in the window's copy: the records
// (which any other window's save writes) keep the round until the save, and
// Cancel only drops the copy's changes.
TEST(OrderedPairing, APairedRoundIsEditedInTheCopyAndCancelDropsIt)
{
    OrderedBench bench;
    ASSERT_TRUE(bench.start(pairRoundTwo));
    // Copies, not references: they have to keep the state from before the window's edits for the
    // comparisons below.
    const MatchTable matches = bench.session->data().matches;
    const ScheduleTable schedule = bench.session->data().schedule;
    auto pairing = bench.pairing();
    EXPECT_TRUE(pairing->isPairedRound());
    EXPECT_EQ(pairing->byeState(), OrderedPairing::ByeState::Chosen);
    EXPECT_EQ(pairing->bye(), 5);
    EXPECT_EQ(pairing->unpaired().first().number, 0);
    // A paired round cannot be cleared in one go: deleteAll() answers with message 708 and returns
    // false.
    bench.prompter.expect(708);
    EXPECT_FALSE(pairing->deleteAll());

    pairing->unpair(2);
    pairing->releaseBye();
    EXPECT_EQ(pairing->rows()[1], Row{});
    // Table 2 and the bye are gone from the window, yet the session still holds them. An edit that
    // wrote through would let another window's save put a half-dismantled round on disk.
    EXPECT_TRUE(bench.session->data().matches == matches);
    EXPECT_TRUE(bench.session->data().schedule == schedule);
    // Leaving with unsaved changes raises question 1005. Answered this way, cancel() returns true
    // and the records stay as they were.
    bench.prompter.expect(1005, Answer::Cancel);
    EXPECT_TRUE(pairing->cancel());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_TRUE(bench.session->data().matches == matches);
    EXPECT_TRUE(bench.session->data().schedule == schedule);
}

// Saved, the pairs taken apart leave the round and the new ones take their
// tables, laid onto the round as the records hold it.
TEST(OrderedPairing, APairedRoundsChangesReachTheRoundWithTheSave)
{
    OrderedBench bench;
    ASSERT_TRUE(bench.start(pairRoundTwo));
    auto pairing = bench.pairing();
    // Both tables are taken apart before anything is entered: player 4 still sits at table 2, so
    // 1-4 would be refused as long as that pair stands.
    pairing->unpair(1);
    pairing->unpair(2);
    ASSERT_TRUE(pairing->enterPair(1, 1, 4).done);
    ASSERT_TRUE(pairing->enterPair(2, 2, 3).done);
    bench.prompter.expect(153);
    EXPECT_EQ(pairing->save(), OrderedPairing::SaveOutcome::Saved);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_NE(reopened, nullptr);
    const MatchTable &m = reopened->data().matches;
    // Only tables 1 and 2 differ from the round as it was. Tables 3 to 5 and the bye of player 5,
    // which the window never touched, have to survive the save.
    const int pairs[5][2] = {{1, 4}, {2, 3}, {7, 9}, {8, 10}, {11, 12}};
    for (int t = 1; t <= 5; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(m.value(2, MatchTable::PlayerA, t), pairs[t - 1][0]);
        EXPECT_EQ(m.value(2, MatchTable::PlayerB, t), pairs[t - 1][1]);
    }
    EXPECT_EQ(reopened->data().schedule.opponent(2, 5), ByeOpponent);
}

// A round another window paired, re-paired or took back while the copy was
// open is never written over: the save says so, writes nothing and takes the
// copy afresh from the records.
TEST(OrderedPairing, ARoundAnotherWindowChangedIsNotWrittenOver)
{
    struct Case
    {
        const char *name;
        // Decides whether the window opens on a paired round and takes table 1 apart, or opens on
        // an unpaired one and places 1-3 there.
        bool pairedAtOpening;
        // What the other window does to the records after this window has taken its copy and made
        // its change.
        std::function<void(TournamentData &)> elsewhere;
        bool pairedAfter;
        // The window follows the records at once (its work laid again on
        // the round as the other window left it) before the save.
        bool followed = false;
    };
    const Case cases[] = {
        {"paired elsewhere", false, pairRoundTwo, true},
        {"re-paired elsewhere", true,
         [](TournamentData &d) {
             // The two B players change places: 1-3 and 2-4 become 1-4 and 2-3, while the tables
             // and the rest of the round stay the same.
             d.matches.setValue(2, MatchTable::PlayerB, 1, 4);
             d.matches.setValue(2, MatchTable::PlayerB, 2, 3);
         },
         true},
        {"its pairing deleted elsewhere", true,
         [](TournamentData &d) {
             // Taking the round back also means setting the current round back to 1; that is why
             // the window afterwards no longer shows a paired round.
             d.matches.clearRound(2);
             d.schedule.clearRound(2);
             d.roundStatus.currentRound = 1;
         },
         false},
        // Told as it is: the table and its pair, the result entered.
        {"a result entered at the table taken apart", true,
         [](TournamentData &d) {
             MatchResult::store(d, 2, 1, {2, 0, 0});
         },
         true},
        {"a result entered at the table taken apart, followed before the save", true,
         [](TournamentData &d) {
             MatchResult::store(d, 2, 1, {2, 0, 0});
         },
         true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OrderedBench bench;
        ASSERT_TRUE(bench.start([&](TournamentData &d) {
            if (c.pairedAtOpening)
                pairRoundTwo(d);
        }));
        auto pairing = bench.pairing();
        // Either way the window has a change of its own to save. Where the round was paired
        // elsewhere, this pair even equals the other window's table 1, and the save must still
        // stop.
        if (c.pairedAtOpening)
            pairing->unpair(1);
        else
            ASSERT_TRUE(pairing->enterPair(1, 1, 3).done);
        // The other window's save.
        c.elsewhere(bench.session->mutableData());
        // All three files are written, so that memory and disk agree on the other window's round
        // before this window tries to save.
        ASSERT_TRUE(bench.session->saveMatchTables());
        ASSERT_TRUE(bench.session->saveSchedules());
        ASSERT_TRUE(bench.session->saveRoundStatus());
        // Following first must not hide the conflict: the save still has to stop and name the
        // result that was entered.
        if (c.followed)
            (void)pairing->followRecords();
        // The log is compared too, since a save that was overtaken must not report a pairing as
        // performed.
        const QStringList stems{QStringLiteral("kamp.dat"), QStringLiteral("skem.dat"), QStringLiteral("rund.dat"),
                                QStringLiteral("log.dat")};
        QList<QByteArray> saved;
        for (const QString &stem : stems)
            saved << bench.read(stem);
        const TournamentData records = bench.session->data();

        // A single message and a single beep are expected; no question offers to overwrite the
        // other window's round.
        bench.prompter.expect(0);
        EXPECT_EQ(pairing->save(), OrderedPairing::SaveOutcome::Overtaken);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.prompter.beeps(), 1);
        EXPECT_TRUE(bench.prompter.shown().constLast().text.contains(QStringLiteral("round 2"), Qt::CaseInsensitive))
            << qPrintable(bench.prompter.shown().constLast().text);
        // The result cases are picked out by how their names begin, so a renamed case would
        // silently lose these checks.
        if (QByteArray(c.name).startsWith("a result")) {
            const QString told = bench.prompter.shown().constLast().text;
            EXPECT_TRUE(told.contains(QStringLiteral("Round 2, table 1 (")) &&
                        told.contains(QStringLiteral("): a result was entered.")))
                << qPrintable(told);
            // When a result is the reason, the message names the table and must not fall back on
            // the general wording about a changed pairing.
            EXPECT_FALSE(told.contains(QStringLiteral("pairing of round 2 was changed"))) << qPrintable(told);
        }
        for (int i = 0; i < stems.size(); ++i)
            EXPECT_EQ(bench.read(stems[i]), saved[i]) << qPrintable(stems[i]);
        EXPECT_TRUE(bench.session->data().matches == records.matches);
        EXPECT_TRUE(bench.session->data().schedule == records.schedule);
        // The copy is the round as it stands now, with nothing to save.
        EXPECT_FALSE(pairing->isChanged());
        EXPECT_EQ(pairing->isPairedRound(), c.pairedAfter);
        EXPECT_EQ(pairing->rows()[0].a, records.matches.value(2, MatchTable::PlayerA, 1));
        EXPECT_EQ(pairing->rows()[0].b, records.matches.value(2, MatchTable::PlayerB, 1));
    }
}

TEST(OrderedPairing, AFailedSaveKeepsTheFilesAndTheEdit)
{
    OrderedBench bench;
    ASSERT_TRUE(bench.start());
    const QByteArray matches = bench.read(QStringLiteral("kamp.dat"));
    const QByteArray schedules = bench.read(QStringLiteral("skem.dat"));
    auto pairing = bench.pairing();
    // The bye and five tables take in all eleven players, so no question about left-overs comes up
    // and the save gets as far as writing the files.
    ASSERT_TRUE(pairing->enterBye(5).done);
    const int pairs[5][2] = {{1, 3}, {2, 4}, {7, 9}, {8, 10}, {11, 12}};
    for (int t = 1; t <= 5; ++t)
        ASSERT_TRUE(pairing->enterPair(t, pairs[t - 1][0], pairs[t - 1][1]).done);
    // The schedule file cannot be replaced: a folder stands in its place.
    const QString schedule = bench.session->data().files.schedule;
    // A file cannot be put where a folder of the same name stands, so writing the schedule fails
    // while the match file beside it could still be written.
    ASSERT_TRUE(QFile::remove(schedule));
    ASSERT_TRUE(QDir().mkdir(schedule));
    bench.prompter.expect(154);
    EXPECT_EQ(pairing->save(), OrderedPairing::SaveOutcome::Failed);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    // The files succeed or fail together: kamp.dat keeps its old bytes although only the schedule
    // was blocked.
    EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), matches);
    // Memory must not run ahead of the disk either: round 1 is still current and table 1 of round
    // 2 is unused in the session's records.
    EXPECT_EQ(bench.session->data().roundStatus.currentRound, 1);
    EXPECT_EQ(bench.session->data().matches.value(2, MatchTable::TableUsed, 1), 0);
    // The work stays in the window and still counts as changed, so the user can try the save again
    // without entering the pairs anew.
    EXPECT_EQ(pairing->rows()[4], (Row{11, 12}));
    EXPECT_TRUE(pairing->isChanged());
    // Puts the event folder back as it was: the empty folder goes and the schedule file returns
    // with the bytes read at the start.
    ASSERT_TRUE(QDir().rmdir(schedule));
    QFile restored(schedule);
    ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
    restored.write(schedules);
}

} // namespace
} // namespace scv
