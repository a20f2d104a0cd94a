/*
 * Turns typed match scores into the three stored items, derives the round points from them and
 * renders them as text. Typed scores go through check, then itemsFor, then store, which writes the
 * items to the table, gets the points from pointsFor and enters them in the schedule. Scoring
 * follows the header's switches, and their order of precedence is part of the encoding: pointsFor
 * and isStorable must test them alike. The methods keep no state of their own; everything lives in
 * the TournamentData passed in. The pairing must be in the match table before store runs, because
 * store takes the entrants from there.
 */
#include "files/MatchResult.h"

#include "files/TournamentData.h"

namespace scv {

namespace {

bool isTeamEvent(const TournamentData &data)
{
    return data.header.teamEvent != 0;
}

// A number wider than width is not cut: 1234 in width 3 stays four characters and pushes the rest
// of the line to the right.
QString rightAligned(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char(' '));
}

// The mark 99 in item 6 stands for an intentional draw, not for 99 games, so it counts as no drawn
// games.
int countedDraws(int drawn)
{
    return drawn >= MatchResult::IntentionalDrawMark ? 0 : drawn;
}

} // namespace

bool MatchResult::isOutstanding(const MatchTable &table, int round, int index)
{
    return !table.hasResult(round, index);
}

// The first switch that applies decides: own points, then team events, alternate scoring, UK
// scoring, and last match points with optional game points. Moving a block changes the points of
// events with more than one switch set.
RoundPoints MatchResult::roundPoints(const TournamentData &data, const ResultItems &items)
{
    const TournamentHeader &h = data.header;
    const int a = items.a;
    const int b = items.b;
    const bool doubleLoss = a == DoubleLossMark && b == DoubleLossMark;
    RoundPoints points;
    if (h.matchPointSystem != 1) {
        // Own point system: the typed values (an entered 0 : 0 is stored as 99).
        points.a = a == IntentionalDrawMark ? 0 : a;
        points.b = b == IntentionalDrawMark ? 0 : b;
        return points;
    }
    if (isTeamEvent(data)) {
        // Here points grow with each counted win instead of going once to the winner. With 3 for a
        // win and 1 for a draw, 2/1/0 gives 6 : 3 and 1/1/1 gives 4 : 4. A 7 for A leaves both at
        // 0.
        if (data.roundStatus.nationalTeamFormat == 1) {
            if (a == DoubleLossMark)
                return points;
            points.a = a * h.matchWinPoints;
            points.b = b * h.matchWinPoints;
            if (items.drawn > 0) {
                points.a += items.drawn * h.matchDrawPoints;
                points.b += items.drawn * h.matchDrawPoints;
            }
            return points;
        }
        // Only the comparison counts, not the margin or the drawn item. 7/7 matches no branch, so
        // both keep 0.
        if (a > b && !doubleLoss)
            points.a = h.matchWinPoints;
        else if (b > a)
            points.b = h.matchWinPoints;
        else if (!doubleLoss)
            points.a = points.b = h.matchDrawPoints;
        return points;
    }
    // The 1 is tested last on purpose: 1/2 has to reach the test for B's 2 and give 0 : 2, where
    // an earlier test of A's 1 would make it 1 : 1. A double loss matches nothing and ends at 0 :
    // 0.
    if (h.alternateScoring == 1) {
        if (a == 3)
            return {3, 0};
        if (a == 2)
            return {2, 0};
        if (b == 2)
            return {0, 2};
        if (b == 3)
            return {0, 3};
        if (a == 1)
            return {1, 1};
        return {0, 0};
    }
    if (h.ukScoring == 1) {
        // Must precede the test for equal scores, or 7/7 would earn 5 : 5.
        if (doubleLoss)
            return {0, 0};
        if (a == b)
            return {5, 5};
        const int winner = std::max(a, b);
        const int loser = std::min(a, b);
        const int drawn = countedDraws(items.drawn);
        RoundPoints win;
        // Ten points are shared by how clear the win was: 2/0/0 gives 10 : 0, 2/0/1 gives 9 : 1,
        // 2/1 gives 8 : 2 and any other win, such as 1/0, gives 7 : 3.
        if (winner == 2 && loser == 0 && drawn == 0)
            win = {10, 0};
        else if (winner == 2 && loser == 0 && drawn == 1)
            win = {9, 1};
        else if (winner == 2 && loser == 1)
            win = {8, 2};
        else
            win = {7, 3};
        // The split was worked out as winner and loser, so it is turned round when B won: 1/2
        // gives 2 : 8.
        return a > b ? win : RoundPoints{win.b, win.a};
    }
    // Game points come first and the match points below are added to them. With 1 per game and 3
    // for the match, 2/1/0 gives 5 : 1. An intentional draw, 0/0/99, has no counted draws and
    // earns the match draw points alone.
    if (h.gameWinPoints > 0 && a != DoubleLossMark) {
        points.a = a * h.gameWinPoints;
        points.b = b * h.gameWinPoints;
        const int drawn = countedDraws(items.drawn);
        if (h.gameDrawPoints > 0 && drawn > 0) {
            points.a += drawn * h.gameDrawPoints;
            points.b += drawn * h.gameDrawPoints;
        }
    }
    if (a > b)
        points.a += h.matchWinPoints;
    else if (b > a)
        points.b += h.matchWinPoints;
    else if (!doubleLoss) {
        points.a += h.matchDrawPoints;
        points.b += h.matchDrawPoints;
    }
    return points;
}

// One comparison is enough to name the winner, since isStorable admits only 1/0 and 0/1 here. A
// win is worth 1 in round 1 and 2 in every later round.
RoundPoints MatchResult::singleEliminationPoints(const ResultItems &items, int round)
{
    const int win = round == 1 ? 1 : 2;
    return items.a > items.b ? RoundPoints{win, 0} : RoundPoints{0, win};
}

RoundPoints MatchResult::tiebreakerPoints(const TournamentData &data, const ResultItems &items)
{
    const TournamentHeader &h = data.header;
    // The draw range is tested first because 900 is also at least 100 and would otherwise count as
    // a win for A.
    if (items.a >= 900 || items.b >= 900)
        return {h.matchDrawPoints, h.matchDrawPoints};
    // The size of the number carries the outcome: 150/40 is a win for A and 40/150 one for B, each
    // worth the header's points for a win.
    if (items.a >= 100)
        return {h.matchWinPoints, 0};
    if (items.b >= 100)
        return {0, h.matchWinPoints};
    return {0, 0};
}

// Only who is ahead counts: 5/3 and 5/0 earn the same. Drawn games are not looked at, and equal
// scores earn both the draw points.
RoundPoints MatchResult::gamePoints(const TournamentData &data, const ResultItems &items)
{
    const TournamentHeader &h = data.header;
    if (items.a > items.b)
        return {h.matchWinPoints, 0};
    if (items.b > items.a)
        return {0, h.matchWinPoints};
    return {h.matchDrawPoints, h.matchDrawPoints};
}

MatchResult::TwoRoleScores MatchResult::twoRoleScores(const ResultItems &items)
{
    // The mark in item 4 alone decides; without this test 77 would be read as A's score in game 1.
    if (items.a == TwoRoleDoubleLossMark)
        return {0, 0, 0, 0, true};
    // Four scores are packed into three items: A's two games in items 4 and 5, B's in item 6 as
    // hundreds and remainder. 10/4/610 reads as A 10 and 4, B 6 and 10.
    return {items.a, items.b, items.drawn / 100, items.drawn % 100, false};
}

// The team test comes first, so the switches for single elimination, tiebreakers and two-role
// scoring have no effect in a team event. A new encoding needs its branch here and in isStorable,
// at the same place in the order.
RoundPoints MatchResult::pointsFor(const TournamentData &data, const ResultItems &items, int round)
{
    const TournamentHeader &h = data.header;
    if (isTeamEvent(data))
        return roundPoints(data, items);
    if (h.singleElimination)
        return singleEliminationPoints(items, round);
    if (h.tiebreakerSystem == 2)
        return tiebreakerPoints(data, items);
    if (h.tiebreakerSystem == 3)
        return gamePoints(data, items);
    if (h.twoRoleScoring == 1)
        return twoRolePoints(items);
    return roundPoints(data, items);
}

bool MatchResult::isStorable(const TournamentData &data, const ResultItems &items)
{
    const TournamentHeader &h = data.header;
    const auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    const auto twoRoleScore = [&](int v) { return within(v, 0, 6) || v == 10; };
    if (!isTeamEvent(data)) {
        if (h.singleElimination)
            return items.drawn == 0 && ((items.a == 1 && items.b == 0) || (items.a == 0 && items.b == 1));
        // The winner lies in 100 to 199 and the loser in 0 to 99, or both lie in 900 to 999 for a
        // draw. 150/40 is accepted; 150/950 is refused although tiebreakerPoints would read it as
        // a draw.
        if (h.tiebreakerSystem == 2) {
            const bool winA = within(items.a, 100, 199) && within(items.b, 0, 99);
            const bool winB = within(items.a, 0, 99) && within(items.b, 100, 199);
            const bool draw = within(items.a, 900, 999) && within(items.b, 900, 999);
            return items.drawn == 0 && (winA || winB || draw);
        }
        // 0/0 is refused because three zero items mean that no result has been entered.
        if (h.tiebreakerSystem == 3)
            return items.drawn == 0 && within(items.a, 0, 99) && within(items.b, 0, 99) && (items.a || items.b);
        if (h.twoRoleScoring == 1) {
            if (items.a == TwoRoleDoubleLossMark)
                return items.b == 0 && items.drawn == 0;
            // The scores are unpacked first and tested one by one, since a plain range on item 6
            // would let through 710, a 7 for B. Both sides cannot have 10 in the same game, and
            // four zeros would look like no result.
            const TwoRoleScores s = twoRoleScores(items);
            return within(items.drawn, 0, 1010) && twoRoleScore(s.a1) && twoRoleScore(s.a2) && twoRoleScore(s.b1) &&
                   twoRoleScore(s.b2) && !(s.a1 == 10 && s.b1 == 10) && !(s.a2 == 10 && s.b2 == 10) &&
                   (s.a1 || s.a2 || s.b1 || s.b2);
        }
    }
    // Reached by team events and by individual events with none of the encodings above. 99 must
    // stay inside the range because it is the mark for an entered 0 : 0 and for an intentional
    // draw.
    if (!within(items.a, 0, 99) || !within(items.b, 0, 99) || !within(items.drawn, 0, 99))
        return false;
    if (h.matchPointSystem != 1)
        return true;
    // With match points, stored items pass the same test as typed scores, so a change to check
    // also changes which stored results are accepted.
    return check(data, items.a, items.b, items.drawn) == Accepted;
}

RoundPoints MatchResult::twoRolePoints(const ResultItems &items)
{
    const TwoRoleScores s = twoRoleScores(items);
    if (s.doubleLoss)
        return {0, 0};
    const int b1 = s.b1;
    const int b2 = s.b2;
    RoundPoints points;
    // A game is worth two points: both to the side that scored 10, one each when neither did. A is
    // asked first, which matters only for 10 against 10, a pair isStorable refuses.
    const auto game = [&points](int a, int b) {
        if (a == 10)
            points.a += 2;
        else if (b == 10)
            points.b += 2;
        else {
            points.a += 1;
            points.b += 1;
        }
    };
    game(s.a1, b1);
    game(s.a2, b2);
    const int totalA = s.a1 + s.a2;
    const int totalB = b1 + b2;
    // Two more points go to the side ahead on game points, then to the higher total, else one to
    // each, so a match hands out 6 in all. 10/4/610 stands at 2 : 2 after the games; the totals 14
    // and 16 decide for B, giving 2 : 4.
    if (points.a > points.b)
        points.a += 2;
    else if (points.b > points.a)
        points.b += 2;
    else if (totalA > totalB)
        points.a += 2;
    else if (totalB > totalA)
        points.b += 2;
    else {
        points.a += 1;
        points.b += 1;
    }
    return points;
}

ResultItems MatchResult::itemsFor(const TournamentData &data, int a, int b, int drawn)
{
    const TournamentHeader &h = data.header;
    ResultItems items;
    // Stored as zeros, an entered 0 : 0 could not be told from a table still playing; the 99s keep
    // the two apart.
    if (a == 0 && b == 0 && h.matchPointSystem != 1) {
        items.a = items.b = IntentionalDrawMark;
        return items;
    }
    items.a = a;
    items.b = b;
    if (h.matchPointSystem != 1)
        return items;
    // In an individual event A's 7 is enough, while a team event needs 7 on both sides. In a
    // double loss the drawn games stay at 0, whatever was typed.
    const bool doubleLoss = isTeamEvent(data) ? (a == DoubleLossMark && b == DoubleLossMark) : a == DoubleLossMark;
    if (!doubleLoss && h.alternateScoring != 1)
        items.drawn = drawn;
    return items;
}

// The points are worked out from the items passed in and returned even when no schedule entry can
// be written.
RoundPoints MatchResult::store(TournamentData &data, int round, int index, const ResultItems &items)
{
    const bool team = isTeamEvent(data);
    MatchTable &table = team ? data.teamMatches : data.matches;
    ScheduleTable &schedule = team ? data.teamSchedule : data.schedule;
    table.setValue(round, MatchTable::GamesWonA, index, items.a);
    table.setValue(round, MatchTable::GamesWonB, index, items.b);
    table.setValue(round, MatchTable::GamesDrawn, index, items.drawn);
    const RoundPoints points = pointsFor(data, items, round);
    const int a = table.value(round, MatchTable::PlayerA, index);
    const int b = table.value(round, MatchTable::PlayerB, index);
    // Both entrants must be real schedule entries. If one is 0 or a number beyond the schedule,
    // neither side's entry is touched, though the items are already in the table.
    if (a >= 1 && a <= schedule.entrantCount() && b >= 1 && b <= schedule.entrantCount()) {
        schedule.setOpponent(round, a, b);
        schedule.setMatchPoints(round, a, points.a);
        schedule.setOpponent(round, b, a);
        schedule.setMatchPoints(round, b, points.b);
    }
    return points;
}

// The entrants stay in the match table, so the pairing survives and the table is outstanding
// again.
void MatchResult::clear(TournamentData &data, int round, int index)
{
    const bool team = isTeamEvent(data);
    MatchTable &table = team ? data.teamMatches : data.matches;
    ScheduleTable &schedule = team ? data.teamSchedule : data.schedule;
    // Relies on GamesWonA, GamesWonB and GamesDrawn being consecutive item numbers.
    for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
        table.setValue(round, item, index, 0);
    for (int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
        const int entrant = table.value(round, item, index);
        // Unlike in store, each side is judged alone, so one entrant's entry is reset even when
        // the other has none.
        if (entrant >= 1 && entrant <= schedule.entrantCount()) {
            schedule.setOpponent(round, entrant, 0);
            schedule.setMatchPoints(round, entrant, 0);
        }
    }
}

// The points shown are read from the schedule, not worked out again, so the line shows what store
// last entered there.
QString MatchResult::scoreLine(const TournamentData &data, int round, int index, int shown)
{
    const bool team = isTeamEvent(data);
    const TournamentHeader &h = data.header;
    const MatchTable &table = team ? data.teamMatches : data.matches;
    const ScheduleTable &schedule = team ? data.teamSchedule : data.schedule;
    const int a = table.value(round, MatchTable::PlayerA, index);
    const int b = table.value(round, MatchTable::PlayerB, index);
    const int i4 = table.value(round, MatchTable::GamesWonA, index);
    const int i5 = table.value(round, MatchTable::GamesWonB, index);
    const int i6 = table.value(round, MatchTable::GamesDrawn, index);
    const auto pointsOf = [&](int entrant) {
        return entrant >= 1 && entrant <= schedule.entrantCount() ? schedule.matchPoints(round, entrant) : 0;
    };
    const int pa = pointsOf(a);
    const int pb = pointsOf(b);
    const bool matchPoints = h.matchPointSystem == 1;
    QString line = rightAligned(shown, 3) + QLatin1Char(' ');
    // Has to come before the test for zero points below, which would show an entered 0 : 0 like a
    // table without a result.
    if (i4 == IntentionalDrawMark && i5 == IntentionalDrawMark && i6 == 0)
        return line + (matchPoints ? QStringLiteral("    0-0-0 ") : QStringLiteral("      0-0 "));
    const QString bText = team && data.roundStatus.nationalTeamFormat == 1 ? rightAligned(pb, 2) : QString::number(pb);
    // No points on either side means a double loss or no result yet; the latter leaves just the
    // table number.
    if (pa < 1 && pb < 1) {
        const bool doubleLoss = team ? (i4 == DoubleLossMark && i5 == DoubleLossMark) : i4 == DoubleLossMark;
        if ((matchPoints || team) && doubleLoss)
            return line + QStringLiteral("D*L") + rightAligned(pa, !team && h.alternateScoring == 1 ? 4 : 3) +
                   QLatin1Char('-') + bText;
        return line;
    }
    if (team) {
        // The three items are run together as digits: 2/1/0 with 3 : 0 begins with 210, followed
        // by the points.
        if (matchPoints)
            return line + QString::number(i4) + QString::number(i5) + QString::number(i6) + rightAligned(pa, 3) +
                   QLatin1Char('-') + bText;
        return line + rightAligned(pa, 5) + QLatin1Char('-') + bText;
    }
    if (matchPoints && h.ukScoring != 1 && h.alternateScoring != 1) {
        // The mark would print as 99 for each side, so the games are shown as 00. An intentional
        // draw stored as 0/0/99 likewise shows 000, because countedDraws turns the 99 into 0.
        const bool entered = i4 == IntentionalDrawMark || i5 == IntentionalDrawMark;
        const QString games = entered ? QStringLiteral("00") : QString::number(i4) + QString::number(i5);
        return line + games + QString::number(countedDraws(i6)) + rightAligned(pa, 3) + QLatin1Char('-') +
               QString::number(pb);
    }
    // UK, alternate and own scoring show the points alone; the wider field takes up the room of
    // the games.
    return line + rightAligned(pa, 7) + QLatin1Char('-') + QString::number(pb);
}

// Takes the scores as typed, before itemsFor replaces any of them by marks. The tests run in order
// and the first that fails gives the reason, so a lone 7 is told as such and not as an impossible
// sum.
MatchResult::Refusal MatchResult::check(const TournamentData &data, int a, int b, int drawn)
{
    const TournamentHeader &h = data.header;
    const bool matchPoints = h.matchPointSystem == 1;
    if (matchPoints && (a == DoubleLossMark || b == DoubleLossMark) && a != b &&
        data.roundStatus.nationalTeamFormat != 1)
        return LoneSeven;
    if (matchPoints && a == 0 && b == 0 && drawn == 0)
        return NothingTyped;
    // 7 is let through as the double loss mark although it is above 2.
    if (h.ukScoring == 1 && ((a > 2 && a != DoubleLossMark) || (b > 2 && b != DoubleLossMark)))
        return UkScoreTooHigh;
    if (matchPoints) {
        const int sum = a + b + drawn;
        // 14 is the double loss, 7 + 7. Individual events may exceed three through draws: 2/1/1
        // and the intentional draw 0/0/99 pass, while 2/2/0 is refused for its four won games. A
        // team event gets no such leeway.
        if (!(sum == 14 || (sum >= 1 && sum <= 3)) && (a + b > 3 || isTeamEvent(data)))
            return ImpossibleSum;
    }
    return Accepted;
}

} // namespace scv
