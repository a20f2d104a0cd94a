// The playoff's places for the final listings: bonuses per match won, the
// re-sort of the ranking, the places of an 8-player bracket with a third-place
// match, and a missing or short bracket file.

#include "results/PlayoffPlacings.h"

#include "files/TournamentFiles.h"
#include "results/PlayoffResults.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace scv {
namespace {

QList<RankingPlace> ranking(int count)
{
    QList<RankingPlace> places;
    for (int n = 1; n <= count; ++n) {
        RankingPlace place;
        place.number = n;
        place.points = 3 * (count - n);
        places.append(place);
    }
    return places;
}

QList<int> order(const QList<RankingPlace> &places)
{
    QList<int> numbers;
    for (const RankingPlace &p : places)
        numbers.append(p.number);
    return numbers;
}

double pointsOf(const QList<RankingPlace> &places, int number)
{
    for (const RankingPlace &p : places)
        if (p.number == number)
            return p.points;
    return -1;
}

// A playoff of size among players 1..size (slot s holds player s).
PlayoffBracket playoff(int size, const QList<int> &clicks)
{
    PlayoffBracket bracket;
    bracket.reset(size);
    for (int slot = 1; slot <= size; ++slot)
        bracket.setCell(slot, 2, slot);
    PlayoffResults results(bracket);
    for (int button : clicks)
        results.advance(button);
    return bracket;
}

TEST(PlayoffPlacings, BonusPerRoundWon)
{
    EXPECT_EQ(PlayoffPlacings::bonus(8, 1), 41);
    EXPECT_EQ(PlayoffPlacings::bonus(8, 4), 29);
    EXPECT_EQ(PlayoffPlacings::bonus(16, 10), 5);
    EXPECT_EQ(PlayoffPlacings::bonus(32, 1), 96);
    EXPECT_EQ(PlayoffPlacings::bonus(32, 13), 48);
    EXPECT_EQ(PlayoffPlacings::bonus(0, 1), -4);
}

TEST(PlayoffPlacings, PlayoffPlacesGoToTheTopOfTheRanking)
{
    // Players 1-8 played the playoff; 9 and 10 did not. 2, 3, 6 and 7 win
    // the first round, 3 and 6 the semi-finals, 6 the final.
    QList<RankingPlace> places = ranking(10);
    const PlayoffBracket bracket = playoff(8, {2, 3, 6, 7, 18, 19, 26});
    PlayoffPlacings::addPlayoffResults(bracket, 1, places);
    // Champion 87, finalist 70, semi-finalists 41, the rest unchanged.
    EXPECT_EQ(order(places), (QList<int>{6, 3, 2, 7, 1, 4, 5, 8, 9, 10}));
    EXPECT_EQ(pointsOf(places, 6), 3 * 4 + 41 + 29 + 17);
    EXPECT_EQ(pointsOf(places, 3), 3 * 7 + 41 + 29);
    EXPECT_EQ(pointsOf(places, 7), 3 * 3 + 41);
    EXPECT_EQ(pointsOf(places, 1), 27);

    // A 32-player champion gains 360.
    QList<RankingPlace> big = ranking(32);
    PlayoffBracket full = playoff(32, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29});
    PlayoffResults results(full);
    results.setHalf(1);
    for (int button : {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29})
        results.advance(button);
    results.setHalf(0);
    ASSERT_TRUE(results.setFinalWinner());
    PlayoffPlacings::addPlayoffResults(full, 1, big);
    EXPECT_EQ(big.first().number, 1);
    EXPECT_EQ(big.first().points, 3 * 31 + 360);
    EXPECT_EQ(big[1].number, 17);
}

TEST(PlayoffPlacings, FirstRoundOnlyAndEqualOutcomes)
{
    QList<RankingPlace> places = ranking(4);
    PlayoffBracket bracket = playoff(4, {2});
    bracket.setCell(3, 3, 2);
    bracket.setCell(4, 3, 2); // equal outcomes: nobody
    PlayoffPlacings::addPlayoffResults(bracket, 1, places);
    EXPECT_EQ(order(places), (QList<int>{2, 1, 3, 4}));
    EXPECT_EQ(pointsOf(places, 2), 6 + 41);
    EXPECT_EQ(pointsOf(places, 3), 3);
}

TEST(PlayoffPlacings, ResortComparesNumbersOfTheTiebreakerSystem)
{
    // System 3: equal points, column 4 equal, column 2 (a points difference)
    // decides as a number: 5 > -5 > -10.
    QList<RankingPlace> places = ranking(3);
    for (RankingPlace &p : places)
        p.points = 9;
    places[0].second = -10;
    places[1].second = 5;
    places[2].second = -5;
    PlayoffPlacings::addPlayoffResults(PlayoffBracket{}, 3, places);
    EXPECT_EQ(order(places), (QList<int>{2, 3, 1}));

    // System 1 uses the three tiebreakers.
    QList<RankingPlace> tied = ranking(2);
    tied[0].points = tied[1].points = 6;
    tied[0].row6 = 0.25;
    tied[1].row6 = 0.75;
    PlayoffPlacings::addPlayoffResults(PlayoffBracket{}, 1, tied);
    EXPECT_EQ(order(tied), (QList<int>{2, 1}));
}

TEST(PlayoffPlacings, ThirdPlaceMatchOfEightSetsPlacesOneToFour)
{
    QList<RankingPlace> places = ranking(8);
    PlayoffBracket bracket = playoff(8, {1, 3, 5, 7, 17, 19, 25});
    // Saved by the results window: column 11 holds only the champion.
    PlayoffPlacings::applyPlayoffPlacings(bracket, places);
    EXPECT_EQ(order(places), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // A bracket with a match in slots 1 and 2 of column 11.
    bracket.setCell(1, 11, 3);
    bracket.setCell(2, 11, 7);
    bracket.setCell(2, 12, 2);
    PlayoffPlacings::applyPlayoffPlacings(bracket, places);
    EXPECT_EQ(order(places).mid(0, 4), (QList<int>{1, 5, 7, 3}));

    QList<RankingPlace> sixteen = ranking(16);
    PlayoffPlacings::applyPlayoffPlacings(playoff(16, {1, 3}), sixteen);
    EXPECT_EQ(order(sixteen), order(ranking(16)));
}

TEST(PlayoffPlacings, MissingOrShortBracketFileLeavesTheRanking)
{
    QTemporaryDir dir;
    TextCodec codec;
    const QString path = dir.filePath(QStringLiteral("PLAYelim.dat"));
    QList<RankingPlace> places = ranking(4);
    const QList<RankingPlace> before = places;
    EXPECT_FALSE(PlayoffPlacings::loadPlayoffResults(path, codec, 1, places).complete);
    EXPECT_EQ(order(places), order(before));

    TournamentData data;
    data.files.playoff = path;
    // The bracket names players the tournament holds (the writer refuses others).
    for (int n = 1; n <= 20; ++n)
        data.players.append(PlayerRecord{});
    data.playoff = playoff(4, {2, 4, 18});
    ASSERT_TRUE(TournamentFiles(codec).savePlayoff(data).ok());
    const PlayoffPlacings::Read read = PlayoffPlacings::loadPlayoffResults(path, codec, 1, places);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(order(places).first(), 4);

    // Cut the file short: nothing changes, the cells read so far stay.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.left(bytes.size() / 2));
    file.close();
    QList<RankingPlace> again = ranking(4);
    const PlayoffPlacings::Read shortRead = PlayoffPlacings::loadPlayoffResults(path, codec, 1, again);
    EXPECT_FALSE(shortRead.complete);
    EXPECT_EQ(shortRead.bracket.cell(1, 2), 1);
    EXPECT_EQ(order(again), order(ranking(4)));
}

} // namespace
} // namespace scv
