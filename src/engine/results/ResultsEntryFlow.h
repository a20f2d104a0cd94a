#pragma once

#include "results/ResultEntrySteps.h"
#include "results/ScannerCode.h"
#include "session/ChangeTransaction.h"

#include <QString>
#include <optional>

namespace scv {

// The decisions of entering match results of individual and team events:
// which typed scores are refused, the questions before a result is replaced
// or a round before the cut is changed, drops with a result, deleting a
// result, the result codes of buttons, hot keys and slips, and drops by a
// scanned slip. The window collects the input, calls one step and shows what
// it returns; the flow asks through Questions and writes through the session.
// The steps it shares with the other results entries are in steps().
class ResultsEntryFlow
{
public:
    // One result as the window collected it.
    struct Entry
    {
        int round = 0;              // the current round, or the round box's in previous-round mode
        bool previousRound = false; // a correction of an earlier round
        QString roundText;          // the round box as typed (the correction's log line)
        int index = 0;              // the table index that locate() found
        int a = 0;                  // score of A (games won, or points)
        int b = 0;
        int drawn = 0;      // the draws box (match points; 99 the intentional draw)
        bool dropA = false; // "Drop&1" checked
        bool dropB = false; // "Drop&2" checked
        // What the window showed in the drop boxes for the table (read from
        // the records); a box still showing it lays nothing. nullopt: the
        // box counts as the organiser's own.
        std::optional<bool> shownDropA;
        std::optional<bool> shownDropB;
        bool scanner = false;         // scanner mode: the drop boxes are ignored
        bool outstandingOnly = false; // the lists show only the tables without a result
    };

    // Where the typed round and table lead.
    struct Location
    {
        enum Kind { Table, BadRound, NoNumber, BadTable } kind = BadTable;
        int index = 0; // Table: the table index
    };

    // What one entry came to, for the window to show.
    struct Outcome
    {
        enum Kind {
            FocusFirstScore,  // nothing typed: the focus goes back to A's score
            FocusSecondScore, // B's score refused
            Warning,          // an impossible result: the warning sign
            InvalidTable,     // a damaged table: reported; the focus goes to the table (or round) box
            Declined,         // a question was answered Cancel: the old result stands
            Stored,           // stored, journaled, saved as it needs
            NotStored,        // the files could not take it (reported): taken back, the boxes stay
            EnteredAtOpening  // its save was left unfinished (reported); the next opening completes it
        } kind = Declined;
        bool replaced = false;    // a result of the current round was replaced
        bool leaveWindow = false; // Stored: the round's last outstanding result is in; leave through Save and Exit
    };

    // A result deleted with "X".
    struct Deletion
    {
        // NotSaved: the files refused the deletion (reported); the result
        // stands and the window keeps showing it.
        enum Kind { Refused, Declined, NotSaved, Deleted } kind = Refused;
        bool dropUndoneA = false; // A's drop of this round was taken back
        bool dropUndoneB = false;
    };

    // The scores a result code (button, hot key, slip) enters, or a stored result shows.
    struct CodeScores
    {
        int a = 0;
        int b = 0;
        int drawn = 0; // -1: the draws box keeps its value
    };

    // How a typed score reads as it is typed.
    enum class ScoreCheck { Unchecked, Valid, Flagged };

    ResultsEntryFlow(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    ResultEntrySteps &steps() { return m_steps; }
    const ResultTables &tables() const { return m_steps.tables(); }
    bool isTeamEvent() const { return tables().isTeamEvent(); }
    bool isMatchPoints() const;

    // A 7 typed in one score box only under match points (not in the national
    // team format): beeps and returns true; the window shows its warning sign.
    bool refuseLoneSeven(const QString &scoreA, const QString &scoreB);
    // Finds the table that the typed number stands for in round. In
    // previous-round mode round must be a completed round; the number must
    // lie within the round's tables and name a paired table. A refusal beeps,
    // except for a table box that holds no number.
    Location locate(int round, bool previousRound, std::optional<int> number);
    // Checks, asks and stores one result, with its drops, log line, journal
    // lines and saves. Refusals beep; the questions are 257, 255 (replace a
    // result of the current round) and 727 (a round before the cut). A
    // result of the current round is entered only once the files hold it
    // (its journal lines): when they cannot be written it is taken back,
    // the old result (if any) stands, and the organiser is told so. One that
    // replaces a result of the completed round is then saved at once; when
    // that save is refused it stays entered in its journal, as told. A
    // correction of an earlier round whose save is left unfinished is told
    // as the next opening ends that save: entered then (EnteredAtOpening,
    // logged now), or not. Till that opening the records are as before the
    // entry, as after every save left unfinished.
    Outcome enterResult(const Entry &entry);
    // Deletes the result of the current round's table number after question
    // 1115, offers to take back one drop of this round (512), saves the tables
    // and players and deletes the journals. A failed save undoes the deletion,
    // is reported and gives NotSaved.
    Deletion deleteResult(int number, bool previousRound);

    // What the score and draws boxes show for the result of table index in
    // round (an entered 0 : 0 and a double loss show 0 and 0; the intentional
    // draw of an individual event 0 draws); nullopt while it has none.
    std::optional<CodeScores> shownResult(int round, int index) const;
    // The scores of result code 1 to 8 in this event; nullopt where the code enters nothing.
    std::optional<CodeScores> scoresForCode(int code) const;
    // Digit 1 to 8 typed with hot keys on presses its result button.
    bool isHotKey(int digit) const;
    // The own point system checks points against games won 3, drawn 1, lost 0.
    bool validatesGamePoints() const;
    // The checks of a score as it is typed are made (not in the national team format).
    bool checksTypedScores() const;
    // A score typed into the first or second box against the other box's value.
    ScoreCheck checkTypedScore(bool firstBox, int value, int other) const;

    // Reads a scanned slip; an unreadable one is reported (383) and gives nullopt.
    std::optional<ScannerCode> readScan(const QString &text);
    // A slip's drop code: drops the player (team events: the team) number by
    // the current round after asking, and saves at once; a drop made before
    // is reported and changes nothing, and so does a drop that cannot be
    // saved (the failure is reported).
    void dropByScan(int number);

private:
    Outcome storeResult(const Entry &entry);
    // Applies the drop boxes the organiser changed to the records, checked
    // against the statuses as they are now (a box that no longer fits is
    // told and not applied); the files they change (none when nothing
    // changed).
    QList<ChangeTransaction::File> applyDrops(const Entry &entry);
    void removeFromPod(int player);
    // The save after an entry: a correction, or a replaced result of a completed round.
    void finishEntry(const Entry &entry, bool replaced);
    // Whether the entry goes into the round's journals (the current round under match points).
    bool isJournaled(const Entry &entry) const;
    // Beep and the text that the result of the table was not entered because
    // of failure (and, with partStands, that what the entry wrote before it
    // stands); NotStored.
    Outcome refuseUnsaved(const Entry &entry, const Failure &failure, bool partStands = false);
    // The number the organiser typed for the entry's table (team events: the match).
    int shownNumber(const Entry &entry) const;

    ResultEntrySteps m_steps;
};

} // namespace scv
