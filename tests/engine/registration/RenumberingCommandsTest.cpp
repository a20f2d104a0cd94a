// The commands that take player records out of the list or give a deleted
// player's record to someone else, with each kind of saved record that names
// a player by number: afterwards every reference names the same person, in
// memory and when the files are opened again; a reference to the player who
// goes is decided (his pod seat emptied, a pairing backup that pairs him
// removed) or the command is refused in words with nothing changed.

#include "files/PlayerRenumbering.h"
#include "files/RecordIdentities.h"
#include "files/TournamentFiles.h"
#include "registration/PlayerRegistration.h"
#include "registration/TeamRegistration.h"
#include "registration/TeamRoster.h"
#include "results/EnrollmentRestart.h"
#include "support/SavedReferences.h"
#include "support/SessionFixture.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

QString name(int n)
{
    return QStringLiteral("P%1").arg(n);
}

// A tournament "RNUM" of `players` players P1, P2 ... before round 1, in a
// fresh folder, with the registration of players and teams on its files.
struct Tournament
{
    TestFolders folders;
    TextCodec codec;
    TournamentFiles files{codec};
    TournamentData data;
    PlayerRegistration registration{data, files, codec};
    TeamRegistration teams{data, files, codec};
    TeamRoster roster{data, files, registration};

    explicit Tournament(int players, bool teamEvent = false)
    {
        data.dataFolder = folders.dataFolder();
        data.tournamentCode = QStringLiteral("RNUM");
        data.files = TournamentFiles::fileNames(data.dataFolder, data.tournamentCode);
        data.header.name = QStringLiteral("Renumbered");
        data.header.sanctioned = 1;
        data.header.rounds = 3;
        data.header.maxRounds = 3;
        data.header.teamEvent = teamEvent ? 1 : 0;
        data.header.teamSize = teamEvent ? 2 : 0;
        data.matches.reset(TableCapacity, 3);
        data.schedule.reset(PlayerCapacity, 3);
        data.teamMatches.reset(TableCapacity, 3);
        data.teamSchedule.reset(PlayerCapacity, 3);
        for (int n = 1; n <= players; ++n) {
            PlayerRecord player;
            player.firstName = QStringLiteral("F%1").arg(n);
            player.lastName = QStringLiteral("L%1").arg(n);
            player.displayName = name(n);
            player.code = QStringLiteral(" ");
            player.membershipNumber = FileVariant::fromNumber(10000000 + n);
            data.players.append(player);
        }
    }
    const test::SavedReferenceKind &kind(const QString &which) const
    {
        static const QList<test::SavedReferenceKind> individual = test::savedReferenceKinds(false);
        static const QList<test::SavedReferenceKind> team = test::savedReferenceKinds(true);
        for (const test::SavedReferenceKind &k : data.header.teamEvent == 1 ? team : individual)
            if (k.kind == which)
                return k;
        ADD_FAILURE() << "no kind " << which.toStdString();
        return individual.first();
    }
};

// A team event of `teams` teams T1, T2 ... of two players each, P1 and P2 in
// T1, P3 and P4 in T2 ..., before round 1.
struct TeamTournament : Tournament
{
    explicit TeamTournament(int teamCount) : Tournament(2 * teamCount, true)
    {
        for (int t = 1; t <= teamCount; ++t) {
            TeamRecord team;
            team.name = QStringLiteral("T%1").arg(t);
            team.country = QStringLiteral("NO");
            data.teams.append(team);
            for (int seat = 1; seat <= 2; ++seat) {
                data.players[2 * t - 2 + seat].teamNumber = t;
                data.players[2 * t - 2 + seat].groupOrSeat = seat;
            }
        }
        TeamRoster::rebuildSeats(data);
        data.roundStatus.teamCount = teamCount;
    }
    const test::SavedReferenceKind &teamKind(const QString &which) const
    {
        static const QList<test::SavedReferenceKind> kinds = test::teamReferenceKinds();
        for (const test::SavedReferenceKind &k : kinds)
            if (k.kind == which)
                return k;
        ADD_FAILURE() << "no kind " << which.toStdString();
        return kinds.first();
    }
};

// The team commands that take a team out of the table: T3 moved back to the
// pre-registrations, or emptied (one seat left) and removed by the clean-up.
struct TeamCommand
{
    const char *name;
    std::function<bool(TeamTournament &)> run;
};

QList<TeamCommand> teamCommands()
{
    return {
        {"move to pre reg", [](TeamTournament &t) { return t.roster.moveToPreRegistration(3).ok(); }},
        {"clean up",
         [](TeamTournament &t) {
             t.data.players[6].teamNumber = t.data.players[6].groupOrSeat = 0;
             TeamRoster::rebuildSeats(t.data);
             return t.roster.emptyIncompleteTeams().ok() && t.roster.keepTeams(t.data.teamCount()).ok();
         }},
    };
}

QStringList teamKinds()
{
    QStringList kinds;
    for (const test::SavedReferenceKind &kind : test::teamReferenceKinds())
        kinds << kind.kind;
    return kinds;
}

QStringList kindsOf(bool teamEvent)
{
    QStringList kinds;
    for (const test::SavedReferenceKind &kind : test::savedReferenceKinds(teamEvent))
        kinds << kind.kind;
    return kinds;
}

TEST(RenumberingCommands, MoveBackCarriesEveryReferenceToTheLaterPlayers)
{
    for (const QString &which : kindsOf(false)) {
        SCOPED_TRACE(which.toStdString());
        Tournament t(6);
        const test::SavedReferenceKind &kind = t.kind(which);
        kind.lay(t.data, {5, 2});
        ASSERT_TRUE(test::writeEveryRecord(t.data));
        const QStringList before = kind.names(t.data);

        ASSERT_TRUE(t.registration.moveToPreRegistrations(3).ok());
        ASSERT_EQ(t.data.playerCount(), 5);
        EXPECT_EQ(t.data.players[4].displayName, name(5));
        EXPECT_EQ(kind.names(t.data), before);
        const Result<TournamentData> reopened = test::reopened(t.data);
        ASSERT_TRUE(reopened.ok()) << reopened.failure().detail.toStdString();
        EXPECT_EQ(kind.names(reopened.value()), before);
        EXPECT_EQ(reopened->preRegistrations[1].displayName, name(3));
    }
}

// The moved player's own references: his pod seat goes as a drop takes it,
// a pairing backup that pairs him can no longer be restored; a penalty or a
// record of play cannot go with a pre-registration, and must not pass to the
// player who takes his number: the move is refused, naming him, and nothing
// changes.
TEST(RenumberingCommands, MoveBackDecidesWhatNamesTheMovedPlayer)
{
    struct Case
    {
        const char *kind;
        QStringList after; // empty: refused
    };
    const Case cases[] = {
        {"pod seat", {QStringLiteral("seated 2"), name(5), name(2)}},
        {"pairing backup", {QStringLiteral("<no backup>")}},
        {"penalty", {}},
        {"qualifier", {}},
        {"match", {}},
        {"schedule", {}},
        {"bracket cell", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Tournament t(6);
        const test::SavedReferenceKind &kind = t.kind(QString::fromLatin1(c.kind));
        kind.lay(t.data, {5, 3, 2});
        ASSERT_TRUE(test::writeEveryRecord(t.data));
        const QStringList before = kind.names(t.data);
        const QMap<QString, QByteArray> files = folderSnapshot(t.folders.dataFolder());
        const TournamentData records = t.data;

        const Result<int> moved = t.registration.moveToPreRegistrations(3);
        if (c.after.isEmpty()) {
            ASSERT_FALSE(moved.ok());
            const QString told = moved.failure().detail;
            EXPECT_TRUE(told.startsWith(name(3) + QStringLiteral(" cannot go back to the pre-registrations")))
                << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("Nothing has been changed."))) << told.toStdString();
            EXPECT_EQ(folderSnapshot(t.folders.dataFolder()), files);
            EXPECT_EQ(t.data.players, records.players);
            EXPECT_EQ(t.data.preRegistrations.count(), 0);
            EXPECT_EQ(kind.names(t.data), before);
            continue;
        }
        ASSERT_TRUE(moved.ok());
        EXPECT_EQ(kind.names(t.data), c.after);
        const Result<TournamentData> reopened = test::reopened(t.data);
        ASSERT_TRUE(reopened.ok()) << reopened.failure().detail.toStdString();
        EXPECT_EQ(kind.names(reopened.value()), c.after);
    }
}

TEST(RenumberingCommands, TheRefusalOfAMoveBackIsToldInJapaneseToo)
{
    const QString told =
        PlayerRegistration::moveRefusedText(QStringLiteral("Quintero, Emil"), PlayerReference::Kind::Penalty, true);
    EXPECT_TRUE(told.startsWith(QStringLiteral("Quintero, Emil には"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("何も変更していません"))) << told.toStdString();
}

// A team event: P1 and P2 form team 1, P3 was deleted (his team went back to
// the pre-registrations). A new team's first member reuses P3's record only
// when no saved record names P3, and then under an identity of his own;
// otherwise the new members are appended and P3 keeps what names him.
TEST(RenumberingCommands, NewTeamReusesADeletedRecordOnlyWhenNothingNamesIt)
{
    QStringList which = kindsOf(true);
    // A deleted player keeps no team seat: the enrollment rebuilds every
    // seat from the players.
    which.removeAll(QStringLiteral("team seat"));
    which.prepend(QString()); // nothing names P3
    for (const QString &kindName : which) {
        SCOPED_TRACE(kindName.isEmpty() ? std::string("nothing") : kindName.toStdString());
        Tournament t(3, true);
        TeamRecord one;
        one.name = QStringLiteral("One");
        one.country = QStringLiteral("NO");
        t.data.teams.append(one);
        t.data.roundStatus.teamCount = 1;
        for (int n = 1; n <= 2; ++n) {
            t.data.players[n].teamNumber = 1;
            t.data.players[n].groupOrSeat = n;
        }
        t.data.teams[1].seatA = 1;
        t.data.teams[1].seatB = 2;
        t.data.players[3].status = PlayerStatus::Deleted;
        const test::SavedReferenceKind *kind = kindName.isEmpty() ? nullptr : &t.kind(kindName);
        if (kind)
            kind->lay(t.data, {3});
        ASSERT_TRUE(test::writeEveryRecord(t.data));
        RecordIdentities identities;
        identities.identify(t.data);
        const RecordIdentity deleted = t.data.players[3].identity;
        const QStringList before = kind ? kind->names(t.data) : QStringList();

        NewTeamEntry entry;
        entry.name = QStringLiteral("Beta");
        entry.country = QStringLiteral("NO");
        for (int seat = 0; seat < 2; ++seat) {
            entry.pin[seat] = QStringLiteral("1");
            entry.firstName[seat] = QStringLiteral("New%1").arg(seat + 1);
            entry.lastName[seat] = QStringLiteral("Member");
        }
        ASSERT_TRUE(t.teams.addPreRegisteredTeam(entry).ok());
        const Result<TeamEnrollment> enrolled = t.teams.enrollPreRegisteredTeam(1, {});
        ASSERT_TRUE(enrolled.ok());
        ASSERT_GT(enrolled->teamNumber, 0);
        const TeamRecord &beta = t.data.teams[enrolled->teamNumber];
        if (!kind) {
            EXPECT_EQ(beta.seatA, 3);
            EXPECT_EQ(beta.seatB, 4);
            identities.identify(t.data);
            EXPECT_FALSE(t.data.players[3].identity.isSameAs(deleted));
            continue;
        }
        EXPECT_EQ(beta.seatA, 4);
        EXPECT_EQ(beta.seatB, 5);
        EXPECT_EQ(t.data.players[3].displayName, name(3));
        EXPECT_EQ(t.data.players[3].status, PlayerStatus::Deleted);
        EXPECT_EQ(kind->names(t.data), before);
        const Result<TournamentData> reopened = test::reopened(t.data);
        ASSERT_TRUE(reopened.ok()) << reopened.failure().detail.toStdString();
        EXPECT_EQ(kind->names(reopened.value()), before);
        EXPECT_EQ(reopened->players[4].displayName, QStringLiteral("New1 Member"));
    }
}

// The player table's room counts only the deleted records nothing names.
TEST(RenumberingCommands, NewTeamCountsOnlyTheRecordsItMayReuse)
{
    for (const bool penalised : {false, true}) {
        SCOPED_TRACE(penalised ? "a penalty names the deleted player" : "nothing names him");
        Tournament t(PlayerCapacity - 1, true);
        t.data.players[3].status = PlayerStatus::Deleted;
        if (penalised)
            t.kind(QStringLiteral("penalty")).lay(t.data, {3});
        NewTeamEntry entry;
        entry.name = QStringLiteral("Last");
        entry.country = QStringLiteral("NO");
        for (int seat = 0; seat < 2; ++seat) {
            entry.pin[seat] = QStringLiteral("1");
            entry.firstName[seat] = QStringLiteral("New%1").arg(seat + 1);
            entry.lastName[seat] = QStringLiteral("Member");
        }
        ASSERT_TRUE(t.teams.addPreRegisteredTeam(entry).ok());
        const Result<TeamEnrollment> enrolled = t.teams.enrollPreRegisteredTeam(1, {});
        ASSERT_TRUE(enrolled.ok());
        EXPECT_EQ(enrolled->message, penalised ? 450 : 0);
        EXPECT_EQ(t.data.players[3].displayName, penalised ? name(3) : QStringLiteral("New1 Member"));
        if (penalised) {
            EXPECT_EQ(t.kind(QStringLiteral("penalty")).names(t.data), QStringList{name(3)});
        }
    }
}

// Every saved record that names a team behind the one that goes names the
// same team afterwards, in memory and when the files are opened again.
TEST(RenumberingCommands, TeamCommandsCarryEveryReferenceToTheLaterTeams)
{
    for (const TeamCommand &command : teamCommands()) {
        for (const QString &which : teamKinds()) {
            SCOPED_TRACE(std::string(command.name) + ", " + which.toStdString());
            TeamTournament t(5);
            const test::SavedReferenceKind &kind = t.teamKind(which);
            kind.lay(t.data, {5, 2});
            ASSERT_TRUE(test::writeEveryRecord(t.data));
            const QStringList before = kind.names(t.data);
            ASSERT_TRUE(before.join(u' ').contains(QStringLiteral("T5")));

            ASSERT_TRUE(command.run(t));
            ASSERT_EQ(t.data.teamCount(), 4);
            EXPECT_EQ(t.data.teams[4].name, QStringLiteral("T5"));
            EXPECT_EQ(kind.names(t.data), before);
            EXPECT_TRUE(t.roster.pairingBackupRemovedFor().isEmpty());
            const Result<TournamentData> reopened = test::reopened(t.data);
            ASSERT_TRUE(reopened.ok()) << reopened.failure().detail.toStdString();
            EXPECT_EQ(kind.names(reopened.value()), before);
            EXPECT_EQ(reopened->teams[4].name, QStringLiteral("T5"));
            // The players of the later teams sit in them still.
            EXPECT_EQ(reopened->players[9].teamNumber, 4);
            EXPECT_EQ(reopened->teams[4].seatA, 9);
        }
    }
}

// What names the team that goes: a player who names it is released, and the
// backup of a deleted pairing that pairs it can no longer be restored: it is
// removed, and the command tells whose going took it.
TEST(RenumberingCommands, TeamCommandsDecideWhatNamesTheTeamThatGoes)
{
    struct Case
    {
        const char *kind;
        QStringList after;
    };
    const Case cases[] = {
        {"member", {QStringLiteral("Member 11 in -"), QStringLiteral("Member 12 in T5")}},
        {"pairing backup", {QStringLiteral("<no backup>")}},
    };
    for (const TeamCommand &command : teamCommands()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(command.name) + ", " + c.kind);
            TeamTournament t(5);
            const test::SavedReferenceKind &kind = t.teamKind(QString::fromLatin1(c.kind));
            kind.lay(t.data, {3, 5});
            ASSERT_TRUE(test::writeEveryRecord(t.data));

            ASSERT_TRUE(command.run(t));
            EXPECT_EQ(kind.names(t.data), c.after);
            EXPECT_EQ(t.roster.pairingBackupRemovedFor(),
                      c.after.contains(QStringLiteral("<no backup>")) ? QStringLiteral("T3") : QString());
            const Result<TournamentData> reopened = test::reopened(t.data);
            ASSERT_TRUE(reopened.ok()) << reopened.failure().detail.toStdString();
            EXPECT_EQ(kind.names(reopened.value()), c.after);
        }
    }
}

// The clean-up keeping fewer teams than there are: the teams cut go as the
// empty ones do, and a backup of a deleted pairing that pairs one of them is
// removed and told.
TEST(RenumberingCommands, TheTeamsTheCleanUpCutsTakeTheBackupThatPairsThemWithThem)
{
    TeamTournament t(5);
    const test::SavedReferenceKind &kind = t.teamKind(QStringLiteral("pairing backup"));
    kind.lay(t.data, {5, 2});
    ASSERT_TRUE(test::writeEveryRecord(t.data));
    ASSERT_TRUE(t.roster.keepTeams(4).ok());
    EXPECT_EQ(t.data.teamCount(), 4);
    EXPECT_EQ(kind.names(t.data), QStringList{QStringLiteral("<no backup>")});
    EXPECT_EQ(t.roster.pairingBackupRemovedFor(), QStringLiteral("T5"));
    EXPECT_EQ(t.data.players[9].teamNumber, 0);
}

// A player with a penalty does not become a pre-registered team's member
// (his team moved back, or he is placed into a member seat), nor is he
// deleted as a free player of a team event: his record, and the penalty on
// it, would be left behind. Each is refused in words, naming him, with
// nothing changed and the way on that fits what was tried; the others of
// his team are not touched either.
TEST(RenumberingCommands, APenalisedPlayerDoesNotBecomeAPreRegisteredMember)
{
    struct Case
    {
        const char *name;
        const char *told;
        const char *wayOn;
        std::function<Status(TeamTournament &)> run;
    };
    const Case cases[] = {
        {"move to pre reg", " cannot become a member of a pre-registered team",
         "To take the team out of the tournament, delete it in the players window (Delete on one of its players): "
         "its records stay, and so does what names them; Re-enter Team in the team window brings it back.",
         [](TeamTournament &t) {
             const Result<int> moved = t.roster.moveToPreRegistration(2);
             return moved.ok() ? Status::success() : Status(moved.failure());
         }},
        {"pre-registered seat", " cannot become a member of a pre-registered team",
         "To have the player play, double-click an empty seat of an enrolled team, then the player in the free "
         "players list.",
         [](TeamTournament &t) {
             const Result<RosterOutcome> placed =
                 t.roster.assignToPreRegisteredSeat(4, 1, 2, QStringLiteral("10000004"));
             return placed.ok() ? Status::success() : Status(placed.failure());
         }},
        {"free player deleted", " cannot be deleted",
         "To have the player play, double-click an empty seat of an enrolled team, then the player; to take the "
         "player out for good, first delete what names the player (a penalty in Penalties, Edit menu).",
         [](TeamTournament &t) { return t.roster.deleteFreePlayer(4); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTournament t(3);
        PreRegisteredTeam waiting;
        waiting.name = QStringLiteral("Waiting");
        waiting.country = QStringLiteral("NO");
        waiting.members[0] = PreRegisteredMember{FileVariant::fromNumber(1), QStringLiteral("W"), QStringLiteral("A")};
        t.data.preRegisteredTeams.append(waiting);
        if (QLatin1String(c.name) != QLatin1String("move to pre reg")) {
            t.data.players[4].teamNumber = t.data.players[4].groupOrSeat = 0; // a free player
            TeamRoster::rebuildSeats(t.data);
        }
        t.kind(QStringLiteral("penalty")).lay(t.data, {4});
        ASSERT_TRUE(test::writeEveryRecord(t.data));
        ASSERT_TRUE(t.files.savePreRegisteredTeams(t.data).ok());
        const QMap<QString, QByteArray> files = folderSnapshot(t.folders.dataFolder());
        const TournamentData records = t.data;

        const Status done = c.run(t);
        ASSERT_FALSE(done.ok());
        const QString told = done.failure().detail;
        EXPECT_TRUE(told.startsWith(name(4) + QLatin1String(c.told))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Nothing has been changed."))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(QLatin1String(c.wayOn))) << told.toStdString();
        EXPECT_EQ(folderSnapshot(t.folders.dataFolder()), files);
        EXPECT_EQ(t.data.players, records.players);
        EXPECT_EQ(t.data.teams, records.teams);
        EXPECT_EQ(t.data.preRegisteredTeams, records.preRegisteredTeams);
    }
}

// A deleted player whom a penalty names keeps his membership number: typed
// for a new player it finds him (to be re-entered), so that a new record
// does not lose sight of the penalty. A deleted player nothing names lets
// his number go.
TEST(RenumberingCommands, ADeletedPlayerWithAPenaltyKeepsHisMembershipNumber)
{
    for (const bool penalised : {false, true}) {
        SCOPED_TRACE(penalised ? "penalised" : "nothing names him");
        Tournament t(4);
        t.data.players[3].status = PlayerStatus::Deleted;
        if (penalised)
            t.kind(QStringLiteral("penalty")).lay(t.data, {3});
        EXPECT_EQ(t.registration.pinHolder(QStringLiteral("10000003")), penalised ? 3 : 0);
        if (penalised) {
            // The holder named says that Re-enter brings him back with it.
            const QString told = t.registration.pinHolderText(3, QStringLiteral("Duplicate PIN"), QString(), true);
            EXPECT_TRUE(told.contains(QStringLiteral("P3 (10000003)"))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("This player was deleted"))) << told.toStdString();
        }
    }
}

// The deleted holder whom a penalty keeps holding his number is told with
// the way that brings him back as the tournament stands: Re-enter in an
// individual event before round 1, the team window's Re-enter Team for a
// deleted team (at once between rounds, once a pending round is completed),
// and, where no way back is left, how to enter him anew.
TEST(RenumberingCommands, ADeletedHolderIsToldTheWayThatBringsHimBack)
{
    struct Case
    {
        const char *name;
        bool teamEvent;
        int currentRound;
        int roundsCompleted;
        bool teamDeleted; // false: deleted alone, outside his team
        const char *wayOn;
    };
    const char *const anew = "the player can no longer be re-entered. To enter the player anew, first delete that "
                             "penalty in Penalties (Edit menu), then record it again for the new entry.";
    const Case cases[] = {
        {"individual, before round 1", false, 0, 0, false, "Re-enter brings the player back with it."},
        {"individual, round 1 paired", false, 1, 0, false, anew},
        {"team deleted before round 1", true, 0, 0, true,
         "Re-enter Team in the team window brings team 2 back, and the player with it."},
        {"team deleted, round 1 pending", true, 1, 0, true,
         "once round 1 is completed, Re-enter Team in the team window brings team 2 back, and the player with it."},
        {"team member deleted alone", true, 0, 0, false, anew},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTournament teams(3);
        Tournament single(6);
        Tournament *t = c.teamEvent ? static_cast<Tournament *>(&teams) : &single;
        t->data.roundStatus.currentRound = c.currentRound;
        t->data.roundStatus.roundsCompleted = c.roundsCompleted;
        if (c.teamDeleted) {
            t->data.teams[2].status = PlayerStatus::Deleted;
            t->data.teams[2].seatA = t->data.teams[2].seatB = 0;
            t->data.players[4].status = PlayerStatus::Deleted;
        } else {
            t->data.players[3].teamNumber = t->data.players[3].groupOrSeat = 0;
        }
        t->data.players[3].status = PlayerStatus::Deleted;
        t->kind(QStringLiteral("penalty")).lay(t->data, {3});
        ASSERT_EQ(t->registration.pinHolder(QStringLiteral("10000003")), 3);
        const QString told =
            t->registration.pinHolderText(3, QStringLiteral("Duplicate PIN"), QStringLiteral("Team"), true);
        EXPECT_TRUE(told.endsWith(QLatin1String(c.wayOn))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("This player was deleted, and a penalty in the penalty register "
                                                 "names the player: ")))
            << told.toStdString();
    }
}

// Importing the pre-registrations again with pairing on enrollment erases
// the enrollment: every record that named a player goes with it, and the
// tournament opens again.
TEST(RenumberingCommands, AnErasedEnrollmentTakesEveryReferenceWithIt)
{
    for (const QString &which : kindsOf(false)) {
        SCOPED_TRACE(which.toStdString());
        SessionFixture fixture;
        Tournament t(4);
        t.data.header.pairingOnEnrollment = 1;
        t.kind(which).lay(t.data, {2, 4});
        ASSERT_TRUE(fixture.writeTournament(t.data, QStringLiteral("RNUM")));
        ASSERT_TRUE(test::writeEveryRecord(t.data));
        if (which == QLatin1String("pairing backup"))
            t.kind(which).lay(t.data, {2, 4}); // into the fixture's folder
        ASSERT_TRUE(fixture.open(QStringLiteral("RNUM")));
        ASSERT_FALSE(PlayerRenumbering::namedBySavedRecords(fixture.session.data()).isEmpty());

        const Result<int> erased = EnrollmentRestart::eraseEnrollment(fixture.session);
        ASSERT_TRUE(erased.ok()) << erased.failure().detail.toStdString();
        EXPECT_EQ(erased.value(), 4);
        const Result<TournamentData> reopened = test::reopened(fixture.session.data());
        ASSERT_TRUE(reopened.ok()) << reopened.failure().detail.toStdString();
        EXPECT_EQ(reopened->playerCount(), 0);
        EXPECT_TRUE(PlayerRenumbering::namedBySavedRecords(reopened.value()).isEmpty());
    }
}

} // namespace
