#pragma once

#include "common/Result.h"
#include "results/PlayoffResults.h"

#include <QList>

namespace scv {

class PlayoffBracket;
class TournamentSession;

// The clicks of the playoff results window on the open tournament's bracket
// (the session's records). A click that changes the bracket is written at
// once: the bracket file and the removal of the qualifier file (the playoff
// marks no qualifiers) as one unit, so that a winner shown is a winner kept,
// through a kill or a power cut too. Refused, the bracket and the qualifiers
// are as before the click. The half shown of a bracket of 32 is the window's.
// A click acts only on the draw the window shows (showingDraw()): when
// another window made a new draw meanwhile, it is not made.
class PlayoffResultsEntry
{
public:
    explicit PlayoffResultsEntry(TournamentSession &session);

    // What the buttons and boxes show.
    const PlayoffResults &results() const { return m_results; }
    void setHalf(int half) { m_results.setHalf(half); }
    // The window shows the records' draw (its size and entrants) from now on.
    void showingDraw();
    // The records hold another draw than the one shown.
    bool isDrawReplaced() const;

    struct Click
    {
        // The click applied to the bracket (it may have left it as it was).
        bool applied = false;
        // Refused: the failure (message 0, the system's reason); the bracket
        // and the files are as before the click.
        Status saved;
        // The draw shown was replaced by another window: nothing was done.
        bool drawReplaced = false;
    };
    // A click on button 1..30 makes its entry win its match; on 31 the shown
    // half's finalist wins the final of 32.
    Click clickButton(int button);
    // A "by Drop" box (3..17) left ticked or unticked by the click.
    Click clickDropBox(int box, bool ticked);
    // "Final Winner by Drop" of a bracket of 32.
    Click clickFinalDrop(bool ticked);
    // Leaving the window: after a click of this window the qualifier file
    // goes (a click took it already; one made since goes too). Left with
    // nothing clicked, the window writes nothing. Refused, the qualifiers in
    // memory are as before. Nothing to write when there is no such file.
    Status leave();

private:
    Click record(bool applied, const PlayoffBracket &before);
    // The bracket file (withBracket) and the qualifier file's removal, as one unit.
    Status save(bool withBracket);

    // The size and the entrants of the slots, the outcomes left out.
    QList<int> drawOf() const;

    TournamentSession &m_session;
    PlayoffResults m_results;
    QList<int> m_shownDraw;
    // A click of this window reached the files.
    bool m_recorded = false;
};

} // namespace scv
