#pragma once

#include <QString>

namespace scv {

class MessageCatalogue;
class PlayoffBracket;

// The results of a playoff bracket as the results window records them: a
// click on an entrant's button makes it win its match and moves it on, a
// "by Drop" box marks a win because the opponent dropped, and a bracket of
// 32 is edited one half at a time with a final between the half winners.
// Works on a bracket owned by the caller (the session's data).
//
// Invariant kept by every change: a cell on the path after a match whose
// winner changes is cleared (the later entries and every later outcome,
// the final of 32 included), so no entrant who lost a match can stay in a
// later round or remain champion.
class PlayoffResults
{
public:
    static constexpr int ButtonCount = 31;
    static constexpr int FirstDropBox = 3;
    static constexpr int LastDropBox = 17;

    explicit PlayoffResults(PlayoffBracket &bracket) : m_bracket(bracket) {}

    // Which half of a 32-entry bracket the buttons show: 0 or 1.
    void setHalf(int half);
    int half() const { return m_half; }
    bool hasTwoHalves() const;

    // Whether button (1..31) or "by Drop" box (3..17) is used by the bracket's size.
    bool isButtonUsed(int button) const;
    bool isDropBoxUsed(int box) const;
    // The entry a button shows: its slot's entry for 1..16, the winner of
    // its match for 17..31; 0 when none.
    int buttonEntry(int button) const;
    // Whether a box shows ticked (one of its match's outcomes is a win by drop).
    bool isDropTicked(int box) const;
    bool isFinalDropTicked() const;

    // A click on button 1..30: that entry wins its match. False when the
    // click does not apply (unused button, a later round without an entry).
    bool advance(int button);
    // A click on button 31 of a 32-entry bracket: the shown half's finalist
    // wins the final. Needs both finalists.
    bool setFinalWinner();
    // A click on "by Drop" box: ticked marks the match's winner as winning by
    // drop, unticked as an ordinary win. Returns the state the box is left in
    // (unticked when the match has no winner).
    bool markWinByDrop(int box, bool ticked);
    // "Final Winner by Drop" of a 32-entry bracket; returns the box's state.
    bool setFinalWinnerByDrop(bool ticked);

    // The text beside the final of a 32-entry bracket for the shown half:
    // "Winner" (message 24), the runner-up text, or empty.
    QString finalText(const MessageCatalogue &catalogue) const;

private:
    int offset() const { return m_half == 1 ? 16 : 0; }
    int winnerOfPair(int entryColumn, int firstSlot) const;
    void clearPathAfter(int outcomeColumn, int slot);
    void clearFinal();

    PlayoffBracket &m_bracket;
    int m_half = 0;
};

} // namespace scv
