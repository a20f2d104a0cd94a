/*
 * Drives a TournamentSession over real files in a temporary folder, through opening, closing,
 * refusals, round bookkeeping, the lock and a disk that takes no writes. A test writes a
 * tournament with TournamentFiles, opens it, acts through the bookkeeping or on the data directly,
 * and compares the session's state with the files on disk. The fixture shares one folder, context
 * and fake clock, so the log's times are known beforehand. Tournament, clock and any lock factory
 * must be in place before opening; the file writer's step seam is shared by the whole process and
 * has to be cleared after use.
 */
#include "session/TournamentSession.h"

#include "files/AtomicFileWriter.h"
#include "files/MatchResult.h"
#include "files/SaveMessages.h"
#include "files/TournamentFiles.h"
#include "ports/TournamentLock.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"
#include "session/RoundBookkeeping.h"
#include "support/FakeClock.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace scv {
namespace {

class SessionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Opening gets only a code; this is the folder in which the session looks for its files.
        context.dataFolder = folder.path();
        session.setClock(&clock);
    }

    // Writes a tournament of code with players and the header as adjusted.
    void write(const QString &code, int players, const std::function<void(TournamentData &)> &adjust = {})
    {
        // Round status and header are written in any case, the player, match and schedule files
        // only when there are players. A failed assertion leaves only this helper, not the test
        // that called it.
        TournamentData d;
        d.dataFolder = folder.path();
        d.tournamentCode = code;
        d.files = TournamentFiles::fileNames(folder.path(), code);
        d.header.name = QStringLiteral("Spring Open");
        d.header.rounds = 5;
        d.header.maxRounds = 8;
        d.header.matchPointSystem = 1;
        d.header.tiebreakerSystem = 1;
        d.roundStatus.roundFileCode = code;
        d.roundStatus.maxPlayers = 400;
        d.players.resize(players);
        // Players are numbered from 1, and the tests use the same numbers in pairings and when
        // they look up a status.
        for (int p = 1; p <= players; ++p) {
            d.players[p].firstName = QStringLiteral("P%1").arg(p);
            d.players[p].lastName = QStringLiteral("L%1").arg(p);
            d.players[p].displayName = QStringLiteral("L%1, P%1").arg(p);
        }
        // Sized before adjust runs, because adjust writes into cells of both tables. A change of
        // maxRounds made there would come too late for them.
        d.matches.reset(TableCapacity, d.header.maxRounds);
        d.schedule.reset(PlayerCapacity, d.header.maxRounds);
        // Runs after the defaults and before saving, so what it sets wins and reaches the disk.
        if (adjust)
            adjust(d);
        TournamentFiles files(context.codec);
        ASSERT_TRUE(files.saveRoundStatus(d));
        ASSERT_TRUE(files.saveHeader(d));
        if (players > 0) {
            ASSERT_TRUE(files.savePlayers(d));
            ASSERT_TRUE(files.saveMatches(d));
            ASSERT_TRUE(files.saveSchedules(d));
        }
    }

    // Looks only at AB12, whatever code was written. A missing file reads as empty, so tests that
    // need to know it is gone ask exists().
    QByteArray read(const QString &stem) const
    {
        QFile f(TournamentFiles::tournamentFile(folder.path(), QStringLiteral("AB12"), stem));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString &stem) const
    {
        return QFile::exists(TournamentFiles::tournamentFile(folder.path(), QStringLiteral("AB12"), stem));
    }

    // Gives one fixed answer to every question and notes its number, so a test can check which
    // questions came up and in what order. Only confirm is filled in.
    TournamentSession::OpenQuestions answer(bool yes)
    {
        TournamentSession::OpenQuestions q;
        q.confirm = [this, yes](int n) {
            asked << n;
            return yes;
        };
        return q;
    }

    // The session refers to the context and the clock, so it stands after them and is destroyed
    // before them and before the folder.
    QTemporaryDir folder;
    ProgramContext context;
    FakeClock clock;
    TournamentSession session{context};
    QList<int> asked;
};

TEST_F(SessionFixture, OpenAndCloseWriteMarkerAndLog)
{
    write(QStringLiteral("AB12"), 4);
    // Given in lower case: the files named AB12 must be found all the same.
    const auto result = session.open(QStringLiteral("ab12"), answer(true));
    ASSERT_EQ(result.outcome, TournamentSession::OpenOutcome::Opened) << result.failure.messageNumber;
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(read(QStringLiteral("act.dat")), QByteArray("\"***\"\r\n"));
    EXPECT_EQ(read(QStringLiteral("log.dat")), QByteArray("\"Tournament opened 12/14/2026 9:30:00 AM\"\r\n"));
    // One minute separates the two log lines, 9:30 and 9:31, so closing is seen to read the clock
    // again.
    clock.advanceSeconds(60);
    session.close();
    EXPECT_FALSE(session.isOpen());
    // The marker exists only while the tournament is open; closing takes it away but keeps the
    // log.
    EXPECT_FALSE(exists(QStringLiteral("act.dat")));
    EXPECT_TRUE(read(QStringLiteral("log.dat")).endsWith("\"Tournament closed 12/14/2026 9:31:00 AM\"\r\n"));
    EXPECT_FALSE(session.menus().isVisible(QStringLiteral("mnu_dpe")));
    EXPECT_TRUE(session.menus().isVisible(QStringLiteral("mnu_cnt")));
}

// A tournament saved in Japanese speaks Japanese where the system passes the
// Japanese test; it takes the Japanese fonts and the given name first either way.
TEST_F(SessionFixture, AJapaneseTournamentTakesTheLanguageTheSystemCanShow)
{
    struct Case
    {
        int saved;
        bool japaneseSystem;
        int language;
        bool japaneseFonts;
        int nameOrder;
    };
    // Saved as 2, the tournament gets language 2 only on a Japanese system and falls back to 1
    // elsewhere, with the fonts switched on both times. Saved as 1, it changes neither fonts nor
    // name order.
    const Case cases[] = {{2, true, 2, true, 0}, {2, false, 1, true, 0}, {1, true, 1, false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved << (c.japaneseSystem ? " on a Japanese system" : ""));
        write(QStringLiteral("AB12"), 2, [&c](TournamentData &d) {
            d.header.language = c.saved;
            // Starts at 1, so a 0 after opening shows that the session changed it.
            d.header.nameOrder = 1;
        });
        // The context outlives each case, and the one before may have left language 2 and the
        // Japanese fonts behind.
        context.language = 1;
        context.japaneseFonts = false;
        context.japaneseSystem = c.japaneseSystem;
        ASSERT_EQ(session.open(QStringLiteral("AB12"), answer(true)).outcome, TournamentSession::OpenOutcome::Opened);
        EXPECT_EQ(context.language, c.language);
        EXPECT_EQ(context.japaneseFonts, c.japaneseFonts);
        EXPECT_EQ(session.data().header.nameOrder, c.nameOrder);
        session.close();
    }
}

TEST_F(SessionFixture, ExitWritesNoLogLine)
{
    write(QStringLiteral("AB12"), 2);
    ASSERT_EQ(session.open(QStringLiteral("AB12"), answer(true)).outcome, TournamentSession::OpenOutcome::Opened);
    // Read after opening, which adds a line of its own; only a line written by the exit would make
    // a difference.
    const QByteArray log = read(QStringLiteral("log.dat"));
    session.closeForExit();
    EXPECT_EQ(read(QStringLiteral("log.dat")), log);
    // Leaving the program skips the log line but still removes the marker, as an ordinary closing
    // does.
    EXPECT_FALSE(exists(QStringLiteral("act.dat")));
}

TEST_F(SessionFixture, RefusalsAndDeclinedQuestionsWriteNothing)
{
    struct Case
    {
        const char *what;
        std::function<void(TournamentData &)> adjust;
        int failure; // 0: declined
        QList<int> questions;
    };
    // The first case is refused outright, before any question. The other two depend on the answer,
    // and the no given here ends them as declined, with message number 0.
    const Case cases[] = {
        {"sanctioned format 38",
         [](TournamentData &d) {
             d.header.sanctioned = 1;
             d.header.formatCode = 38;
         },
         859,
         {}},
        {"team cancelled",
         [](TournamentData &d) {
             d.header.teamEvent = 1;
             d.header.teamSize = 2;
         },
         0,
         {1409}},
        {"elimination cancelled", [](TournamentData &d) { d.header.singleElimination = true; }, 0, {1440}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Files left by one case would spoil the checks that opening wrote no marker and no log,
        // so the folder is emptied and made again under the same path.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        asked.clear();
        write(QStringLiteral("AB12"), 2, c.adjust);
        // Opening writes the header back when it goes through, so equal bytes show that it stopped
        // before that point.
        const QByteArray header = read(QStringLiteral("fast.dat"));
        const auto result = session.open(QStringLiteral("AB12"), answer(false));
        EXPECT_EQ(result.outcome,
                  c.failure == 0 ? TournamentSession::OpenOutcome::Declined : TournamentSession::OpenOutcome::Refused);
        EXPECT_EQ(result.failure.messageNumber, c.failure);
        EXPECT_EQ(asked, c.questions);
        EXPECT_FALSE(session.isOpen());
        EXPECT_FALSE(exists(QStringLiteral("act.dat")));
        EXPECT_FALSE(exists(QStringLiteral("log.dat")));
        EXPECT_EQ(read(QStringLiteral("fast.dat")), header);
    }
    // Format 74 opens.
    write(QStringLiteral("AB12"), 2, [](TournamentData &d) {
        // Sanctioned as in the refused case, with only the format changed: the flag alone does not
        // keep a tournament closed.
        d.header.sanctioned = 1;
        d.header.formatCode = 74;
    });
    EXPECT_EQ(session.open(QStringLiteral("AB12"), answer(true)).outcome, TournamentSession::OpenOutcome::Opened);
}

TEST_F(SessionFixture, RoundCountsFollowTheMatchTable)
{
    // Neither count is set here, so the 2 and 2 expected below can only come from the match table.
    write(QStringLiteral("AB12"), 6, [](TournamentData &d) {
        for (int r = 1; r <= 2; ++r)
            for (int t = 1; t <= 3; ++t) {
                // The arguments are round, item, table and value. A table in use holds its own
                // number as the value, and 0 means free.
                d.matches.setValue(r, MatchTable::TableUsed, t, t);
                d.matches.setValue(r, MatchTable::GamesWonA, t, 2);
            }
        // Round 2: only item 6 on table 3 still counts as a result.
        d.matches.setValue(2, MatchTable::GamesWonA, 3, 0);
        // Table 3 now has 0 games won and 1 drawn. A drawn game alone is enough for a result, so
        // round 2 stays completed.
        d.matches.setValue(2, MatchTable::GamesDrawn, 3, 1);
        // Round 3: table 1 free but table 2 used: not paired.
        d.matches.setValue(3, MatchTable::TableUsed, 2, 2);
    });
    ASSERT_EQ(session.open(QStringLiteral("AB12"), answer(true)).outcome, TournamentSession::OpenOutcome::Opened);
    // An empty journal is enough: the update has to remove the file because round 2 is completed.
    QFile(session.tournamentFile(QStringLiteral("re02"))).open(QIODevice::WriteOnly);
    session.bookkeeping().updateRoundStatus();
    EXPECT_EQ(session.data().roundStatus.currentRound, 2);
    EXPECT_EQ(session.data().roundStatus.roundsCompleted, 2);
    EXPECT_FALSE(exists(QStringLiteral("re02")));

    // Completed rounds cannot be taken back; the old backup stays and nothing is logged.
    QFile backup(session.tournamentFile(QStringLiteral("kold.dat")));
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    backup.write("old");
    // Closed so that the bytes are on disk before the refused call and the check that they are
    // still there.
    backup.close();
    const QByteArray log = read(QStringLiteral("log.dat"));
    // Refused because round 2, the current one, is completed. The refusal must come before the
    // backup is written, or the "old" bytes would be lost.
    EXPECT_FALSE(session.bookkeeping().backUpAndDeletePairing());
    EXPECT_EQ(read(QStringLiteral("kold.dat")), QByteArray("old"));
    EXPECT_EQ(read(QStringLiteral("log.dat")), log);
}

// No table has a result, so round 1 is still open and its pairing may be taken back.
TEST_F(SessionFixture, BackUpAndDeletePairingKeepsTheMatchFileAndTheByes)
{
    write(QStringLiteral("AB12"), 5, [](TournamentData &d) {
        d.matches.setValue(1, MatchTable::TableUsed, 1, 1);
        d.matches.setValue(1, MatchTable::PlayerA, 1, 1);
        d.matches.setValue(1, MatchTable::PlayerB, 1, 2);
        d.matches.setValue(1, MatchTable::TableUsed, 2, 2);
        d.matches.setValue(1, MatchTable::PlayerA, 2, 3);
        d.matches.setValue(1, MatchTable::PlayerB, 2, 4);
        // Player 5 has no table; the bye exists only in the schedule. That is why the match file
        // alone cannot restore the round and a second file is needed.
        d.schedule.setOpponent(1, 5, ByeOpponent);
        d.schedule.setMatchPoints(1, 5, 3);
        d.roundStatus.currentRound = 1;
    });
    // Read before the deletion changes it; the backup must hold these very bytes.
    const QByteArray matchFile = read(QStringLiteral("kamp.dat"));
    ASSERT_EQ(session.open(QStringLiteral("AB12"), answer(true)).outcome, TournamentSession::OpenOutcome::Opened);
    ASSERT_TRUE(session.bookkeeping().backUpAndDeletePairing());
    EXPECT_EQ(read(QStringLiteral("kold.dat")), matchFile);
    // Lists the players with a bye by number, here only player 5.
    EXPECT_EQ(read(QStringLiteral("bold.dat")), QByteArray("5\r\n"));
    EXPECT_EQ(session.data().roundStatus.currentRound, 0);
    EXPECT_EQ(session.data().matches.value(1, MatchTable::TableUsed, 1), 0);
    EXPECT_TRUE(read(QStringLiteral("log.dat")).contains("\"Pairing of round 1 was deleted 12/14/2026"));
}

TEST_F(SessionFixture, TheLastCompletedRoundDeletesTheBackups)
{
    write(QStringLiteral("AB12"), 2, [](TournamentData &d) {
        // Makes round 1 the last one, so the single result on table 1 completes the tournament.
        d.header.rounds = 1;
        d.matches.setValue(1, MatchTable::TableUsed, 1, 1);
        d.matches.setValue(1, MatchTable::GamesWonB, 1, 2);
    });
    ASSERT_EQ(session.open(QStringLiteral("AB12"), answer(true)).outcome, TournamentSession::OpenOutcome::Opened);
    for (const char *stem : {"kold.dat", "bold.dat"})
        QFile(session.tournamentFile(QString::fromLatin1(stem))).open(QIODevice::WriteOnly);
    // Carries no tournament code, so exists() cannot find it and the check below builds the path
    // itself.
    QFile(QDir(folder.path()).filePath(QStringLiteral("qpnwork"))).open(QIODevice::WriteOnly);
    session.bookkeeping().updateRoundStatus();
    EXPECT_FALSE(exists(QStringLiteral("kold.dat")));
    EXPECT_FALSE(exists(QStringLiteral("bold.dat")));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("qpnwork"))));
    EXPECT_TRUE(session.menus().isVisible(QStringLiteral("mnu_cnt2")));
}

TEST_F(SessionFixture, ClosingSavesTheCountsWithoutRecomputingTheStandings)
{
    // Two tables in use and a result on only one of them: round 1 is one result short of
    // completion.
    write(QStringLiteral("AB12"), 4, [](TournamentData &d) {
        d.matches.setValue(1, MatchTable::TableUsed, 1, 1);
        d.matches.setValue(1, MatchTable::TableUsed, 2, 2);
        d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
    });
    int recomputed = 0;
    // Set before opening, which may call it too; for that reason the later checks compare with the
    // count noted after opening and not with 0.
    session.setStandingsHook([&recomputed](TournamentSession &, bool) { ++recomputed; });
    ASSERT_EQ(session.open(QStringLiteral("AB12"), answer(true)).outcome, TournamentSession::OpenOutcome::Opened);
    EXPECT_EQ(session.data().roundStatus.roundsCompleted, 0);
    const int beforeResult = recomputed;

    // The missing result on table 2: from here on the next update finds round 1 completed.
    session.mutableData().matches.setValue(1, MatchTable::GamesWonB, 2, 1);
    session.requests().closingTournament = true;
    session.bookkeeping().updateRoundStatus();
    EXPECT_EQ(recomputed, beforeResult);
    EXPECT_EQ(session.data().roundStatus.roundsCompleted, 1);
    // Read back from the file, because a count raised only in memory would be lost once the
    // tournament is closed.
    TournamentFiles files(context.codec);
    const Result<RoundStatus> stored = files.readRoundStatus(session.data().files.roundStatus);
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.value().roundsCompleted, 1);
    EXPECT_EQ(stored.value().currentRound, 1);

    // Without the flag the same completion recomputes them.
    session.requests().closingTournament = false;
    // Winds the round back so that it can be completed again. The first update sees an open round
    // and the second a completed one, and over both the hook must run exactly once.
    session.mutableData().roundStatus.roundsCompleted = 0;
    session.mutableData().matches.setValue(1, MatchTable::GamesWonB, 2, 0);
    session.bookkeeping().updateRoundStatus();
    session.mutableData().matches.setValue(1, MatchTable::GamesWonB, 2, 1);
    session.bookkeeping().updateRoundStatus();
    EXPECT_EQ(recomputed, beforeResult + 1);
}

TEST_F(SessionFixture, DeletingAnEliminationRoundReinstatesItsPlayersAndDeletesItsJournals)
{
    write(QStringLiteral("AB12"), 4, [](TournamentData &d) {
        d.header.singleElimination = true;
        for (int r = 1; r <= 3; ++r)
            for (int t = 1; t <= 2; ++t) {
                // Pairs 1 with 2 and 3 with 4 in each round. Rounds 1 and 2 get results on both
                // tables, round 3 only on table 1, which leaves it open and so open to deletion.
                d.matches.setValue(r, MatchTable::TableUsed, t, t);
                d.matches.setValue(r, MatchTable::PlayerA, t, 2 * t - 1);
                d.matches.setValue(r, MatchTable::PlayerB, t, 2 * t);
                if (r < 3)
                    d.matches.setValue(r, MatchTable::GamesWonA, t, 2);
            }
        d.matches.setValue(3, MatchTable::GamesWonA, 1, 2); // table 2 of round 3 still open
        d.schedule.setOpponent(3, 1, 2);
        d.schedule.setMatchPoints(3, 1, 3);
        // The status of an eliminated player is the number of the round in which he went out.
        // Deleting round 3 may therefore bring back only those with status 3.
        d.players[2].status = 3; // eliminated in round 3
        d.players[4].status = 2; // eliminated earlier: stays out
        d.roundStatus.currentRound = 3;
        d.roundStatus.roundsCompleted = 2;
    });
    ASSERT_EQ(session.open(QStringLiteral("AB12"), answer(true)).outcome, TournamentSession::OpenOutcome::Opened);
    // Opening works the counts out from the table, so this makes sure that the data really
    // describes an open round 3 before it is deleted.
    ASSERT_EQ(session.data().roundStatus.currentRound, 3);
    ASSERT_EQ(session.data().roundStatus.roundsCompleted, 2);
    for (const char *stem : {"re03", "sk03"})
        QFile(session.tournamentFile(QString::fromLatin1(stem))).open(QIODevice::WriteOnly);

    ASSERT_TRUE(session.bookkeeping().deleteCurrentPairing().ok());
    const TournamentData &d = session.data();
    EXPECT_EQ(d.roundStatus.currentRound, 2);
    EXPECT_EQ(d.roundStatus.roundsCompleted, 2);
    // The results round drops back along with the current round, since the results of round 3 are
    // gone.
    EXPECT_EQ(d.roundStatus.resultsRound, 2);
    // Every item of every table in the round must be 0, the player numbers as well as the results;
    // a leftover would show up in the next draw of round 3.
    for (int t = 1; t <= 2; ++t)
        for (int item = 1; item <= MatchTable::ItemCount; ++item)
            EXPECT_EQ(d.matches.value(3, item, t), 0) << "table " << t << " item " << item;
    // The round before must keep its pairing untouched.
    EXPECT_EQ(d.matches.value(2, MatchTable::TableUsed, 2), 2);
    EXPECT_EQ(d.schedule.opponent(3, 1), 0);
    EXPECT_EQ(d.schedule.matchPoints(3, 1), 0);
    EXPECT_EQ(d.players[2].status, PlayerStatus::Active);
    EXPECT_EQ(d.players[4].status, 2);
    EXPECT_FALSE(exists(QStringLiteral("re03")));
    EXPECT_FALSE(exists(QStringLiteral("sk03")));

    // The reinstatement is on disk.
    TournamentFiles files(context.codec);
    LoadOptions options;
    // Keeps the loading from writing anything, so the check sees the files just as the deletion
    // left them.
    options.writeBack = false;
    const Result<TournamentData> reread = files.loadAll(folder.path(), QStringLiteral("AB12"), options);
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ(reread.value().players[2].status, PlayerStatus::Active);
    EXPECT_EQ(reread.value().matches.value(3, MatchTable::TableUsed, 1), 0);

    // Round 2 is completed: it cannot be taken back.
    const Status refused = session.bookkeeping().deleteCurrentPairing();
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().detail,
              QStringLiteral("A completed round cannot be deleted\rPlease disregard confirmation messages"));
    EXPECT_EQ(session.data().matches.value(2, MatchTable::TableUsed, 1), 1);
}

TEST_F(SessionFixture, DeletingTheResultsOfRoundOneKeepsTheByeAndReinstatesTheDropped)
{
    write(QStringLiteral("AB12"), 5, [](TournamentData &d) {
        // Table 1 holds a 2-0-1 result and table 2 none, so round 1 is open and its results may be
        // deleted. Player 5 has the bye.
        d.matches.setValue(1, MatchTable::TableUsed, 1, 1);
        d.matches.setValue(1, MatchTable::PlayerA, 1, 1);
        d.matches.setValue(1, MatchTable::PlayerB, 1, 2);
        d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
        d.matches.setValue(1, MatchTable::GamesDrawn, 1, 1);
        d.matches.setValue(1, MatchTable::TableUsed, 2, 2);
        d.matches.setValue(1, MatchTable::PlayerA, 2, 3);
        d.matches.setValue(1, MatchTable::PlayerB, 2, 4);
        d.schedule.setOpponent(1, 1, 2);
        d.schedule.setMatchPoints(1, 1, 3);
        d.schedule.setOpponent(1, 2, 1);
        d.schedule.setOpponent(1, 3, 4);
        d.schedule.setOpponent(1, 4, 3);
        d.schedule.setOpponent(1, 5, ByeOpponent);
        d.schedule.setMatchPoints(1, 5, 3);
        // The status is the round of the drop, so it equals the round whose results go and player
        // 2 must become active again.
        d.players[2].status = 1; // dropped in round 1
        d.roundStatus.currentRound = 1;
        d.roundStatus.resultsRound = 1;
    });
    ASSERT_EQ(session.open(QStringLiteral("AB12"), answer(true)).outcome, TournamentSession::OpenOutcome::Opened);
    ASSERT_EQ(session.data().roundStatus.currentRound, 1);
    ASSERT_EQ(session.data().roundStatus.roundsCompleted, 0);
    for (const char *stem : {"re01", "sk01"})
        QFile(session.tournamentFile(QString::fromLatin1(stem))).open(QIODevice::WriteOnly);

    ASSERT_TRUE(session.bookkeeping().deleteCurrentResults().ok());
    const TournamentData &d = session.data();
    // The loop takes in all three result items, so the drawn game has to be cleared along with the
    // won ones.
    for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
        EXPECT_EQ(d.matches.value(1, item, 1), 0) << item;
    // Only results go: the tables in use, the players on them and the opponents in the schedule
    // stay, so the same round can be entered afresh.
    EXPECT_EQ(d.matches.value(1, MatchTable::TableUsed, 1), 1);
    EXPECT_EQ(d.matches.value(1, MatchTable::PlayerB, 2), 4);
    EXPECT_EQ(d.schedule.matchPoints(1, 1), 0);
    EXPECT_EQ(d.schedule.opponent(1, 1), 2);
    // The points of a bye come from the draw and not from an entered result, so they must survive,
    // while the 3 points player 1 won on table 1 are set to 0.
    EXPECT_EQ(d.schedule.matchPoints(1, 5), 3);
    EXPECT_EQ(d.players[2].status, PlayerStatus::Active);
    EXPECT_EQ(d.roundStatus.currentRound, 1);
    // No round has results any more, yet the current round stays at 1 because the pairing still
    // stands.
    EXPECT_EQ(d.roundStatus.resultsRound, 0);
    EXPECT_FALSE(exists(QStringLiteral("re01")));
    EXPECT_FALSE(exists(QStringLiteral("sk01")));
    EXPECT_TRUE(read(QStringLiteral("log.dat"))
                    .endsWith("\"All match results entered for round 1 were deleted 12/14/2026 9:30:00 AM\"\r\n"));

    // A completed round keeps its results.
    session.mutableData().matches.setValue(1, MatchTable::GamesWonA, 1, 2);
    // With table 2 decided as well, the update counts round 1 as completed, and the same call that
    // succeeded above must now be refused.
    session.mutableData().matches.setValue(1, MatchTable::GamesWonB, 2, 2);
    session.bookkeeping().updateRoundStatus();
    ASSERT_EQ(session.data().roundStatus.roundsCompleted, 1);
    const QByteArray log = read(QStringLiteral("log.dat"));
    const Status refused = session.bookkeeping().deleteCurrentResults();
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(
        refused.failure().detail.startsWith(QStringLiteral("Results in a completed round cannot be deleted\r")));
    EXPECT_EQ(session.data().matches.value(1, MatchTable::GamesWonA, 1), 2);
    // A refused deletion changes neither the results nor the log.
    EXPECT_EQ(read(QStringLiteral("log.dat")), log);
}

// Every round's results go with their journals, not only round 1's: a
// results window opened after the deletion finds nothing to bring back.
TEST_F(SessionFixture, DeletingTheResultsOfALaterRoundRemovesItsJournals)
{
    write(QStringLiteral("AB12"), 4, [](TournamentData &d) {
        // Round 1 pairs 1 with 2 and 3 with 4, round 2 pairs 1 with 3 and 2 with 4. Both tables of
        // round 1 get a result but only table 1 of round 2, so round 2 is the open one whose
        // results can be deleted.
        for (int round : {1, 2}) {
            for (int t = 1; t <= 2; ++t) {
                d.matches.setValue(round, MatchTable::TableUsed, t, t);
                d.matches.setValue(round, MatchTable::PlayerA, t, round == 1 ? 2 * t - 1 : t);
                d.matches.setValue(round, MatchTable::PlayerB, t, round == 1 ? 2 * t : t + 2);
            }
            MatchResult::store(d, round, 1, {2, 0, 0});
        }
        MatchResult::store(d, 1, 2, {2, 0, 0});
        d.roundStatus.currentRound = 2;
        d.roundStatus.roundsCompleted = 1;
        d.roundStatus.resultsRound = 2;
    });
    ASSERT_EQ(session.open(QStringLiteral("AB12"), answer(true)).outcome, TournamentSession::OpenOutcome::Opened);
    const ResultJournal journal(folder.path(), QStringLiteral("AB12"), context.codec);
    // Puts the result of round 2, table 1 into the journals, as entering it would; without this
    // there would be nothing for the deletion to remove.
    ASSERT_TRUE(journal.append(session.data(), 2, 1).ok());

    ASSERT_TRUE(session.bookkeeping().deleteCurrentResults().ok());
    EXPECT_FALSE(exists(QStringLiteral("re02")));
    EXPECT_FALSE(exists(QStringLiteral("sk02")));
    // Replays what the journals of round 2 still hold. If one had survived, the deleted 2-0 would
    // be back in the match table after this call.
    const Result<ResultJournal::Replay> replay = journal.replayAndSave(session, 2);
    ASSERT_TRUE(replay.ok());
    // The replay itself succeeds when there is no journal; found tells that case apart from one in
    // which results were read.
    EXPECT_FALSE(replay->found);
    EXPECT_FALSE(session.data().matches.hasResult(2, 1));
}

// A lock whose claim ends as the case says.
class FixedLock : public TournamentLock
{
public:
    explicit FixedLock(LockClaim claim) : m_claim(std::move(claim)) {}
    // Gives the same answer on each call and touches no file, so a case can play a lock held
    // elsewhere or refused without a second process or a full disk.
    LockClaim tryLock() override { return m_claim; }
    void unlock() override {}

private:
    LockClaim m_claim;
};

// Only a copy that holds the lock keeps the tournament closed; a lock the
// disk refuses is held by nobody, so the tournament opens and the organiser
// learns why the lock is missing.
TEST_F(SessionFixture, OnlyALiveHolderOfTheLockKeepsTheTournamentClosed)
{
    const QString reason = qt_error_string(ENOSPC);
    struct Case
    {
        const char *what;
        LockClaim claim;
        TournamentSession::OpenOutcome outcome;
    };
    // Three endings of a claim, but only one of them refuses the opening; a refused lock differs
    // from a taken one solely in the account given to the organiser.
    const Case cases[] = {
        {"taken", LockClaim::taken(), TournamentSession::OpenOutcome::Opened},
        {"held by another copy", LockClaim::heldElsewhere(), TournamentSession::OpenOutcome::Refused},
        {"refused by the disk", LockClaim::refused(reason), TournamentSession::OpenOutcome::Opened},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case in an empty folder, since marker and log of the case before would make
        // the checks for their absence fail.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        write(QStringLiteral("AB12"), 2);
        // Replaces the factory of the case before, and has to come before opening, where the lock
        // is made. It refers to the current case, so it may be called only while the list of cases
        // exists.
        session.setLockFactory([&c](const QString &) { return std::make_unique<FixedLock>(c.claim); });
        const auto result = session.open(QStringLiteral("AB12"), answer(true));
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.claim.isHeldElsewhere()) {
            EXPECT_EQ(result.failure.messageNumber, 1039);
            // Names the tournament as well as its code, although it was never opened.
            EXPECT_EQ(result.failure.detail, QStringLiteral("Spring Open AB12"));
            // The lock is settled before the marker and the log are written, so a second copy
            // leaves no trace in the folder of the first.
            EXPECT_FALSE(exists(QStringLiteral("act.dat")));
            EXPECT_FALSE(exists(QStringLiteral("log.dat")));
        } else if (c.claim.isRefused()) {
            // The system's reason comes first, then a carriage return and the account of what
            // could not be written.
            EXPECT_TRUE(result.writesRefused.startsWith(reason + QLatin1Char('\r')))
                << result.writesRefused.toStdString();
            EXPECT_TRUE(result.writesRefused.contains(QStringLiteral("lock file could not be written")));
        } else {
            EXPECT_EQ(result.writesRefused, QString());
        }
        // Also reached after the refused case, so closing has to cope with a session in which
        // nothing is open.
        session.close();
    }
}

// A folder that takes no writes (a backup copy on a read-only medium): the
// tournament opens to be read, with one account of what opening could not
// write, the reason said once; every save is refused as before, and the
// closing's log line is the closer's to tell.
TEST_F(SessionFixture, AFolderThatTakesNoWritesOpensToBeRead)
{
    write(QStringLiteral("AB12"), 4);
    QMap<QString, QByteArray> before;
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files))
        before.insert(name, read(name.mid(4)));
    const QString reason = qt_error_string(EROFS);
    // Installed only after the tournament was written, which needs a working disk. Creating,
    // renaming and removing fail with EROFS as on a read-only medium, and a 0 lets the other steps
    // go ahead.
    AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &) {
        return step == AtomicFileWriter::Step::Create || step == AtomicFileWriter::Step::Rename ||
                       step == AtomicFileWriter::Step::Remove
                   ? EROFS
                   : 0;
    });
    const auto result = session.open(QStringLiteral("AB12"), answer(true));
    ASSERT_EQ(result.outcome, TournamentSession::OpenOutcome::Opened) << result.failure.detail.toStdString();
    EXPECT_EQ(session.data().playerCount(), 4);
    EXPECT_EQ(session.data().header.name, QStringLiteral("Spring Open"));
    // Several writes fail during opening, all for the same reason, so the text must be gathered
    // into one account and not joined from separate ones.
    EXPECT_EQ(result.writesRefused.count(reason), 1) << result.writesRefused.toStdString();
    EXPECT_TRUE(result.writesRefused.startsWith(reason));
    EXPECT_TRUE(result.writesRefused.contains(QStringLiteral("writes back (AB12fast.dat) could not be written")));
    // The log line that could not be written is quoted at the end, time included, so that it is
    // not lost.
    EXPECT_TRUE(result.writesRefused.endsWith(QStringLiteral("\r\"Tournament opened 12/14/2026 9:30:00 AM\"")));
    // Opening only to read does not hide later failures: a save still reports the system's reason.
    const Status saved = session.saveHeader();
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.failure().detail, reason);
    // The callback accepts whatever failure closing puts to it, so the tournament can be closed
    // although nothing can be saved.
    EXPECT_TRUE(session.close([](const Failure &) { return true; }));
    EXPECT_TRUE(
        session.takeClosingLogRefusal().contains(QStringLiteral("\"Tournament closed 12/14/2026 9:30:00 AM\"")));
    // Taking the text empties it, so the same refusal is not told twice.
    EXPECT_EQ(session.takeClosingLogRefusal(), QString());
    AtomicFileWriter::setStepSeam({});
    QMap<QString, QByteArray> after;
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files))
        after.insert(name, read(name.mid(4)));
    // Names and bytes must both match, so a marker, a log or a temporary file left by the attempt
    // would show up here.
    EXPECT_EQ(after, before);
}

// The log's lines of opening and closing that the disk refuses are told with
// the reason and the line, by the opening's result and by the closer.
TEST_F(SessionFixture, RefusedLogLinesOfOpeningAndClosingAreTold)
{
    write(QStringLiteral("AB12"), 2);
    const Failure full{0, qt_error_string(ENOSPC)};
    // Stands from before the opening until the test ends, so both log lines are refused while the
    // other files are written as usual.
    FullDiskFor log(QStringLiteral("log"));
    const auto result = session.open(QStringLiteral("AB12"), answer(true));
    ASSERT_EQ(result.outcome, TournamentSession::OpenOutcome::Opened);
    // Compared whole and not by a part: the log must be the only thing reported, since the marker
    // and the header could be written.
    EXPECT_EQ(result.writesRefused, SaveMessages::logNotWritten(
                                        full, {QStringLiteral("\"Tournament opened 12/14/2026 9:30:00 AM\"")}, false));
    EXPECT_TRUE(session.close());
    EXPECT_EQ(
        session.takeClosingLogRefusal(),
        SaveMessages::logNotWritten(full, {QStringLiteral("\"Tournament closed 12/14/2026 9:30:00 AM\"")}, false));
    // A refused line must not leave an empty or half-written log behind.
    EXPECT_FALSE(exists(QStringLiteral("log.dat")));
}

} // namespace
} // namespace scv
