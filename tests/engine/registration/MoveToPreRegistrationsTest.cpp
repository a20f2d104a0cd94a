// Moving an enrolled player back to the pre-registrations: what the new
// pre-registration keeps, the renumbering, and the files written.

#include "files/TournamentFiles.h"
#include "registration/PlayerRegistration.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// A tournament of numbered players in temporary folders, with its players file already saved. The
// members are initialised in the order they are declared, so the codec, files and data exist
// before the registration that is built on them.
struct Tournament
{
    TestFolders folders;
    TextCodec codec;
    TournamentFiles files{codec};
    TournamentData data;
    PlayerRegistration registration{data, files, codec};

    explicit Tournament(int players)
    {
        data.dataFolder = folders.dataFolder();
        data.tournamentCode = QStringLiteral("TEST");
        // The names are built from the folder and the code, so both must be set first.
        data.files = TournamentFiles::fileNames(data.dataFolder, data.tournamentCode);
        data.header.sanctioned = 1;
        data.header.rounds = 3;
        data.header.maxRounds = 3;
        // Player numbers start at 1, so number 2 is F2 L2 with membership number 10000002.
        for (int n = 1; n <= players; ++n) {
            PlayerRecord player;
            player.firstName = QStringLiteral("F%1").arg(n);
            player.lastName = QStringLiteral("L%1").arg(n);
            player.displayName = player.firstName + QLatin1Char(' ') + player.lastName;
            player.membershipNumber = FileVariant::fromNumber(10000000 + n);
            player.code = QStringLiteral(" ");
            data.players.append(player);
        }
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // hence EXPECT.
        EXPECT_TRUE(files.savePlayers(data).ok());
    }
    // The marker text keeps a file that cannot be opened apart from an empty one.
    QByteArray playersFile() const
    {
        QFile file(data.files.players);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST(MoveToPreRegistrations, KeepsCodesProFlagAndByesAndRenumbers)
{
    Tournament t(3);
    t.data.header.useProFlag = 1;
    t.data.header.useClanCodes = 1;
    // This reference is for setting up only: after the move, place 2 belongs to another player.
    PlayerRecord &second = t.data.players[2];
    // Entered in lower case; the pre-registration is expected to hold it in capitals.
    second.code = QStringLiteral("ab");
    second.proFlag = 1;
    second.awardedByes = 2;
    second.country = QStringLiteral("NO");
    second.membershipNumber = FileVariant::fromText(QStringLiteral("JOE004"));

    const Result<int> moved = t.registration.moveToPreRegistrations(2);
    ASSERT_TRUE(moved.ok());
    // The value returned by the move is the number of the new pre-registration.
    const PreRegistration &record = t.data.preRegistrations[moved.value()];
    EXPECT_EQ(record.displayName, QStringLiteral("F2 L2"));
    EXPECT_EQ(record.code, FileVariant::fromText(QStringLiteral("AB")));
    EXPECT_EQ(record.proFlag, 1);
    EXPECT_EQ(record.awardedByes, 2);
    EXPECT_EQ(record.country, QStringLiteral("NO"));
    EXPECT_EQ(record.membershipNumber, FileVariant::fromNumber(1)); // a JOE number goes back as 1

    // Removing number 2 of three moves F3 from place 3 to place 2.
    ASSERT_EQ(t.data.playerCount(), 2);
    EXPECT_EQ(t.data.players[2].displayName, QStringLiteral("F3 L3"));
    // Each player left takes one line ending in CR LF. This count would also fail on the
    // missing-file marker, which the next check alone would let pass.
    EXPECT_EQ(t.playersFile().count("\r\n"), 2);
    EXPECT_FALSE(t.playersFile().contains("F2"));

    // Reading into a fresh object proves that the pre-registration reached the disk and not just
    // memory.
    TournamentData reread;
    reread.files = t.data.files;
    reread.header = t.data.header;
    t.files.readPreRegistrations(reread);
    ASSERT_EQ(reread.preRegistrations.count(), 1);
    EXPECT_EQ(reread.preRegistrations[1].lastName, QStringLiteral("L2"));
}

TEST(MoveToPreRegistrations, LastPlayerRemovesThePlayersFileAndDeletedCountDrops)
{
    Tournament t(1);
    // The status and the count are set together, so that the move has one deleted player to take
    // off the count.
    t.data.players[1].status = PlayerStatus::Deleted;
    t.data.header.deletedCount = 1;
    ASSERT_TRUE(t.registration.moveToPreRegistrations(1).ok());
    EXPECT_EQ(t.data.playerCount(), 0);
    EXPECT_EQ(t.data.header.deletedCount, 0);
    // With nobody left the file is removed, not written empty.
    EXPECT_FALSE(QFile::exists(t.data.files.players));
}

TEST(MoveToPreRegistrations, RefusedOncePairedOrForNobody)
{
    Tournament t(2);
    // With two players, 0 and -1 lie below the valid numbers and 3 is one past the end.
    for (const int number : {0, 3, -1})
        EXPECT_FALSE(t.registration.moveToPreRegistrations(number).ok()) << number;
    // Number 1 is a valid player, so the refusal that follows comes from the round alone.
    t.data.roundStatus.currentRound = 1;
    EXPECT_FALSE(t.registration.moveToPreRegistrations(1).ok());
    EXPECT_EQ(t.data.playerCount(), 2);
    EXPECT_EQ(t.data.preRegistrations.count(), 0);
}

} // namespace
