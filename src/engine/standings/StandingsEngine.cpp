/*
 * Ranks the competitors of a tournament over a window of rounds. computeStandings sets the window,
 * sums match points, fills the columns of a work table and lets rankBy turn them into sort keys;
 * ratioRanking does the same for the sum-of-ratios rules, and refreshStandings chooses between the
 * two routes. Percentages must be built in order: matches first, then each competitor's own
 * percentages, then the averages over opponents, which read those. The meaning of a column depends
 * on the route, so read it together with the key kind that uses it. The tournament data stays
 * unchanged until applyStandingsPoints copies the points back.
 */
#include "standings/StandingsEngine.h"

#include "files/TournamentData.h"
#include "standings/CompetitorTables.h"
#include "standings/NumberPicture.h"
#include "standings/StandingsKey.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcStandings, "scv.standings")

namespace scv {

double RankingPlace::row(int r) const
{
    // Follows the row numbers of the listings, not the order of the fields; a number outside 1 to
    // 6 gives 0.
    switch (r) {
    case 1:
        return points;
    case 2:
        return second;
    case 3:
        return number;
    case 4:
        return row4;
    case 5:
        return row5;
    case 6:
        return row6;
    default:
        return 0;
    }
}

int Standings::placeOf(int number) const
{
    // The ranking is held best first, so the place is simply the index plus one.
    for (int i = 0; i < ranking.size(); ++i) {
        if (ranking[i].number == number)
            return i + 1;
    }
    return 0;
}

namespace {

// 100/3: no match-win or game-win percentage is taken below it.
constexpr double PercentageFloor = 100.0 / 3.0;

// Selects which work columns rankBy puts into the key and which it copies to the rows of a place.
// None leaves the ranking empty.
enum class KeyKind { None, WinPercentage, TiebreakerPoints, OpponentsMatchPoints, TwoRole, Pairing, OwnPoints, Ratios };

using Tables = CompetitorTables;

struct Settings
{
    int system = 0;
    int matchPointSystem = 1;
    double tmw = 3, tmd = 1, tgw = 3, tgd = 1;
    int gamesPerBye = 2; // games a bye counts in a competitor's own game-win percentage
};

Settings settingsOf(const TournamentData &data, bool team)
{
    Settings s;
    s.system = data.header.tiebreakerSystem;
    s.matchPointSystem = data.header.matchPointSystem;
    s.tmw = data.header.tiebreakerMatchWin;
    s.tmd = data.header.tiebreakerMatchDraw;
    s.tgw = data.header.tiebreakerGameWin;
    s.tgd = data.header.tiebreakerGameDraw;
    // A team bye counts one game for each seat of the team, a player's bye two games.
    s.gamesPerBye = team ? data.header.teamSize : 2;
    return s;
}

// Step of the engine that turns one match into the columns of both competitors.
void accumulateMatch(StandingsWork &w, const Settings &s, bool team, int a, int b, int sa, int sb, int drawnItem)
{
    // Counted before the scores are looked at, so a double loss or an entered 0-0 is still a match
    // played and weighs in the percentages.
    w.at(a, 8) += 1;
    w.at(b, 8) += 1;
    // 99 in the drawn item marks an intentional draw with no games.
    const int drawn = (!team && drawnItem > 98) ? 0 : drawnItem;
    // Column 5 counts wins and column 3 draws under each system. Column 4 holds games under system
    // 1 and score points under system 2.
    switch (s.system) {
    case 1:
        // 7-7 marks a double loss, 99-99 an entered 0-0: a match played and nothing else.
        if (sa < 7) {
            if (sb < sa)
                w.at(a, 5) += 1;
            else if (sa < sb)
                w.at(b, 5) += 1;
            else {
                w.at(a, 3) += 1;
                w.at(b, 3) += 1;
            }
            // A 2-1 with one drawn game gives both sides 4 games in column 4 and 1 in column 7;
            // column 6 gets 2 for one side and 1 for the other.
            w.at(a, 4) += sa + sb + drawn;
            w.at(b, 4) += sa + sb + drawn;
            w.at(a, 6) += sa;
            w.at(b, 6) += sb;
            w.at(a, 7) += drawn;
            w.at(b, 7) += drawn;
        }
        break;
    case 2:
        // A winner's score is stored + 100, a draw's scores + 900.
        if (sa >= 900 && sb >= 900) {
            w.at(a, 3) += 1;
            w.at(b, 3) += 1;
            // The marker is taken off before adding: a draw stored as 950 and 940 adds 50 and 40.
            w.at(a, 4) += sa - 900;
            w.at(b, 4) += sb - 900;
        } else {
            if (sa > 99)
                w.at(a, 5) += 1;
            else if (sb > 99)
                w.at(b, 5) += 1;
            // With 150 against 30 the first side gets the win and 50 points, the other side 30.
            w.at(a, 4) += sa >= 100 ? sa - 100 : sa;
            w.at(b, 4) += sb >= 100 ? sb - 100 : sb;
        }
        break;
    case 3:
        // This system needs just the outcome here; computeStandings adds the score differences in
        // a pass of its own.
        if (sa == sb) {
            w.at(a, 3) += 1;
            w.at(b, 3) += 1;
        } else if (sb < sa) {
            w.at(a, 5) += 1;
        } else {
            w.at(b, 5) += 1;
        }
        break;
    default:
        break;
    }
}

double percentage(double numerator, double denominator)
{
    // Gives a value on the scale 0 to 100, and 0 for an empty denominator.
    return denominator != 0 ? numerator * 100.0 / denominator : 0.0;
}

// Byes, match-win and game-win percentages of one competitor (floored).
void ownPercentages(StandingsWork &w, const Settings &s, int c, int byes)
{
    w.at(c, 2) = byes;
    double mw = 0;
    // A bye counts as a match played and won. Three wins, a draw and a loss at 3 and 1 points give
    // (9 + 1) * 100 / 15 = 66.67.
    if (w.value(c, 8) + byes > 0)
        mw = percentage((w.value(c, 5) + byes) * s.tmw + w.value(c, 3) * s.tmd, (w.value(c, 8) + byes) * s.tmw);
    // Columns 9 and 11 are what opponents read, hence the floor: a competitor without a win or
    // draw enters their averages as 33.33, not 0.
    w.at(c, 9) = std::max(mw, PercentageFloor);
    if (s.system == 1) {
        double gw = 0;
        // A bye adds two won games here, also in a team event; the competitor's own figure in
        // column 10 uses gamesPerBye instead.
        if (w.value(c, 4) + byes > 0)
            gw = percentage((w.value(c, 6) + 2.0 * byes) * s.tgw + w.value(c, 7) * s.tgd,
                            (w.value(c, 4) + 2.0 * byes) * s.tgw);
        w.at(c, 11) = std::max(gw, PercentageFloor);
    }
}

// Opponents' averages and the own game-win percentage over rounds first..last;
// the opponents' percentages are read from source.
void opponentsAverages(const Tables &tables, const StandingsWork &source, StandingsWork &w, const Settings &s, int c,
                       int first, int last)
{
    double sum12 = 0;
    double sum13 = 0;
    int byes = 0;
    // Works from the pairings round by round, so an opponent met twice weighs twice. Columns 9 and
    // 11 are read and 10, 12 and 13 written, which lets source and w be the same table.
    for (int r = std::max(first, 1); r <= last; ++r) {
        const int o = tables.opponent(r, c);
        if (o >= 1 && o < ByeOpponent) {
            // Keeps a pairing number beyond the table from being used as an index.
            if (tables.isCompetitor(o)) {
                sum12 += source.value(o, 9);
                sum13 += source.value(o, 11);
            }
        } else if (o >= ByeOpponent) {
            ++byes;
        }
    }
    if (s.system == 1) {
        const double k = s.gamesPerBye;
        double own = 0;
        if (w.value(c, 4) + byes > 0)
            own = percentage((w.value(c, 6) + k * byes) * s.tgw + w.value(c, 7) * s.tgd,
                             (w.value(c, 4) + k * byes) * s.tgw);
        // Stored without the floor, unlike column 11: a competitor's own percentage may lie below
        // 33.33.
        w.at(c, 10) = own;
    }
    // Divides by matches played, which leaves byes out: opponents at 50, 60 and 70 average 60 even
    // with a bye in a fourth round. Without a match the averages are 0.
    const double played = w.value(c, 8);
    w.at(c, 12) = played > 0 ? sum12 / played : 0;
    w.at(c, 13) = played > 0 ? sum13 / played : 0;
}

// Fills a table by the accumulation, own percentages and opponents' averages
// over first..last with every competitor treated as active.
void fillTiebreakTable(const Tables &tables, const Settings &s, StandingsWork &w, int first, int last)
{
    // The matches are added onto what the table holds, so it must be freshly reset.
    tables.forEachMatch(first, last, [&](int, int a, int b, int sa, int sb, int d, int) {
        accumulateMatch(w, s, tables.isTeam(), a, b, sa, sb, d);
    });
    for (int c = 1; c <= tables.count(); ++c)
        ownPercentages(w, s, c, tables.byes(c, first, last));
    // Needs a loop of its own: an average may read a competitor with a higher number, whose
    // percentages must be ready by then.
    for (int c = 1; c <= tables.count(); ++c)
        opponentsAverages(tables, w, w, s, c, first, last);
}

struct KeyedEntry
{
    StandingsKey key;
    int number = 0;
};

// Greatest key first; equal keys keep ascending number.
void sortKeys(std::vector<KeyedEntry> &entries)
{
    // The numbers are unique, so no two entries compare equal and the result does not depend on
    // std::sort being unstable.
    std::sort(entries.begin(), entries.end(), [](const KeyedEntry &x, const KeyedEntry &y) {
        const int c = StandingsKey::compare(x.key, y.key);
        if (c != 0)
            return c > 0;
        return x.number < y.number;
    });
}

// The pairing points of the pairing key, as its picture "00.0" holds them.
double pairingPoints(const StandingsWork &w, const TournamentHeader &h, int c)
{
    // Column 5 must already include the byes as wins, and column 6 holds draws on this route.
    // Under ukScoring two wins and a draw make 7.
    const double points = h.ukScoring == 1 ? w.value(c, 5) * 3 + w.value(c, 6)
                                           : w.value(c, 5) * h.matchWinPoints + w.value(c, 6) * h.matchDrawPoints;
    return NumberPicture::roundHalfAway(points * 10) / 10;
}

// Builds the keys of one kind, sorts them and fills the ranking.
void rankBy(KeyKind kind, Standings &st, const TournamentData &data, int count)
{
    // Cleared first, so that KeyKind::None leaves no ranking behind from an earlier call.
    st.ranking.clear();
    if (kind == KeyKind::None)
        return;
    const StandingsWork &w = st.work;
    std::vector<KeyedEntry> entries(std::size_t(std::max(count, 0)));
    const auto &h = data.header;
    // Everyone gets an entry whatever their status: dropped competitors are ranked too, and
    // callers must filter them if they need to.
    for (int c = 1; c <= count; ++c) {
        KeyedEntry &e = entries[std::size_t(c - 1)];
        e.number = c;
        StandingsKey &k = e.key;
        // Fields are added with the most significant first. Their fixed widths of whole and
        // decimal digits line up the same field in two keys, so match points decide before a
        // tiebreaker is looked at.
        switch (kind) {
        case KeyKind::WinPercentage:
            k.zeros(w.value(c, 1), 3, 1)
                .zeros(w.value(c, 12), 3, 4)
                .zeros(w.value(c, 10), 3, 4)
                .zeros(w.value(c, 13), 3, 4);
            break;
        case KeyKind::TiebreakerPoints:
            k.zeros(w.value(c, 1), 3, 1)
                .zeros(w.value(c, 12), 3, 4)
                .zeros(NumberPicture::roundHalfAway(w.value(c, 4)), 4, 0);
            break;
        case KeyKind::OpponentsMatchPoints:
            // The score difference in column 10 can be negative; adding 1000 keeps the field
            // positive and in order, so -5 becomes 995 and 12 becomes 1012.
            k.zeros(w.value(c, 1), 3, 0).zeros(w.value(c, 9), 3, 0).zeros(1000 + w.value(c, 10), 4, 0);
            break;
        case KeyKind::TwoRole:
            // Columns 10 and 13 are shown in the ranking but do not decide it.
            k.zeros(w.value(c, 1), 3, 0).zeros(w.value(c, 2), 3, 0);
            break;
        case KeyKind::Pairing:
            k.zeros(pairingPoints(w, h, c), 2, 1);
            break;
        case KeyKind::OwnPoints:
            k.zeros(w.value(c, 1), 3, 0).zeros(w.value(c, 2), 3, 1);
            break;
        case KeyKind::Ratios:
            // The match ratios in column 7 decide before the game ratios in column 8; the
            // opponents' points in column 2 come last.
            k.zeros(w.value(c, 1), 3, 1)
                .zeros(w.value(c, 7), 3, 2)
                .zeros(w.value(c, 8), 3, 2)
                .zeros(w.value(c, 2), 3, 2);
            break;
        case KeyKind::None:
            break;
        }
    }
    sortKeys(entries);
    st.ranking.reserve(qsizetype(entries.size()));
    for (const KeyedEntry &e : entries) {
        const int c = e.number;
        RankingPlace p;
        p.number = c;
        p.key = e.key.text();
        // The rows serve the listings and need not follow the key: for Ratios, row 5 shows column
        // 6, which the key does not contain.
        switch (kind) {
        case KeyKind::WinPercentage:
            p.points = w.value(c, 1);
            p.second = w.value(c, 2);
            p.row4 = w.value(c, 12);
            p.row5 = w.value(c, 10);
            p.row6 = w.value(c, 13);
            break;
        case KeyKind::TiebreakerPoints:
            p.points = w.value(c, 1);
            p.second = w.value(c, 4);
            p.row4 = w.value(c, 12);
            break;
        case KeyKind::OpponentsMatchPoints:
            p.points = w.value(c, 1);
            p.second = w.value(c, 10);
            p.row4 = w.value(c, 9);
            break;
        case KeyKind::TwoRole:
            p.points = w.value(c, 1);
            p.second = w.value(c, 2);
            p.row5 = w.value(c, 10);
            p.row6 = w.value(c, 13);
            break;
        case KeyKind::Pairing:
            // The points as the key holds them.
            p.points = pairingPoints(w, h, c);
            p.second = 0;
            break;
        case KeyKind::OwnPoints:
            p.points = w.value(c, 1);
            p.second = w.value(c, 2);
            break;
        case KeyKind::Ratios:
            p.points = w.value(c, 1);
            p.second = w.value(c, 2);
            p.row4 = w.value(c, 7);
            p.row5 = w.value(c, 6);
            p.row6 = w.value(c, 8);
            break;
        case KeyKind::None:
            break;
        }
        st.ranking.append(p);
    }
}

int toShort(double value)
{
    const double r = std::round(value);
    // Limits the value to the 16-bit range before the conversion, so 40000 becomes 32767 instead
    // of wrapping.
    return int(std::clamp(r, -32768.0, 32767.0));
}

// A fresh result with the records' current points.
Standings startStandings(const TournamentData &data, bool team, int count)
{
    Standings st;
    st.teamEvent = team;
    st.computed = true;
    st.competitorCount = count;
    st.work.reset(count);
    st.points.assign(std::size_t(count) + 1, 0);
    // Starts from the stored points so that they survive when no round is summed, as before the
    // first completed round.
    for (int c = 1; c <= count; ++c)
        st.points[std::size_t(c)] = team ? data.teams[c].points : data.players[c].points;
    return st;
}

void sumMatchPoints(const Tables &tables, Standings &st, int first, int last)
{
    for (int c = 1; c <= tables.count(); ++c) {
        double sum = 0;
        for (int r = std::max(first, 1); r <= last; ++r)
            sum += tables.roundPoints(r, c);
        // Column 1 keeps the exact sum for the ranking, while points gets the rounded whole number
        // meant for the records.
        st.work.at(c, 1) = sum;
        st.points[std::size_t(c)] = toShort(sum);
    }
    // Without this flag applyStandingsPoints leaves the records alone.
    st.pointsWritten = true;
}

// Pairing mode: wins and draws of rounds first..last only.
void countWinsAndDraws(const Tables &tables, StandingsWork &w, int first, int last)
{
    // Column 6 counts draws here, whereas accumulateMatch uses it for games won; the table must
    // not have gone through both.
    tables.forEachMatch(first, last, [&](int, int a, int b, int sa, int sb, int, int) {
        if (sb < sa)
            w.at(a, 5) += 1;
        else if (sa < sb)
            w.at(b, 5) += 1;
        else {
            w.at(a, 6) += 1;
            w.at(b, 6) += 1;
        }
    });
}

// Byes up to the last completed round count as wins in the pairing key,
// whatever window the rest of the computation used.
void addPairingByes(const Tables &tables, StandingsWork &w, int roundsCompleted)
{
    if (roundsCompleted <= 0)
        return;
    for (int c = 1; c <= tables.count(); ++c)
        w.at(c, 5) += tables.byes(c, 1, roundsCompleted);
}

// The sum-of-ratios and own-point ranking over points rounds pointsFirst..last
// and result rounds first..last.
Standings ratioRanking(const TournamentData &data, int pairingRankMode, int pointsFirst, int first, int last)
{
    const bool team = data.header.teamEvent == 1;
    const Tables tables(data, team);
    const int n = tables.count();
    Standings st = startStandings(data, team, n);
    StandingsWork &w = st.work;
    const int mps = data.header.matchPointSystem;
    const int cutRound = data.roundStatus.cutRound;
    const int roundsCompleted = data.roundStatus.roundsCompleted;
    const int T = last;
    const int F = first;

    // With no round to count, the columns stay 0 and the competitors come out by number.
    if (T >= 1) {
        sumMatchPoints(tables, st, pointsFirst, T);

        // Fills the raw counts for the ratios: column 3 real rounds, 4 games, 5 match wins with a
        // draw as a half, 6 game wins.
        if (mps == 1 && T >= F && pairingRankMode == 0) {
            tables.forEachMatch(F, T, [&](int, int a, int b, int sa, int sb, int d, int) {
                // The winner is decided on the scores as stored.
                if (sb < sa)
                    w.at(a, 5) += 1;
                else if (sa < sb)
                    w.at(b, 5) += 1;
                else {
                    w.at(a, 5) += 0.5;
                    w.at(b, 5) += 0.5;
                }
                // Then 99 (an entered 0-0) is no game, and neither is an intentional draw.
                const int ga = sa == 99 ? 0 : sa;
                const int gb = sb == 99 ? 0 : sb;
                const int drawn = (!team && d > 98) ? 0 : d;
                w.at(a, 4) += ga + gb + drawn;
                w.at(b, 4) += ga + gb + drawn;
                // A drawn game is worth half a win to each side: 2-1 with one drawn game gives 2.5
                // and 1.5 out of 4.
                w.at(a, 6) += ga + drawn / 2.0;
                w.at(b, 6) += gb + drawn / 2.0;
            });
            for (int c = 1; c <= n; ++c) {
                int real = 0;
                for (int r = F; r <= T; ++r) {
                    const int o = tables.opponent(r, c);
                    // Rounds with a bye or without a pairing are left out of the divisor of the
                    // match ratio.
                    real += (o != 0 && o != ByeOpponent) ? 1 : 0;
                }
                w.at(c, 3) = real;
            }
        }
        // Counts from round 1 even when F lies after a cut. The block above runs in mode 0 only,
        // so columns 5 and 6 are still empty here.
        if (mps == 1 && pairingRankMode == 1 && roundsCompleted >= F)
            countWinsAndDraws(tables, w, 1, T);

        // Opponents' match points, prorated to the full number of rounds.
        std::vector<double> ownWithoutByes(std::size_t(n) + 1, 0);
        std::vector<int> realRounds(std::size_t(n) + 1, 0);
        // Must be complete for everyone before the next loop, which reads these values for
        // opponents of any number.
        for (int c = 1; c <= n; ++c) {
            double byePoints = 0;
            int real = 0;
            for (int r = std::max(F, 1); r <= T; ++r) {
                const int o = tables.opponent(r, c);
                if (o == ByeOpponent)
                    byePoints += tables.roundPoints(r, c);
                else if (o != 0)
                    ++real;
            }
            // Points from a bye are taken out, so an opponent's strength rests on rounds really
            // played.
            ownWithoutByes[std::size_t(c)] = w.value(c, 1) - byePoints;
            realRounds[std::size_t(c)] = real;
        }
        for (int e = 1; e <= n; ++e) {
            double m = 0;
            for (int r = std::max(F, 1); r <= T; ++r) {
                const int o = tables.opponent(r, e);
                if (!tables.isCompetitor(o))
                    continue;
                const double c = ownWithoutByes[std::size_t(o)];
                const int l = realRounds[std::size_t(o)];
                if (l > 0)
                    m += l == T ? c : std::floor(c * T / l + 0.5);
            }
            const int k = realRounds[std::size_t(e)];
            // The same scaling for the competitor's own missing rounds: opponents adding up to 18
            // over 3 of 4 rounds count as 24.
            w.at(e, 2) = (k > 0 && k < T) ? std::floor(m * T / k + 0.5) : std::floor(m + 0.5);
        }

        if (T >= F && mps == 1 && T >= cutRound && pairingRankMode == 0) {
            for (int e = 1; e <= n; ++e) {
                // Adds up the ratios of each round's opponent and then the competitor's own.
                // Opponents at 0.5 and 0.75 with an own ratio of 1 give 2.25; a zero divisor adds
                // nothing.
                double sum7 = 0;
                double sum8 = 0;
                for (int r = F; r <= T; ++r) {
                    const int o = tables.opponent(r, e);
                    if (!tables.isCompetitor(o))
                        continue;
                    if (w.value(o, 3) > 0)
                        sum7 += w.value(o, 5) / w.value(o, 3);
                    if (w.value(o, 4) > 0)
                        sum8 += w.value(o, 6) / w.value(o, 4);
                }
                if (w.value(e, 3) > 0)
                    sum7 += w.value(e, 5) / w.value(e, 3);
                if (w.value(e, 4) > 0)
                    sum8 += w.value(e, 6) / w.value(e, 4);
                w.at(e, 7) = sum7;
                w.at(e, 8) = sum8;
            }
        }
    }

    KeyKind kind = KeyKind::None;
    // Without match points the mode makes no difference. With them, a mode other than 0 or 1
    // leaves the ranking empty.
    if (mps == 0) {
        kind = KeyKind::OwnPoints;
    } else if (pairingRankMode == 0) {
        kind = KeyKind::Ratios;
    } else if (pairingRankMode == 1) {
        addPairingByes(tables, w, roundsCompleted);
        kind = KeyKind::Pairing;
    }
    rankBy(kind, st, data, n);
    return st;
}

// A dropped competitor's tiebreakers recomputed as if the tournament had only
// the rounds of his window. Keeps index and scratch space across competitors.
class DroppedWindow
{
public:
    // Indexes who sits at which table in each round, so that compute can go straight to the few
    // matches it needs instead of scanning whole rounds.
    DroppedWindow(const Tables &tables, const Settings &settings, int roundLimit)
        : m_tables(tables), m_settings(settings), m_roundLimit(roundLimit)
    {
        m_scratch.reset(tables.count());
        const int tablesPerRound = tables.tableCount() + 1;
        m_seat.assign(std::size_t(roundLimit + 1) * std::size_t(tables.count() + 1), 0);
        m_stamp.assign(std::size_t(roundLimit + 1) * std::size_t(tablesPerRound), 0);
        for (int r = 1; r <= roundLimit; ++r) {
            if (!tables.hasRound(r))
                continue;
            for (int t = 1; t <= tables.tableCount(); ++t) {
                auto note = [&](int round, int a, int b, int, int, int, int table) {
                    int &sa = seat(round, a);
                    // The first table found for a competitor in a round is kept; 0 means no table.
                    if (sa == 0)
                        sa = table;
                    int &sb = seat(round, b);
                    if (sb == 0)
                        sb = table;
                };
                tables.visit(r, t, note);
            }
        }
    }

    // Builds a small tiebreak table from the matches of one competitor and of the opponents met in
    // the window, then copies only that competitor's results into w.
    void compute(StandingsWork &w, int c, int first, int last, bool withTiebreakerPoints)
    {
        last = std::min(last, m_roundLimit);
        // A new pass number makes the stamps of earlier calls stale, so they need no clearing.
        ++m_pass;
        std::vector<int> members{c};
        for (int r = std::max(first, 1); r <= last; ++r) {
            const int o = m_tables.opponent(r, c);
            if (m_tables.isCompetitor(o) && std::find(members.begin(), members.end(), o) == members.end())
                members.push_back(o);
        }
        // Also collects the opponents of the opponents: accumulateMatch writes to both sides of a
        // match, and those rows must be cleared as well.
        std::vector<int> touched = members;
        auto add = [&](int, int a, int b, int sa, int sb, int d, int) {
            accumulateMatch(m_scratch, m_settings, m_tables.isTeam(), a, b, sa, sb, d);
            touched.push_back(a);
            touched.push_back(b);
        };
        const int tablesPerRound = m_tables.tableCount() + 1;
        for (int r = std::max(first, 1); r <= last; ++r) {
            for (int m : members) {
                const int t = seat(r, m);
                if (t == 0)
                    continue;
                int &stamp = m_stamp[std::size_t(r) * std::size_t(tablesPerRound) + std::size_t(t)];
                // A table is reached from both of its players when both are members; without the
                // stamp their match would be added twice.
                if (stamp == m_pass)
                    continue;
                stamp = m_pass;
                m_tables.visit(r, t, add);
            }
        }
        // Only the members have all their matches of the window in the scratch table, so
        // percentages are made for them alone, and before the averaging.
        for (int m : members)
            ownPercentages(m_scratch, m_settings, m, m_tables.byes(m, first, last));
        opponentsAverages(m_tables, m_scratch, m_scratch, m_settings, c, first, last);
        // Match points and the win and draw counts in w keep their values from the full window.
        for (int column : {2, 10, 12, 13})
            w.at(c, column) = m_scratch.value(c, column);
        if (withTiebreakerPoints)
            w.at(c, 4) = m_scratch.value(c, 4);
        // The scratch table is added to, so it must be back at zero for the next call. Clearing
        // the rows used avoids resetting the whole table for each dropped competitor.
        for (int t : touched)
            for (int column = 1; column <= StandingsWork::ColumnCount; ++column)
                m_scratch.at(t, column) = 0;
    }

private:
    int &seat(int round, int c)
    {
        return m_seat[std::size_t(round) * std::size_t(m_tables.count() + 1) + std::size_t(c)];
    }

    // Both references must stay valid as long as the object; computeStandings declares it after
    // the tables and settings.
    const Tables &m_tables;
    const Settings &m_settings;
    int m_roundLimit;
    StandingsWork m_scratch;
    std::vector<int> m_seat;
    // Per round and table, the pass that last added its match.
    std::vector<int> m_stamp;
    int m_pass = 0;
};

} // namespace

// Tells whether the data has one of the numbered tiebreaker systems; refreshStandings sends
// everything else to rankForPairing.
bool usesStandingsEngine(const TournamentData &data)
{
    return data.header.matchPointSystem == 1 && data.header.tiebreakerSystem > 0;
}

Standings computeStandings(const TournamentData &data, const StandingsRequest &request)
{
    // Each scoring kind takes its own way out: sum of ratios, pairing, two-role and system 3
    // return early, and what is left goes through the percentage tiebreakers.
    const auto &h = data.header;
    const auto &rs = data.roundStatus;
    const bool team = h.teamEvent == 1;
    // The default result has computed false, which makes rankWithStartPoints and
    // applyStandingsPoints do nothing.
    if (team && data.teamCount() == 0)
        return Standings{};

    const bool range = request.kind == StandingsRequest::Kind::Range;
    const bool earlier = request.kind == StandingsRequest::Kind::EarlierRound;
    const bool pairing = request.pairingRankMode != 0;
    const int R = request.round;
    const bool resetAtCut = rs.cutRound > 0 && rs.resetTiebreakersAtCut == 1;

    // The points window P..T and the tiebreak window F..T.
    int P = 1;
    int F = 1;
    int T = 0;
    if (range) {
        P = F = request.firstRound;
        T = request.lastRound;
    } else {
        T = earlier ? R : rs.roundsCompleted;
        // Moves the end of the window to the round in play, so its entered results count as well.
        if (request.provisional && rs.currentRound > 1)
            T = rs.currentRound;
        // Only the tiebreak window moves. With a cut after round 8, F becomes 9 while P stays 1,
        // so match points still count from the start. Standings of a round up to the cut keep F at
        // 1.
        if (resetAtCut && !(earlier && R <= rs.cutRound))
            F = rs.cutRound + 1;
    }
    bool skipTiebreaks = false;
    if (range && request.lastRound < request.firstRound)
        skipTiebreaks = true;
    // Before the first completed round there is nothing to average; the percentage columns stay 0.
    if (!range && !earlier && !resetAtCut && rs.roundsCompleted == 0)
        skipTiebreaks = true;

    // Sum of ratios has no key of its own here: rank it by its ratios over the
    // request's rounds, as the ordinary refresh does for the current rounds.
    if (h.matchPointSystem == 1 && h.tiebreakerSystem == 0 && !pairing && h.twoRoleScoring != 1) {
        Standings st = ratioRanking(data, 0, P, F, T);
        if (!team && rs.nationalTeamFormat == 1)
            st.groups = computeGroupStandings(data, st);
        return st;
    }

    const Tables tables(data, team);
    const int n = tables.count();
    const Settings settings = settingsOf(data, team);
    Standings st = startStandings(data, team, n);
    StandingsWork &w = st.work;

    // When T is 0 the stored points are kept in the result and column 1 stays 0.
    if (T > 0)
        sumMatchPoints(tables, st, P, T);

    if (pairing) {
        countWinsAndDraws(tables, w, F, T);
        KeyKind kind = KeyKind::None;
        if (h.matchPointSystem == 0) {
            kind = KeyKind::OwnPoints;
        } else if (request.pairingRankMode == 1) {
            // Byes come from round 1 on, even if the wins above were counted from after the cut.
            addPairingByes(tables, w, rs.roundsCompleted);
            kind = KeyKind::Pairing;
        }
        rankBy(kind, st, data, n);
        if (!team && rs.nationalTeamFormat == 1)
            st.groups = computeGroupStandings(data, st);
        return st;
    }

    if (h.twoRoleScoring == 1) {
        tables.forEachMatch(F, T, [&](int, int a, int b, int sa, int sb, int d, int) {
            if (sa == 77) // a double loss gives neither player anything
                return;
            w.at(a, 2) += sa + sb;
            w.at(a, 10) += sa;
            w.at(a, 13) += sb;
            w.at(b, 2) += totalDraws(d);
            // One stored item packs two numbers for the second player: 305 adds 5 to column 10 and
            // 3 to column 13.
            w.at(b, 10) += d % 100;
            w.at(b, 13) += d / 100;
        });
        for (int c = 1; c <= n; ++c) {
            const int byes = tables.byes(c, F, T);
            // A bye is worth 10 in each role, so column 2 gets 20 and stays the total of columns
            // 10 and 13 for it.
            w.at(c, 2) += 20.0 * byes;
            w.at(c, 10) += 10.0 * byes;
            w.at(c, 13) += 10.0 * byes;
        }
        rankBy(KeyKind::TwoRole, st, data, n);
        return st;
    }

    tables.forEachMatch(F, T, [&](int, int a, int b, int sa, int sb, int d, int) {
        accumulateMatch(w, settings, team, a, b, sa, sb, d);
    });

    if (h.tiebreakerSystem == 3) {
        tables.forEachMatch(F, T, [&](int, int a, int b, int sa, int sb, int, int) {
            // The difference counts for one side and against the other: 12 to 5 adds 7 and -7.
            w.at(a, 10) += sa - sb;
            w.at(b, 10) += sb - sa;
        });
        for (int c = 1; c <= n; ++c) {
            double sum = 0;
            for (int r = std::max(F, 1); r <= T; ++r) {
                const int o = tables.opponent(r, c);
                if (o >= 1 && o < ByeOpponent && tables.isCompetitor(o))
                    sum += w.value(o, 1);
            }
            w.at(c, 9) = sum;
        }
        rankBy(KeyKind::OpponentsMatchPoints, st, data, n);
        return st;
    }

    if (!skipTiebreaks) {
        // Finished for everyone before the loop below starts to average over opponents.
        for (int c = 1; c <= n; ++c)
            ownPercentages(w, settings, c, tables.byes(c, F, T));

        const bool poeEarly = h.pairingOnEnrollment == 1 && rs.roundsCompleted < 2;
        const bool systemTwoPlayer = !team && h.tiebreakerSystem == 2;
        std::unique_ptr<StandingsWork> cutTable;
        // The table up to the cut is the same for everyone who missed it, so it is built at the
        // first request and then reused.
        auto cutValues = [&]() -> const StandingsWork & {
            if (!cutTable) {
                cutTable = std::make_unique<StandingsWork>();
                cutTable->reset(n);
                fillTiebreakTable(tables, settings, *cutTable, 1, rs.cutRound);
            }
            return *cutTable;
        };
        auto copyFrom = [&](int c, const StandingsWork *source) {
            // A null source sets the columns to 0 instead of leaving the values of the full
            // window.
            for (int column : {2, 10, 12, 13})
                w.at(c, column) = source ? source->value(c, column) : 0;
            if (systemTwoPlayer)
                w.at(c, 4) = source ? source->value(c, 4) : 0;
        };
        std::unique_ptr<DroppedWindow> dropped;

        // The loop changes the averages and, under system 2, column 4, but not columns 8, 9 and 11
        // that the averages read from others. The order of the competitors therefore does not
        // matter.
        for (int c = 1; c <= n; ++c) {
            const int status = tables.status(c);
            // A range request treats everyone as active, whatever their status says.
            const bool leftEarly =
                !range && status >= PlayerStatus::FirstDroppedRound && status <= PlayerStatus::MissedCut;
            if (!leftEarly) {
                opponentsAverages(tables, w, w, settings, c, F, T);
                continue;
            }
            if (status == PlayerStatus::MissedCut) {
                // Current standings, and those after the cut round itself, freeze the tiebreakers
                // at the cut. Without a cut round current standings show 0, and standings of
                // another earlier round use the ordinary window.
                const bool cutTableApplies = rs.cutRound >= 1 && (!earlier || R == rs.cutRound);
                if (cutTableApplies)
                    copyFrom(c, &cutValues());
                else if (!earlier)
                    copyFrom(c, nullptr);
                else if (!poeEarly)
                    opponentsAverages(tables, w, w, settings, c, F, T);
                continue;
            }
            // Here the status is the round of the drop, so it serves as the end of the
            // competitor's own window.
            const int s = status;
            // A drop after the last round the standings count (a player
            // dropped in the round being played) does not count in them:
            // the standings after round N are the same, asked now or later.
            if (earlier ? s >= R : s > T) {
                opponentsAverages(tables, w, w, settings, c, F, T);
                continue;
            }
            // Columns 10, 12 and 13 stay 0 for a dropped competitor in this case, since
            // ownPercentages does not fill them.
            if (poeEarly)
                continue;
            // With a reset at a cut after round 8, a drop in round 10 uses rounds 9 to 10, while a
            // drop in round 6 uses 1 to 6.
            const int a = (resetAtCut && s > rs.cutRound) ? rs.cutRound + 1 : 1;
            // The index over the rounds is built only once a dropped competitor needs it.
            if (!dropped)
                dropped = std::make_unique<DroppedWindow>(tables, settings, tables.roundCount());
            dropped->compute(w, c, a, s, systemTwoPlayer);
        }
    }

    // System 3 has returned already; a system number above 3 ends with an empty ranking.
    KeyKind kind = KeyKind::None;
    if (h.matchPointSystem == 0)
        kind = KeyKind::OwnPoints;
    else if (h.tiebreakerSystem == 1)
        kind = KeyKind::WinPercentage;
    else if (h.tiebreakerSystem == 2)
        kind = KeyKind::TiebreakerPoints;
    rankBy(kind, st, data, n);

    // Must follow the tiebreak loop, because the groups average columns 10, 12 and 13.
    if (!team && rs.nationalTeamFormat == 1)
        st.groups = computeGroupStandings(data, st);
    return st;
}

// Uses only the provisional flag and the ranking mode of the request; its kind and round numbers
// have no effect here.
Standings rankForPairing(const TournamentData &data, const StandingsRequest &request)
{
    const auto &rs = data.roundStatus;
    const bool team = data.header.teamEvent == 1;
    if (team && data.teamCount() == 0)
        return Standings{};
    int T = rs.roundsCompleted;
    if (request.provisional && rs.currentRound > 1)
        T = rs.currentRound;
    // The same rule as in computeStandings: results count from after the cut when tiebreakers are
    // reset there, points from round 1.
    const int F = (rs.cutRound > 0 && rs.resetTiebreakersAtCut == 1) ? rs.cutRound + 1 : 1;
    return ratioRanking(data, request.pairingRankMode, 1, F, T);
}

Standings refreshStandings(const TournamentData &data, const StandingsRequest &request)
{
    return usesStandingsEngine(data) ? computeStandings(data, request) : rankForPairing(data, request);
}

// Adds the start points to a finished computation and ranks again from the tiebreakers already in
// the work table. A second call on the same standings would add them twice. The group standings
// are not rebuilt.
void rankWithStartPoints(const TournamentData &data, Standings &standings)
{
    if (!standings.computed)
        return;
    const bool team = standings.teamEvent;
    const int n = standings.competitorCount;
    for (int c = 1; c <= n; ++c) {
        const int sp = team ? data.teams[c].startPoints : data.players[c].startPoints;
        standings.work.at(c, 1) += sp;
        standings.points[std::size_t(c)] += sp;
    }
    // Set here as well, so that the start points reach the records even when no round has been
    // summed.
    standings.pointsWritten = true;
    const auto &h = data.header;
    KeyKind kind = KeyKind::None;
    if (h.matchPointSystem == 0)
        kind = KeyKind::OwnPoints;
    else if (h.tiebreakerSystem == 1)
        kind = KeyKind::WinPercentage;
    else if (h.tiebreakerSystem == 2)
        kind = KeyKind::TiebreakerPoints;
    else if (h.tiebreakerSystem == 3)
        kind = KeyKind::OpponentsMatchPoints;
    else
        kind = KeyKind::Ratios;
    rankBy(kind, standings, data, n);
}

// Gathers players with the same code into groups of up to three, in the order of their numbers,
// and ranks the groups by summed points and then by average percentages.
QList<GroupPlace> computeGroupStandings(const TournamentData &data, const Standings &standings)
{
    constexpr int SlotCount = 200;
    struct Slot
    {
        QString code;
        int members = 0;
        double points = 0, opponentsMatchWin = 0, ownGameWin = 0, opponentsGameWin = 0;
    };
    std::vector<Slot> groups;
    groups.reserve(SlotCount);
    const StandingsWork &w = standings.work;
    const int count = std::min(data.playerCount(), w.rowCount());
    for (int p = 1; p <= count; ++p) {
        const PlayerRecord &player = data.players[p];
        if (player.status > 98 || player.code.size() < 2)
            continue;
        Slot *found = nullptr;
        for (Slot &slot : groups) {
            // A full group no longer matches, so a fourth player opens another one with the same
            // code: seven players make groups of 3, 3 and 1.
            if (slot.members < 3 && slot.code.compare(player.code, Qt::CaseInsensitive) == 0) {
                found = &slot;
                break;
            }
        }
        if (!found) {
            // At the limit no new group is opened, but later players can still join one with room.
            if (int(groups.size()) >= SlotCount)
                continue;
            groups.push_back(Slot{player.code});
            found = &groups.back();
        }
        found->members += 1;
        // Points stay a sum, so a short group has fewer of them; the percentages are divided by
        // the members below. A group is created together with its first member, so that divisor is
        // at least 1.
        found->points += w.value(p, 1);
        found->opponentsMatchWin += w.value(p, 12);
        found->ownGameWin += w.value(p, 10);
        found->opponentsGameWin += w.value(p, 13);
    }
    std::vector<KeyedEntry> entries(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Slot &s = groups[i];
        KeyedEntry &e = entries[i];
        // Numbers the groups in order of creation; it breaks ties between equal keys and leads
        // back to the group after sorting.
        e.number = int(i) + 1;
        e.key.zeros(s.points, 3, 0)
            .zeros(s.opponentsMatchWin / s.members, 3, 4)
            .zeros(s.ownGameWin / s.members, 3, 4)
            .zeros(s.opponentsGameWin / s.members, 3, 4)
            .rightAligned(s.code.left(3), 4);
    }
    sortKeys(entries);
    QList<GroupPlace> places;
    for (const KeyedEntry &e : entries) {
        const Slot &s = groups[std::size_t(e.number - 1)];
        GroupPlace g;
        g.code = s.code.left(3);
        // Formatted with the same widths as the key fields, so the text shown agrees with what was
        // compared.
        g.points = NumberPicture::zeros(s.points, 3, 0);
        g.opponentsMatchWin = NumberPicture::zeros(s.opponentsMatchWin / s.members, 3, 4);
        g.ownGameWin = NumberPicture::zeros(s.ownGameWin / s.members, 3, 4);
        g.opponentsGameWin = NumberPicture::zeros(s.opponentsGameWin / s.members, 3, 4);
        g.slot = e.number;
        g.members = s.members;
        places.append(g);
    }
    return places;
}

bool applyStandingsPoints(TournamentData &data, const Standings &standings)
{
    // Standings without summed points would only give back the values copied at the start.
    if (!standings.computed || !standings.pointsWritten)
        return false;
    const int n = standings.competitorCount;
    if (standings.teamEvent) {
        // The data may hold fewer teams than when the standings were computed; the smaller count
        // keeps both indexes in range.
        const int teams = std::min(n, data.teamCount());
        for (int t = 1; t <= teams; ++t)
            data.teams[t].points = standings.points[std::size_t(t)];
        for (PlayerRecord &player : data.players) {
            const int t = player.teamNumber;
            // A player carries the points of the team just updated; without a valid team number
            // the points become 0.
            player.points = (t >= 1 && t <= teams) ? data.teams[t].points : 0;
        }
        // A team event reports a change without comparing old and new values, unlike the player
        // branch below.
        return true;
    }
    const int players = std::min(n, data.playerCount());
    bool changed = false;
    for (int p = 1; p <= players; ++p) {
        const int points = standings.points[std::size_t(p)];
        // Read through a const view and assigned only when it differs: the
        // players stay shared with the copy an organiser action keeps.
        if (std::as_const(data.players)[p].points != points) {
            data.players[p].points = points;
            changed = true;
        }
    }
    return changed;
}

} // namespace scv
