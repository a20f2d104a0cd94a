#pragma once

#include "files/TextCodec.h"
#include "files/TournamentData.h"
#include "standings/Standings.h"

#include <QList>
#include <QString>

namespace scv {

// Puts the single-elimination playoff, as its bracket file records it, at the
// top of a ranking for the listings that report the final result (the
// tournament summary, the electronic report). Changes only the ranking given.
class PlayoffPlacings
{
public:
    // The bracket file as the listings read it. complete is false when the
    // file is missing or holds fewer values than its size needs; the cells
    // read before that stay in bracket.
    struct Read
    {
        PlayoffBracket bracket;
        bool complete = false;
    };
    static Read readBracket(const QString &path, const TextCodec &codec);

    // The points a match won in the round whose columns start at column
    // (1, 4, 7, 10, 13) is worth: 45 - 4 x column, or 100 - 4 x column in a
    // playoff above 31 entries; nothing without a playoff.
    static int bonus(int playoffSize, int column);

    // Adds each playoff winner's bonus per match won to its place's points
    // and sorts the ranking again by points and the tiebreakers of the
    // system in force (numerically, best first; equal keys keep their order).
    // The points become whole numbers; only the order and the points are
    // meaningful afterwards.
    static void addPlayoffResults(const PlayoffBracket &bracket, int tiebreakerSystem, QList<RankingPlace> &ranking);
    // Reads the bracket file and adds its results; the ranking stays as it
    // was when the file is missing or short. Returns the bracket read.
    static Read loadPlayoffResults(const QString &bracketPath, const TextCodec &codec, int tiebreakerSystem,
                                   QList<RankingPlace> &ranking);
    // In an 8-entry bracket that records a final and a match for third
    // place (columns 8 and 11, slots 1 and 2), their winners and losers take
    // places 1 to 4. Anything else changes nothing.
    static void applyPlayoffPlacings(const PlayoffBracket &bracket, QList<RankingPlace> &ranking);
};

} // namespace scv
