/*
 * Rebuilds one round's player tables from its team matches. It first blanks the round's seating,
 * then walks the matches in order and gives each complete pair of seats the next free table.
 */
#include "pairing/TeamBoards.h"

#include "files/TournamentData.h"

namespace scv::TeamBoards {

void derive(TournamentData &data, int round)
{
    MatchTable &boards = data.matches;
    if (round < 1 || round > boards.roundCount() || round > data.teamMatches.roundCount())
        return;
    // Clearing first keeps seatings of an earlier pairing from surviving at tables beyond the last
    // board written.
    for (int t = 1; t <= boards.tableCount(); ++t)
        for (int item = MatchTable::TableUsed; item <= MatchTable::PlayerB; ++item)
            boards.setValue(round, item, t, 0);

    const int teams = data.teamCount();
    const int size = data.header.teamSize == 3 ? 3 : 2;
    const auto seat = [&](int team, int s) {
        const TeamRecord &record = data.teams[team];
        const int player = s == 0 ? record.seatA : s == 1 ? record.seatB : record.seatC;
        return player >= 1 && player <= data.playerCount() ? player : 0;
    };
    int table = 0;
    const int matches = std::min(teams / 2, data.teamMatches.tableCount());
    for (int m = 1; m <= matches; ++m) {
        const int teamA = data.teamMatches.value(round, MatchTable::PlayerA, m);
        const int teamB = data.teamMatches.value(round, MatchTable::PlayerB, m);
        if (data.teamMatches.value(round, MatchTable::TableUsed, m) < 1 || teamA < 1 || teamB < 1 || teamA > teams ||
            teamB > teams)
            continue;
        for (int s = 0; s < size; ++s) {
            const int a = seat(teamA, s);
            const int b = seat(teamB, s);
            if (a < 1 || b < 1 || table >= boards.tableCount())
                continue;
            // The table number advances just for boards with both players, so gaps close up: with
            // three seats a full match 1 takes tables 1 to 3, but if its seat B is empty, match 2
            // starts at table 3.
            ++table;
            boards.setValue(round, MatchTable::TableUsed, table, table);
            boards.setValue(round, MatchTable::PlayerA, table, a);
            boards.setValue(round, MatchTable::PlayerB, table, b);
        }
    }
}

} // namespace scv::TeamBoards
