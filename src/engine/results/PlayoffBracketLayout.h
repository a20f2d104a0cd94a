#pragma once

#include <array>

namespace scv {

class PlayoffBracket;

// The fixed geometry of a single-elimination playoff bracket: which seed
// stands in which first-round slot, the match numbers stored for the readers
// of the bracket file, and the table of what a click on a bracket button or a
// "by Drop" box of the results window reads and writes. Columns and slots are
// numbered from 1 as in the bracket file; round r uses columns 3r-2 (match
// number), 3r-1 (entry) and 3r (outcome).
class PlayoffBracketLayout
{
public:
    // Outcome codes of an entry in one round.
    static constexpr int NotWon = 0;
    static constexpr int Won = 2;
    static constexpr int WonByDrop = 9;

    // The first round's entrants, one per slot.
    static constexpr int EntryColumn = 2;

    // The final of a 32-entry bracket: finalists in column 14, outcomes in 15,
    // slot 1 for the winner of half 1 (slots 1-16) and slot 2 for half 2.
    static constexpr int FinalEntryColumn = 14;
    static constexpr int FinalOutcomeColumn = 15;
    static constexpr int HalfOffset = 16;

    // True for 2, 4, 8, 16 and 32.
    static bool isPlayoffSize(int size);
    // The seed placed in slot (1..size) of a bracket of size entries.
    static int seedOf(int size, int slot);
    // Writes the match numbers of every round into a bracket already reset to its size.
    static void writeMatchNumbers(PlayoffBracket &bracket);

    // One row of the results window: a click on button firstButton or
    // firstButton + 1 makes that button's slot win the match in
    // outcomeColumn at slots (firstSlot, firstSlot + 1).
    struct AdvanceRule
    {
        int firstButton;     // C1, C3 ... C29
        int outcomeColumn;   // 3, 6, 9 or 12
        int firstSlot;       // 1, 3, 5 ...
        int copyColumn;      // where the winner is copied (0: the final of 32)
        int copySlot;        // slot of the copy
        int copyMinimumSize; // no copy in smaller brackets
        int clearColumn;     // the outcomes of the next match, cleared
        int clearSlot;       // its first slot
        int winnerButton;    // the button that shows the winner
        int dropBox;         // Check3 ... Check17
        int minimumSize;     // smaller brackets ignore the click
    };
    static constexpr int AdvanceRuleCount = 15;
    static const std::array<AdvanceRule, AdvanceRuleCount> &advanceRules();
    // The rule of button (1..30); null for buttons without one.
    static const AdvanceRule *ruleOfButton(int button);
    // The rule whose match has slot in outcomeColumn; null when none.
    static const AdvanceRule *ruleOfMatch(int outcomeColumn, int slot);
    // The rule of "by Drop" box (3..17); null for other numbers.
    static const AdvanceRule *ruleOfDropBox(int box);
};

} // namespace scv
