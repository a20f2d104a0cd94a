/*
 * Finds pairs of players who have met more than once and turns them into sorted text lines with a
 * heading and a count. build works out the first round of the recent list, gathers the opponents
 * of an unfinished round from the match tables, then runs repeatLines and finish for the whole
 * event and, when enough rounds follow a cut, once more for the recent rounds. finish relies on
 * the sorted order that repeatLines delivers.
 */
#include "pairing/RepairingsList.h"

#include "catalogue/MessageCatalogue.h"
#include "common/SortedList.h"
#include "files/TournamentData.h"

namespace scv {

namespace {

// The lines of the repeated meetings of every player over rounds first to
// RoundsCompleted and the current, unfinished round's opponents.
QStringList repeatLines(const TournamentData &d, int first, bool includeDeleted, const QList<int> &currentOpponent)
{
    const RoundStatus &rs = d.roundStatus;
    // Completed rounds come from the schedule; the open round is left out here because its
    // opponents are passed in separately.
    const int last = std::min(rs.roundsCompleted, d.schedule.roundCount());
    const bool open = rs.currentRound > rs.roundsCompleted;
    SortedList sorted;
    for (int p = 1; p <= std::min(d.playerCount(), d.schedule.entrantCount()); ++p) {
        if (!includeDeleted && d.players[p].status == PlayerStatus::Deleted)
            continue;
        QList<int> opponents;
        for (int r = std::max(first, 1); r <= last; ++r) {
            const int opponent = d.schedule.opponent(r, p);
            if (opponent != 0)
                opponents.append(opponent);
        }
        if (open && currentOpponent.at(p) != 0)
            opponents.append(currentOpponent.at(p));
        // Both loops run over the full list, so two meetings with the same opponent match as (i,
        // j) and as (j, i) and add the line twice. finish depends on this doubling. Byes are not
        // meetings and are passed over.
        for (int i = 0; i < opponents.size(); ++i) {
            for (int j = 0; j < opponents.size(); ++j) {
                const int opponent = opponents.at(i);
                if (i == j || opponent != opponents.at(j) || opponent == ByeOpponent)
                    continue;
                const QString name = opponent >= 1 && opponent <= d.playerCount() ? d.players[opponent].displayName
                                                                                  : QString::number(opponent);
                const QString line = d.players[p].displayName + QStringLiteral(" - ") + name;
                sorted.add(line, p);
            }
        }
    }
    QStringList lines;
    for (int n = 1; n <= sorted.count(); ++n)
        lines << sorted.key(n);
    return lines;
}

void finish(RepairingsList::Side &side, QStringList lines, const MessageCatalogue &catalogue)
{
    if (lines.isEmpty()) {
        side.lines = {catalogue.message(205)};
        side.count = 0;
        return;
    }
    if (catalogue.language() == MessageCatalogue::English)
        side.heading += QLatin1Char('\r') + catalogue.message(809);
    // Each meeting appears twice from each side: every second line goes.
    QStringList kept;
    // Equal lines are neighbours after sorting. A pair that met twice arrives as A - B, A - B, B -
    // A, B - A; one line of each direction stays, and 2 / 2 gives a count of 1.
    for (int i = 0; i < lines.size(); i += 2)
        kept << lines.at(i);
    side.lines = kept;
    side.count = int(kept.size()) / 2;
}

} // namespace

RepairingsList::Lists RepairingsList::build(const TournamentData &d, const MessageCatalogue &catalogue)
{
    Lists lists;
    const RoundStatus &rs = d.roundStatus;
    int first = 1;
    if (rs.cutRound >= 1) {
        first = rs.cutRound + 1;
        // With pods, the recent list starts at the round held in the first pod's Extra item, but
        // no earlier than the round after the cut.
        if (rs.podCount > 0 && d.pods.count() > 0)
            first = std::max(d.pods.item(1, PodTable::Extra), rs.cutRound + 1);
    }
    lists.firstRecentRound = first;

    const bool open = rs.currentRound > rs.roundsCompleted;
    if (rs.currentRound > 1) {
        lists.whole.heading = catalogue.message(912);
        if (open)
            lists.whole.heading += catalogue.message(913) + QString::number(rs.currentRound);
    }
    // One round after the cut cannot hold a repeat. With a cut after round 5 the recent list is
    // off in round 6 and on from round 7.
    lists.sinceCut = rs.cutRound >= 1 && rs.cutRound + 1 < rs.currentRound;
    if (lists.sinceCut)
        lists.recent.heading = catalogue.message(914) + QString::number(first) + QStringLiteral(" - ") +
                               QString::number(rs.currentRound < first ? first : rs.currentRound);

    // Indexed by player number, with entry 0 unused; 0 means no opponent in the open round.
    QList<int> currentOpponent(d.playerCount() + 1, 0);
    const int round = rs.currentRound;
    if (open && round >= 1 && round <= d.matches.roundCount()) {
        for (int t = 1; t <= std::min(d.playerCount() / 2, d.matches.tableCount()); ++t) {
            const int a = d.matches.value(round, MatchTable::PlayerA, t);
            const int b = d.matches.value(round, MatchTable::PlayerB, t);
            // Both numbers serve as indexes below, so a table that is unused or lacks a valid
            // player on either side is passed over.
            if (d.matches.value(round, MatchTable::TableUsed, t) < 1 || a < 1 || b < 1 || a > d.playerCount() ||
                b > d.playerCount())
                continue;
            currentOpponent[a] = b;
            currentOpponent[b] = a;
        }
    }
    finish(lists.whole, repeatLines(d, 1, false, currentOpponent), catalogue);
    if (lists.sinceCut)
        finish(lists.recent, repeatLines(d, first, true, currentOpponent), catalogue);
    return lists;
}

} // namespace scv
