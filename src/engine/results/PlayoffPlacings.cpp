/*
 * Reads a playoff bracket from its text file and works its outcomes into a ranking. A round takes
 * three columns, with the entry in the second and its outcome in the third. Wins either become
 * bonus points followed by a new sort, or the final and the third-place match are written straight
 * into places 1 to 4. The caller's ranking is changed in place and nothing is kept between calls.
 */
#include "results/PlayoffPlacings.h"

#include "files/SequentialText.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>

namespace scv {

namespace {

// Halves round away from zero: rounded(12.34567, 4) gives 12.3457. Sort keys pass through here so
// that tiny floating-point differences do not separate equal places.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

PlayoffPlacings::Read PlayoffPlacings::readBracket(const QString &path, const TextCodec &codec)
{
    Read read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    SequentialTextReader r(codec.decode(file.readAll()));
    const std::optional<int> size = r.readInt16();
    // The size is checked before it dimensions the grid; a missing, negative or oversized one
    // returns with complete still false.
    if (!size || *size < 0 || *size > PlayoffBracket::MaxSize)
        return read;
    read.bracket.reset(*size);
    // The values stand slot by slot, all columns of slot 1 before those of slot 2, so the loop
    // order must match the file.
    for (int slot = 1; slot <= read.bracket.slotCount(); ++slot)
        for (int column = 1; column <= read.bracket.columnCount(); ++column) {
            const std::optional<int> v = r.readInt16();
            if (!v)
                return read;
            read.bracket.setCell(slot, column, *v);
        }
    read.complete = true;
    return read;
}

int PlayoffPlacings::bonus(int playoffSize, int column)
{
    // With 8 entries the rounds at columns 1, 4 and 7 pay 41, 29 and 17, so winning all three adds
    // 87.
    const int base = playoffSize < 1 ? 0 : playoffSize > 31 ? 100 : 45;
    return base - 4 * column;
}

void PlayoffPlacings::addPlayoffResults(const PlayoffBracket &bracket, int tiebreakerSystem,
                                        QList<RankingPlace> &ranking)
{
    const int columns = bracket.columnCount();
    const int slotTotal = bracket.slotCount();
    for (int c = 1; c <= columns - 2; c += 3) {
        for (int s = 1; s + 1 <= slotTotal; s += 2) {
            const int a = bracket.cell(s, c + 1);
            const int b = bracket.cell(s + 1, c + 1);
            const int outA = bracket.cell(s, c + 2);
            const int outB = bracket.cell(s + 1, c + 2);
            // An empty slot or an undecided match, where both outcomes are equal or below 1, pays
            // nobody.
            if (a < 1 || b < 1 || (outA < 1 && outB < 1) || outA == outB)
                continue;
            const int winner = outA > outB ? a : b;
            for (RankingPlace &place : ranking)
                if (place.number == winner) {
                    place.points += bonus(bracket.size(), c);
                    break;
                }
        }
    }

    // Numbers compare as numbers: a negative points difference sorts below a
    // positive one and -10 below -5.
    auto keys = [tiebreakerSystem](const RankingPlace &p) {
        if (tiebreakerSystem == 1)
            return std::array<double, 4>{rounded(p.points, 1), rounded(p.row4, 4), rounded(p.row5, 4),
                                         rounded(p.row6, 4)};
        return std::array<double, 4>{rounded(p.points, 1), rounded(p.row4, 4), std::round(p.second), 0};
    };
    std::stable_sort(ranking.begin(), ranking.end(),
                     [&keys](const RankingPlace &a, const RankingPlace &b) { return keys(a) > keys(b); });
    // The fraction is dropped only after the sort, so it still counts for the order. Rounding
    // first keeps a stored 86.99999 from becoming 86.
    for (RankingPlace &place : ranking)
        place.points = std::trunc(rounded(place.points, 1));
}

PlayoffPlacings::Read PlayoffPlacings::loadPlayoffResults(const QString &bracketPath, const TextCodec &codec,
                                                          int tiebreakerSystem, QList<RankingPlace> &ranking)
{
    Read read = readBracket(bracketPath, codec);
    if (read.complete)
        addPlayoffResults(read.bracket, tiebreakerSystem, ranking);
    return read;
}

void PlayoffPlacings::applyPlayoffPlacings(const PlayoffBracket &bracket, QList<RankingPlace> &ranking)
{
    if (bracket.size() != 8 || ranking.size() < 4)
        return;
    auto placePair = [&](int entryColumn, int firstPlace) {
        const int a = bracket.cell(1, entryColumn);
        const int b = bracket.cell(2, entryColumn);
        if (a < 1 || b < 1)
            return false;
        const int outA = bracket.cell(1, entryColumn + 1);
        const int outB = bracket.cell(2, entryColumn + 1);
        if (outA != outB) {
            ranking[firstPlace - 1].number = outA > outB ? a : b;
            ranking[firstPlace].number = outA > outB ? b : a;
        }
        return true;
    };
    // The third-place match goes first: unless both its slots are filled, the final is not applied
    // either. Filled but undecided, it leaves places 3 and 4 alone and the final still counts.
    if (!placePair(11, 3))
        return;
    placePair(8, 1);
}

} // namespace scv
