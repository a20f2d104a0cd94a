#pragma once

#include <QString>

namespace scv {

struct TournamentData;
class MatchTable;

// Items 4 to 6 of a match as stored: games (or points) of A and B and the
// drawn games, with the special marks of each scoring system.
struct ResultItems
{
    int a = 0;
    int b = 0;
    int drawn = 0;
    bool operator==(const ResultItems &other) const = default;
};

// The round points both players (teams) of a match earn.
struct RoundPoints
{
    int a = 0;
    int b = 0;
    bool operator==(const RoundPoints &other) const = default;
};

// The one encoding of match results: what a result stores in items 4 to 6,
// the round points that follow from it in each scoring system, the test for
// an outstanding table and the score text of the results lists.
class MatchResult
{
public:
    static constexpr int DoubleLossMark = 7;
    static constexpr int IntentionalDrawMark = 99; // item 6; items 4 and 5: an entered 0 : 0

    // No result yet: items 4 to 6 all 0. The only outstanding test; the
    // round bookkeeping counts completed rounds by the same test.
    static bool isOutstanding(const MatchTable &table, int round, int index);

    // Round points of a result in the encoding the event uses: team events
    // and the results-entry window's systems, a single elimination (by the
    // round entered), tiebreaker points, game points or two-role scores.
    static RoundPoints pointsFor(const TournamentData &data, const ResultItems &items, int round);
    // A result this event can have stored: the values its encoding writes
    // (the journals replay nothing else).
    static bool isStorable(const TournamentData &data, const ResultItems &items);

    // 99 in items 4 and 5 with nothing in item 6: an entered 0 : 0 (the own
    // point system, the points of one-game matches), never 99 games or points.
    static bool isEnteredZero(const ResultItems &items)
    {
        return items.a == IntentionalDrawMark && items.b == IntentionalDrawMark && items.drawn == 0;
    }
    // The four scores of a two-role match: A's and B's game 1 and game 2;
    // doubleLoss for the 77 mark.
    struct TwoRoleScores
    {
        int a1 = 0;
        int a2 = 0;
        int b1 = 0;
        int b2 = 0;
        bool doubleLoss = false;
    };
    static TwoRoleScores twoRoleScores(const ResultItems &items);
    static constexpr int TwoRoleDoubleLossMark = 77;

    // Round points of the results-entry window (match points with game
    // points, UK or alternate scoring, own points; team events by their rules).
    static RoundPoints roundPoints(const TournamentData &data, const ResultItems &items);
    // Round points of the other windows' encodings.
    static RoundPoints singleEliminationPoints(const ResultItems &items, int round);
    static RoundPoints tiebreakerPoints(const TournamentData &data, const ResultItems &items);
    static RoundPoints gamePoints(const TournamentData &data, const ResultItems &items);
    static RoundPoints twoRolePoints(const ResultItems &items);

    // Items to store for typed scores a and b and drawn games: the double
    // loss keeps 7/7/0, alternate scoring never stores draws, an entered
    // 0 : 0 under the own point system is 99/99.
    static ResultItems itemsFor(const TournamentData &data, int a, int b, int drawn);

    // Writes a result: items 4 to 6 of the table and both schedule entries
    // (opponent and round points, by pointsFor) of round. Individual or team
    // tables by the event.
    static RoundPoints store(TournamentData &data, int round, int index, const ResultItems &items);
    // Clears a result and both schedule entries.
    static void clear(TournamentData &data, int round, int index);

    // The line of the table list of the results-entry window for table
    // index of round; shown is the table number shown (index + offset).
    static QString scoreLine(const TournamentData &data, int round, int index, int shown);

    // Why typed scores are refused (EnterMatchResult), 0 when accepted:
    // 1 a 7 in one box only, 2 nothing typed (0-0 without draws), 3 a UK
    // score above 2, 4 an impossible sum of games and draws.
    enum Refusal { Accepted = 0, LoneSeven = 1, NothingTyped = 2, UkScoreTooHigh = 3, ImpossibleSum = 4 };
    static Refusal check(const TournamentData &data, int a, int b, int drawn);
};

} // namespace scv
