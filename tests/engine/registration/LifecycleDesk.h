#pragma once

#include "RegistrationDesk.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace scv {

// The registration desk with a whole tournament on disk, for the changes of
// a player's life cycle: every file the changes may write exists before, and
// disk() reads the tournament back as the next opening would, so a test
// checks what reached the files after each step. The clock stands at
// 14 Dec 2026 9:30:00.
struct LifecycleDesk : RegistrationDesk
{
    FakeClock clock;

    explicit LifecycleDesk(const std::function<void(TournamentData &)> &setUp = {}) : RegistrationDesk(setUp)
    {
        session->setClock(&clock);
    }

    // n players "P1 Last1" ..., membership numbers 1000000k.
    void addPlayers(int n)
    {
        for (int p = 1; p <= n; ++p) {
            const QByteArray first = QStringLiteral("P%1").arg(p).toLatin1();
            const QByteArray last = QStringLiteral("Last%1").arg(p).toLatin1();
            const QByteArray pin = QString::number(10000000 + p).toLatin1();
            addPlayer(first.constData(), last.constData(), pin.constData());
        }
    }
    // Table t of round r holds a against b; the schedule follows.
    void seat(int round, int table, int a, int b)
    {
        TournamentData &d = data();
        d.matches.setValue(round, MatchTable::TableUsed, table, table);
        d.matches.setValue(round, MatchTable::PlayerA, table, a);
        d.matches.setValue(round, MatchTable::PlayerB, table, b);
        d.schedule.setOpponent(round, a, b);
        d.schedule.setOpponent(round, b, a);
    }
    // Table t of round r won 2-0 by player A: 3 match points to A.
    void winByA(int round, int table)
    {
        TournamentData &d = data();
        d.matches.setValue(round, MatchTable::GamesWonA, table, 2);
        d.schedule.setMatchPoints(round, d.matches.value(round, MatchTable::PlayerA, table), 3);
    }
    void bye(int round, int player)
    {
        data().schedule.setOpponent(round, player, ByeOpponent);
        data().schedule.setMatchPoints(round, player, data().header.byePoints);
    }
    // Teams 1 to `teams` of two, "Team t", over players 1 to 2 * teams (added
    // before): player 2t - 1 on seat A and 2t on seat B of team t.
    void formTeamsOfTwo(int teams)
    {
        for (int t = 1; t <= teams; ++t) {
            TeamRecord team;
            team.name = QStringLiteral("Team %1").arg(t);
            team.seatA = 2 * t - 1;
            team.seatB = 2 * t;
            data().teams.append(team);
            for (int seat = 1; seat <= 2; ++seat) {
                data().players[2 * t - 2 + seat].teamNumber = t;
                data().players[2 * t - 2 + seat].groupOrSeat = seat;
            }
        }
    }
    void setRounds(int paired, int completed)
    {
        data().roundStatus.currentRound = paired;
        data().roundStatus.roundsCompleted = completed;
    }

    // Writes every file of the tournament as it stands in memory; false on a failed write.
    bool saveAll()
    {
        TournamentData &d = data();
        TournamentFiles::countPlayerStatus(d);
        const TournamentFiles &files = session->files();
        bool saved = files.saveHeader(d).ok() && files.saveRoundStatus(d).ok() && files.savePlayers(d).ok() &&
                     files.saveMatches(d).ok() && files.saveSchedules(d).ok();
        if (d.header.teamEvent == 1)
            saved = saved && files.saveTeams(d).ok();
        if (d.pods.count() > 0) {
            d.roundStatus.podCount = d.pods.count();
            saved = saved && files.saveRoundStatus(d).ok() && files.savePods(d).ok();
        }
        return saved;
    }
    void writeAll() { ASSERT_TRUE(saveAll()); }
    // The tournament as the files hold it.
    TournamentData disk() const
    {
        LoadOptions options;
        options.writeBack = false;
        Result<TournamentData> loaded = session->files().loadAll(context.dataFolder, QStringLiteral("TEST"), options);
        EXPECT_TRUE(loaded.ok()) << loaded.failure().detail.toStdString();
        return loaded.ok() ? std::move(loaded).value() : TournamentData{};
    }
    // The records a status change writes are on disk as they are in memory.
    void expectSaved() const
    {
        const TournamentData onDisk = disk();
        const TournamentData &d = session->data();
        ASSERT_EQ(onDisk.playerCount(), d.playerCount());
        for (int p = 1; p <= d.playerCount(); ++p) {
            EXPECT_EQ(onDisk.players[p].status, d.players[p].status) << "player " << p;
            EXPECT_EQ(onDisk.players[p].teamNumber, d.players[p].teamNumber) << "player " << p;
            EXPECT_EQ(onDisk.players[p].groupOrSeat, d.players[p].groupOrSeat) << "player " << p;
        }
        EXPECT_EQ(onDisk.header.deletedCount, d.header.deletedCount);
        EXPECT_EQ(onDisk.header.droppedCount, d.header.droppedCount);
        EXPECT_TRUE(onDisk.matches == d.matches) << "match table";
        EXPECT_TRUE(onDisk.schedule == d.schedule) << "schedule";
        if (d.header.teamEvent == 1) {
            EXPECT_TRUE(onDisk.teams == d.teams) << "teams";
            EXPECT_TRUE(onDisk.teamMatches == d.teamMatches) << "team match table";
            EXPECT_TRUE(onDisk.teamSchedule == d.teamSchedule) << "team schedule";
        }
        ASSERT_EQ(onDisk.pods.count(), d.pods.count());
        for (int pod = 1; pod <= d.pods.count(); ++pod) {
            for (int item = 1; item <= PodTable::ItemCount; ++item)
                EXPECT_EQ(onDisk.pods.item(pod, item), d.pods.item(pod, item)) << "pod " << pod << " item " << item;
        }
    }
    int status(int player) { return data().players[player].status; }
    int match(int round, int item, int table) { return data().matches.value(round, item, table); }
};

} // namespace scv
