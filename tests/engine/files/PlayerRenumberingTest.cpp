// Player records taken out of the list: every saved record that names a
// player by number follows him to his new number, on disk as in memory, and
// a reference to a player who goes is found and decided.

#include "files/PlayerRenumbering.h"

#include "files/TournamentFiles.h"
#include "support/SavedReferences.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// Six players P1..P6 of tournament RNUM before round 1, in a fresh folder.
struct Tournament
{
    TestFolders folders;
    TournamentFiles files{TextCodec{}};
    TournamentData data;

    explicit Tournament(bool teamEvent = false)
    {
        data.dataFolder = folders.dataFolder();
        data.tournamentCode = QStringLiteral("RNUM");
        data.files = TournamentFiles::fileNames(data.dataFolder, data.tournamentCode);
        data.header.name = QStringLiteral("Renumbered");
        data.header.rounds = 3;
        data.header.maxRounds = 3;
        data.header.teamEvent = teamEvent ? 1 : 0;
        data.header.teamSize = teamEvent ? 2 : 0;
        data.matches.reset(TableCapacity, 3);
        data.schedule.reset(PlayerCapacity, 3);
        data.teamMatches.reset(TableCapacity, 3);
        data.teamSchedule.reset(PlayerCapacity, 3);
        for (int n = 1; n <= 6; ++n) {
            PlayerRecord player;
            player.displayName = QStringLiteral("P%1").arg(n);
            player.code = QStringLiteral(" ");
            data.players.append(player);
        }
    }
};

TEST(PlayerRenumbering, EverySavedReferenceNamesTheSamePlayersAfterAnEarlierOneGoes)
{
    for (const bool teamEvent : {false, true}) {
        for (const test::SavedReferenceKind &kind : test::savedReferenceKinds(teamEvent)) {
            SCOPED_TRACE(kind.kind.toStdString());
            Tournament t(teamEvent);
            // A later and an earlier player than the one who goes.
            kind.lay(t.data, {5, 2});
            ASSERT_TRUE(test::writeEveryRecord(t.data));
            const QStringList before = kind.names(t.data);
            ASSERT_TRUE(before.join(u' ').contains(QStringLiteral("P5")));

            const PlayerRenumbering renumbering = PlayerRenumbering::withoutPlayer(6, 3);
            EXPECT_TRUE(renumbering.referencesToLeavers(t.data).isEmpty());
            ASSERT_TRUE(renumbering.apply(t.data, t.files).ok());
            ASSERT_EQ(t.data.playerCount(), 5);
            EXPECT_EQ(t.data.players[4].displayName, QStringLiteral("P5"));
            EXPECT_EQ(kind.names(t.data), before);
            const Result<TournamentData> reopened = test::reopened(t.data);
            ASSERT_TRUE(reopened.ok()) << reopened.failure().detail.toStdString();
            EXPECT_EQ(kind.names(reopened.value()), before);
        }
    }
}

TEST(PlayerRenumbering, FindsEveryReferenceToThePlayerWhoGoes)
{
    for (const bool teamEvent : {false, true}) {
        for (const test::SavedReferenceKind &kind : test::savedReferenceKinds(teamEvent)) {
            SCOPED_TRACE(kind.kind.toStdString());
            Tournament t(teamEvent);
            kind.lay(t.data, {3, 5});
            const QList<PlayerReference> found = PlayerRenumbering::withoutPlayer(6, 3).referencesToLeavers(t.data);
            ASSERT_FALSE(found.isEmpty());
            for (const PlayerReference &reference : found)
                EXPECT_EQ(reference.player, 3);
            EXPECT_TRUE(PlayerRenumbering::namedBySavedRecords(t.data).contains(3));
            EXPECT_FALSE(PlayerRenumbering::namedBySavedRecords(t.data).contains(4));
        }
    }
}

// What becomes of the seats and the pairing backup of the player who goes:
// his pod seat is emptied as a drop empties it (the others keep theirs), his
// team seat is emptied, and a backup that pairs him is removed.
TEST(PlayerRenumbering, TheSeatsOfThePlayerWhoGoesAreEmptiedAndABackupPairingHimGoes)
{
    struct Case
    {
        const char *kind;
        bool teamEvent;
        QStringList after;
    };
    const Case cases[] = {
        {"pod seat", false, {QStringLiteral("seated 2"), QStringLiteral("P2"), QStringLiteral("P5")}},
        {"team seat", true, {QStringLiteral("Seated:P2,-")}},
        {"pairing backup", false, {QStringLiteral("<no backup>")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Tournament t(c.teamEvent);
        for (const test::SavedReferenceKind &kind : test::savedReferenceKinds(c.teamEvent)) {
            if (kind.kind != QLatin1String(c.kind))
                continue;
            kind.lay(t.data, {2, 3, 5});
            ASSERT_TRUE(test::writeEveryRecord(t.data));
            ASSERT_TRUE(PlayerRenumbering::withoutPlayer(6, 3).apply(t.data, t.files).ok());
            EXPECT_EQ(kind.names(t.data), c.after);
            const Result<TournamentData> reopened = test::reopened(t.data);
            ASSERT_TRUE(reopened.ok()) << reopened.failure().detail.toStdString();
            EXPECT_EQ(kind.names(reopened.value()), c.after);
        }
    }
}

} // namespace
