#pragma once

#include "common/Result.h"
#include "pairing/LauncherRefusal.h"

#include <QList>
#include <QString>
#include <optional>

namespace scv {

class TournamentSession;
struct TournamentData;

// Ordered table assignment: the matches of two tables of the current round
// change tables (the players of the first table move to the second and back);
// the table numbers, the pairs, the results and the schedules stay. Each swap
// is saved and logged at once. Works on the session it is given.
class TableAssignment
{
public:
    struct Line
    {
        int index = 0;  // the table's index in the round
        int number = 0; // the number shown: index plus the round's offset
        QString text;   // "@@@ " + player A padded to 28 + " - " + player B (28)
    };

    explicit TableAssignment(TournamentSession &session) : m_session(session) {}

    // The checks before the window opens: an open tournament (1), not round 1
    // of pairing on enrollment (708), two rounds paired (64), rounds left
    // (92), the current round paired anew (65) and without results (66).
    static std::optional<LauncherRefusal> refusal(const TournamentSession &session);

    // The number of a table index of round (its TableStarts entry when the
    // header keeps one per round, else TableOffset).
    static int offsetOf(const TournamentData &data, int round);
    // One line per used table of the current round that seats two players.
    QList<Line> lines() const;
    // Swaps the matches at the shown table numbers first and second (both
    // must be listed; the same number twice leaves the seating as it was)
    // and saves the match file; the swap is logged once the file holds it.
    // A failure (message 0 with the reason) keeps the data and the file as
    // they were; nothing is logged then.
    Status swap(int first, int second);

private:
    TournamentSession &m_session;
};

} // namespace scv
