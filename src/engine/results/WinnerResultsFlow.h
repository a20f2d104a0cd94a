#pragma once

#include "files/MatchResult.h"
#include "results/ResultEntrySteps.h"

#include <QString>
#include <optional>

namespace scv {

// The decisions of entering the results of individual events whose results
// are not games won and lost: a single elimination (the winner is clicked,
// the loser is out), tiebreaker points (each player's points, then the
// winner or the draw) and points (each player's points; the higher wins).
// The mode follows from the header. Results of the current round are
// appended to its journals at once; a status a result changes, a correction
// of an earlier round and a deleted result are saved at once. The window
// collects the input and shows what the flow returns.
class WinnerResultsFlow
{
public:
    enum class Mode { SingleElimination, TiebreakerPoints, Points };

    // One result as the window collected it.
    struct Entry
    {
        enum class Kind { WinA, WinB, Draw, Points };
        Kind kind = Kind::Points;
        int round = 0;              // the current round, or the round box's in previous-round mode
        bool previousRound = false; // a correction of an earlier round
        int index = 0;              // the table index locate() found
        int a = 0;                  // points typed for A (tiebreaker points, points)
        int b = 0;
        bool dropA = false;
        bool dropB = false;
        // What the window showed in the drop boxes for the table (read from
        // the records); a box still showing it lays nothing. nullopt: the
        // box counts as the organiser's own.
        std::optional<bool> shownDropA;
        std::optional<bool> shownDropB;
        bool outstandingOnly = false; // the lists show only the tables without a result
    };

    struct Outcome
    {
        enum Kind {
            Ignored,   // nothing to enter (a button of another mode, no points typed)
            Abandoned, // the winner's drop question was answered Cancel
            Stored,    // stored, journaled and saved as it needs
            NotStored  // its journal or its statuses could not be written: told, not entered
        } kind = Ignored;
        bool replaced = false;    // a result of the current round was replaced
        bool dropCleared = false; // the winner's drop box is to be unchecked (question 504)
        bool leaveWindow = false; // the round's last outstanding result is in
    };

    using Location = ResultEntrySteps::Location;

    using Deletion = ResultEntrySteps::Deletion;

    // The result of a table as the boxes show it.
    struct Shown
    {
        QString a;
        QString b;
    };

    WinnerResultsFlow(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    Mode mode() const;
    ResultEntrySteps &steps() { return m_steps; }
    const ResultTables &tables() const { return m_steps.tables(); }

    // A number typed into a points box: its absolute value, rounded half to
    // even; nullopt when the text is no number.
    static std::optional<int> typedPoints(const QString &text);

    // In previous-round mode round must be a completed round; the number
    // must name a paired table of round.
    Location locate(int round, bool previousRound, std::optional<int> number);
    // Checks, asks, stores one result with its status changes, journal
    // lines and saves. The only question is 504 (a winner's drop in a
    // knock-out of fewer than five).
    Outcome enter(const Entry &entry);
    // Deletes the result of the current round's table number after question
    // 1115, takes back the statuses this round gave, saves the tables and the
    // players and deletes the journals.
    Deletion deleteResult(int number, bool previousRound);

    // What the boxes show for table index of round; nullopt while it has no result.
    std::optional<Shown> shownResult(int round, int index) const;
    // The drop box of a player shows checked: his status is this round (in a
    // knock-out only the winner's, who dropped with his win).
    bool showsDropped(int round, int index, bool playerA) const;
    // The line of table index of round in the list of all tables.
    QString scoreLine(int round, int index, int shown) const;

private:
    Outcome enterCurrent(const Entry &entry);
    Outcome enterPrevious(const Entry &entry);
    ResultItems itemsFor(const Entry &entry) const;
    // A knock-out result of an earlier round moves its new winner into the
    // current round in the loser's place.
    void carryIntoCurrentRound(int winner, int loser);
    void savePlayersNow();
    // An entry whose files the disk refused: told as not entered (beep,
    // exclamation), with what stands when a part of it was saved.
    Outcome refuseUnsaved(const Entry &entry, const Failure &failure, bool partStands);

    ResultEntrySteps m_steps;
};

} // namespace scv
