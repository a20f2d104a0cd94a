#pragma once

#include "files/MatchResult.h"
#include "results/ResultEntrySteps.h"

#include <QString>
#include <optional>

namespace scv {

// The decisions of entering two-role results: a match is two games in which
// each player plays each role once, each game recorded with both sides'
// scores (10 for the side that won the game, 0 to 6 otherwise). Stores the
// four scores packed (A's two in items 4 and 5, B's as game 1 x 100 + game 2
// in item 6; 77 in item 4 a double loss), the round points by the two-role
// point system, journals the current round and logs a correction of an
// earlier one. Four scores of 0 are refused: stored they would read as a
// table without a result, so the round could never be completed.
class TwoRoleResultsFlow
{
public:
    // The four score boxes: A's game 1 (Text3) and game 2 (Text4), B's game
    // 1 (Text5) and game 2 (Text7).
    enum class Box { A1, A2, B1, B2 };

    struct Entry
    {
        int round = 0;
        bool previousRound = false;
        QString roundText; // the round box as typed (the correction's log line)
        int index = 0;
        int a1 = 0;
        int a2 = 0;
        int b1 = 0;
        int b2 = 0;
        bool dropA = false;
        bool dropB = false;
        // What the window showed in the drop boxes for the table (read from
        // the records); a box still showing it lays nothing. nullopt: the
        // box counts as the organiser's own.
        std::optional<bool> shownDropA;
        std::optional<bool> shownDropB;
        bool outstandingOnly = false;
    };

    struct Outcome
    {
        enum Kind {
            Refused,  // a score refused (the error sign): nothing stored
            Declined, // question 255 or 727 answered Cancel
            Stored,   // stored, journaled, saved as it needs
            NotStored // its journal or its statuses could not be written: told, not entered
        } kind = Refused;
        bool replaced = false;
        bool leaveWindow = false; // the round's last outstanding result is in and no drop box holds the window
    };

    using Location = ResultEntrySteps::Location;

    using Deletion = ResultEntrySteps::Deletion;

    TwoRoleResultsFlow(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    ResultEntrySteps &steps() { return m_steps; }
    const ResultTables &tables() const { return m_steps.tables(); }

    // A box's value against the other box of its game: 0 to 6 or 10 (not 10
    // against 10), 77 only in A's game 1; an empty box (nullopt) is 0.
    static bool isValidScore(Box box, std::optional<int> value, std::optional<int> otherOfGame);
    // The round points of two players by the two-role point system.
    static RoundPoints pointsOf(int a1, int a2, int b1, int b2);

    // In previous-round mode round must be a completed round; the number
    // must name a paired table of round. Refusals beep (not an empty box).
    Location locate(int round, bool previousRound, std::optional<int> number);
    // Checks, asks (255 replacing a result of the current round, 727 before
    // the cut), stores, applies the drop boxes, journals or logs and saves.
    Outcome enter(const Entry &entry);
    // "X" on the current round's table number after question 1115.
    Deletion deleteResult(int number, bool previousRound);

    struct Shown
    {
        int a1 = 0;
        int a2 = 0;
        int b1 = 0;
        int b2 = 0;
        bool doubleLoss = false;
    };
    // The stored scores of a table; nullopt while it has no result.
    std::optional<Shown> shownResult(int round, int index) const;
    bool showsDropped(int round, int index, bool playerA) const;
    QString scoreLine(int round, int index, int shown) const;

private:
    Outcome store(const Entry &entry);
    // An entry whose files the disk refused: told as not entered (beep,
    // exclamation), with what stands when a part of it was saved.
    Outcome refuseUnsaved(const Entry &entry, const Failure &failure, bool partStands);
    void finish(const Entry &entry, bool replaced);

    ResultEntrySteps m_steps;
};

} // namespace scv
