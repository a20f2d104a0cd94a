// Late entry after round 1 is paired: the byes of the completed rounds, the
// round-1 choice, and what reaches the schedule, match and players files.

#include "registration/LateEntry.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "registration/PlayerRegistration.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// A Swiss of `players` players (not sanctioned), byes worth 3 points.
struct Tournament
{
    TestFolders folders;
    ProgramContext context;
    std::unique_ptr<TournamentSession> session;
    TextCodec codec;
    // Built from the session's data and files and from the codec. It is declared after them so
    // that it is destroyed before they are.
    std::unique_ptr<PlayerRegistration> registration;
    // Raised by the standings hook, so a test can tell how often the standings were worked out.
    int standingsRuns = 0;

    explicit Tournament(int players)
    {
        context.programFolder = folders.programFolder();
        context.dataFolder = folders.dataFolder();
        session = std::make_unique<TournamentSession>(context);
        // The hook keeps a pointer to this object, so a Tournament has to stay where it was
        // constructed.
        session->setStandingsHook([this](TournamentSession &, bool) { ++standingsRuns; });
        TournamentData &d = data();
        d.dataFolder = folders.dataFolder();
        d.tournamentCode = QStringLiteral("TEST");
        // The file names are derived from folder and code, so both have to be set before this
        // line.
        d.files = TournamentFiles::fileNames(d.dataFolder, d.tournamentCode);
        d.header.name = QStringLiteral("Test");
        d.header.rounds = 5;
        d.header.maxRounds = 5;
        d.header.byePoints = 3;
        // Sized for the full capacity and not for the players enrolled. Entries can therefore be
        // written for a newcomer's number before he is in the player list.
        d.schedule.reset(PlayerCapacity, 5);
        d.matches.reset(TableCapacity, 5);
        for (int n = 1; n <= players; ++n) {
            PlayerRecord player;
            player.firstName = QStringLiteral("F%1").arg(n);
            player.lastName = QStringLiteral("L%1").arg(n);
            player.displayName = player.firstName + QLatin1Char(' ') + player.lastName;
            player.code = QStringLiteral(" ");
            d.players.append(player);
        }
        registration = std::make_unique<PlayerRegistration>(d, session->files(), codec);
    }
    TournamentData &data() { return session->mutableData(); }
    // Pairs round r as 1-2, 3-4 ... with the last player's bye when the count is odd.
    void pair(int round, bool completed)
    {
        TournamentData &d = data();
        int table = 0;
        // Stops at the last full pair. With 5 players it makes 1-2 and 3-4, and player 5 is left
        // for the bye below.
        for (int a = 1; a + 1 <= d.playerCount(); a += 2) {
            ++table;
            d.matches.setValue(round, MatchTable::TableUsed, table, table);
            d.matches.setValue(round, MatchTable::PlayerA, table, a);
            d.matches.setValue(round, MatchTable::PlayerB, table, a + 1);
            d.schedule.setOpponent(round, a, a + 1);
            d.schedule.setOpponent(round, a + 1, a);
            // In a completed round A wins with two games and gets 3 points, while B's points are
            // left untouched. Otherwise the tables stand without results.
            if (completed) {
                d.matches.setValue(round, MatchTable::GamesWonA, table, 2);
                d.schedule.setMatchPoints(round, a, 3);
            }
        }
        // The bye is credited with its 3 points at once, even when the round is not completed.
        // Pairing the bye with a late player therefore has to take them away again.
        if (d.playerCount() % 2 == 1) {
            d.schedule.setOpponent(round, d.playerCount(), ByeOpponent);
            d.schedule.setMatchPoints(round, d.playerCount(), 3);
        }
        d.roundStatus.currentRound = round;
        d.roundStatus.resultsRound = round;
        if (completed)
            d.roundStatus.roundsCompleted = round;
    }
    // Returns the new player's number, or 0 when enrollment fails. No player has number 0, so a
    // caller that compares the number notices.
    int enroll(const char *first, int byes)
    {
        PlayerEntry entry;
        entry.firstName = QString::fromLatin1(first);
        entry.lastName = QStringLiteral("Late");
        entry.byes = QString::number(byes);
        const Result<int> enrolled = registration->enrollNew(entry);
        EXPECT_TRUE(enrolled.ok());
        return enrolled.ok() ? enrolled.value() : 0;
    }
    // A file that cannot be opened gives one marker line, which keeps it apart from an empty file.
    // Empty parts are skipped, so the final line break adds no line.
    QStringList fileLines(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST(LateEntry, CompletedRoundsGiveTypedByesAndAskForTheRest)
{
    Tournament t(4);
    for (int round = 1; round <= 3; ++round)
        t.pair(round, true);
    LateEntry late(*t.session);
    QList<int> asked;
    // The 2 typed byes settle rounds 1 and 2 without a question. Only round 3 is asked about, and
    // the answer no leaves it without opponent or points.
    late.grantCompletedRoundByes(2, [&asked](int round) {
        asked.append(round);
        return false;
    });
    EXPECT_EQ(asked, QList<int>{3});
    EXPECT_FALSE(late.furtherRoundPaired());
    // Enrollment comes after the byes are granted. They wait in slot 5, the next free number after
    // four players, and the newcomer has to receive exactly that number for them to be his.
    const int n = t.enroll("Newcomer", 2);
    ASSERT_EQ(n, 5);
    ASSERT_TRUE(late.completeAfterCompletedRounds(n).ok());

    const ScheduleTable &schedule = t.data().schedule;
    EXPECT_EQ(schedule.opponent(1, n), ByeOpponent);
    EXPECT_EQ(schedule.matchPoints(1, n), 3);
    EXPECT_EQ(schedule.opponent(2, n), ByeOpponent);
    EXPECT_EQ(schedule.opponent(3, n), 0);
    EXPECT_EQ(schedule.matchPoints(3, n), 0);
    EXPECT_EQ(t.standingsRuns, 1);
    EXPECT_EQ(t.data().playerCount(), 5);
    EXPECT_EQ(t.fileLines(t.data().files.players).size(), 5);
    // The schedule file carries the newcomer's entries: it is what five
    // players write, not four.
    TournamentData four = t.data();
    // Works on a copy with its own file name, so the session's data and schedule file stay as they
    // are for the comparison.
    four.players.removeLast();
    four.files.schedule = t.folders.dataFolder() + QStringLiteral("/four.dat");
    ASSERT_TRUE(t.session->files().saveSchedules(four).ok());
    const QStringList written = t.fileLines(t.data().files.schedule);
    EXPECT_NE(written, t.fileLines(four.files.schedule));
    // A missing file would also differ from the four-player one, so its presence is checked on its
    // own.
    EXPECT_NE(written.value(0), QStringLiteral("<missing>"));
}

TEST(LateEntry, GrantedByeAndStaleSlotAndFurtherRound)
{
    Tournament t(4);
    // Round 1 is completed and round 2 only paired, so there is one round to ask about and a
    // further round that the newcomer is too late for.
    t.pair(1, true);
    t.pair(2, false);
    // An abandoned entry left a round-2 opponent in the newcomer's slot.
    t.data().schedule.setOpponent(2, 5, 3);
    LateEntry late(*t.session);
    // With no typed byes, round 1 is asked about and granted. The leftover opponent 3 in round 2
    // has to be cleared to 0, or the newcomer would seem to be paired.
    late.grantCompletedRoundByes(0, [](int) { return true; });
    EXPECT_TRUE(late.furtherRoundPaired());
    EXPECT_EQ(t.data().schedule.opponent(1, 5), ByeOpponent);
    EXPECT_EQ(t.data().schedule.opponent(2, 5), 0);
    // Giving up the entry takes back the granted bye as well. Otherwise the next player to get
    // slot 5 would inherit it.
    late.discardPendingEntries();
    EXPECT_EQ(t.data().schedule.opponent(1, 5), 0);
    EXPECT_EQ(t.data().playerCount(), 4);
}

TEST(LateEntry, ChoicePromptFollowsTheRegularBye)
{
    MessageCatalogue catalogue;
    // Five playing is an odd number, so there is a regular bye for the late player to meet, and
    // the prompt offers all three choices.
    Tournament odd(5);
    odd.pair(1, false);
    EXPECT_EQ(LateEntry(*odd.session).roundOnePlayingCount(), 5);
    EXPECT_EQ(LateEntry(*odd.session).choicePrompt(catalogue),
              QStringLiteral("A late enrollment may be handled in these ways:\r\r"
                             "1. Delete the pairings, enter the player\r   and re-pair round 1\r"
                             "2. Pair the bye with the late player\r3. Award the late player a bye using the\r"
                             "   'Byes awarded' field\r\rPlease make your choice"));
    Tournament even(5);
    // One awarded bye among five leaves four at the tables and so no regular bye. The second
    // choice then simply awards a bye, and the prompt ends there without a third.
    even.data().players[2].awardedByes = 1; // awarded byes do not sit at the tables
    EXPECT_EQ(LateEntry(*even.session).roundOnePlayingCount(), 4);
    EXPECT_TRUE(LateEntry(*even.session)
                    .choicePrompt(catalogue)
                    .contains(QStringLiteral("2. Award the late player a bye\r\rPlease")));
}

TEST(LateEntry, ChoiceFits)
{
    Tournament t(2);
    const LateEntry late(*t.session);
    // Pairing with the bye fits only when no byes are typed, and the choice through the byes field
    // only when some are. A number outside the choices offered, such as 4, never fits.
    EXPECT_TRUE(late.choiceFits(LateEntry::PairWithBye, 0));
    EXPECT_FALSE(late.choiceFits(LateEntry::PairWithBye, 1));
    EXPECT_TRUE(late.choiceFits(LateEntry::ByeThroughByesField, 2));
    EXPECT_FALSE(late.choiceFits(LateEntry::ByeThroughByesField, 0));
    EXPECT_FALSE(late.choiceFits(4, 0));
}

TEST(LateEntry, PairingTheRegularByeUsesTheFirstFreeTable)
{
    Tournament t(5);
    // Tables 1 and 2 hold 1-2 and 3-4, and player 5 has the bye with 3 points. The first free
    // table is therefore 3.
    t.pair(1, false);
    const int n = t.enroll("Newcomer", 0);
    ASSERT_EQ(n, 6);
    ASSERT_TRUE(LateEntry(*t.session).placeInRoundOne(n, LateEntry::PairWithBye).ok());
    const TournamentData &d = t.data();
    EXPECT_EQ(d.schedule.opponent(1, 5), 6);
    // The 3 points for the bye have to go, because player 5 now has a match to play.
    EXPECT_EQ(d.schedule.matchPoints(1, 5), 0);
    EXPECT_EQ(d.schedule.opponent(1, 6), 5);
    EXPECT_EQ(d.schedule.matchPoints(1, 6), 0);
    EXPECT_EQ(d.matches.value(1, MatchTable::TableUsed, 3), 3);
    EXPECT_EQ(d.matches.value(1, MatchTable::PlayerA, 3), 5);
    EXPECT_EQ(d.matches.value(1, MatchTable::PlayerB, 3), 6);
    // The new table must still be open, so that its result can be entered like the others.
    EXPECT_FALSE(d.matches.hasResult(1, 3));
    EXPECT_EQ(t.fileLines(d.files.players).size(), 6);
    EXPECT_TRUE(QFile::exists(d.files.matches));
    EXPECT_TRUE(QFile::exists(d.files.schedule));
}

TEST(LateEntry, ByeOfRoundOneWithEvenCountOrAwardedByes)
{
    struct Case
    {
        int players;
        int choice;
        int byes;
    };
    // With four players there is no regular bye to meet, so the choice of pairing with the bye
    // gives the newcomer a bye himself. With five, his typed bye is used and player 5 is left
    // alone.
    for (const Case c : {Case{4, LateEntry::PairWithBye, 0}, Case{5, LateEntry::ByeThroughByesField, 1}}) {
        Tournament t(c.players);
        t.pair(1, false);
        const int n = t.enroll("Newcomer", c.byes);
        ASSERT_TRUE(LateEntry(*t.session).placeInRoundOne(n, c.choice).ok());
        EXPECT_EQ(t.data().schedule.opponent(1, n), ByeOpponent) << c.players;
        EXPECT_EQ(t.data().schedule.matchPoints(1, n), 3) << c.players;
        // The regular bye (odd count) keeps his bye.
        if (c.players % 2 == 1) {
            EXPECT_EQ(t.data().schedule.opponent(1, c.players), ByeOpponent);
        }
    }
}

TEST(LateEntry, DeletingRoundOneLeavesNothingPaired)
{
    Tournament t(4);
    t.pair(1, false);
    // Has to undo the round in all the places it was entered: the round status, the tables and the
    // opponents in the schedule.
    ASSERT_TRUE(LateEntry(*t.session).deleteRoundOnePairing().ok());
    EXPECT_EQ(t.data().currentRound(), 0);
    EXPECT_EQ(t.data().roundStatus.resultsRound, 0);
    EXPECT_FALSE(t.data().matches.isUsed(1, 1));
    EXPECT_EQ(t.data().schedule.opponent(1, 1), 0);
    // Read back from disk, since a round status changed only in memory would bring the deleted
    // round back at the next load.
    EXPECT_EQ(t.fileLines(t.data().files.roundStatus).value(0), QStringLiteral("0"));
}

} // namespace
