#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace scv {

class MatchTable;
struct TournamentData;

// The tables of a round as every results window addresses them (in team
// events: the matches). A table is stored by its index; the number shown,
// typed and scanned is the index plus the round's offset, and team matches
// are numbered by their index alone. Reads the data it is given, which must
// outlive it; changes nothing.
class ResultTables
{
public:
    // One line of the table list: a used table that seats two entrants.
    struct Row
    {
        int index = 0;
        int shown = 0; // index plus the round's offset
        int entrantA = 0;
        int entrantB = 0;
        bool outstanding = false;
    };

    explicit ResultTables(const TournamentData &data) : m_data(data) {}

    bool isTeamEvent() const;
    // Matches, or TeamMatches in a team event.
    const MatchTable &table() const;
    // What the shown numbers of round add to the index: the round's entry of
    // TableStarts when the header keeps one per round, else TableOffset; 0 in
    // team events.
    int offsetOf(int round) const;
    // The highest index a round can use: half the entrants, within the table's size.
    int tableLimit() const;
    // The match table holds round.
    bool hasRound(int round) const;
    // The index that number stands for in round; nullopt outside 1..tableLimit().
    std::optional<int> indexOf(int round, int number) const;
    // The table of index is paired in round (its table-used item is not 0).
    bool isPaired(int round, int index) const;
    int entrantA(int round, int index) const;
    int entrantB(int round, int index) const;

    // The display name of a player (team events: the team's name); a null
    // string for a number that names no entrant.
    QString nameOf(int entrant) const;
    // The entrant's status; -1 for a number that names no entrant.
    int statusOf(int entrant) const;

    // The lines of round's table list in table order; none for a round the
    // table does not hold.
    QList<Row> rows(int round) const;
    // The listed tables of round still without a result.
    int outstandingCount(int round) const;
    // The first used table of round that seats entrant; nullopt when none.
    std::optional<int> tableOf(int round, int entrant) const;

private:
    const TournamentData &m_data;
};

} // namespace scv
