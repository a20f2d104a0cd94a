// Restore Previous Pairings on real tournament folders: a round paired,
// deleted by the Pairing command and paired anew comes back byte for byte,
// a second restore brings back the second pairing, a team event takes its
// boards from the restored team matches, and the refusals change nothing.

#include "pairing/PairingRestore.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentData.h"
#include "pairing/PairingCommand.h"
#include "pairing/TeamBoards.h"
#include "registration/LateEntry.h"
#include "registration/PlayerRegistration.h"
#include "registration/TeamRoster.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"
#include "session/TournamentSetup.h"
#include "support/ResultsBench.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Answer = Questions::Answer;

struct Pair
{
    int a;
    int b;
};

// Writes round r of the match table (and, in a team event, the team match
// table with the boards it implies) with the pairs at tables 1.. and the bye.
void pairRound(TournamentData &d, int r, const QList<Pair> &pairs, int bye)
{
    const bool team = d.header.teamEvent == 1;
    MatchTable &table = team ? d.teamMatches : d.matches;
    ScheduleTable &schedule = team ? d.teamSchedule : d.schedule;
    table.clearRound(r);
    schedule.clearRound(r);
    for (int t = 1; t <= pairs.size(); ++t) {
        table.setValue(r, MatchTable::TableUsed, t, t);
        table.setValue(r, MatchTable::PlayerA, t, pairs[t - 1].a);
        table.setValue(r, MatchTable::PlayerB, t, pairs[t - 1].b);
        if (team) {
            schedule.setOpponent(r, pairs[t - 1].a, pairs[t - 1].b);
            schedule.setOpponent(r, pairs[t - 1].b, pairs[t - 1].a);
        }
    }
    if (bye > 0) {
        schedule.setOpponent(r, bye, ByeOpponent);
        schedule.setMatchPoints(r, bye, d.header.byePoints);
    }
    if (team) {
        // As a team pairing writes it: the bye team's players have the bye too.
        d.matches.clearRound(r);
        d.schedule.clearRound(r);
        TeamBoards::derive(d, r);
        for (int p = 1; p <= d.playerCount() && bye > 0; ++p) {
            if (d.players[p].teamNumber == bye) {
                d.schedule.setOpponent(r, p, ByeOpponent);
                d.schedule.setMatchPoints(r, p, d.header.matchWinPoints);
            }
        }
    }
}

// Round 1 played: every table won 2-0 by player (team) A.
void playRoundOne(TournamentData &d)
{
    const bool team = d.header.teamEvent == 1;
    for (MatchTable *table : {&d.matches, &d.teamMatches}) {
        if (table == &d.teamMatches && !team)
            continue;
        ScheduleTable &schedule = table == &d.matches ? d.schedule : d.teamSchedule;
        for (int t = 1; t <= table->tableCount(); ++t) {
            if (!table->isUsed(1, t))
                continue;
            const int a = table->value(1, MatchTable::PlayerA, t);
            const int b = table->value(1, MatchTable::PlayerB, t);
            table->setValue(1, MatchTable::GamesWonA, t, 2);
            schedule.setOpponent(1, a, b);
            schedule.setOpponent(1, b, a);
            schedule.setMatchPoints(1, a, 3);
        }
    }
    d.roundStatus.roundsCompleted = 1;
    d.roundStatus.resultsRound = 1;
}

struct RestoreBench : ResultsBench
{
    std::unique_ptr<TournamentSession> session;
    const QStringList stems{QStringLiteral("kamp.dat"), QStringLiteral("skem.dat"), QStringLiteral("rund.dat"),
                            QStringLiteral("tamp.dat"), QStringLiteral("tkem.dat")};

    bool start(int entrants, int teamSize, const QList<Pair> &roundTwo, int bye)
    {
        PairedEvent shape;
        shape.entrants = entrants;
        shape.teamSize = teamSize;
        shape.adjust = [&](TournamentData &d) {
            if (teamSize > 0)
                TeamBoards::derive(d, 1);
            playRoundOne(d);
            pairRound(d, 2, roundTwo, bye);
            d.roundStatus.currentRound = 2;
        };
        if (!writeEvent(shape))
            return false;
        session = open();
        // The round status as the program writes it (the fixture leaves out the team count).
        return session != nullptr && session->saveRoundStatus().ok();
    }
    QList<QByteArray> files() const
    {
        QList<QByteArray> bytes;
        for (const QString &stem : stems)
            bytes << read(stem);
        return bytes;
    }
    // The Pairing command's deletion, then round 2 paired anew.
    void deleteAndPairAnew(const QList<Pair> &pairs, int bye)
    {
        ASSERT_TRUE(session->bookkeeping().backUpAndDeletePairing().ok());
        ASSERT_EQ(session->data().roundStatus.currentRound, 1);
        pairRound(session->mutableData(), 2, pairs, bye);
        session->bookkeeping().updateRoundStatus();
        ASSERT_EQ(session->data().roundStatus.currentRound, 2);
    }
    bool restore()
    {
        prompter.expect(81, Answer::Ok).expect(84);
        PairingRestore command(*session, prompter, catalogue);
        return command.run();
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

TEST(PairingRestore, BringsBackTheDeletedRoundAndASecondRestoreUndoesIt)
{
    struct Case
    {
        const char *name;
        int entrants;
        int teamSize;
        QList<Pair> first;
        int firstBye;
        QList<Pair> second;
        int secondBye;
    };
    const Case cases[] = {
        {"players", 7, 0, {{1, 3}, {2, 5}, {4, 6}}, 7, {{1, 4}, {3, 6}, {5, 7}}, 2},
        {"teams of two", 5, 2, {{1, 3}, {2, 4}}, 5, {{1, 4}, {2, 5}}, 3},
        {"teams of three", 4, 3, {{1, 3}, {2, 4}}, 0, {{1, 4}, {2, 3}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RestoreBench bench;
        ASSERT_TRUE(bench.start(c.entrants, c.teamSize, c.first, c.firstBye));
        const QList<QByteArray> paired = bench.files();
        bench.deleteAndPairAnew(c.second, c.secondBye);
        const QList<QByteArray> pairedAnew = bench.files();
        ASSERT_NE(paired, pairedAnew);

        EXPECT_TRUE(bench.restore());
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        for (int i = 0; i < bench.stems.size(); ++i)
            EXPECT_EQ(bench.files()[i], paired[i]) << qPrintable(bench.stems[i]);
        // The replaced pairing is the new backup.
        EXPECT_EQ(bench.read(QStringLiteral("kold.dat")), pairedAnew[c.teamSize > 0 ? 3 : 0]);
        EXPECT_TRUE(bench.read(QStringLiteral("log.dat")).contains("\"Previous pairing of round 2 restored "));

        EXPECT_TRUE(bench.restore());
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.files(), pairedAnew);

        // What is on disk is what the session holds.
        const std::unique_ptr<TournamentSession> reopened = bench.open();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->data().matches, bench.session->data().matches);
        EXPECT_EQ(reopened->data().schedule, bench.session->data().schedule);
    }
}

TEST(PairingRestore, ARoundOnePairingDeletedForALateEntryComesBackAfterRoundOneIsPairedAgain)
{
    // Seven players paired 1-2, 3-4, 5-6 with 7 on the bye; the late entry's
    // choice 1 deletes that pairing, the eighth player is enrolled and round 1
    // is paired anew with four tables.
    RestoreBench bench;
    PairedEvent shape;
    shape.entrants = 7;
    ASSERT_TRUE(bench.writeEvent(shape));
    bench.session = bench.open();
    ASSERT_NE(bench.session, nullptr);
    TournamentSession &session = *bench.session;
    const MatchTable paired = session.data().matches;
    ASSERT_TRUE(LateEntry(session).deleteRoundOnePairing().ok());
    ASSERT_EQ(session.data().roundStatus.currentRound, 0);
    TournamentData &d = session.mutableData();
    PlayerRecord late;
    late.displayName = QStringLiteral("Late Comer");
    late.code = QStringLiteral(" ");
    d.players.append(late);
    ASSERT_TRUE(session.savePlayers().ok());

    // F7 from no paired round keeps the backup of the round it pairs again.
    PairingCommand pairing(session, bench.prompter, bench.catalogue);
    ASSERT_TRUE(pairing.settleCurrentRound());
    EXPECT_TRUE(QFile::exists(bench.file(QStringLiteral("kold.dat"))));
    pairRound(d, 1, {{1, 8}, {2, 7}, {3, 6}, {4, 5}}, 0);
    session.bookkeeping().updateRoundStatus();
    ASSERT_EQ(session.data().roundStatus.currentRound, 1);

    EXPECT_TRUE(bench.restore());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    for (int t = 1; t <= 4; ++t) {
        for (int item = MatchTable::TableUsed; item <= MatchTable::PlayerB; ++item)
            EXPECT_EQ(session.data().matches.value(1, item, t), paired.value(1, item, t)) << t << " " << item;
    }
    EXPECT_EQ(session.data().schedule.opponent(1, 7), ByeOpponent);
    EXPECT_EQ(session.data().schedule.opponent(1, 8), 0);
    // On disk as in the session.
    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->data().matches, session.data().matches);
}

TEST(PairingRestore, RestoreClearsTheResultsOfTheRound)
{
    RestoreBench bench;
    ASSERT_TRUE(bench.start(6, 0, {{1, 3}, {2, 5}, {4, 6}}, 0));
    const QByteArray paired = bench.read(QStringLiteral("kamp.dat"));
    bench.deleteAndPairAnew({{1, 4}, {3, 6}, {2, 5}}, 0);
    TournamentData &d = bench.session->mutableData();
    d.matches.setValue(2, MatchTable::GamesWonA, 1, 2);
    d.schedule.setOpponent(2, 1, 4);
    d.schedule.setMatchPoints(2, 1, 3);
    EXPECT_TRUE(bench.restore());
    EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), paired);
    EXPECT_EQ(bench.session->data().schedule.matchPoints(2, 1), 0);
    EXPECT_EQ(bench.session->data().schedule.opponent(2, 1), 0);
}

TEST(PairingRestore, RefusalsChangeNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(RestoreBench &)> prepare;
        QList<int> messages; // the prompts, answered Ok
    };
    const Case cases[] = {
        {"round completed", [](RestoreBench &b) { b.session->mutableData().roundStatus.currentRound = 1; }, {80}},
        {"no backup", [](RestoreBench &) {}, {81, 85}},
        {"backup cut short",
         [](RestoreBench &b) {
             QFile out(b.file(QStringLiteral("kold.dat")));
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write(b.read(QStringLiteral("kamp.dat")).left(40));
         },
         {81, 85}},
        {"backup with a player who does not exist",
         [](RestoreBench &b) {
             QByteArray bytes = b.read(QStringLiteral("kamp.dat"));
             // Table 1, item 2 (player A), round 2: "1,3,0\r\n" becomes "1,30,0".
             const qsizetype line = bytes.indexOf("\r\n") + 2;
             const qsizetype comma = bytes.indexOf(',', line);
             bytes.replace(comma + 1, 1, "30");
             QFile out(b.file(QStringLiteral("kold.dat")));
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write(bytes);
         },
         {81, 85}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RestoreBench bench;
        ASSERT_TRUE(bench.start(6, 0, {{1, 3}, {2, 5}, {4, 6}}, 0));
        c.prepare(bench);
        const QList<QByteArray> before = bench.files();
        const QByteArray backup = bench.read(QStringLiteral("kold.dat"));
        for (int message : c.messages)
            bench.prompter.expect(message, Answer::Ok);
        PairingRestore command(*bench.session, bench.prompter, bench.catalogue);
        EXPECT_FALSE(command.run());
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.files(), before);
        EXPECT_EQ(bench.read(QStringLiteral("kold.dat")), backup);
    }
}

// A deletion of round 2 that the disk refuses (the match file cannot be
// replaced) keeps the backup of the pairing deleted before it: Restore
// Previous Pairings then brings that one back, not the pairing still in place.
TEST(PairingRestore, ADeletionTheDiskRefusesKeepsTheEarlierBackup)
{
    for (const char *refused : {"kamp.dat", "rund.dat"}) {
        SCOPED_TRACE(refused);
        RestoreBench bench;
        ASSERT_TRUE(bench.start(6, 0, {{1, 3}, {2, 5}, {4, 6}}, 0));
        const QList<QByteArray> paired = bench.files();
        bench.deleteAndPairAnew({{1, 4}, {3, 6}, {2, 5}}, 0);
        const QList<QByteArray> pairedAnew = bench.files();
        const QByteArray backup = bench.read(QStringLiteral("kold.dat"));
        const QByteArray byes = bench.read(QStringLiteral("bold.dat"));
        ASSERT_EQ(backup, paired[0]);

        const QString stem = QString::fromLatin1(refused);
        AtomicFileWriter::setStepSeam([&stem](AtomicFileWriter::Step step, const QString &path) {
            return step == AtomicFileWriter::Step::Rename && path.endsWith(stem, Qt::CaseInsensitive) ? EIO : 0;
        });
        const Status deleted = bench.session->bookkeeping().backUpAndDeletePairing();
        AtomicFileWriter::setStepSeam({});
        EXPECT_FALSE(deleted.ok());
        EXPECT_EQ(bench.session->data().roundStatus.currentRound, 2);
        EXPECT_EQ(bench.files(), pairedAnew);
        EXPECT_EQ(bench.read(QStringLiteral("kold.dat")), backup);
        EXPECT_EQ(bench.read(QStringLiteral("bold.dat")), byes);

        EXPECT_TRUE(bench.restore());
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.files(), paired);
    }
}

TEST(PairingRestore, CancelKeepsThePairing)
{
    RestoreBench bench;
    ASSERT_TRUE(bench.start(6, 0, {{1, 3}, {2, 5}, {4, 6}}, 0));
    bench.deleteAndPairAnew({{1, 4}, {3, 6}, {2, 5}}, 0);
    const QList<QByteArray> before = bench.files();
    bench.prompter.expect(81, Answer::Cancel);
    PairingRestore command(*bench.session, bench.prompter, bench.catalogue);
    EXPECT_FALSE(command.run());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.files(), before);
}

// A knock-out of nine players whose tables hold three rounds: F7 deletes the
// paired round 1 and plans the four rounds the players need. The tables grow
// to them, the deleted round's backup with them, so the tournament opens
// again as it was left and the deleted round comes back once round 1 is
// paired anew.
TEST(PairingRestore, AKnockOutPlanningMoreRoundsThanItsTablesHoldGrowsThem)
{
    RestoreBench bench;
    PairedEvent shape;
    shape.entrants = 9;
    shape.adjust = [](TournamentData &d) {
        d.header.singleElimination = true;
        d.header.matchPointSystem = 0;
        d.header.byePoints = 0;
    };
    ASSERT_TRUE(bench.writeEvent(shape));
    bench.session = bench.open();
    ASSERT_NE(bench.session, nullptr);
    TournamentSession &session = *bench.session;
    const MatchTable paired = session.data().matches;
    ASSERT_EQ(session.data().header.maxRounds, 3);

    bench.prompter.expect(190).expect(12).expect(1354, Answer::Yes);
    PairingCommand command(session, bench.prompter, bench.catalogue);
    EXPECT_EQ(command.pairNextRound([](PairingCommand::Route) { return true; }),
              PairingCommand::Route::SingleElimination);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(session.data().header.rounds, 4);
    EXPECT_EQ(session.data().header.maxRounds, 4);
    EXPECT_EQ(session.data().matches.roundCount(), 4);

    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->data().header.rounds, 4);
    EXPECT_EQ(reopened->data().header.maxRounds, 4);
    EXPECT_EQ(reopened->data().matches, session.data().matches);
    EXPECT_EQ(reopened->data().schedule, session.data().schedule);

    pairRound(session.mutableData(), 1, {{1, 3}, {2, 4}, {5, 7}, {6, 8}}, 9);
    session.bookkeeping().updateRoundStatus();
    ASSERT_EQ(session.data().roundStatus.currentRound, 1);
    EXPECT_TRUE(bench.restore());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    for (int t = 1; t <= 4; ++t)
        for (int item = MatchTable::TableUsed; item <= MatchTable::PlayerB; ++item)
            EXPECT_EQ(session.data().matches.value(1, item, t), paired.value(1, item, t)) << t << " " << item;
}

// Round 2 of seven players deleted by the Pairing command, then Setup raises
// the rounds above what the tables hold (three): the tables grow, and the
// deleted round's backup with them, so that once round 2 is paired anew the
// deleted pairing can still be restored, and the files hold it.
TEST(PairingRestore, SetupRaisingTheRoundsAboveTheTablesKeepsTheDeletedRoundRestorable)
{
    RestoreBench bench;
    ASSERT_TRUE(bench.start(7, 0, {{1, 3}, {2, 5}, {4, 6}}, 7));
    TournamentSession &session = *bench.session;
    ASSERT_EQ(session.data().header.maxRounds, 3);
    const MatchTable pairedTables = session.data().matches;
    ASSERT_TRUE(session.bookkeeping().backUpAndDeletePairing().ok());
    {
        TournamentSetup::Texts texts;
        texts.message = [&](int n) { return bench.catalogue.message(n); };
        texts.menuCaption = [&](int n) { return bench.catalogue.menuCaption(n); };
        TournamentSetup setup(session, bench.prompter, texts);
        setup.setText(TournamentSetup::Box::DefaultCountry, QStringLiteral("DK"));
        setup.setText(TournamentSetup::Box::Rounds, QStringLiteral("5"));
        bench.prompter.expect(272);
        ASSERT_TRUE(setup.save().close);
        ASSERT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    }
    ASSERT_EQ(session.data().header.maxRounds, 5);
    pairRound(session.mutableData(), 2, {{1, 4}, {3, 6}, {5, 7}}, 2);
    session.bookkeeping().updateRoundStatus();
    ASSERT_EQ(session.data().roundStatus.currentRound, 2);

    EXPECT_TRUE(bench.restore());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    for (int t = 1; t <= 3; ++t)
        for (int item = MatchTable::TableUsed; item <= MatchTable::PlayerB; ++item)
            EXPECT_EQ(session.data().matches.value(2, item, t), pairedTables.value(2, item, t)) << t << " " << item;
    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->data().matches, session.data().matches);
    EXPECT_EQ(reopened->data().schedule, session.data().schedule);
}

// The names of round r's pairs as the session holds them ("A-B", table by
// table, then "bye X"): players, or teams in a team event.
QStringList pairNames(const TournamentData &d, int r)
{
    const bool team = d.header.teamEvent == 1;
    const MatchTable &table = team ? d.teamMatches : d.matches;
    const ScheduleTable &schedule = team ? d.teamSchedule : d.schedule;
    const int entrants = team ? d.teamCount() : d.playerCount();
    const auto nameOf = [&](int n) { return team ? d.teams[n].name : d.players[n].displayName; };
    QStringList names;
    for (int t = 1; t <= entrants / 2; ++t)
        if (table.isUsed(r, t))
            names << nameOf(table.value(r, MatchTable::PlayerA, t)) + QLatin1Char('-') +
                         nameOf(table.value(r, MatchTable::PlayerB, t));
    for (int n = 1; n <= entrants; ++n)
        if (schedule.opponent(r, n) == ByeOpponent)
            names << QStringLiteral("bye ") + nameOf(n);
    return names;
}

// Eight players, the third deleted before round 1 was paired (three tables
// and a bye for the seven others), the pairing deleted by the Pairing
// command; the deleted player then goes back to the pre-registrations, and
// round 1 is paired anew. The kept pairing names the same players under their
// new numbers, in the shape Restore reads: it comes back.
TEST(PairingRestore, APairingDeletedBeforeAMoveBackComesBackWithTheSamePlayers)
{
    RestoreBench bench;
    PairedEvent shape;
    shape.entrants = 8;
    shape.adjust = [](TournamentData &d) {
        d.players[3].status = PlayerStatus::Deleted;
        d.header.deletedCount = 1;
        pairRound(d, 1, {{1, 4}, {2, 5}, {6, 7}}, 8);
    };
    ASSERT_TRUE(bench.writeEvent(shape));
    bench.session = bench.open();
    ASSERT_NE(bench.session, nullptr);
    TournamentSession &session = *bench.session;
    const QStringList paired = pairNames(session.data(), 1);
    ASSERT_EQ(paired, (QStringList{QStringLiteral("Player 01-Player 04"), QStringLiteral("Player 02-Player 05"),
                                   QStringLiteral("Player 06-Player 07"), QStringLiteral("bye Player 08")}));
    ASSERT_TRUE(session.bookkeeping().backUpAndDeletePairing().ok());

    PlayerRegistration registration(session.mutableData(), session.files(), session.context().codec);
    ASSERT_TRUE(registration.moveToPreRegistrations(3).ok());
    EXPECT_FALSE(registration.pairingBackupRemoved());
    ASSERT_EQ(session.data().playerCount(), 7);
    pairRound(session.mutableData(), 1, {{1, 2}, {3, 4}, {5, 6}}, 7);
    session.bookkeeping().updateRoundStatus();
    ASSERT_EQ(session.data().roundStatus.currentRound, 1);

    EXPECT_TRUE(bench.restore());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(pairNames(session.data(), 1), paired);
    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(pairNames(reopened->data(), 1), paired);
}

// Four teams paired Team 4-Team 3 and Team 1-Team 2 in round 1, the pairing
// deleted; Team 1 then goes back to the pre-registrations. The kept pairing
// paired it: it can no longer be restored, and goes with the move (told);
// once round 1 is paired anew, Restore finds no backup and changes nothing.
// Before, it laid the old team numbers on the teams that now carry them.
TEST(PairingRestore, ATeamMovedBackTakesTheDeletedPairingThatPairedItWithIt)
{
    RestoreBench bench;
    PairedEvent shape;
    shape.entrants = 4;
    shape.teamSize = 2;
    shape.adjust = [](TournamentData &d) { pairRound(d, 1, {{4, 3}, {1, 2}}, 0); };
    ASSERT_TRUE(bench.writeEvent(shape));
    bench.session = bench.open();
    ASSERT_NE(bench.session, nullptr);
    TournamentSession &session = *bench.session;
    ASSERT_TRUE(session.bookkeeping().backUpAndDeletePairing().ok());
    ASSERT_TRUE(QFile::exists(bench.file(QStringLiteral("kold.dat"))));

    PlayerRegistration players(session.mutableData(), session.files(), session.context().codec);
    TeamRoster roster(session.mutableData(), session.files(), players);
    const Result<int> moved = roster.moveToPreRegistration(1);
    ASSERT_TRUE(moved.ok()) << moved.failure().detail.toStdString();
    EXPECT_EQ(roster.pairingBackupRemovedFor(), QStringLiteral("Team 1"));
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("kold.dat"))));
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("bold.dat"))));
    ASSERT_EQ(session.data().teamCount(), 3);
    pairRound(session.mutableData(), 1, {{1, 2}}, 3);
    session.bookkeeping().updateRoundStatus();
    ASSERT_EQ(session.data().roundStatus.currentRound, 1);
    const QList<QByteArray> before = bench.files();

    bench.prompter.expect(81, Answer::Ok).expect(85);
    PairingRestore command(session, bench.prompter, bench.catalogue);
    EXPECT_FALSE(command.run());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.files(), before);
}

// The kept pairing pairs someone deleted, disqualified or dropped after it
// was kept: a team deleted before round 1 (its pairing deleted with its
// backup, the round paired anew without it), a player of round 2 deleted,
// disqualified or dropped after round 1. Restore names him, changes nothing,
// and results can no longer be entered against him. Before, it paired him
// again ("84 Restore performed").
TEST(PairingRestore, APairingThatPairsSomeoneWhoCanNoLongerPlayIsRefusedByName)
{
    struct Case
    {
        const char *name;
        int teamSize;
        int who;
        int status;
        QList<Pair> anew;
        int anewBye;
        QString named;
    };
    const Case cases[] = {
        {"a team deleted before round 1", 2, 3, PlayerStatus::Deleted, {{1, 2}, {4, 5}}, 0, QStringLiteral("Team 3")},
        {"a player deleted", 0, 5, PlayerStatus::Deleted, {{1, 4}, {2, 3}, {6, 7}}, 0, QStringLiteral("Player 05")},
        {"a player disqualified",
         0,
         5,
         PlayerStatus::Disqualified,
         {{1, 4}, {2, 3}, {6, 7}},
         0,
         QStringLiteral("Player 05")},
        {"a player dropped after round 1", 0, 5, 1, {{1, 4}, {2, 3}, {6, 7}}, 0, QStringLiteral("Player 05")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RestoreBench bench;
        const bool team = c.teamSize > 0;
        if (team) {
            PairedEvent shape;
            shape.entrants = 5;
            shape.teamSize = c.teamSize;
            shape.adjust = [](TournamentData &d) { pairRound(d, 1, {{1, 3}, {2, 4}}, 5); };
            ASSERT_TRUE(bench.writeEvent(shape));
            bench.session = bench.open();
            ASSERT_NE(bench.session, nullptr);
        } else {
            ASSERT_TRUE(bench.start(7, 0, {{1, 3}, {2, 5}, {4, 6}}, 7));
        }
        TournamentSession &session = *bench.session;
        const int round = session.data().roundStatus.currentRound;
        ASSERT_TRUE(session.bookkeeping().backUpAndDeletePairing().ok());
        ASSERT_TRUE(QFile::exists(bench.file(QStringLiteral("kold.dat"))));
        TournamentData &d = session.mutableData();
        if (team) {
            d.teams[c.who].status = c.status;
            for (int p = 1; p <= d.playerCount(); ++p)
                if (d.players[p].teamNumber == c.who)
                    d.players[p].status = c.status;
            ASSERT_TRUE(session.saveTeams());
        } else {
            d.players[c.who].status = c.status;
        }
        ASSERT_TRUE(session.savePlayers());
        pairRound(d, round, c.anew, c.anewBye);
        ASSERT_TRUE(session.saveMatchTables());
        ASSERT_TRUE(session.saveSchedules());
        session.bookkeeping().updateRoundStatus();
        ASSERT_EQ(session.data().roundStatus.currentRound, round);
        const QList<QByteArray> before = bench.files();
        const QByteArray backup = bench.read(QStringLiteral("kold.dat"));

        bench.prompter.expect(81, Answer::Ok).expect(0);
        PairingRestore command(session, bench.prompter, bench.catalogue);
        EXPECT_FALSE(command.run());
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        ASSERT_FALSE(bench.prompter.shown().isEmpty());
        const QString told = bench.prompter.shown().constLast().text;
        EXPECT_TRUE(told.contains(c.named)) << qPrintable(told);
        EXPECT_TRUE(told.contains(QStringLiteral("Nothing has been changed"))) << qPrintable(told);
        EXPECT_EQ(bench.files(), before);
        EXPECT_EQ(bench.read(QStringLiteral("kold.dat")), backup);
        const std::unique_ptr<TournamentSession> reopened = bench.open();
        ASSERT_NE(reopened, nullptr);
        const TournamentData &now = reopened->data();
        const MatchTable &table = team ? now.teamMatches : now.matches;
        for (int t = 1; t <= table.tableCount(); ++t) {
            if (!table.isUsed(round, t))
                continue;
            EXPECT_NE(table.value(round, MatchTable::PlayerA, t), c.who) << t;
            EXPECT_NE(table.value(round, MatchTable::PlayerB, t), c.who) << t;
        }
    }
}

} // namespace
} // namespace scv
