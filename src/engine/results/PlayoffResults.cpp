/*
 * Records playoff results in the bracket as buttons and drop boxes are used, and tells what those
 * controls should show. A press marks winner and loser, copies the winner into the next round and,
 * if that changes anything, clears the later results that rested on the old winner. The rules in
 * PlayoffBracketLayout say which cells a control touches. A bracket above 16 entries is worked on
 * in two halves chosen by setHalf: offset() shifts the slots to the half shown, and the two half
 * winners meet in a final kept in columns of its own.
 */
#include "results/PlayoffResults.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "results/PlayoffBracketLayout.h"

namespace scv {

namespace {
using Layout = PlayoffBracketLayout;
constexpr int FinalEntry = Layout::FinalEntryColumn;
constexpr int FinalOutcome = Layout::FinalOutcomeColumn;
} // namespace

void PlayoffResults::setHalf(int half)
{
    // Any value but 1, and any value in a bracket of up to 16 entries, selects the first half.
    m_half = hasTwoHalves() && half == 1 ? 1 : 0;
}

bool PlayoffResults::hasTwoHalves() const
{
    return m_bracket.size() > 16;
}

// Buttons 1 to 16 stand for the first-round slots, and 17 to 24, 25 to 28, 29 to 30 and the last
// for the winners of successive rounds. With 8 entries the buttons used are 1 to 8, 17 to 20, 25,
// 26 and 29.
bool PlayoffResults::isButtonUsed(int button) const
{
    const int size = m_bracket.size();
    if (button < 1 || button > ButtonCount || size < 2)
        return false;
    if (size >= 16)
        return true;
    if (button <= 16)
        return button <= size;
    if (button <= 24)
        return button - 16 <= size / 2;
    if (button <= 28)
        return button - 24 <= size / 4;
    if (button <= 30)
        return button - 28 <= size / 8;
    return false;
}

bool PlayoffResults::isDropBoxUsed(int box) const
{
    const Layout::AdvanceRule *rule = Layout::ruleOfDropBox(box);
    return rule != nullptr && isButtonUsed(rule->winnerButton);
}

// Returns the entry whose outcome is 1 or more, or 0 while the match is undecided.
int PlayoffResults::winnerOfPair(int entryColumn, int firstSlot) const
{
    if (m_bracket.cell(firstSlot, entryColumn + 1) >= 1)
        return m_bracket.cell(firstSlot, entryColumn);
    if (m_bracket.cell(firstSlot + 1, entryColumn + 1) >= 1)
        return m_bracket.cell(firstSlot + 1, entryColumn);
    return 0;
}

int PlayoffResults::buttonEntry(int button) const
{
    if (!isButtonUsed(button))
        return 0;
    const int off = offset();
    if (button <= 16)
        return m_bracket.cell(button + off, 2);
    // A winner button maps to the first slot of its pair: button 18 gives 2 * 2 - 1 = 3, the match
    // of slots 3 and 4.
    if (button <= 24)
        return winnerOfPair(2, 2 * (button - 16) - 1 + off);
    if (button <= 28)
        return winnerOfPair(5, 2 * (button - 24) - 1 + off);
    if (button <= 30)
        return winnerOfPair(8, 2 * (button - 28) - 1 + off);
    return winnerOfPair(11, 1 + off);
}

bool PlayoffResults::isDropTicked(int box) const
{
    const Layout::AdvanceRule *rule = Layout::ruleOfDropBox(box);
    if (rule == nullptr || !isDropBoxUsed(box))
        return false;
    const int first = rule->firstSlot + offset();
    return m_bracket.cell(first, rule->outcomeColumn) == Layout::WonByDrop ||
           m_bracket.cell(first + 1, rule->outcomeColumn) == Layout::WonByDrop;
}

bool PlayoffResults::isFinalDropTicked() const
{
    return hasTwoHalves() && (m_bracket.cell(1, FinalOutcome) == Layout::WonByDrop ||
                              m_bracket.cell(2, FinalOutcome) == Layout::WonByDrop);
}

// Removes the finalist of the half shown and the outcome of the final; the other half's finalist
// stays.
void PlayoffResults::clearFinal()
{
    m_bracket.setCell(1 + m_half, FinalEntry, 0);
    m_bracket.setCell(1, FinalOutcome, 0);
    m_bracket.setCell(2, FinalOutcome, 0);
}

void PlayoffResults::clearPathAfter(int outcomeColumn, int slot)
{
    // slot is the place (without the half's offset) where the changed match's
    // winner now stands; the match it plays there is undecided again, and so
    // is everything that match's winner reached.
    const int size = m_bracket.size();
    const Layout::AdvanceRule *rule = Layout::ruleOfMatch(outcomeColumn, slot);
    if (rule == nullptr)
        return;
    const int off = offset();
    m_bracket.setCell(rule->firstSlot + off, rule->outcomeColumn, 0);
    m_bracket.setCell(rule->firstSlot + 1 + off, rule->outcomeColumn, 0);
    // In a bracket this small the match was the last one, so its winner was not copied anywhere.
    if (size < rule->copyMinimumSize)
        return;
    if (rule->copyColumn == 0) {
        clearFinal();
        return;
    }
    // The copied winner is removed, then the match it would have played is cleared in turn. The
    // recursion ends at the final, at the last round of the bracket or where no rule applies.
    m_bracket.setCell(rule->copySlot + off, rule->copyColumn, 0);
    clearPathAfter(rule->clearColumn, rule->copySlot);
}

bool PlayoffResults::advance(int button)
{
    const Layout::AdvanceRule *rule = Layout::ruleOfButton(button);
    const int size = m_bracket.size();
    if (rule == nullptr || !isButtonUsed(button) || size < rule->minimumSize)
        return false;
    const int off = offset();
    const int column = rule->outcomeColumn;
    const int winnerSlot = rule->firstSlot + (button - rule->firstButton) + off;
    const int loserSlot = (button == rule->firstButton ? rule->firstSlot + 1 : rule->firstSlot) + off;
    const int entry = m_bracket.cell(winnerSlot, column - 1);
    // A first-round button acts even on an empty slot; later rounds need an entry.
    if (column > 3 && entry < 1)
        return false;

    const bool copies = size >= rule->copyMinimumSize;
    // A copyColumn of 0 means the winner leaves the half for the final, where the first half fills
    // slot 1 and the second slot 2.
    const int copySlot = rule->copyColumn == 0 ? 1 + m_half : rule->copySlot + off;
    const int copyColumn = rule->copyColumn == 0 ? FinalEntry : rule->copyColumn;
    // This has to be worked out before the outcomes are overwritten. Pressing the same winner
    // again then keeps the later rounds, though a win by drop goes back to a plain win.
    const bool unchanged = m_bracket.cell(winnerSlot, column) >= 1 && m_bracket.cell(loserSlot, column) == 0 &&
                           (!copies || m_bracket.cell(copySlot, copyColumn) == entry);

    m_bracket.setCell(winnerSlot, column, Layout::Won);
    m_bracket.setCell(loserSlot, column, Layout::NotWon);
    if (unchanged || !copies)
        return true;

    m_bracket.setCell(copySlot, copyColumn, entry);
    if (rule->copyColumn == 0) {
        m_bracket.setCell(1, FinalOutcome, 0);
        m_bracket.setCell(2, FinalOutcome, 0);
        return true;
    }
    // The slot is passed without the offset, since clearPathAfter adds it itself.
    clearPathAfter(rule->clearColumn, rule->copySlot);
    return true;
}

bool PlayoffResults::setFinalWinner()
{
    if (!hasTwoHalves())
        return false;
    const int shown = 1 + m_half;
    // The opposite finalist: slot 2 while the first half is shown, slot 1 for the second.
    const int other = 2 - m_half;
    if (m_bracket.cell(shown, FinalEntry) < 1 || m_bracket.cell(other, FinalEntry) < 1)
        return false;
    m_bracket.setCell(shown, FinalOutcome, Layout::Won);
    m_bracket.setCell(other, FinalOutcome, Layout::NotWon);
    return true;
}

// Changes how a decided match was won, never who won it. The return value is the state the box
// ends up in, so a refused tick comes back as false.
bool PlayoffResults::markWinByDrop(int box, bool ticked)
{
    const Layout::AdvanceRule *rule = Layout::ruleOfDropBox(box);
    if (rule == nullptr || !isDropBoxUsed(box) || buttonEntry(rule->winnerButton) < 1)
        return false;
    const int first = rule->firstSlot + offset();
    const int column = rule->outcomeColumn;
    // The winner is the slot with the larger outcome; the check above has made sure that the match
    // has one.
    const int winner = m_bracket.cell(first + 1, column) >= m_bracket.cell(first, column) ? first + 1 : first;
    m_bracket.setCell(winner, column, ticked ? Layout::WonByDrop : Layout::Won);
    return ticked;
}

bool PlayoffResults::setFinalWinnerByDrop(bool ticked)
{
    if (!hasTwoHalves())
        return false;
    // With a finalist missing, an outcome left in the final has no meaning and is wiped.
    if (m_bracket.cell(1, FinalEntry) < 1 || m_bracket.cell(2, FinalEntry) < 1) {
        m_bracket.setCell(1, FinalOutcome, 0);
        m_bracket.setCell(2, FinalOutcome, 0);
        return false;
    }
    const int first = m_bracket.cell(1, FinalOutcome);
    const int second = m_bracket.cell(2, FinalOutcome);
    // Without a winner there is nobody to mark.
    if (first < 1 && second < 1)
        return false;
    const int winner = second >= first ? 2 : 1;
    m_bracket.setCell(winner, FinalOutcome, ticked ? Layout::WonByDrop : Layout::Won);
    return ticked;
}

// Describes the finalist of the half shown: empty until the final is decided, then one text for a
// win and another for a loss.
QString PlayoffResults::finalText(const MessageCatalogue &catalogue) const
{
    if (!hasTwoHalves())
        return {};
    const int shown = 1 + m_half;
    const int other = 2 - m_half;
    if (m_bracket.cell(shown, FinalEntry) < 1)
        return {};
    if (m_bracket.cell(shown, FinalOutcome) >= 1)
        return catalogue.message(24);
    if (m_bracket.cell(other, FinalOutcome) >= 1)
        // Kept on purpose: the first half's text is the program's own spelling.
        return m_half == 0 ? QStringLiteral("Runner-Up") : catalogue.message(369);
    return {};
}

} // namespace scv
