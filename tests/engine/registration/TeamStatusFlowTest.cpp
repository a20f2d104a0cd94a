// Dropping and re-entering whole teams: the drop a member's Delete starts in
// the players window, and the team window's Drop Team and Re-enter Team.

#include "registration/TeamStatusFlow.h"

#include "LifecycleDesk.h"

using namespace scv;

namespace {

using Kind = StatusOutcome::Kind;
using Answer = Questions::Answer;

// Five teams of two (players 2t-1 in seat A and 2t in seat B of team t).
struct TeamDesk : LifecycleDesk
{
    // With `paired` above `completed` the desk has a pending round with teams seated at tables.
    // With equal counts it stands between rounds, and with no arguments before round 1. The tests
    // choose their branch of the drop through this pair.
    explicit TeamDesk(int paired = 0, int completed = 0)
        : LifecycleDesk([](TournamentData &d) {
              d.header.teamEvent = 1;
              d.header.teamSize = 2;
              d.header.sanctioned = 0;
              // Team matches and schedule get room for 5 rounds before `seatTeams` and
              // `setSchedule` write into them, at most in round 2 here.
              d.teamMatches.reset(TableCapacity, 5);
              d.teamSchedule.reset(PlayerCapacity, 5);
          })
    {
        addPlayers(10);
        formTeamsOfTwo(5);
        data().roundStatus.teamCount = 5;
        setRounds(paired, completed);
        if (paired > completed) {
            // Team 1 against team 2 at table 1, 3 against 4 at table 2, 5 has the bye.
            seatTeams(paired, 1, 1, 2);
            seatTeams(paired, 2, 3, 4);
            // The bye team gets a schedule entry worth 3 points but no row in the team match
            // table. `ATeamWithoutATableIsNotReportedDropped` rests on that gap.
            setSchedule(data().teamSchedule, paired, 5, ByeOpponent, 3);
        }
        writeAll();
    }
    void seatTeams(int round, int table, int a, int b)
    {
        TournamentData &d = data();
        // The used mark is the table number itself, so table 2 stores 2 and an unused row stays 0.
        d.teamMatches.setValue(round, MatchTable::TableUsed, table, table);
        d.teamMatches.setValue(round, MatchTable::PlayerA, table, a);
        d.teamMatches.setValue(round, MatchTable::PlayerB, table, b);
        // The pairing is entered from both sides, so that looking up either team finds the other
        // as its opponent.
        d.teamSchedule.setOpponent(round, a, b);
        d.teamSchedule.setOpponent(round, b, a);
    }
    static void setSchedule(ScheduleTable &schedule, int round, int team, int opponent, int points)
    {
        schedule.setOpponent(round, team, opponent);
        schedule.setMatchPoints(round, team, points);
    }
    // Initialised after the base and before the constructor body, so the base must already have
    // set `session`. Players, teams and rounds are put into the data after the flow exists.
    TeamStatusFlow flow{*session, prompter, catalogue};
    int team(int t) { return data().teams[t].status; }
    int teamMatch(int round, int item, int table) { return data().teamMatches.value(round, item, table); }
};

TEST(TeamStatusFlow, DropOfAMembersTeamBetweenRounds)
{
    {
        SCOPED_TRACE("before any round: deleted, seats emptied");
        TeamDesk desk;
        // Prompts are scripted before the call, in the order they should appear: the question 954,
        // then the notice 959.
        desk.prompter.expect(954).expect(959);
        EXPECT_EQ(desk.flow.dropTeamOfPlayer(4).kind, Kind::CloseWindow);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_EQ(desk.prompter.shown().first().text, desk.catalogue.message(954) + QStringLiteral("\r2 Team 2"));
        EXPECT_EQ(desk.prompter.shown().first().title, desk.catalogue.message(955));
        EXPECT_EQ(desk.prompter.shown().last().text,
                  QStringLiteral("Team No 2 and its active players have been dropped"));
        // With no round completed the team and both members become Deleted and its seat is
        // emptied. After completed rounds they get a round number instead and the seats stay, as
        // the next block shows.
        EXPECT_EQ(desk.team(2), PlayerStatus::Deleted);
        EXPECT_EQ(desk.data().teams[2].seatA, 0);
        EXPECT_EQ(desk.status(3), PlayerStatus::Deleted);
        EXPECT_EQ(desk.status(4), PlayerStatus::Deleted);
        EXPECT_EQ(desk.status(5), 0);
        desk.expectSaved();
    }
    {
        SCOPED_TRACE("after round 2, a cut member passed over");
        TeamDesk desk(2, 2);
        // Player 3 holds seat A of team 2. The drop must leave his status alone while the team and
        // player 4 take 2, the last completed round.
        desk.data().players[3].status = PlayerStatus::MissedCut;
        desk.prompter.expect(954).expect(959);
        desk.flow.dropTeamOfPlayer(4);
        EXPECT_EQ(desk.team(2), 2);
        EXPECT_EQ(desk.status(3), PlayerStatus::MissedCut);
        EXPECT_EQ(desk.status(4), 2);
        EXPECT_EQ(desk.data().teams[2].seatA, 3);
        desk.expectSaved();
    }
    {
        SCOPED_TRACE("Cancel on 954");
        TeamDesk desk(2, 2);
        desk.prompter.expect(954, Answer::Cancel);
        EXPECT_EQ(desk.flow.dropTeamOfPlayer(4).kind, Kind::RefusedReset);
        EXPECT_EQ(desk.team(2), 0);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
}

TEST(TeamStatusFlow, TeamAlreadyGoneOrPlayerWithoutSeat)
{
    // The team's existing status picks the message. A 0 means that no prompt is scripted: status
    // 80 is refused silently.
    const struct
    {
        int status;
        int message;
    } cases[] = {{2, 1424}, {77, 1425}, {99, 1426}, {80, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        TeamDesk desk(3, 3);
        desk.data().teams[2].status = c.status;
        if (c.message)
            desk.prompter.expect(c.message);
        EXPECT_EQ(desk.flow.dropTeamOfPlayer(3).kind, Kind::RefusedReset);
        EXPECT_EQ(desk.status(3), 0);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
    TeamDesk desk(3, 3);
    // Without a seat player 9 is dropped alone and unasked. Player 10 and team 5 keep their
    // status, and the outcome is Changed, not CloseWindow.
    desk.data().players[9].groupOrSeat = 0;
    const StatusOutcome alone = desk.flow.dropTeamOfPlayer(9);
    EXPECT_EQ(alone.kind, Kind::Changed);
    EXPECT_EQ(desk.status(9), PlayerStatus::Deleted);
    EXPECT_EQ(desk.status(10), 0);
    EXPECT_EQ(desk.team(5), 0);
    EXPECT_TRUE(desk.prompter.shown().isEmpty());
    desk.expectSaved();
}

TEST(TeamStatusFlow, DropInAPendingRound)
{
    // Round 2 pending, 1 completed; team 1 (players 1, 2) against team 2 at table 1.
    struct Case
    {
        const char *what;
        // Prompt numbers with their scripted answers, in the order the flow must ask them.
        QList<QPair<int, Answer>> answers;
        Kind kind;
        int team1;
        int team2;
        int member;   // status of player 1
        int games[3]; // A, B, drawn at table 1
        int tableUsed;
        // Team 2's opponent and match points in round 2 after the call.
        int team2Schedule[2];
    };
    // The status written depends on whether the pending round still counts for the dropped team.
    // If team 2 wins 0-2, team 1 played round 2 and gets 2. If team 2 gets the bye or both teams
    // drop, it gets 1, the last completed round, and table 1 is left with one drawn game. Cancel
    // at 1485, though four answers came before it, must leave both teams, the games and the
    // schedule as they were.
    const Case cases[] = {
        {"the other team wins by maximum",
         {{954, Answer::Ok}, {163, Answer::Yes}, {959, Answer::Ok}},
         Kind::CloseWindow,
         2,
         0,
         2,
         {0, 2, 0},
         1,
         {1, 3}},
        {"the other team gets the bye",
         {{954, Answer::Ok}, {163, Answer::No}, {1427, Answer::Yes}, {959, Answer::Ok}},
         Kind::CloseWindow,
         1,
         0,
         1,
         {0, 0, 1},
         1,
         {ByeOpponent, 3}},
        {"both teams drop",
         {{954, Answer::Ok},
          {163, Answer::No},
          {1427, Answer::No},
          {1428, Answer::Yes},
          {1485, Answer::Ok},
          {1487, Answer::Ok}},
         Kind::CloseWindow,
         1,
         1,
         1,
         {0, 0, 1},
         1,
         {0, 0}},
        {"neither: enter the result with the drop box",
         {{954, Answer::Ok}, {163, Answer::No}, {1427, Answer::No}, {1428, Answer::No}, {1484, Answer::Ok}},
         Kind::Stopped,
         0,
         0,
         0,
         {0, 0, 0},
         1,
         {1, 0}},
        {"Cancel on 1485",
         {{954, Answer::Ok}, {163, Answer::No}, {1427, Answer::No}, {1428, Answer::Yes}, {1485, Answer::Cancel}},
         Kind::RefusedReset,
         0,
         0,
         0,
         {0, 0, 0},
         1,
         {1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TeamDesk desk(2, 1);
        for (const auto &[number, answer] : c.answers)
            desk.prompter.expect(number, answer);
        EXPECT_EQ(desk.flow.dropTeamOfPlayer(1).kind, c.kind);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_EQ(desk.team(1), c.team1);
        EXPECT_EQ(desk.team(2), c.team2);
        EXPECT_EQ(desk.status(1), c.member);
        EXPECT_EQ(desk.status(2), c.member);
        // Player 3 sits in team 2, so his status has to follow that team's, 1 when both drop and 0
        // otherwise.
        EXPECT_EQ(desk.status(3), c.team2);
        EXPECT_EQ(desk.teamMatch(2, MatchTable::GamesWonA, 1), c.games[0]);
        EXPECT_EQ(desk.teamMatch(2, MatchTable::GamesWonB, 1), c.games[1]);
        EXPECT_EQ(desk.teamMatch(2, MatchTable::GamesDrawn, 1), c.games[2]);
        EXPECT_EQ(desk.teamMatch(2, MatchTable::TableUsed, 1), c.tableUsed);
        EXPECT_EQ(desk.data().teamSchedule.opponent(2, 2), c.team2Schedule[0]);
        EXPECT_EQ(desk.data().teamSchedule.matchPoints(2, 2), c.team2Schedule[1]);
        desk.expectSaved();
    }
}

TEST(TeamStatusFlow, ATeamWithoutATableIsNotReportedDropped)
{
    const struct
    {
        int language;
        QString notice;
    } cases[] = {
        {MessageCatalogue::English, QStringLiteral("Team No 5 has no table in round 2: nothing has been changed.")},
        {MessageCatalogue::Japanese,
         QStringLiteral("チーム番号 5 には、ラウンド 2 のテーブルがありません。何も変更されていません。")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        TeamDesk desk(2, 1);
        desk.catalogue.setLanguage(c.language);
        desk.catalogue.applyLanguage();
        // The 0 stands for a notice without a catalogue number, so its full text is compared below
        // in both languages. It comes after 954 has been answered, and the drop is still refused.
        desk.prompter.expect(954).expect(0);
        EXPECT_EQ(desk.flow.dropTeamOfPlayer(9).kind, Kind::RefusedReset);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_EQ(desk.prompter.shown().last().text, c.notice);
        EXPECT_EQ(desk.team(5), 0);
        EXPECT_EQ(desk.status(9), 0);
    }
}

TEST(TeamStatusFlow, TeamWindowDropAndReEntry)
{
    // While round 2 is pending the team window refuses both actions, dropping with 440 and
    // re-entry with 618.
    TeamDesk pending(2, 1);
    pending.prompter.expect(440);
    EXPECT_FALSE(pending.flow.dropTeam(1));
    pending.prompter.expect(618);
    EXPECT_FALSE(pending.flow.canReEnterTeams());
    EXPECT_TRUE(pending.prompter.verify()) << pending.problems();

    TeamDesk desk(2, 2);
    desk.prompter.expect(954);
    EXPECT_TRUE(desk.flow.dropTeam(3));
    // Here the team follows the message directly, whereas the drop from the players window puts a
    // carriage return between them.
    EXPECT_EQ(desk.prompter.shown().last().text, desk.catalogue.message(954) + QStringLiteral("3 Team 3"));
    EXPECT_EQ(desk.team(3), 2);
    EXPECT_EQ(desk.status(5), 2);
    EXPECT_EQ(desk.status(6), 2);
    desk.expectSaved();

    // Team 3 was dropped just now with status 2, and team 4 is set to an earlier round, 1. Team 5
    // missed the cut, so the candidates are 3 and 4 without 5.
    desk.data().teams[4].status = 1;
    desk.data().teams[5].status = PlayerStatus::MissedCut;
    EXPECT_TRUE(desk.flow.canReEnterTeams());
    EXPECT_EQ(desk.flow.reEntryCandidates(), (QList<int>{3, 4}));
    // Dropped before the last completed round: Cancel is the default.
    desk.prompter.expect(790, Answer::Cancel);
    EXPECT_FALSE(desk.flow.reEnterTeam(4));
    EXPECT_EQ(desk.prompter.shown().last().defaultAnswer, Answer::Cancel);
    EXPECT_EQ(desk.team(4), 1);
    // Team 3 left in round 2, the last completed one, so the question is 795 instead of 790,
    // followed by 380. Its status and those of players 5 and 6 return to 0.
    desk.prompter.expect(795).expect(380);
    EXPECT_TRUE(desk.flow.reEnterTeam(3));
    EXPECT_EQ(desk.team(3), 0);
    EXPECT_EQ(desk.status(5), 0);
    EXPECT_EQ(desk.status(6), 0);
    desk.expectSaved();
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();

    TeamDesk none;
    // With no teams at all the refusal is 530, not the 618 of a pending round.
    none.data().teams.clear();
    none.prompter.expect(530);
    EXPECT_FALSE(none.flow.canReEnterTeams());
    EXPECT_TRUE(none.prompter.verify()) << none.problems();
}

} // namespace
