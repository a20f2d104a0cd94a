/*
 * Turns the open tournament's data into the text lines of the status panel. lines works from top
 * to bottom through format, tiebreaker, round progress, missing results, entrants and cut, and
 * leaves out lines that the settings do not call for. It takes the entrant figures from count and
 * the open tables from resultsMissing, and value pads the numbers that follow a TAB. The data is
 * only read and nothing is kept between calls.
 */
#include "commands/StatusPanelModel.h"

#include "commands/MenuRules.h"
#include "files/TournamentData.h"

namespace scv {

QString StatusPanelModel::value(int number)
{
    // 7 becomes three blanks and a 7, while 12345 stays whole because rightJustified does not cut
    // unless told to.
    return QString::number(number).rightJustified(4, QLatin1Char(' '));
}

QString StatusPanelModel::folderLabel(const QString &dataFolder)
{
    // As spelt: on a file system that tells the cases apart, a lower-cased
    // folder name would name another folder.
    return dataFolder.right(40) + QLatin1Char(' ');
}

StatusPanelModel::Counts StatusPanelModel::count(const TournamentData &data)
{
    Counts c;
    for (const PlayerRecord &p : data.players) {
        // Each player lands in exactly one group: a status that is neither Active nor deleted
        // counts as dropped.
        if (p.status == PlayerStatus::Active)
            ++c.active;
        else if (PlayerStatus::isDeleted(p.status))
            ++c.deleted;
        else
            ++c.dropped;
    }
    const TournamentHeader &h = data.header;
    // A team event splits its teams, not its players, whatever useProFlag says. A dropped team
    // still counts, as only the Deleted status is skipped. With neither a team event nor the flag,
    // both figures stay 0.
    if (h.teamEvent >= 1) {
        for (const TeamRecord &t : data.teams) {
            if (t.status == PlayerStatus::Deleted)
                continue;
            (t.proFlag != 0 ? c.pro : c.amateur)++;
        }
    } else if (h.useProFlag == 1) {
        for (const PlayerRecord &p : data.players) {
            if (p.status > 98)
                continue;
            (p.proFlag != 0 ? c.pro : c.amateur)++;
        }
    }
    return c;
}

int StatusPanelModel::resultsMissing(const TournamentData &data)
{
    const int round = data.roundStatus.currentRound;
    if (round < 1 || data.playerCount() < 1)
        return 0;
    const bool team = data.header.teamEvent >= 1;
    const MatchTable &table = team ? data.teamMatches : data.matches;
    // Two entrants share a table, so 9 players give 4 tables. Taking the smaller of this and
    // tableCount keeps the loop within the tables held.
    const int tables = std::min((team ? data.teamCount() : data.playerCount()) / 2, table.tableCount());
    if (round > table.roundCount())
        return 0;
    int missing = 0;
    for (int t = 1; t <= tables; ++t) {
        // With 4 tables, 3 of them paired and 2 results entered, 1 is missing; an unpaired table
        // is not counted.
        if (table.value(round, MatchTable::TableUsed, t) >= 1 && !table.hasResult(round, t))
            ++missing;
    }
    return missing;
}

QStringList StatusPanelModel::lines(const TournamentData &data, const MessageLookup &message,
                                    const MessageLookup &caption, int language)
{
    const TournamentHeader &h = data.header;
    const RoundStatus &rs = data.roundStatus;
    const QChar tab(QLatin1Char('\t'));
    const bool team = h.teamEvent >= 1;
    const bool pods = rs.draftPods == 1;
    QStringList out;

    out << message(273) + tab + data.tournamentCode;

    // The first test that holds decides the format line, so the order matters: a team event played
    // as single elimination is shown as elimination, and inside the national format Team wins over
    // Draft.
    if (rs.nationalTeamFormat == 1) {
        out << QLatin1Char(' ') + message(1405) + QStringLiteral(" / ") +
                   (team   ? QStringLiteral("Team")
                    : pods ? QStringLiteral("Draft")
                           : QStringLiteral("Swiss"));
    } else if (pods) {
        out << caption(88) + QLatin1Char(' ');
        // The value is read from pod 1, so with no pods yet a text without a value is shown
        // instead.
        if (data.pods.count() < 1)
            out << message(839) + QLatin1Char(' ');
        else
            out << QLatin1Char(' ') + message(893) + tab + value(data.pods.item(1, PodTable::Extra));
    } else if (h.singleElimination) {
        out << (h.circuitSeededElimination ? QStringLiteral(" Laurel Series") : message(222) + QLatin1Char(' '));
    } else if (team) {
        out << QLatin1Char(' ') + message(776) + QLatin1Char('/') + message(1412);
    } else {
        out << message(1412) + QLatin1Char(' ');
    }

    if (!team && !h.singleElimination && h.matchPointSystem == 1) {
        switch (h.tiebreakerSystem) {
        case 0:
            out << message(477) + QLatin1Char(' ');
            break;
        case 1:
            out << QLatin1Char(' ') + message(191) + QStringLiteral(": ") + message(429);
            break;
        case 2:
            out << QLatin1Char(' ') + message(191) + QStringLiteral(": ") + message(429) + QStringLiteral(", TBP");
            break;
        case 3:
            out << QLatin1Char(' ') + message(191) + QStringLiteral(": OMP, PD");
            break;
        default:
            break;
        }
    }

    out << message(479) + tab + value(h.rounds);
    out << message(480) + tab + value(rs.currentRound);
    out << message(481) + tab + value(rs.roundsCompleted);
    if (team && data.teamCount() > 0) {
        int activeTeams = 0;
        for (const TeamRecord &t : data.teams)
            activeTeams += t.status == PlayerStatus::Active ? 1 : 0;
        out << message(951) + tab + value(activeTeams);
    }
    out << message(482) + tab + value(resultsMissing(data));
    out << message(483) + QString::number(h.playerCapacity) + QStringLiteral("):");

    const Counts c = count(data);
    // Before round 1 of an event that pairs on enrollment, a text replaces the two numbers, and
    // the deleted, dropped and pro lines are left out.
    if (h.pairingOnEnrollment == 1 && rs.currentRound < 1) {
        out << message(484) + tab + message(1413);
        out << message(485) + tab + message(1413);
    } else {
        out << message(484) + tab + value(c.active);
        out << message(485) + tab + value(data.playerCount());
        out << message(486) + tab + value(c.deleted);
        out << message(h.singleElimination ? 185 : 487) + tab + value(c.dropped);
        // count also fills these figures for a team event without the flag, but they are shown
        // only when the flag is set.
        if (h.useProFlag == 1) {
            out << (team ? QStringLiteral("  Pro Teams") : QStringLiteral("  Pro Players")) + tab + value(c.pro);
            out << (team ? QStringLiteral("  Amateur Teams") : QStringLiteral("  Amateurs")) + tab + value(c.amateur);
        }
    }
    if (h.cutSize > 0) {
        if (language == 2)
            out << QStringLiteral("  ラウンド ") + value(rs.cutRound) + QStringLiteral("終了後の選抜を通過") + tab +
                       value(h.cutSize);
        else
            out << message(488) + value(rs.cutRound) + tab + value(h.cutSize);
    }
    if (rs.roundsCompleted == h.rounds && !h.singleElimination)
        out << message(490);
    return out;
}

} // namespace scv
