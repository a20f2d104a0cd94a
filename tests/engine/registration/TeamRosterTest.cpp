// The team window's commands on the team table: clean-up with its
// compaction, the return of a team to the pre-registrations, team size,
// releasing, deleting and moving players, entering players and team data,
// the late team, and a failed write that leaves the records as they were.

#include "registration/TeamRoster.h"

#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "registration/PlayerRegistration.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// Builds a tournament from a picture of its teams and saves its header, round status, players and
// teams, so that a test can compare memory with what is read back. roster is given data, files and
// players, and so must be declared after them.
struct Teams
{
    TestFolders folders;
    TextCodec codec;
    TournamentFiles files{codec};
    TournamentData data;
    PlayerRegistration players{data, files, codec};
    TeamRoster roster{data, files, players};

    // teams: per team the seats filled (a string of 'x' and '.', seat A first).
    Teams(const QStringList &teams, int size = 2)
    {
        data.dataFolder = folders.dataFolder();
        data.tournamentCode = QStringLiteral("ROST");
        data.files = TournamentFiles::fileNames(data.dataFolder, data.tournamentCode);
        data.header.teamEvent = 1;
        data.header.teamSize = size;
        data.header.sanctioned = 1;
        data.header.nextJoeNumber = 1;
        data.header.rounds = 3;
        data.header.maxRounds = 3;
        // The match and schedule tables need their size before a test sets a cell; the 3 agrees
        // with the number of rounds in the header.
        data.teamMatches.reset(TableCapacity, 3);
        data.teamSchedule.reset(PlayerCapacity, 3);
        data.matches.reset(TableCapacity, 3);
        data.schedule.reset(PlayerCapacity, 3);
        for (int t = 0; t < teams.size(); ++t) {
            TeamRecord team;
            team.name = QStringLiteral("Team %1").arg(t + 1);
            team.country = QStringLiteral("NO");
            data.teams.append(team);
            for (int seat = 1; seat <= teams[t].size(); ++seat) {
                // An empty seat gets no player, so the numbers run on without gaps: "xx", "x.",
                // "xx" gives players 1 and 2, then 3, then 4 and 5.
                if (teams[t][seat - 1] != QLatin1Char('x'))
                    continue;
                PlayerRecord p;
                // '@' comes just before 'A' in ASCII, so seat 1 of team 1 is P1A and seat 2 is
                // P1B.
                p.firstName = QStringLiteral("P%1%2").arg(t + 1).arg(QLatin1Char('@' + seat));
                p.lastName = QStringLiteral("Last");
                p.displayName = p.lastName + QStringLiteral(", ") + p.firstName;
                // The number tells team and seat: team 1, seat 2 is 20000012.
                p.membershipNumber = FileVariant::fromNumber(20000000 + (t + 1) * 10 + seat);
                p.teamNumber = t + 1;
                p.groupOrSeat = seat;
                data.players.append(p);
            }
        }
        // The teams were appended with empty seats. This fills them from the players' team and
        // seat, and has to run before the teams are saved.
        TeamRoster::rebuildSeats(data);
        data.roundStatus.teamCount = data.teamCount();
        EXPECT_TRUE(files.saveHeader(data).ok() && files.saveRoundStatus(data).ok() && files.savePlayers(data).ok() &&
                    files.saveTeams(data).ok());
    }
    QByteArray file(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The teams as read back from the teams file.
    TournamentData reloaded() const
    {
        // Returned only when loading fails; it has the header and file names but no teams or
        // players.
        TournamentData back;
        back.header = data.header;
        back.files = data.files;
        LoadOptions options;
        options.writeBack = false;
        Result<TournamentData> loaded = files.loadAll(data.dataFolder, data.tournamentCode, options);
        return loaded.ok() ? loaded.value() : back;
    }
    TournamentData preRegisteredOnDisk() const
    {
        // Starts without any pre-registered team, so whatever a test finds here came from the file
        // and not from memory.
        TournamentData back;
        back.header = data.header;
        back.files = data.files;
        files.readPreRegisteredTeams(back);
        return back;
    }
    QList<int> teamOfPlayers() const
    {
        QList<int> teams;
        for (const PlayerRecord &p : data.players)
            teams << p.teamNumber;
        return teams;
    }
};

// Clean-up takes two calls. emptyIncompleteTeams frees the players of a team with an empty seat
// but leaves the team in its place; keepTeams then drops the emptied teams and those beyond the
// number given, and renumbers the rest.
TEST(TeamRoster, CleanUpEmptiesIncompleteTeamsAndClosesUpTheTable)
{
    struct Case
    {
        int keep;
        int teamCount;
        QList<int> playerTeams; // players 1..5: team 1 (2), team 2 seat A, team 3 (2)
    };
    // Keeping 3 of 3 teams removes just the emptied team 2, and team 3 becomes team 2. Keeping 1
    // removes team 3 as well, and its players 4 and 5 are freed.
    for (const Case &c : {Case{3, 2, {1, 1, 0, 2, 2}}, Case{1, 1, {1, 1, 0, 0, 0}}}) {
        SCOPED_TRACE(c.keep);
        Teams t({QStringLiteral("xx"), QStringLiteral("x."), QStringLiteral("xx")});
        ASSERT_TRUE(t.roster.emptyIncompleteTeams().ok());
        EXPECT_EQ(t.data.teams[2].seatA, 0);
        ASSERT_TRUE(t.roster.keepTeams(c.keep).ok());
        EXPECT_EQ(t.data.teamCount(), c.teamCount);
        EXPECT_EQ(t.teamOfPlayers(), c.playerTeams);
        EXPECT_EQ(t.data.roundStatus.teamCount, c.teamCount);
        const TournamentData back = t.reloaded();
        EXPECT_EQ(back.teamCount(), c.teamCount);
        if (c.teamCount == 2) {
            EXPECT_EQ(back.teams[2].name, QStringLiteral("Team 3"));
            // Renumbering a team leaves the player numbers alone: the former team 3 still has
            // player 4 in seat A.
            EXPECT_EQ(back.teams[2].seatA, 4);
        }
    }
}

// A team lacking seat A is as incomplete as one lacking seat B. When no team is left, the teams
// file is removed rather than written empty, while both players stay on without a team.
TEST(TeamRoster, TwoIncompleteTeamsLeaveNoTeam)
{
    Teams t({QStringLiteral("x."), QStringLiteral(".x")});
    ASSERT_TRUE(t.roster.emptyIncompleteTeams().ok());
    ASSERT_TRUE(t.roster.keepTeams(2).ok());
    EXPECT_EQ(t.data.teamCount(), 0);
    EXPECT_EQ(t.teamOfPlayers(), (QList<int>{0, 0}));
    EXPECT_EQ(t.file(t.data.files.teams), QByteArray("<missing>"));
}

// Players 3 and 4 form team 2. They are marked deleted as well as released, since their data lives
// on in the pre-registered team, and team 3 moves down to 2 along with players 5 and 6.
TEST(TeamRoster, MoveToPreRegistrationDeletesThePlayersAndRenumbers)
{
    Teams t({QStringLiteral("xx"), QStringLiteral("xx"), QStringLiteral("xx")});
    // Gives seat B of team 2 a JOE number. It has to come back as 1, the entry that asks for a JOE
    // number when a team is enrolled.
    t.data.players[4].membershipNumber = FileVariant::fromText(QStringLiteral("JOE003"));
    const Result<int> moved = t.roster.moveToPreRegistration(2);
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved.value(), 1);
    EXPECT_EQ(t.data.teamCount(), 2);
    EXPECT_EQ(t.data.teams[2].name, QStringLiteral("Team 3"));
    EXPECT_EQ(t.teamOfPlayers(), (QList<int>{1, 1, 0, 0, 2, 2}));
    EXPECT_EQ(t.data.players[3].status, PlayerStatus::Deleted);
    const PreRegisteredTeam &pre = t.data.preRegisteredTeams[1];
    EXPECT_EQ(pre.name, QStringLiteral("Team 2"));
    EXPECT_EQ(pre.members[0].membershipNumber.toString(), t.data.players[3].membershipNumber.toString());
    EXPECT_EQ(pre.members[1].membershipNumber.toNumber(), 1); // a JOE number comes back as 1
    EXPECT_EQ(t.preRegisteredOnDisk().preRegisteredTeams.count(), 1);

    Teams only({QStringLiteral("xx")});
    ASSERT_TRUE(only.roster.moveToPreRegistration(1).ok());
    EXPECT_EQ(only.file(only.data.files.teams), QByteArray("<missing>"));
}

// Team 1 has players 1 to 3, so player 3 is the one in seat C. He stays on as a player without a
// team, and the third member of a waiting team is cleared in memory and on disk.
TEST(TeamRoster, TeamSizeThreeToTwoFreesSeatC)
{
    Teams t({QStringLiteral("xxx"), QStringLiteral("xx.")}, 3);
    PreRegisteredTeam pre;
    pre.name = QStringLiteral("Waiting");
    for (PreRegisteredMember &m : pre.members)
        m = PreRegisteredMember{FileVariant::fromNumber(1), QStringLiteral("F"), QStringLiteral("L")};
    // Put in memory only; the file read back below is written by changeTeamSize.
    t.data.preRegisteredTeams.append(pre);
    ASSERT_TRUE(t.roster.changeTeamSize(2).ok());
    EXPECT_EQ(t.data.header.teamSize, 2);
    EXPECT_EQ(t.data.players[3].teamNumber, 0);
    EXPECT_EQ(t.data.players[3].groupOrSeat, 0);
    EXPECT_EQ(t.data.teams[1].seatC, 0);
    EXPECT_TRUE(t.data.preRegisteredTeams[1].members[2].lastName.isEmpty());
    EXPECT_EQ(t.reloaded().header.teamSize, 2);
    const TournamentData back = t.preRegisteredOnDisk();
    ASSERT_EQ(back.preRegisteredTeams.count(), 1);
    EXPECT_TRUE(back.preRegisteredTeams[1].members[2].lastName.isEmpty());
}

TEST(TeamRoster, ReleaseDeleteAndDragPlayers)
{
    Teams t({QStringLiteral("xx"), QStringLiteral("xx")});
    // Seat A dragged onto seat B of the same team: the two exchange seats.
    ASSERT_TRUE(t.roster.moveSeat(1, 2, 2).ok());
    EXPECT_EQ(t.data.teams[1].seatA, 2);
    EXPECT_EQ(t.data.teams[1].seatB, 1);
    // Dragged onto a player of another team: the seat numbers are exchanged,
    // and in each team the higher-numbered player of a collision is freed.
    ASSERT_TRUE(t.roster.moveSeat(3, 2, 1).ok());
    // Before this move player 1 sat in seat B and player 2 in seat A. Player 3, from seat A, took
    // seat 2 and player 1 got seat 1 in return. That collided with player 2 in team 1 and with
    // player 4 in team 2, and both lost their seats.
    EXPECT_EQ(t.data.players[2].groupOrSeat, 0);
    EXPECT_EQ(t.data.players[4].groupOrSeat, 0);
    EXPECT_EQ(t.data.teams[2].seatB, 3);
    // Released: team and seat 0, written at once.
    const Result<RosterOutcome> released = t.roster.releasePlayer(4);
    ASSERT_TRUE(released.ok());
    EXPECT_FALSE(released.value().refused());
    EXPECT_EQ(t.reloaded().players[4].teamNumber, 0);
    ASSERT_TRUE(t.roster.deleteFreePlayer(4).ok());
    EXPECT_EQ(t.reloaded().players[4].status, PlayerStatus::Deleted);
    // After pairing a release is refused with message 1072.
    t.data.roundStatus.currentRound = 1;
    EXPECT_EQ(t.roster.releasePlayer(2).value().message, 1072);
    // Player 2 has lost his seat but still belongs to team 1, and the refusal leaves it so.
    EXPECT_EQ(t.data.players[2].teamNumber, 1);
}

// Player 1 holds seat A, so the free player becomes 2 and the seated one 3, one past the last
// record. The six-digit number is aimed at seat B, already taken by then, and still answers Pin:
// the number is checked before the seat.
TEST(TeamRoster, PathsOfTheEnterButton)
{
    Teams t({QStringLiteral("x.")});
    // A free player with a JOE number.
    Result<RosterOutcome> free =
        t.roster.enterFreePlayer(QStringLiteral("1"), QStringLiteral("Anna"), QStringLiteral("Free"));
    ASSERT_TRUE(free.ok());
    EXPECT_EQ(free.value().number, 2);
    EXPECT_EQ(t.data.players[2].membershipNumber.toString(), QStringLiteral("JOE001"));
    // The raised counter has to reach the file, or the same JOE number would be handed out again
    // after a reload.
    EXPECT_EQ(t.reloaded().header.nextJoeNumber, 2);
    // A new player into the empty seat B; a second into the taken seat is refused.
    Result<RosterOutcome> seated =
        t.roster.seatPlayer(3, 1, 2, QStringLiteral("1"), QStringLiteral("Bo"), QStringLiteral("Seat"), false);
    ASSERT_TRUE(seated.ok());
    EXPECT_EQ(t.data.teams[1].seatB, 3);
    Result<RosterOutcome> taken =
        t.roster.seatPlayer(4, 1, 2, QStringLiteral("1"), QStringLiteral("Cy"), QStringLiteral("Late"), false);
    EXPECT_EQ(taken.value().field, RosterOutcome::Field::Seat);
    EXPECT_EQ(t.data.playerCount(), 3);
    // A six-digit number is refused until it is completed.
    EXPECT_EQ(
        t.roster.seatPlayer(2, 1, 2, QStringLiteral("123456"), QStringLiteral("Anna"), QStringLiteral("Free"), false)
            .value()
            .field,
        RosterOutcome::Field::Pin);
    // Team data: placeholders stored empty, the country in capitals; an unknown code refused.
    TeamDataEntry entry{QStringLiteral("  Renamed"), QStringLiteral("** Sponsor **"),
                        QStringLiteral("Oslo"),      QStringLiteral("** State **"),
                        QStringLiteral("se"),        QStringLiteral("0")};
    ASSERT_TRUE(t.roster.storeTeamData(1, entry, {}).ok());
    EXPECT_EQ(t.reloaded().teams[1].name, QStringLiteral("Renamed"));
    EXPECT_EQ(t.data.teams[1].sponsor, QString());
    EXPECT_EQ(t.data.teams[1].country, QStringLiteral("SE"));
    entry.country = QStringLiteral("QQ");
    EXPECT_EQ(t.roster.storeTeamData(1, entry, {}).value().message, 137);
    EXPECT_EQ(t.data.teams[1].country, QStringLiteral("SE"));
}

// The team window's boxes show a player or a team as picked; another
// window may have saved it since. Enter stores only what the organiser
// changed, onto the record as it is now, and writes nothing when he
// changed nothing.
TEST(TeamRoster, APickStoresOnlyWhatWasChanged)
{
    Teams t({QStringLiteral("xx")});
    // Saved by another window after the picks: player 1 renamed, player 2
    // released, team 1 renamed.
    t.data.players[1].firstName = QStringLiteral("Ada");
    ASSERT_TRUE(t.files.savePlayers(t.data).ok());
    ASSERT_FALSE(t.roster.releasePlayer(2).value().refused());
    t.data.teams[1].name = QStringLiteral("Owls");
    ASSERT_TRUE(t.files.saveTeams(t.data).ok());

    const QString pin1 = t.data.players[1].membershipNumber.toString();
    // The last argument names the fields the organiser changed. Only LastName is set, so the
    // outdated first name P1A is ignored and Ada stays.
    ASSERT_FALSE(
        t.roster.seatPlayer(1, 1, 1, pin1, QStringLiteral("P1A"), QStringLiteral("Lind"), true, PlayerEntry::LastName)
            .value()
            .refused());
    EXPECT_EQ(t.reloaded().players[1].firstName, QStringLiteral("Ada"));
    EXPECT_EQ(t.reloaded().players[1].lastName, QStringLiteral("Lind"));

    // Player 2 no longer holds the seat his pick showed: nothing is stored.
    const Result<RosterOutcome> released =
        t.roster.seatPlayer(2, 1, 2, QStringLiteral("20000012"), QStringLiteral("Bea"), QStringLiteral("Last"), true,
                            PlayerEntry::FirstName);
    EXPECT_EQ(released.value().field, RosterOutcome::Field::Team);
    EXPECT_EQ(t.reloaded().players[2].firstName, QStringLiteral("P1B"));
    EXPECT_EQ(t.reloaded().players[2].teamNumber, 0);

    // Carries the old name Team 1 beside the new sponsor; only the Sponsor flag is set, so Owls
    // survives.
    TeamDataEntry sponsor{
        QStringLiteral("Team 1"), QStringLiteral("Card Shop"), QString(), QString(), QStringLiteral("NO"),
        QStringLiteral("0"),      TeamDataEntry::Sponsor};
    ASSERT_FALSE(t.roster.storeTeamData(1, sponsor, {}).value().refused());
    EXPECT_EQ(t.reloaded().teams[1].name, QStringLiteral("Owls"));
    EXPECT_EQ(t.reloaded().teams[1].sponsor, QStringLiteral("Card Shop"));

    // Nothing changed: no file is written.
    const QByteArray players = t.file(t.data.files.players);
    const QByteArray teams = t.file(t.data.files.teams);
    // Both names differ from the record, so they would show up in the file if the 0, for nothing
    // changed, were not heeded.
    ASSERT_FALSE(t.roster.seatPlayer(1, 1, 1, pin1, QStringLiteral("Stale"), QStringLiteral("Stale"), true, 0)
                     .value()
                     .refused());
    sponsor.changed = 0;
    ASSERT_FALSE(t.roster.storeTeamData(1, sponsor, {}).value().refused());
    EXPECT_EQ(t.file(t.data.files.players), players);
    EXPECT_EQ(t.file(t.data.files.teams), teams);
    EXPECT_EQ(t.data.players[1].firstName, QStringLiteral("Ada"));
}

// Round 3 is under way with team 1 against team 2 at table 1 and a bye for team 3. The late team
// becomes number 4 and takes the place of the bye, so the two meet at table 2. The pairing is
// checked on reloaded data, so it has to be on disk.
TEST(TeamRoster, LateTeamPairedWithTheByeTeam)
{
    Teams t({QStringLiteral("xx"), QStringLiteral("xx"), QStringLiteral("xx")});
    t.data.roundStatus.currentRound = 3;
    t.data.roundStatus.roundsCompleted = 2;
    t.data.teamMatches.setValue(3, MatchTable::TableUsed, 1, 1);
    t.data.teamMatches.setValue(3, MatchTable::PlayerA, 1, 1);
    t.data.teamMatches.setValue(3, MatchTable::PlayerB, 1, 2);
    t.data.teamSchedule.setOpponent(3, 3, ByeOpponent);
    EXPECT_EQ(t.roster.currentByeTeam(), 3);
    const Result<RosterOutcome> added =
        t.roster.addLateTeam(QStringLiteral("Late"), QStringLiteral("no"), TeamRoster::LateChoice::PairWithByeTeam);
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(added.value().number, 4);
    const TournamentData back = t.reloaded();
    EXPECT_EQ(back.teamCount(), 4);
    EXPECT_EQ(back.teams[4].country, QStringLiteral("NO"));
    EXPECT_EQ(back.teamMatches.value(3, MatchTable::PlayerA, 2), 3);
    EXPECT_EQ(back.teamMatches.value(3, MatchTable::PlayerB, 2), 4);
    // The schedule holds a pairing from both sides: teams 3 and 4 must name each other, which also
    // overwrites the bye entry of team 3.
    EXPECT_EQ(back.teamSchedule.opponent(3, 4), 3);
    EXPECT_EQ(back.teamSchedule.opponent(3, 3), 4);
}

// Team 2 lacks seat B, so clean-up would free its player 3. The teams file points into a folder
// that does not exist, so the call fails and player 3 must still be in seat A of team 2.
TEST(TeamRoster, AFailedWriteLeavesTheRecordsAsTheyWere)
{
    Teams t({QStringLiteral("xx"), QStringLiteral("x.")});
    const TournamentData before = t.data;
    t.data.files.teams = t.data.dataFolder + QStringLiteral("/missing/ROSTteam.dat");
    ASSERT_TRUE(t.roster.emptyIncompleteTeams().ok() == false);
    EXPECT_EQ(t.data.teams[2].seatA, before.teams[2].seatA);
    EXPECT_EQ(t.data.players[3].teamNumber, 2);
}

} // namespace
