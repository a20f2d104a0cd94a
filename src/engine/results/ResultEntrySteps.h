#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"
#include "results/ResultTables.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;

// The steps every results entry shares around its own rules: the table
// lookup, replaying the journals when the window loads, journaling a result
// of the current round, the log line and the save of a correction, telling
// when the last outstanding result of a round is in, and the bookkeeping when
// the window is left. Asks through Questions and changes the tournament only
// through the session, whose data it reads; the session must outlive it.
class ResultEntrySteps
{
public:
    ResultEntrySteps(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    TournamentSession &session() const { return m_session; }
    Questions &questions() const { return m_questions; }
    const MessageCatalogue &catalogue() const { return m_catalogue; }
    const ResultTables &tables() const { return m_tables; }

    // Reads the journals of the current round into the tables, saves them and
    // deletes the journals as one unit. A failure is reported (beep, its
    // message) and leaves the files and records as they were, the journals
    // for the next load. Returns the results replayed.
    int replayJournals();
    // Appends the stored result of table index of round to the round's
    // journals. A failed write is reported (beep, the system's description)
    // and returns false; the result stays in memory.
    bool journal(int round, int index);
    // The same journal lines, the failure left to the caller.
    Status writeJournal(int round, int index);
    // Logs a correction of an earlier round ("Result changed for round ",
    // roundText as typed, " table " and the shown number, or " match " and the
    // index in team events) and drops the provisional standings. Within
    // asOneUnit() the line is written once the unit is, and not at all when
    // it is not.
    void logCorrection(const QString &roundText, int round, int index);
    // After a correction of an earlier round or a replaced result of a
    // completed round: saves the schedules and match tables, deletes the
    // pairing backup while the current round is completed, and recomputes the
    // standings (team events also save the teams). A failed save is reported
    // (beep, the system's description) and returns false; the correction
    // stays in memory for the next save.
    bool saveResultsAndStandings();
    // The same after a result of the completed current round was replaced
    // and its journal lines written, which the save removes. A failed save
    // is told as the result entered and kept in the journal (enteredTable:
    // its shown number, team events the match) and returns false; the
    // records keep the result, as the journal does.
    bool saveReplacedResult(int enteredTable);
    // Whether an entry in round is saved at once: a correction of an earlier
    // round or a result of a completed round (which replaces one).
    bool savesAtOnce(int round, bool previousRound) const;
    // Runs entry, which stores a result and saves what it changes, as one
    // unit: every file it saves (statuses, tables, standings, teams, journal
    // removals) is written together or none is, and its correction's log
    // line follows them (also when the unit is left unfinished for the next
    // opening to complete as it meant). When the unit cannot be written the
    // records go back to what they were before entry and the failure is
    // returned for the caller to tell.
    Status asOneUnit(const std::function<void()> &entry);
    // round is the current round and none of its listed tables is without a result.
    bool isRoundFilled(int round) const;

    // Where a typed round and table lead in the windows whose tables seat
    // two players: in previous-round mode round must be a completed round
    // before the current one; the number must name a paired table of round
    // with both players. A refusal beeps, except for an empty table box.
    struct Location
    {
        enum Kind { Table, BadRound, NoNumber, BadTable } kind = BadTable;
        int index = 0;
    };
    Location locatePairedTable(int round, bool previousRound, std::optional<int> number);
    // "X" on the current round's table number: after question 1115 clears
    // the result and both schedule entries, takes back a drop (or knock-out)
    // of this round, saves the tables (and the players when a status went
    // back) and then deletes the round's journals. A failed save undoes the
    // deletion, is reported, and gives NotSaved: the result stands and the
    // window keeps showing it.
    enum class Deletion { Refused, Declined, NotSaved, Deleted };
    Deletion deleteCurrentResult(int number, bool previousRound);
    // The warning (727 with 728 or 729) before a result of round at or
    // before the cut is changed; true to go on.
    bool confirmChangeBeforeCut(int round);

    // Question 709 before scores typed but not entered are left behind (after
    // a beep); true to leave them.
    bool confirmLeavingUnentered();
    // Save and Exit: saves the players (team events also the teams) and
    // updates the round status (saves the round, completes it, recomputes the
    // standings, removes the journals) as one unit, and refreshes the status
    // panel. With nothing to save (no journal the tables lack, nothing
    // entered since this window's last save, the round status counted) it
    // writes nothing. A failed save is reported (beep, the system's description) and
    // returns false: no file changed, the records are as they were (the round
    // is not completed, its journals stay), and the window stays open for
    // another try. enteredTable: the shown number (team events: the match)
    // of the round's last outstanding result, entered by the same action
    // and held by the journal, whose refusal is told as a result kept.
    bool leave(std::optional<int> enteredTable = std::nullopt);
    // The close box: updates the round status while a tournament is open and
    // refreshes the status panel unless the tournament is being closed. A
    // failed save is reported as by leave() and returns false. Nothing is
    // tried or told while the tournament closes after a save left unfinished,
    // nor written when there is nothing to save (as leave()).
    bool leaveByCloseBox();
    // A failed save of the window's work: beep and the failure's text
    // (exclamation); false. True for a success.
    bool reportFailure(const Status &saved);

private:
    Status saveTablesAndStandings();
    // The records this window knows the files to hold: taken when its load
    // replayed the journals and after each of its saves of the tables.
    void noteSaved();
    // Whether leaving has anything to write: a journal of the current round
    // not replayed yet, records changed since noteSaved(), or a round status
    // a recount changes.
    bool hasWorkToSave() const;
    // A refused save of the round after a result entered into its journal:
    // told as the result kept there (beep, exclamation).
    void tellResultKept(int enteredTable, const Failure &failure);

    TournamentSession &m_session;
    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
    ResultTables m_tables;
    bool m_inUnit = false;
    QStringList m_pendingLog; // the corrections of the unit under way
    struct SavedRecords
    {
        MatchTable matches;
        ScheduleTable schedule;
        MatchTable teamMatches;
        ScheduleTable teamSchedule;
        QList<int> statuses; // players', then teams'
        QList<int> rounds;   // paired, completed, with results
        bool operator==(const SavedRecords &other) const = default;
    };
    SavedRecords recordsNow() const;
    SavedRecords m_saved;
    bool m_journalsInFiles = false;
};

} // namespace scv
