// Changing an enrolled player: when a change of awarded byes is allowed, and
// the rewrite of the record with its membership number, saved at once.

#include "registration/PlayerChange.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "support/TestFolders.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

using namespace scv;

namespace {

using Decision = PlayerChange::ByesDecision;

struct Tournament
{
    TestFolders folders;
    TextCodec codec;
    TournamentFiles files{codec};
    TournamentData data;
    PlayerChange change{data, files};

    Tournament()
    {
        data.dataFolder = folders.dataFolder();
        data.tournamentCode = QStringLiteral("TEST");
        data.files = TournamentFiles::fileNames(data.dataFolder, data.tournamentCode);
        data.header.sanctioned = 1;
        data.header.rounds = 5;
        data.header.maxRounds = 5;
        data.header.nextJoeNumber = 7;
        for (int n = 1; n <= 3; ++n) {
            PlayerRecord player;
            player.firstName = QStringLiteral("F%1").arg(n);
            player.lastName = QStringLiteral("L%1").arg(n);
            player.displayName = player.firstName + QLatin1Char(' ') + player.lastName;
            player.membershipNumber = FileVariant::fromNumber(10000000 + n);
            player.code = QStringLiteral(" ");
            data.players.append(player);
        }
        data.players[2].membershipNumber = FileVariant::fromText(QStringLiteral("JOE006"));
        EXPECT_TRUE(files.saveHeader(data).ok());
        EXPECT_TRUE(files.savePlayers(data).ok());
    }
    QByteArray playersFile() const
    {
        QFile file(data.files.players);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

PlayerEntry entryFor(const char *pin, const char *first, const char *last, const char *byes = "0")
{
    PlayerEntry entry;
    entry.membershipNumber = QString::fromUtf8(pin);
    entry.firstName = QString::fromUtf8(first);
    entry.lastName = QString::fromUtf8(last);
    entry.byes = QString::fromUtf8(byes);
    return entry;
}

struct ByesCase
{
    const char *name;
    int currentRound;
    int roundsCompleted;
    int pairingOnEnrollment;
    int before;
    int after;
    Decision decision;
    bool alsoPreRegistration;
};

TEST(PlayerChange, ByesFollowTheRoundsPaired)
{
    const ByesCase cases[] = {
        {"before round 1 any bye", 0, 0, 0, 0, 2, Decision::Allowed, false},
        {"before round 1 taken away", 0, 0, 0, 2, 0, Decision::Allowed, false},
        {"pairing on enrollment, first bye", 0, 0, 1, 0, 1, Decision::NotOptional, false},
        {"pairing on enrollment, raised", 0, 0, 1, 1, 2, Decision::Allowed, true},
        {"round 1 pending, first bye", 1, 0, 0, 0, 1, Decision::AfterDeletingPairing, false},
        {"round 2 done, first bye", 2, 2, 0, 0, 1, Decision::Refused, false},
        {"round 2 done, 1 raised to 3", 2, 2, 0, 1, 3, Decision::Refused, false},
        {"round 2 done, 2 raised to 3", 2, 2, 0, 2, 3, Decision::Allowed, false},
        {"round 2 done, 3 lowered to 2", 2, 2, 0, 3, 2, Decision::Allowed, false},
        {"round 2 done, 3 lowered to 1", 2, 2, 0, 3, 1, Decision::Refused, false},
        {"round 3 pending, 3 lowered to 2", 3, 2, 0, 3, 2, Decision::AfterDeletingPairing, false},
        {"round 3 pending, 2 raised to 3", 3, 2, 0, 2, 3, Decision::AfterDeletingPairing, false},
        {"unchanged", 3, 2, 0, 2, 2, Decision::Unchanged, false},
    };
    for (const ByesCase &c : cases) {
        SCOPED_TRACE(c.name);
        Tournament t;
        t.data.roundStatus.currentRound = c.currentRound;
        t.data.roundStatus.roundsCompleted = c.roundsCompleted;
        t.data.header.pairingOnEnrollment = c.pairingOnEnrollment;
        t.data.players[1].awardedByes = c.before;
        const PlayerChange::ByesVerdict verdict = t.change.decideByes(1, c.after);
        EXPECT_EQ(verdict.decision, c.decision);
        EXPECT_EQ(verdict.alsoPreRegistration, c.alsoPreRegistration);
    }
}

TEST(PlayerChange, ByesOfAPlayerWhoLeftAreNotChanged)
{
    Tournament t;
    t.data.players[1].status = PlayerStatus::FirstDroppedRound;
    EXPECT_EQ(t.change.decideByes(1, 2).decision, Decision::Unchanged);
}

TEST(PlayerChange, JoeNumberReplacedByRealNumberIsSavedAtOnce)
{
    Tournament t;
    t.data.roundStatus.currentRound = 2;
    EXPECT_FALSE(t.change.needsPenaltyNote(2, QStringLiteral("12345678")));
    ASSERT_TRUE(t.change.changeEnrolled(2, entryFor("12345678", " Ada ", "Lind "), false, false).ok());
    const PlayerRecord &player = t.data.players[2];
    EXPECT_FALSE(player.membershipNumber.isText);
    EXPECT_EQ(player.membershipNumber.toString(), QStringLiteral("12345678"));
    EXPECT_EQ(player.firstName, QStringLiteral("Ada"));
    EXPECT_EQ(player.displayName, QStringLiteral("Ada Lind"));
    EXPECT_TRUE(t.playersFile().contains("12345678"));
    EXPECT_TRUE(t.playersFile().contains("Ada Lind"));
    EXPECT_FALSE(t.playersFile().contains("JOE006"));
}

TEST(PlayerChange, MembershipNumberForms)
{
    Tournament t;
    t.data.roundStatus.currentRound = 1;
    EXPECT_TRUE(t.change.needsPenaltyNote(1, QStringLiteral("12345678")));
    EXPECT_FALSE(t.change.needsPenaltyNote(1, QStringLiteral("10000001")));
    EXPECT_FALSE(t.change.needsPenaltyNote(1, QStringLiteral("JOE001")));

    // "1" hands out the next JOE number and the header keeps the raised counter.
    ASSERT_TRUE(t.change.changeEnrolled(1, entryFor("1", "F1", "L1"), false, false).ok());
    EXPECT_EQ(t.data.players[1].membershipNumber.toString(), QStringLiteral("JOE007"));
    EXPECT_EQ(t.data.header.nextJoeNumber, 8);
    // A short number keeps the old one.
    ASSERT_TRUE(t.change.changeEnrolled(3, entryFor("12", "F3", "L3"), false, false).ok());
    EXPECT_EQ(t.data.players[3].membershipNumber.toString(), QStringLiteral("10000003"));
}

// The boxes of a pick show the record as it was picked; another window may
// have saved it since. Only the values the organiser changed are written,
// onto the record as it is now; nothing at all when he changed nothing.
TEST(PlayerChange, OnlyTheValuesChangedAreWrittenOntoTheRecordAsItIsNow)
{
    Tournament t;
    t.data.header.teamEvent = 1;
    t.data.header.teamSize = 2;
    t.data.teams.append(TeamRecord{});
    // Saved by another window after the pick: player 1 renamed, player 3
    // released from seat A of team 1, which the pick still shows.
    t.data.players[1].firstName = QStringLiteral("Ada");
    t.data.players[1].displayName = QStringLiteral("Ada L1");
    ASSERT_TRUE(t.files.savePlayers(t.data).ok());

    PlayerEntry lastName = entryFor("10000001", "F1", "Lind", "1");
    lastName.code = QStringLiteral("1");
    lastName.changed = PlayerEntry::LastName;
    ASSERT_TRUE(t.change.changeEnrolled(1, lastName, false, false).ok());
    EXPECT_EQ(t.data.players[1].firstName, QStringLiteral("Ada"));
    EXPECT_EQ(t.data.players[1].lastName, QStringLiteral("Lind"));
    EXPECT_EQ(t.data.players[1].displayName, QStringLiteral("Ada Lind"));
    EXPECT_EQ(t.data.players[1].teamNumber, 0);
    EXPECT_TRUE(t.playersFile().contains("Ada Lind"));

    // The seat changed by the organiser is taken, the rest stays.
    PlayerEntry seat = entryFor("10000003", "Stale", "Name", "1");
    seat.code = QStringLiteral("1");
    seat.changed = PlayerEntry::Code | PlayerEntry::Byes;
    ASSERT_TRUE(t.change.changeEnrolled(3, seat, false, false).ok());
    EXPECT_EQ(t.data.players[3].firstName, QStringLiteral("F3"));
    EXPECT_EQ(t.data.players[3].teamNumber, 1);
    EXPECT_EQ(t.data.teams[1].seatA, 3);

    // Nothing changed: not even what the records hold unsaved is written.
    t.data.players[2].firstName = QStringLiteral("Unsaved");
    const QByteArray players = t.playersFile();
    PlayerEntry nothing = entryFor("1", "X", "Y", "2");
    nothing.changed = 0;
    ASSERT_TRUE(t.change.changeEnrolled(2, nothing, false, false).ok());
    EXPECT_EQ(t.playersFile(), players);
    EXPECT_EQ(t.data.header.nextJoeNumber, 7);
}

TEST(PlayerChange, FailedWritePutsTheRecordBack)
{
    Tournament t;
    t.data.players[3].awardedByes = 1;
    t.data.files.players = t.data.dataFolder + QStringLiteral("/missing/folder/players.dat");
    EXPECT_FALSE(t.change.changeEnrolled(3, entryFor("1", "New", "Name", "2"), true, false).ok());
    EXPECT_EQ(t.data.players[3].firstName, QStringLiteral("F3"));
    EXPECT_EQ(t.data.players[3].awardedByes, 1);
    EXPECT_EQ(t.data.header.nextJoeNumber, 7);
    EXPECT_FALSE(t.change.changeEnrolled(4, entryFor("1", "A", "B"), false, false).ok());
}

// A change that takes a new JOE number rewrites the header and the players:
// with the disk refusing every rename from the k-th on, a failure not marked
// as a save left unfinished (which the next opening completes) leaves both
// files as they were, as "Nothing has been changed." says.
TEST(PlayerChange, ARefusedSaveChangesNeitherFileOrIsToldUnfinished)
{
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        Tournament t;
        const QByteArray header = [&t] {
            QFile file(t.data.files.header);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        const QByteArray players = t.playersFile();
        int renames = 0;
        AtomicFileWriter::setStepSeam([&renames, k](AtomicFileWriter::Step step, const QString &) {
            return step == AtomicFileWriter::Step::Rename && ++renames >= k ? EIO : 0;
        });
        const Status changed = t.change.changeEnrolled(3, entryFor("1", "New", "Name"), false, false);
        AtomicFileWriter::setStepSeam({});
        ASSERT_FALSE(changed.ok());
        EXPECT_EQ(t.data.players[3].firstName, QStringLiteral("F3"));
        EXPECT_EQ(t.data.header.nextJoeNumber, 7);
        if (changed.failure().unfinishedSave)
            continue;
        QFile file(t.data.files.header);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), header);
        EXPECT_EQ(t.playersFile(), players);
    }
}

} // namespace
