#pragma once

#include <QList>
#include <QString>
#include <array>
#include <vector>

namespace scv {

// What a standings computation is asked for. The callers build this value
// instead of setting request flags; the engine never changes it.
struct StandingsRequest
{
    enum class Kind {
        Current,      // rounds 1 to RoundsCompleted (or the round in play when provisional)
        EarlierRound, // the standings after an earlier completed round
        Range         // the standings of a range of rounds, typed by the organiser
    };

    Kind kind = Kind::Current;
    int round = 0;      // EarlierRound: the round R
    int firstRound = 0; // Range
    int lastRound = 0;  // Range
    // The results entered so far in the round in play count (only when CurrentRound > 1).
    bool provisional = false;
    // 0 ordinary standings; 1 the pairing ranking (wins and draws only, byes as wins);
    // any other non-zero value counts wins and draws but builds no key.
    int pairingRankMode = 0;

    static StandingsRequest current() { return {}; }
    static StandingsRequest afterRound(int r)
    {
        StandingsRequest request;
        request.kind = Kind::EarlierRound;
        request.round = r;
        return request;
    }
    static StandingsRequest range(int first, int last)
    {
        StandingsRequest request;
        request.kind = Kind::Range;
        request.firstRound = first;
        request.lastRound = last;
        return request;
    }
    static StandingsRequest forPairing()
    {
        StandingsRequest request;
        request.pairingRankMode = 1;
        return request;
    }
};

// The working table of a computation: 13 columns of doubles per competitor,
// numbered 1..13 and 1..rowCount() as the column meanings are documented in
// StandingsEngine.h. Row 0 and column 0 exist but stay unused.
class StandingsWork
{
public:
    static constexpr int ColumnCount = 13;

    void reset(int rowCount) { m_rows.assign(std::size_t(rowCount) + 1, Row{}); }
    int rowCount() const { return static_cast<int>(m_rows.size()) - 1; }
    bool contains(int competitor) const { return competitor >= 1 && competitor <= rowCount(); }

    double value(int competitor, int column) const { return m_rows[std::size_t(competitor)][std::size_t(column)]; }
    double &at(int competitor, int column) { return m_rows[std::size_t(competitor)][std::size_t(column)]; }

private:
    using Row = std::array<double, ColumnCount + 1>;
    std::vector<Row> m_rows = std::vector<Row>(1);
};

// One place of the ranking, best first. The rows keep the numbers the
// printouts and listings know them by: row 1 points, row 2 the second value,
// row 3 the competitor's number, rows 4 to 6 the tiebreakers (meanings by
// tiebreaker system in StandingsEngine.h).
struct RankingPlace
{
    int number = 0;    // row 3
    double points = 0; // row 1
    double second = 0; // row 2
    double row4 = 0;
    double row5 = 0;
    double row6 = 0;
    QString key; // the key the place was sorted by

    // Row 1..6 by number (row 3 is the competitor number).
    double row(int r) const;
};

// One national team of the group standings, best first.
struct GroupPlace
{
    QString code;              // row 1: at most the first three characters of the code
    QString points;            // row 2: the points sum in three digits ("081")
    QString opponentsMatchWin; // row 3: "000.0000"
    QString ownGameWin;        // row 4
    QString opponentsGameWin;  // row 5
    int slot = 0;              // row 6
    int members = 0;
};

// The result of one standings computation. `points` holds, per competitor
// (index = number, 0 unused), the points the records should carry afterwards;
// applyStandingsPoints writes them back.
struct Standings
{
    bool teamEvent = false;
    // False when nothing was computed (a team tournament without teams): the
    // caller keeps its previous standings.
    bool computed = false;
    bool pointsWritten = false;
    int competitorCount = 0;
    StandingsWork work;
    QList<RankingPlace> ranking; // index 0 is place 1
    QList<GroupPlace> groups;    // national-team format only
    std::vector<int> points;

    // The place (1-based) of a competitor, 0 when not ranked.
    int placeOf(int number) const;
};

} // namespace scv
