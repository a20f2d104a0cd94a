#pragma once

#include <QList>

namespace scv {

struct TournamentData;

// What differs between two states of the open tournament's records: worked
// out once when an organiser action returns (the records as the windows last
// showed them against the records now), so that each open window refreshes
// only what it shows of it. Records are named by number; the lists are
// sorted. A record that exists on one side only (a player enrolled, a
// pre-registration moved) is listed, and its count flagged; a table whose
// size changed is flagged as a whole instead of cell by cell.
struct RecordsChange
{
    // A cell of a match table (number = the table's index) or of a schedule
    // (number = the player or team) in a round.
    struct Cell
    {
        int round = 0;
        int number = 0;
        bool operator==(const Cell &other) const = default;
    };

    // The records as they were (what the windows showed), while the windows
    // are shown the change; null with everything.
    const TournamentData *before = nullptr;
    // Everything counts as changed: another tournament, or records nobody
    // compared.
    bool everything = false;
    // The header, but for its count of dropped players: that count follows
    // the players' statuses, and changes with their records.
    bool header = false;
    // A value of the round status other than the round of the last results
    // (resultsRound, which the first result of a round sets); rounds: the
    // rounds paired or completed.
    bool roundStatus = false;
    bool resultsRound = false;
    bool rounds = false;
    bool playerCount = false;
    QList<int> players;
    bool teamCount = false;
    QList<int> teams;
    bool preRegistrations = false;
    bool preRegisteredTeams = false;
    bool matchesReshaped = false;
    QList<Cell> matches;
    bool teamMatchesReshaped = false;
    QList<Cell> teamMatches;
    bool scheduleReshaped = false;
    QList<Cell> schedule;
    bool teamScheduleReshaped = false;
    QList<Cell> teamSchedule;
    bool pods = false;
    bool penalties = false;
    bool tableStarts = false;
    bool playoff = false;
    bool qualifiers = false;
    // The tournament's log took lines (the action that wrote them may have
    // changed no record: a backup, an upload).
    bool log = false;

    static RecordsChange all();
    // Compares two states of the same tournament's records; costs little
    // where they still share their tables.
    static RecordsChange between(const TournamentData &before, const TournamentData &after);

    // Nothing of the records differs (a file they do not hold, the log or
    // the judges, may have been written).
    bool isEmpty() const;
    // The players' records (added, gone or changed).
    bool touchesPlayers() const { return everything || playerCount || !players.isEmpty(); }
    bool touchesTeams() const { return everything || teamCount || !teams.isEmpty(); }
    // A table or a schedule entry of round, of players or teams, changed.
    bool touchesRound(int round) const;
    // A table or a schedule entry of round or an earlier one.
    bool touchesRoundsUpTo(int round) const;
    // Any table or schedule entry of any round.
    bool touchesResults() const;
    // Whether anything but the tables and schedules of the rounds (with the
    // round of the last results) and the records of listed players and teams
    // changed: the shape of what a view shows may differ.
    bool touchesMoreThanRecordsAndRounds() const;
    // Nothing changed but cells of the rounds' tables and schedules (results
    // entered, pairs made) and the round of the last results: the records of
    // the players and teams, the header and the rest of the round status are
    // as they were.
    bool onlyRoundCells() const { return !touchesMoreThanRecordsAndRounds() && !touchesPlayers() && !touchesTeams(); }
};

} // namespace scv
