// Delete and drop, re-entry and disqualification of one player without the
// window: the questions asked, the tables and schedules of the pending round,
// the pods, and what reached the files after each step.

#include "registration/PlayerStatusFlow.h"

#include "LifecycleDesk.h"

#include <QDir>

using namespace scv;

namespace {

using Kind = StatusOutcome::Kind;
using Answer = Questions::Answer;

// Adds the flow under test to the shared desk and inherits its constructors, so a test can pass a
// function that adjusts the tournament data first. The flow is a member of the derived struct, so
// the session, prompter and catalogue it is built from already exist.
struct Desk : LifecycleDesk
{
    using LifecycleDesk::LifecycleDesk;
    PlayerStatusFlow flow{*session, prompter, catalogue};

    // Reads the file as Latin-1 and cuts it at CR LF. Empty parts are skipped, so the line end
    // after the last entry adds no extra element, and a log that cannot be opened gives an empty
    // list.
    QStringList log() const
    {
        QFile file(session->data().files.log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// Eight players; round 1 completed (odd tables won by A), round 2 paired:
// 1-3 at table 1, 5-7 at table 2 (result in: 5 won), 2-4 at table 3, 6 has
// the bye, 8 has no table.
void roundTwoPending(Desk &desk)
{
    desk.addPlayers(8);
    // Table t seats players 2t-1 and 2t, so table 3 has 5 against 6 and the odd-numbered player
    // wins each time.
    for (int t = 1; t <= 4; ++t) {
        desk.seat(1, t, 2 * t - 1, 2 * t);
        desk.winByA(1, t);
    }
    desk.seat(2, 1, 1, 3);
    desk.seat(2, 2, 5, 7);
    // This is the only result entered for round 2. It is what separates players 5 and 7, who can
    // leave without a question about the table, from those at tables 1 and 3.
    desk.winByA(2, 2);
    desk.seat(2, 3, 2, 4);
    desk.bye(2, 6);
    // Rounds paired come first, rounds completed second: two paired with one completed makes round
    // 2 the pending one.
    desk.setRounds(2, 1);
    // Written last so the files start out holding the finished scene. A test that alters the data
    // afterwards and then compares the files has to write again.
    desk.writeAll();
}

// The same call has two outcomes. With no round paired the player gets the Deleted status and
// counts in deletedCount; with every paired round completed he gets the number of the last round
// as his status and counts in droppedCount.
TEST(PlayerStatusFlow, DeleteBeforeRoundOneAndDropBetweenRounds)
{
    Desk before;
    before.addPlayers(4);
    before.writeAll();
    EXPECT_EQ(before.flow.drop(2).kind, Kind::Changed);
    EXPECT_EQ(before.status(2), PlayerStatus::Deleted);
    EXPECT_EQ(before.data().header.deletedCount, 1);
    before.expectSaved();

    Desk between;
    between.addPlayers(4);
    between.setRounds(3, 3);
    between.writeAll();
    const StatusOutcome dropped = between.flow.drop(4);
    EXPECT_EQ(dropped.kind, Kind::Changed);
    EXPECT_EQ(dropped.players, QList<int>{4});
    // Three rounds are completed, so the status 3 reads as "left after round 3".
    EXPECT_EQ(between.status(4), 3);
    EXPECT_EQ(between.data().header.droppedCount, 1);
    between.expectSaved();
    EXPECT_TRUE(between.prompter.shown().isEmpty());
}

// Each case starts from the pending round 2, applies one obstacle and compares players and matches
// with a copy taken just before the call.
TEST(PlayerStatusFlow, RefusalsChangeNothing)
{
    struct Case
    {
        const char *what;
        // May be empty, as in the first case; calling an empty std::function throws, so the loop
        // tests it first.
        std::function<void(Desk &)> setUp;
        int player;
        Kind kind;
        // 0 means that no message is expected, only the beep and the outcome.
        int message;
        int beeps;
    };
    // Player 9 is one past the eight enrolled. The last case overwrites the round counters with
    // one paired and none completed, because the scene's own completed round would lift the
    // refusal it is after.
    const Case cases[] = {
        {"no such player", {}, 9, Kind::Refused, 0, 1},
        {"missed the cut", [](Desk &d) { d.data().players[2].status = PlayerStatus::MissedCut; }, 2, Kind::RefusedReset,
         37, 0},
        {"deleted already", [](Desk &d) { d.data().players[2].status = PlayerStatus::Deleted; }, 2, Kind::RefusedReset,
         370, 0},
        {"single elimination under way", [](Desk &d) { d.data().header.singleElimination = true; }, 2,
         Kind::RefusedReset, 183, 1},
        {"pairing on enrollment before a round is completed",
         [](Desk &d) {
             d.data().header.pairingOnEnrollment = 1;
             d.setRounds(1, 0);
         },
         2, Kind::Stopped, 708, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk;
        roundTwoPending(desk);
        if (c.setUp)
            c.setUp(desk);
        // Copied after setUp, so the status or header changed by the case is part of the baseline
        // and does not count as a change made by drop.
        const TournamentData before = desk.data();
        if (c.message)
            desk.prompter.expect(c.message);
        EXPECT_EQ(desk.flow.drop(c.player).kind, c.kind);
        EXPECT_EQ(desk.prompter.beeps(), c.beeps);
        EXPECT_TRUE(desk.data().players == before.players);
        EXPECT_TRUE(desk.data().matches == before.matches);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
}

// A player who dropped after a round is told so, with the round, in the
// interface's language, not as one deleted; nothing changes.
TEST(PlayerStatusFlow, APlayerDroppedAlreadyIsToldSo)
{
    const struct
    {
        int language;
        const char *told;
    } cases[] = {
        {MessageCatalogue::English, "This player was dropped after round 1"},
        {MessageCatalogue::Japanese, "このプレイヤーは、ラウンド 1 の後に退出しています"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        Desk desk;
        desk.catalogue.setLanguage(c.language);
        // Done before drop is called, since the text is compared in the language chosen here.
        desk.catalogue.applyLanguage();
        roundTwoPending(desk);
        // A plain round number as status marks a player who left after that round; the 1 is also
        // the round named in the expected text.
        desk.data().players[2].status = 1;
        const TournamentData before = desk.data();
        desk.prompter.expect(1521);
        EXPECT_EQ(desk.flow.drop(2).kind, Kind::RefusedReset);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        // Stops here if nothing was shown, because constLast must not be called on an empty list.
        ASSERT_FALSE(desk.prompter.shown().isEmpty());
        // The literals are decoded as UTF-8, without which the Japanese text would not compare
        // equal.
        EXPECT_EQ(desk.prompter.shown().constLast().text, QString::fromUtf8(c.told));
        EXPECT_TRUE(desk.data().players == before.players);
        EXPECT_TRUE(desk.data().matches == before.matches);
    }
}

// Both players leave without a question, yet with different statuses. The pending round counts for
// player 7, who has a result, so he gets 2; it does not count for player 6, who only has a bye, so
// he gets 1, the completed round.
TEST(PlayerStatusFlow, DropInAPendingRoundWithoutATableToSettle)
{
    Desk desk;
    roundTwoPending(desk);
    // His result is in: he leaves after this round.
    EXPECT_EQ(desk.flow.drop(7).kind, Kind::Changed);
    EXPECT_EQ(desk.status(7), 2);
    // The bye stays; he leaves after the completed round.
    EXPECT_EQ(desk.flow.drop(6).kind, Kind::Changed);
    EXPECT_EQ(desk.status(6), 1);
    EXPECT_EQ(desk.data().schedule.opponent(2, 6), ByeOpponent);
    desk.expectSaved();
    EXPECT_TRUE(desk.prompter.shown().isEmpty());
}

// The questions form a chain: 372 confirms, 799 offers the opponent the win, 800 lets both leave,
// 899 gives a bye and 900 pairs the opponent with himself. A No, or Cancel on 899, moves to the
// next one; Cancel on 372 or 900 ends the chain with nothing changed.
TEST(PlayerStatusFlow, TheOpponentOfAPlayerWhoLeaves)
{
    // Player 1 leaves table 1 of round 2 (1 round completed); 3 sits opposite.
    struct Case
    {
        const char *what;
        // Listed in the order in which they must be asked, since each answer decides the next
        // question.
        QList<QPair<int, Answer>> answers;
        Kind kind;
        // 2 when the table gets a result and the pending round counts for him, 1 when he is taken
        // out of that round, 0 when the drop is abandoned.
        int leaver;     // status of player 1
        int opponent;   // status of player 3
        int tableUsed;  // item 1 of table 1
        int players[2]; // A and B of table 1
        int games[3];   // A, B, drawn
        // Opponent and match points of player 3 in round 2.
        int schedule3[2];
        // Players whose status changed, the one who leaves first; empty when the drop is
        // abandoned.
        QList<int> changed;
    };
    // Yes on 799 enters 0-2 and gives player 3 three points. When both leave or a bye is given,
    // table 1 loses its players but stays used with one drawn game. In the self-pairing the table
    // holds 3 against 3 without games, while the schedule of player 3 still names player 1 with no
    // points.
    const Case cases[] = {
        {"Cancel on 372", {{372, Answer::Cancel}}, Kind::RefusedReset, 0, 0, 1, {1, 3}, {0, 0, 0}, {1, 0}, {}},
        {"the opponent wins by maximum",
         {{372, Answer::Ok}, {799, Answer::Yes}},
         Kind::Changed,
         2,
         0,
         1,
         {1, 3},
         {0, 2, 0},
         {1, 3},
         {1}},
        {"both leave: table 1 stays used with one drawn game",
         {{372, Answer::Ok}, {799, Answer::No}, {800, Answer::Yes}},
         Kind::Changed,
         1,
         1,
         1,
         {0, 0},
         {0, 0, 1},
         {0, 0},
         {1, 3}},
        {"ordered bye",
         {{372, Answer::Ok}, {799, Answer::No}, {800, Answer::No}, {899, Answer::Ok}},
         Kind::Changed,
         1,
         0,
         1,
         {0, 0},
         {0, 0, 1},
         {ByeOpponent, 3},
         {1}},
        {"paired with himself",
         {{372, Answer::Ok}, {799, Answer::No}, {800, Answer::No}, {899, Answer::Cancel}, {900, Answer::Ok}},
         Kind::Changed,
         1,
         0,
         1,
         {3, 3},
         {0, 0, 0},
         {1, 0},
         {1}},
        {"Cancel on 900",
         {{372, Answer::Ok}, {799, Answer::No}, {800, Answer::No}, {899, Answer::Cancel}, {900, Answer::Cancel}},
         Kind::RefusedReset,
         0,
         0,
         1,
         {1, 3},
         {0, 0, 0},
         {1, 0},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk;
        roundTwoPending(desk);
        // All answers are queued before the call, because drop asks its questions while it runs
        // and returns only at the end.
        for (const auto &[number, answer] : c.answers)
            desk.prompter.expect(number, answer);
        const StatusOutcome outcome = desk.flow.drop(1);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.players, c.changed);
        EXPECT_EQ(desk.status(1), c.leaver);
        EXPECT_EQ(desk.status(3), c.opponent);
        // The arguments are round, item, table; the item comes before the table number.
        EXPECT_EQ(desk.match(2, MatchTable::TableUsed, 1), c.tableUsed);
        EXPECT_EQ(desk.match(2, MatchTable::PlayerA, 1), c.players[0]);
        EXPECT_EQ(desk.match(2, MatchTable::PlayerB, 1), c.players[1]);
        EXPECT_EQ(desk.match(2, MatchTable::GamesWonA, 1), c.games[0]);
        EXPECT_EQ(desk.match(2, MatchTable::GamesWonB, 1), c.games[1]);
        EXPECT_EQ(desk.match(2, MatchTable::GamesDrawn, 1), c.games[2]);
        EXPECT_EQ(desk.data().schedule.opponent(2, 3), c.schedule3[0]);
        EXPECT_EQ(desk.data().schedule.matchPoints(2, 3), c.schedule3[1]);
        // Runs for the cancelled cases too, so an abandoned chain must also leave files and memory
        // in agreement.
        desk.expectSaved();
    }
}

// Two drops on one desk: the first empties table 3, the second is cancelled at the last question
// so that its text can be read.
TEST(PlayerStatusFlow, TableNumbersAndOtherTablesAsThePlayersSeeThem)
{
    // Both players of table 3 leave: a table other than 1 is emptied whole.
    Desk desk([](TournamentData &d) { d.header.tableOffset = 10; });
    roundTwoPending(desk);
    // An expectation without an answer takes the same path as Ok: 372 is confirmed here and the
    // chain goes on to 799.
    desk.prompter.expect(372).expect(799, Answer::No).expect(800, Answer::Yes);
    // Player 4 is the one dropped, so he comes before his opponent 2 although his number is
    // higher.
    EXPECT_EQ(desk.flow.drop(4).players, (QList<int>{4, 2}));
    // Items count from 1 up to and including ItemCount. The used mark is cleared as well, unlike
    // at table 1, which keeps it together with one drawn game.
    for (int item = 1; item <= MatchTable::ItemCount; ++item)
        EXPECT_EQ(desk.match(2, item, 3), 0) << "item " << item;

    // Message 900 names table 1 as table 11.
    desk.prompter.expect(372).expect(799, Answer::No).expect(800, Answer::No).expect(899, Answer::Cancel);
    // With an offset of 10, table 1 is shown as 11; the data itself is still addressed by the
    // plain table number.
    desk.prompter.expect(900, Answer::Cancel);
    desk.flow.drop(3);
    EXPECT_TRUE(desk.prompter.shown().last().text.endsWith(QStringLiteral("table number: 11")));
    // The preset button is Cancel, so confirming without reading does not pair the opponent with
    // himself.
    EXPECT_EQ(desk.prompter.shown().last().defaultAnswer, Answer::Cancel);
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

// With these point settings both players leaving does not empty table 1. They stay seated with 99
// games each, and each gets one match point.
TEST(PlayerStatusFlow, OwnPointSystemEntersANoGameDraw)
{
    Desk desk([](TournamentData &d) {
        d.header.matchPointSystem = 0;
        d.header.gameDrawPoints = 1;
    });
    roundTwoPending(desk);
    desk.prompter.expect(372).expect(799, Answer::No).expect(800, Answer::Yes);
    desk.flow.drop(1);
    EXPECT_EQ(desk.match(2, MatchTable::PlayerA, 1), 1);
    EXPECT_EQ(desk.match(2, MatchTable::GamesWonA, 1), 99);
    EXPECT_EQ(desk.match(2, MatchTable::GamesWonB, 1), 99);
    EXPECT_EQ(desk.data().schedule.matchPoints(2, 1), 1);
    EXPECT_EQ(desk.data().schedule.matchPoints(2, 3), 1);
    desk.expectSaved();
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

// Two attempts on one desk: the first is refused at the self-pairing and must leave the pod alone,
// the second gives the opponent the win and frees the seat.
TEST(PlayerStatusFlow, DraftPodsLoseTheSeatAndRefuseTheSelfPairing)
{
    Desk desk([](TournamentData &d) { d.roundStatus.draftPods = 1; });
    roundTwoPending(desk);
    desk.data().pods.reset(1);
    // Seat s is stored in item FirstSeat + s - 1, so seat 1 is FirstSeat itself. The number of
    // seated players is a separate item and is set after the loop.
    for (int s = 1; s <= 8; ++s)
        desk.data().pods.setItem(1, PodTable::FirstSeat + s - 1, s);
    desk.data().pods.setItem(1, PodTable::SeatedCount, 8);
    // The scene was already written before the pod was filled, so the files need a second write to
    // match.
    desk.writeAll();

    desk.prompter.expect(372).expect(799, Answer::No).expect(800, Answer::No).expect(899, Answer::Cancel);
    // With draft pods, Cancel on 899 leads to message 995 instead of question 900, and the drop is
    // refused.
    desk.prompter.expect(995);
    EXPECT_EQ(desk.flow.drop(1).kind, Kind::RefusedReset);
    EXPECT_EQ(desk.data().pods.seat(1, 1), 1);

    desk.prompter.expect(372).expect(799, Answer::Yes);
    desk.flow.drop(1);
    // The seat becomes 0 and the count falls from 8 to 7, but nobody moves up: player 2 is still
    // in seat 2.
    EXPECT_EQ(desk.data().pods.seat(1, 1), 0);
    EXPECT_EQ(desk.data().pods.seat(1, 2), 2); // the others keep their seats
    EXPECT_EQ(desk.data().pods.seated(1), 7);
    desk.expectSaved();
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

// Makes one of several file writes fail and checks that memory and the files already written both
// return to the old state.
TEST(PlayerStatusFlow, AFailedWriteTakesTheWholeChangeBack)
{
    Desk desk;
    roundTwoPending(desk);
    const TournamentData before = desk.data();
    // The schedule file cannot be replaced: a folder stands in its place.
    QFile::remove(desk.data().files.schedule);
    // Without the folder the write would succeed and the test would prove nothing, hence the
    // assertion.
    ASSERT_TRUE(QDir().mkpath(desk.data().files.schedule));
    // The failure is reported under number 0 after the two ordinary questions; its text is checked
    // below.
    desk.prompter.expect(372).expect(799, Answer::Yes).expect(0);
    // Refused by the disk, the window keeps what was typed and its focus.
    EXPECT_EQ(desk.flow.drop(1).kind, Kind::NotSaved);
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    EXPECT_TRUE(desk.prompter.shown().last().text.endsWith(QStringLiteral("Nothing has been changed.")));
    EXPECT_TRUE(desk.data().players == before.players);
    EXPECT_TRUE(desk.data().matches == before.matches);
    // The header is compared too, because a drop also changes its counters.
    EXPECT_EQ(desk.data().header, before.header);
    // The files written before the failure hold the old records again.
    ASSERT_TRUE(QDir().rmdir(desk.data().files.schedule));
    // Only the schedule file is rebuilt here, since the test itself removed it. The other files
    // are compared just as the flow left them.
    ASSERT_TRUE(desk.session->files().saveSchedules(desk.data()).ok());
    desk.expectSaved();
    // Read back from the files rather than from memory: player 1 must be active on disk as well.
    EXPECT_EQ(desk.disk().players[1].status, 0);
}

// ---- Re-entry ----------------------------------------------------------------------------------------------------

TEST(PlayerStatusFlow, ReEntryMatrix)
{
    // The case sets up player 2 among four, with the round counters and his status as the inputs
    // that decide the path.
    struct Case
    {
        const char *what;
        int paired;
        int completed;
        // 0 is active and a small number is the round after which he left; 77, 99 and 101 are the
        // missed cut, deletion and disqualification of the cases below.
        int status;
        int awardedByes;
        QList<QPair<int, Answer>> answers;
        Kind kind;
        int statusAfter;
        // Whether the current round of the schedule must show a bye for him afterwards; otherwise
        // his opponent there must be 0.
        bool byeGiven;
    };
    // How far back he left decides. With 4 paired and 3 completed, status 4 returns after 380,
    // status 3 must first confirm 409, and status 2 is refused with 381. With 5 paired and 3
    // completed, status 3 is refused as well, because two rounds are pending. A dropped player
    // before any pairing keeps his status without a question.
    const Case cases[] = {
        {"deleted before pairing", 0, 0, 99, 0, {{380, Answer::Ok}}, Kind::Changed, 0, false},
        {"dropped before pairing stays", 0, 0, 1, 0, {}, Kind::Finished, 1, false},
        {"active", 3, 3, 0, 0, {{376, Answer::Ok}}, Kind::RefusedReset, 0, false},
        {"missed the cut", 3, 3, 77, 0, {{376, Answer::Ok}}, Kind::RefusedReset, 77, false},
        {"dropped after the last round", 3, 3, 3, 0, {{380, Answer::Ok}}, Kind::Changed, 0, false},
        {"dropped earlier", 3, 3, 2, 0, {{381, Answer::Ok}}, Kind::RefusedReset, 2, false},
        {"disqualified", 3, 3, 101, 0, {{380, Answer::Ok}}, Kind::Changed, 0, false},
        {"left before the pending round, confirmed",
         4,
         3,
         3,
         0,
         {{409, Answer::Ok}, {380, Answer::Ok}},
         Kind::Changed,
         0,
         false},
        {"left before the pending round, cancelled", 4, 3, 3, 0, {{409, Answer::Cancel}}, Kind::RefusedReset, 3, false},
        {"left in the pending round", 4, 3, 4, 0, {{380, Answer::Ok}}, Kind::Changed, 0, false},
        {"left in the pending round with its awarded bye", 4, 3, 4, 4, {{380, Answer::Ok}}, Kind::Changed, 0, true},
        {"left two rounds back", 4, 3, 2, 0, {{381, Answer::Ok}}, Kind::RefusedReset, 2, false},
        {"two rounds pending", 5, 3, 3, 0, {{381, Answer::Ok}}, Kind::RefusedReset, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk;
        desk.addPlayers(4);
        desk.setRounds(c.paired, c.completed);
        desk.data().players[2].status = c.status;
        desk.data().players[2].awardedByes = c.awardedByes;
        // Written after the status and byes are set, so that the refused cases also find matching
        // files.
        desk.writeAll();
        for (const auto &[number, answer] : c.answers)
            desk.prompter.expect(number, answer);
        EXPECT_EQ(desk.flow.reEnter(2).kind, c.kind);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_EQ(desk.status(2), c.statusAfter);
        // With nothing paired there is no round 0 to look at, so round 1 is checked instead.
        EXPECT_EQ(desk.data().schedule.opponent(c.paired > 0 ? c.paired : 1, 2), c.byeGiven ? ByeOpponent : 0);
        desk.expectSaved();
    }
}

// The entry holds the last round, the player's number and name, and the desk's clock, all in one
// quoted line.
TEST(PlayerStatusFlow, ReEntryFromADisqualificationIsLogged)
{
    Desk desk;
    desk.addPlayers(12);
    desk.setRounds(3, 3);
    desk.data().players[12].status = PlayerStatus::Disqualified;
    desk.writeAll();
    desk.prompter.expect(380);
    desk.flow.reEnter(12);
    EXPECT_EQ(desk.log(),
              QStringList{QStringLiteral("\"Re-entry from DQ, round 3, 12 P12 Last12 12/14/2026 9:30:00 AM\"")});
}

// The two refusals differ in order. Single elimination is checked before the player number,
// pairing on enrollment after it.
TEST(PlayerStatusFlow, ReEntryRefusalsOfTheTournament)
{
    Desk elimination([](TournamentData &d) { d.header.singleElimination = true; });
    elimination.addPlayers(4);
    elimination.setRounds(1, 1);
    elimination.data().players[2].status = 1;
    elimination.prompter.expect(708);
    EXPECT_EQ(elimination.flow.reEnter(2).kind, Kind::RefusedReset);
    EXPECT_EQ(elimination.flow.reEnter(9).kind, Kind::RefusedReset); // refused before the number is looked at
    elimination.prompter.reset();

    Desk enrollment([](TournamentData &d) { d.header.pairingOnEnrollment = 1; });
    enrollment.addPlayers(4);
    enrollment.setRounds(1, 0);
    enrollment.data().players[2].status = 1;
    // Number 0 is turned away before message 708 is due, which is why that expectation is only
    // queued afterwards.
    EXPECT_EQ(enrollment.flow.reEnter(0).kind, Kind::Refused);
    enrollment.prompter.expect(708);
    EXPECT_EQ(enrollment.flow.reEnter(2).kind, Kind::Stopped);
    EXPECT_EQ(enrollment.status(2), 1);
    EXPECT_TRUE(enrollment.prompter.verify()) << enrollment.problems();
}

TEST(PlayerStatusFlow, ReEntryIntoAPod)
{
    // Two pods: pod 1 full (players 1-8), pod 2 with players 9-11; round 2 pending.
    auto setUp = [](Desk &desk, int podTwoPlayers) {
        desk.data().roundStatus.draftPods = 1;
        desk.addPlayers(12);
        desk.data().pods.reset(2);
        for (int s = 1; s <= 8; ++s)
            desk.data().pods.setItem(1, PodTable::FirstSeat + s - 1, s);
        desk.data().pods.setItem(1, PodTable::SeatedCount, 8);
        // Pod 2 gets players 9 onward. Two of them make player 12 the third, an odd count; three
        // make him the fourth, an even one.
        for (int s = 1; s <= podTwoPlayers; ++s)
            desk.data().pods.setItem(2, PodTable::FirstSeat + s - 1, 8 + s);
        desk.data().pods.setItem(2, PodTable::SeatedCount, podTwoPlayers);
        // He left in the pending round 2, so he may return without the extra question 409.
        desk.data().players[12].status = 2;
        desk.data().players[12].podNumber = 2;
        desk.setRounds(2, 1);
        desk.writeAll();
    };
    {
        SCOPED_TRACE("a full pod asks again, an odd count gives the bye");
        Desk desk;
        setUp(desk, 2);
        desk.prompter.expectInput(901, QStringLiteral("3")); // no such pod: asked again
        // Pod 1 already holds eight players, so 868 is shown and the pod is asked for again.
        desk.prompter.expectInput(901, QStringLiteral("1")).expect(868);
        // Seat 3 is the first empty one. With three players in the pod the count is odd, so 869
        // announces the bye before the final confirmation.
        desk.prompter.expectInput(901, QStringLiteral("2")).expect(869).expect(380);
        EXPECT_EQ(desk.flow.reEnter(12).kind, Kind::Changed);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_EQ(desk.prompter.shown().first().text, desk.catalogue.message(901));
        EXPECT_EQ(desk.data().pods.seat(2, 3), 12);
        EXPECT_EQ(desk.data().pods.seated(2), 3);
        EXPECT_EQ(desk.data().schedule.opponent(2, 12), ByeOpponent);
        // The bye scores at once, with three match points for the pending round.
        EXPECT_EQ(desk.data().schedule.matchPoints(2, 12), 3);
        EXPECT_EQ(desk.status(12), 0);
        desk.expectSaved();
    }
    {
        SCOPED_TRACE("an even count: ordered pod pairing");
        Desk desk;
        setUp(desk, 3);
        desk.prompter.expectInput(901, QStringLiteral("2")).expect(996).expect(380);
        desk.flow.reEnter(12);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_EQ(desk.data().pods.seated(2), 4);
        // No opponent is entered for him; message 996 stands in place of the bye.
        EXPECT_EQ(desk.data().schedule.opponent(2, 12), 0);
        desk.expectSaved();
    }
    {
        SCOPED_TRACE("already seated past an empty seat: the pod stays");
        Desk desk;
        setUp(desk, 2);
        // Seat 5 is taken while seats 3 and 4 are empty. The search for the player must therefore
        // go past the first gap, or he would be seated twice. Neither 869 nor 996 is expected, as
        // the pod does not change.
        desk.data().pods.setItem(2, PodTable::FirstSeat + 4, 12);
        desk.prompter.expectInput(901, QStringLiteral("2")).expect(380);
        desk.flow.reEnter(12);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_EQ(desk.data().pods.seat(2, 3), 0);
        EXPECT_EQ(desk.status(12), 0);
    }
    {
        SCOPED_TRACE("an empty answer abandons the re-entry");
        Desk desk;
        setUp(desk, 2);
        const TournamentData before = desk.data();
        desk.prompter.expectInput(901, QStringLiteral("1")).expect(868);
        // No value stands for an abandoned input, as opposed to a wrong pod number, which only
        // leads to the question being asked again.
        desk.prompter.expectInput(901, std::nullopt);
        EXPECT_EQ(desk.flow.reEnter(12).kind, Kind::RefusedReset);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        // The refused attempt at pod 1 must not leave a seat behind either.
        EXPECT_TRUE(desk.data().pods == before.pods);
        EXPECT_EQ(desk.status(12), 2);
    }
}

// ---- Disqualification ----------------------------------------------------------------------------------------------

TEST(PlayerStatusFlow, Disqualification)
{
    {
        SCOPED_TRACE("Cancel on 935 changes nothing");
        Desk desk;
        roundTwoPending(desk);
        desk.prompter.expect(935, Answer::Cancel);
        EXPECT_EQ(desk.flow.disqualify(1).kind, Kind::Finished);
        EXPECT_EQ(desk.prompter.beeps(), 1);
        const auto &question = desk.prompter.shown().first();
        // The number and name are appended to the catalogue text, followed by two carriage
        // returns.
        EXPECT_EQ(question.text, desk.catalogue.message(935) + QStringLiteral("1 P1 Last1\r\r"));
        EXPECT_EQ(question.title, desk.catalogue.message(930));
        EXPECT_EQ(question.defaultAnswer, Answer::Cancel);
        EXPECT_EQ(desk.status(1), 0);
    }
    {
        SCOPED_TRACE("no bye for the opponent: a result is needed first");
        Desk desk([](TournamentData &d) { d.header.tableOffset = 20; });
        roundTwoPending(desk);
        // Player 4 has no result yet, so 937 offers a bye for his opponent. Declining it leaves
        // the table unsettled, and 938 asks for a result at table 3, shown as 23 with the offset
        // of 20.
        desk.prompter.expect(935).expect(937, Answer::Cancel).expect(938);
        EXPECT_EQ(desk.flow.disqualify(4).kind, Kind::RefusedReset);
        EXPECT_EQ(desk.prompter.shown().last().text, QStringLiteral("Please enter a match result for table 23 before "
                                                                    "disqualifying."));
        EXPECT_EQ(desk.status(4), 0);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
    {
        SCOPED_TRACE("the opponent's bye; table 1 stays used with one drawn game; the log line");
        Desk desk;
        roundTwoPending(desk);
        // Set to an afternoon time with single digits, so the log line shows the 12-hour form:
        // 14:05:09 becomes 2:05:09 PM, with no leading zero on the hour.
        desk.clock.set(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
        desk.prompter.expect(935).expect(937);
        EXPECT_EQ(desk.flow.disqualify(1).kind, Kind::Changed);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_EQ(desk.status(1), PlayerStatus::Disqualified);
        // The opponent gets the same bye as on a drop, but it scores three points straight away.
        EXPECT_EQ(desk.data().schedule.opponent(2, 3), ByeOpponent);
        EXPECT_EQ(desk.data().schedule.matchPoints(2, 3), 3);
        EXPECT_EQ(desk.match(2, MatchTable::TableUsed, 1), 1);
        EXPECT_EQ(desk.match(2, MatchTable::PlayerA, 1), 0);
        EXPECT_EQ(desk.match(2, MatchTable::GamesDrawn, 1), 1);
        desk.expectSaved();
        // The pending round is named, not the completed one, and the log holds exactly this one
        // line.
        EXPECT_EQ(desk.log(),
                  QStringList{QStringLiteral("\"DQ without prize, round 2, 1 P1 Last1 3/7/2026 2:05:09 PM\"")});
    }
    {
        SCOPED_TRACE("a player whose result is in is disqualified at once");
        Desk desk;
        roundTwoPending(desk);
        desk.prompter.expect(935);
        // Question 937 does not come up, because table 2 has its result; the match stays as
        // played, with player 7 still in place B.
        EXPECT_EQ(desk.flow.disqualify(7).kind, Kind::Changed);
        EXPECT_EQ(desk.status(7), PlayerStatus::Disqualified);
        EXPECT_EQ(desk.match(2, MatchTable::PlayerB, 2), 7);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
}

} // namespace
