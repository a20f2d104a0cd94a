/*
 * Prints two summaries: a grid with one line per player or team showing opponents and results
 * round by round, and a certificate with one player's place, rounds and playoff matches. Both
 * settle first whether a round was a bye and then fetch the games through sideOf, which turns the
 * A and B cells of a table into the view of one entrant. noGames picks out the special codes
 * before any cell is printed as a count. Both write their lines in order through a PageWriter and
 * return its document as a Printout.
 */
#include "listings/RoundSummaries.h"

#include "listings/ListingFormat.h"
#include "standings/Standings.h"
#include "standings/StandingsEngine.h"

namespace scv {

namespace F = ListingFormat;

namespace {

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// One side of a match: the entity's games, the opponent's, the drawn games.
struct Side
{
    // Stays false when no table holds the entity, which sets that case apart from a table whose
    // cells are all 0.
    bool found = false;
    // The cells as stored for A and B. They are kept beside own and other because noGames looks
    // for the code 7 in A's cell, whichever side the entity sits on.
    int wonA = 0;
    int wonB = 0;
    int own = 0;
    int other = 0;
    int drawn = 0;
    int opponent = 0;
};

// The first table of round that holds entity as A or B, in the players' or
// the teams' match table.
Side sideOf(const TournamentData &data, bool teams, int round, int entity)
{
    const MatchTable &table = teams ? data.teamMatches : data.matches;
    // A round outside the table gives a Side with found false, so callers need not check the range
    // themselves.
    if (round < 1 || round > table.roundCount())
        return {};
    const int entrants = teams ? data.teamCount() : data.playerCount();
    // Two entrants fill a table, so 9 entrants give 4 tables to search at most.
    const int tables = std::min(entrants / 2, table.tableCount());
    for (int t = 1; t <= tables; ++t) {
        const int a = table.value(round, MatchTable::PlayerA, t);
        const int b = table.value(round, MatchTable::PlayerB, t);
        if (a != entity && b != entity)
            continue;
        Side side;
        side.found = true;
        side.wonA = table.value(round, MatchTable::GamesWonA, t);
        side.wonB = table.value(round, MatchTable::GamesWonB, t);
        side.drawn = table.value(round, MatchTable::GamesDrawn, t);
        // With 2 and 1 in the cells, A gets own 2 and other 1, while B gets own 1 and other 2.
        side.own = a == entity ? side.wonA : side.wonB;
        side.other = a == entity ? side.wonB : side.wonA;
        side.opponent = a == entity ? b : a;
        return side;
    }
    return {};
}

// A round or entity out of range gives 0, which the summary treats as no opponent and prints as
// blanks.
int scheduleValue(const TournamentData &data, bool teams, int round, int item, int entity)
{
    const ScheduleTable &table = teams ? data.teamSchedule : data.schedule;
    if (round < 1 || round > table.roundCount() || entity < 1 || entity > table.entrantCount())
        return 0;
    return table.value(round, item, entity);
}

// A 0-0 entered, both players dropped, or a double loss.
bool noGames(const Side &side)
{
    return side.wonA == 99 || side.wonB == 99 || side.wonA == 7;
}

} // namespace

// More than CompressedSummaryRounds gives messages 863 and 864 together; from 8 rounds up to that
// limit 864 stands alone. The higher limit is tested first because such counts would pass the
// lower test too. Up to 7 rounds the default notice is returned.
ListingNotice compressedSummaryNotice(const ListingContext &context)
{
    const int completed = context.data.roundsCompleted();
    if (completed > CompressedSummaryRounds)
        return {false, 863, context.message(863) + QLatin1Char('\r') + context.message(864),
                ListingNotice::Icon::Information};
    if (completed > 7)
        return {false, 864, context.message(864), ListingNotice::Icon::Information};
    return {};
}

Printout printCompressedSummary(const ListingContext &context)
{
    const TournamentData &data = context.data;
    const bool teams = data.header.teamEvent == 1;
    // The command's message says rounds 1 to 12 are printed; so they are.
    const int rounds = std::min(data.roundsCompleted(), CompressedSummaryRounds);
    // The grid is laid out in fixed widths: four characters for the entity number, then eight for
    // each round. Headings, byes, blanks and results with one-digit counts all keep to this, so a
    // change to one needs the same change in the others.
    QString roundLine = QStringLiteral("  # ") + QStringLiteral("   1    ");
    QString headingLine = QStringLiteral("    Opp WDL ");
    // Round 1 already stands in both lines, so the loop starts with 2.
    for (int r = 2; r <= rounds; ++r) {
        roundLine += blanks(2) + F::right(r, 2) + blanks(4);
        headingLine += QStringLiteral("Opp WDL ");
    }
    // The header function holds references to roundLine, headingLine and title data, so the two
    // lines must be complete by now and must live as long as pages.
    PageWriter pages(context.linesPerPage, [&](int page) {
        PrintLine title;
        title.add(context.programTitle + blanks(4) + data.header.name + blanks(5) + context.caption(15));
        if (data.roundsCompleted() > 8)
            title.at(100, context.message(503));
        else
            title.add(QLatin1Char(' ') + context.message(503));
        title.add(F::printedNumber(page));
        QStringList lines{QString()};
        lines += title.lines();
        lines << QString() << roundLine << headingLine << QString();
        return lines;
    });
    // Kept on purpose: each page counts seven header lines, as it always has.
    pages.setCount(7);
    const int entities = teams ? data.teamCount() : data.playerCount();
    for (int entity = 1; entity <= entities; ++entity) {
        QString row = QLatin1Char(' ') + F::right(entity, 3);
        for (int round = 1; round <= rounds; ++round) {
            const int opponent = scheduleValue(data, teams, round, ScheduleTable::Opponent, entity);
            // The bye is tested before the check for values below 1, so the bye code is recognised
            // whatever its value.
            if (opponent == ByeOpponent) {
                row += QStringLiteral("Bye ") + blanks(4);
                continue;
            }
            if (opponent < 1) {
                row += blanks(8);
                continue;
            }
            row += QLatin1Char(' ') + F::right(opponent, 3);
            // An opponent without a table leaves the result part blank. The order is that of the
            // heading, W, D, L: own 2, drawn 1 and other 0 print as "210 ".
            const Side side = sideOf(data, teams, round, entity);
            if (!side.found)
                row += blanks(4);
            else if (noGames(side))
                row += QLatin1Char('0') + QString::number(side.drawn) + QStringLiteral("0 ");
            else
                row += QString::number(side.own) + QString::number(side.drawn) + QString::number(side.other) +
                       QLatin1Char(' ');
        }
        // Checked before the row is written, so a new page starts only when a row is waiting for
        // it. The count goes back to the same 7 as on the first page.
        if (pages.count() > context.linesPerPage) {
            pages.newPage();
            pages.setCount(7);
        }
        pages.line(row);
    }
    return Printout::of(pages.document());
}

// Each word ends in a blank because the certificate puts it straight before message 566. A code
// not listed gives an empty string, and the sentence then runs on without a game word.
QString gameWord(int formatCode)
{
    switch (formatCode) {
    case 5:
    case 6:
    case 8:
    case 15:
    case 16:
    case 19:
    case 26:
    case 78:
        return QStringLiteral("Runeveil ");
    case 68:
    case 69:
        return QStringLiteral("Critterfold ");
    case 74:
    case 75:
        return QStringLiteral("Pitchfray ");
    case 76:
    case 77:
        return QStringLiteral("Ringblaze ");
    case 79:
    case 80:
        return QStringLiteral("Mutara ");
    case 82:
    case 83:
        return QStringLiteral("Wandgrove ");
    case 86:
    case 87:
        return QStringLiteral("Gridfray ");
    default:
        return {};
    }
}

// The lines go out from top to bottom, and each styleLastLine call applies to the line just
// written, so it must stay directly behind that line. The playoff section comes before the closing
// words because its loop finds out which of them apply.
Printout printPerformanceCertificate(const ListingContext &context, int holder)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    if (!F::isPlayer(data, holder))
        return Printout::nothing();
    PageWriter page(context.linesPerPage, {});
    auto empty = [&page](int count) {
        for (int n = 0; n < count; ++n)
            page.line(QString());
    };
    empty(7);
    page.line(blanks(8) + context.message(561));
    page.styleLastLine(0, 18, true, false);
    empty(2);
    // The text before the name is kept apart because its length is the starting position for the
    // styling.
    const QString player = blanks(18) + context.message(562);
    page.line(player + F::displayName(data, holder));
    page.styleLastLine(int(player.size()), 0, true, false);
    empty(4);
    page.line((h.sanctioned == 1 ? context.message(563) : blanks(3)) + context.message(564) + h.name);
    empty(1);
    page.line(context.message(565) + h.organizerName);
    // The deleted count is taken off the number of players: 40 with 3 deleted print as 37.
    page.line(blanks(3) + gameWord(h.formatCode) + context.message(566) + QString::number(data.roundsCompleted()) +
              context.message(567) + QString::number(data.playerCount() - h.deletedCount) + context.message(568));

    const PlayoffBracket &bracket = data.playoff;
    const int size = bracket.size();
    // Read from the bracket itself: size 8 with a player in slot 5 of column 5. The flag picks the
    // headings and changes which playoff wins count for the closing text.
    const bool doubleElimination = size == 8 && bracket.cell(5, 5) > 0;
    if (size > 0)
        page.line((doubleElimination ? blanks(3) + context.message(1472)
                                     : blanks(2) + context.message(570) + QString::number(size)) +
                  context.message(535));
    empty(1);
    // The place and points the standings window shows: with the start
    // points added where they are carried.
    const Standings *standings = context.currentStandings();
    // Declared outside the block because standings may point to it until the place and points are
    // printed. Ranking a copy leaves the standings of the context as they are.
    Standings withStartPoints;
    if (standings && data.roundStatus.startPointsCarried == 1) {
        withStartPoints = *standings;
        rankWithStartPoints(data, withStartPoints);
        standings = &withStartPoints;
    }
    int place = standings ? standings->placeOf(holder) : 0;
    if (place >= 1) {
        // Places count from 1 and the ranking from 0, so this needs the test for a place of at
        // least 1.
        const double points = standings->ranking[place - 1].points;
        page.line(context.message(571) + QString::number(place) + context.message(572) + QString::number(points) +
                  context.message(573));
        empty(1);
    } else {
        // A holder without a place is put behind all players: with 30 players the place is 31,
        // which leads to message 582 when there is no playoff.
        place = data.playerCount() + 1;
    }
    page.line(blanks(3) + context.message(575));
    empty(1);
    for (int round = 1; round <= data.roundsCompleted(); ++round) {
        // A bye has no table to look up, so the line shows the round's points in place of a
        // result.
        if (F::opponent(data, round, holder) == ByeOpponent) {
            page.line(blanks(18) + F::right(F::roundPoints(data, round, holder), 2) + blanks(4) + context.message(577));
            continue;
        }
        const Side side = sideOf(data, false, round, holder);
        // A round with neither a bye nor a table shows no line.
        if (!side.found)
            continue;
        QString result = noGames(side) ? QStringLiteral(" 0-0")
                                       : F::right(side.own, 2) + QLatin1Char('-') + QString::number(side.other);
        // Own 2, other 1 and drawn 1 give " 2-1-1". A drawn value above 98 marks an intentional
        // draw and adds "-0"; with 0 nothing is added.
        if (side.drawn > 0)
            result += side.drawn > 98 ? QStringLiteral("-0") : QLatin1Char('-') + QString::number(side.drawn);
        page.line(blanks(18) + F::left(result, 7) + QLatin1Char(' ') + F::displayName(data, side.opponent));
    }

    // Taking part in the playoff is judged by place: with a bracket of 8, place 8 is in and place
    // 9 is not.
    const bool playoffSection = size > 0 && place <= size;
    bool playoffWon = false;
    if (playoffSection) {
        empty(1);
        page.line(blanks(3) + context.message(doubleElimination ? 1473 : 578));
        empty(1);
        // Players stand in every third column from 2 on, with their games won in the column after.
        // The bound keeps that second column inside the bracket: 11 columns give 2, 5 and 8. Slots
        // are taken in pairs, 1 with 2, 3 with 4.
        for (int column = 2; column <= bracket.columnCount() - 1; column += 3) {
            for (int slot = 1; slot + 1 <= bracket.slotCount(); slot += 2) {
                const int first = bracket.cell(slot, column);
                const int second = bracket.cell(slot + 1, column);
                // A cell without an opponent (the champion's) is no match.
                if ((first != holder && second != holder) || first < 1 || second < 1)
                    continue;
                const int own = bracket.cell(first == holder ? slot : slot + 1, column + 1);
                const int other = bracket.cell(first == holder ? slot + 1 : slot, column + 1);
                // Each decided match overwrites playoffWon, so the last one read settles the
                // closing text. In double elimination a win sets it only in slot 1. Equal counts
                // print the opponent without a word and leave it unchanged.
                QString word;
                if (own > other) {
                    word = F::left(QStringLiteral("Won"), 7);
                    playoffWon = !doubleElimination || slot == 1;
                } else if (own < other) {
                    word = F::left(QStringLiteral("Lost"), 7);
                    playoffWon = false;
                }
                page.line(blanks(19) + word + F::displayName(data, first == holder ? second : first));
            }
        }
    }
    empty(3);
    QString closing;
    // In the playoff the last decided match chooses between 581 and 580. Without a playoff, places
    // 1 to 3 get 581 and places 4 to 8 get 580. A player outside an existing bracket gets 582,
    // such as place 9 with size 8.
    if (playoffSection)
        closing = context.message(playoffWon ? 581 : 580);
    else if (size == 0 && place <= 3)
        closing = context.message(581);
    else if (size == 0 && place <= 8)
        closing = context.message(580);
    else
        closing = blanks(15) + context.message(582);
    page.line(closing);
    page.styleLastLine(0, 0, true, true);
    return Printout::of(page.document());
}

} // namespace scv
