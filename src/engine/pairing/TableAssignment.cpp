/*
 * Checks whether tables of the current round may be exchanged, lists those tables and carries out
 * the exchange. Everything hangs on the session's current round: lines() turns it into numbered
 * seatings, and swap() looks up its two shown numbers in that same list, so it accepts just what
 * the list shows. swap() does not repeat the checks of refusal(), so the caller has to run them
 * first.
 */
#include "pairing/TableAssignment.h"

#include "common/LogDateTime.h"
#include "files/TournamentData.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

namespace scv {

int TableAssignment::offsetOf(const TournamentData &data, int round)
{
    // A round without an entry of its own falls back to the header's offset, even when offsets are
    // kept per round.
    if (data.header.tableStartsByRound && data.tableStarts.contains(round))
        return data.tableStarts[round];
    return data.header.tableOffset;
}

std::optional<LauncherRefusal> TableAssignment::refusal(const TournamentSession &session)
{
    if (!session.isOpen())
        return LauncherRefusal{1, false, false};
    const TournamentData &d = session.data();
    const RoundStatus &rs = d.roundStatus;
    if (d.header.pairingOnEnrollment == 1 && rs.roundsCompleted == 0)
        return LauncherRefusal{708, false, false};
    if (rs.currentRound < 2)
        return LauncherRefusal{64, false, false};
    if (rs.roundsCompleted >= d.header.rounds)
        return LauncherRefusal{92, true, false};
    if (rs.currentRound == rs.roundsCompleted)
        return LauncherRefusal{65, true, false};
    // Results count as present when the round status says so or, failing that, at the first used
    // table holding one. Rounds below 2 are already refused, so the loop needs just the upper
    // bound on the round.
    bool results = rs.resultsRound == rs.currentRound;
    const int tables = std::min(d.playerCount() / 2, d.matches.tableCount());
    for (int t = 1; t <= tables && !results && rs.currentRound <= d.matches.roundCount(); ++t)
        results = d.matches.isUsed(rs.currentRound, t) && d.matches.hasResult(rs.currentRound, t);
    if (results)
        return LauncherRefusal{66, true, true};
    return std::nullopt;
}

QList<TableAssignment::Line> TableAssignment::lines() const
{
    QList<Line> lines;
    const TournamentData &d = m_session.data();
    const int round = d.roundStatus.currentRound;
    if (round < 1 || round > d.matches.roundCount())
        return lines;
    const int offset = offsetOf(d, round);
    const int tables = std::min(d.playerCount() / 2, d.matches.tableCount());
    for (int t = 1; t <= tables; ++t) {
        const int a = d.matches.value(round, MatchTable::PlayerA, t);
        const int b = d.matches.value(round, MatchTable::PlayerB, t);
        if (d.matches.value(round, MatchTable::TableUsed, t) < 1 || a < 1 || b < 1 || a > d.playerCount() ||
            b > d.playerCount())
            continue;
        Line line;
        line.index = t;
        // With an offset of 20, index 3 is shown as 23.
        line.number = t + offset;
        line.text = QStringLiteral("%1 ").arg(line.number, 3) + d.players[a].displayName.leftJustified(28) +
                    QStringLiteral(" - ") + d.players[b].displayName.left(28);
        lines.append(line);
    }
    return lines;
}

Status TableAssignment::swap(int first, int second)
{
    const QList<Line> listed = lines();
    int g = 0;
    int t = 0;
    for (const Line &line : listed) {
        if (line.number == first)
            g = line.index;
        if (line.number == second)
            t = line.index;
    }
    // Indexes start at 1, so 0 means the number was not in the list; nothing has been changed yet.
    if (g == 0 || t == 0)
        return Status::fail(0, QString());

    TournamentData &d = m_session.mutableData();
    const int round = d.roundStatus.currentRound;
    // Running this twice restores the seating, which is how a failed save is undone below; when g
    // equals t it changes nothing.
    const auto exchange = [&] {
        for (int item : {int(MatchTable::PlayerA), int(MatchTable::PlayerB)}) {
            const int kept = d.matches.value(round, item, g);
            d.matches.setValue(round, item, g, d.matches.value(round, item, t));
            d.matches.setValue(round, item, t, kept);
        }
    };
    exchange();
    // The swap is logged, told and followed only once the match file holds it.
    Status saved = Status::success();
    {
        // The unit is destroyed at the end of this block, before a failed save is undone.
        SaveUnit unit(m_session);
        saved = m_session.saveMatchTables();
        if (saved)
            saved = unit.commit();
    }
    if (!saved) {
        exchange();
        emit m_session.dataChanged();
        return saved;
    }
    (void)m_session.appendLogTimeOfDay(QStringLiteral("Ordered table assignment round %1 ").arg(round));
    m_session.requestUnload({QStringLiteral("frmM1"), QStringLiteral("frmM2")});
    return Status::success();
}

} // namespace scv
