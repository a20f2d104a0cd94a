/*
 * Sets up the starting state for the sanctioning tests: the constructor points the session at a
 * tournament code, sizes the match and schedule tables and fills header, players, pairings and
 * round status in memory. Tests then change those records through data() or save them through the
 * session, and read the written text back with fileLines().
 */
#pragma once

#include "common/MembershipNumbers.h"
#include "files/TournamentData.h"
#include "support/SessionFixture.h"

#include <QFile>
#include <QStringList>

namespace scv::test {

// A valid membership number for a small serial.
inline QString memberNumber(int serial)
{
    // Serial 5 gives 1000000 + 685 = 1000685, and the check digit computed from those seven digits
    // goes in front.
    const QString seven = QStringLiteral("%1").arg(1000000 + serial * 137, 7, 10, QLatin1Char('0'));
    return membershipCheckDigit(seven) + seven;
}

// A sanctioned individual tournament in the session of a SessionFixture:
// players 1..n named "First<n> Last<n>" with valid membership numbers,
// `rounds` rounds of which `paired` are paired 1-2, 3-4, ... (the last one
// without results unless completed), enforcement level 3.
struct PenaltyFixture : SessionFixture
{
    PenaltyFixture(int players, int rounds, int paired, bool lastCompleted = true)
    {
        TournamentData &d = pointSessionAt(QStringLiteral("PENS"));
        TournamentHeader &h = d.header;
        h.name = QStringLiteral("Penalty Open");
        h.rounds = rounds;
        h.maxRounds = rounds;
        h.sanctioned = 1;
        h.tiebreakerSystem = 1;
        h.enforcementLevel = 3;
        h.headJudgeNumber = FileVariant::fromNumber(memberNumber(90).toDouble());
        h.headJudgeName = QStringLiteral("Ada Quill L2");
        // The tables take their size from rounds before any pairing is set, so paired is expected
        // not to exceed rounds.
        d.matches.reset(TableCapacity, rounds);
        d.schedule.reset(PlayerCapacity, rounds);
        d.teamMatches.reset(TableCapacity, rounds);
        d.teamSchedule.reset(PlayerCapacity, rounds);
        for (int p = 1; p <= players; ++p) {
            PlayerRecord r;
            r.firstName = QStringLiteral("First%1").arg(p);
            r.lastName = QStringLiteral("Last%1").arg(p);
            r.displayName = r.firstName + QLatin1Char(' ') + r.lastName;
            r.code = QStringLiteral(" ");
            r.membershipNumber = FileVariant::fromNumber(memberNumber(p).toDouble());
            d.players.append(r);
        }
        for (int round = 1; round <= paired; ++round) {
            for (int t = 1; t <= players / 2; ++t) {
                d.matches.setValue(round, MatchTable::TableUsed, t, t);
                d.matches.setValue(round, MatchTable::PlayerA, t, 2 * t - 1);
                d.matches.setValue(round, MatchTable::PlayerB, t, 2 * t);
                // With paired 2 and lastCompleted false, round 1 gets 2 wins for player A at each
                // table while round 2 has seats but no wins.
                if (round < paired || lastCompleted)
                    d.matches.setValue(round, MatchTable::GamesWonA, t, 2);
                d.schedule.setOpponent(round, 2 * t - 1, 2 * t);
                d.schedule.setOpponent(round, 2 * t, 2 * t - 1);
            }
            // Seven players fill three tables; player 7 gets the bye in the schedule and no row in
            // the match table.
            if (players % 2 == 1)
                d.schedule.setOpponent(round, players, ByeOpponent);
        }
        d.roundStatus.currentRound = paired;
        d.roundStatus.roundsCompleted = lastCompleted ? paired : paired - 1;
    }

    TournamentData &data() { return session.mutableData(); }

    QStringList fileLines(const QString &path) const
    {
        QFile file(path);
        // A file that cannot be opened gives the same empty list as an empty one, so test for
        // existence separately.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

} // namespace scv::test
