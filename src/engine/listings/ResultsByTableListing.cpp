/*
 * Builds the grid of one round's results by table and supplies the result wording under
 * ResultText. buildResultsByTable sets the caption and the four columns, then passes the grid to
 * one of two row fillers, chosen by the team flag. Each filler walks the paired slots first and
 * adds the byes afterwards, so the row order follows from the order of its loops. The result text
 * is made slot by slot in tableResult or ResultText::teamResult, and both take the outcome word
 * from ResultText::outcome. The tournament data are only read.
 */
#include "listings/ResultsByTableListing.h"

#include "listings/ListingFormat.h"

namespace scv {

namespace F = ListingFormat;

namespace {

using Align = ListingColumn::Align;
// Shown when player A's wins cell holds 7, which marks a double loss and not seven games.
constexpr int DoubleLossMessage = 1520;

QString nameCell(const ListingContext &context, int player)
{
    if (context.data.header.useCountryCodes)
        return F::nameWithCountry(context, player, 22);
    return context.playerName(player);
}

// Makes the tail after the two win counts: 1 drawn game gives "-1", a stored 99 gives "-0".
QString drawSuffix(int drawn)
{
    // An intentional draw is stored as 99 and more, and reads as no drawn game.
    return drawn > 98 ? QStringLiteral("-0") : QLatin1Char('-') + QString::number(drawn);
}

// The tests run from the special cases to the general one. The codes 99 and 7 in the win cells
// have to be caught before the cells are printed as counts. An empty string means that there is no
// result to show.
QString tableResult(const ListingContext &context, int round, int slot)
{
    const TournamentData &data = context.data;
    const TournamentHeader &header = data.header;
    const auto [a, b, wonA, wonB, drawn] = F::matchCells(data, round, slot);
    const bool matchPoints = header.matchPointSystem != 0;

    if (wonA == 0 && wonB == 0 && drawn == 0)
        return {};
    // 99 in both win cells stands for 0-0. Under match points the cells 99, 99 and 1 give the
    // drawn word and "0-0-1"; coverage mode is tested first and leaves the word out.
    if (wonA == 99 && wonB == 99 && header.tiebreakerSystem != 2) {
        if (context.coverageMode)
            return QStringLiteral("0-0-") + QString::number(drawn);
        if (matchPoints)
            return context.message(1689) + QStringLiteral("0-0-") + QString::number(drawn);
        return context.message(1689) + QStringLiteral("0-0");
    }
    // Catches negative cells as well, which the exact test for three zeros lets through.
    if (wonA <= 0 && wonB <= 0 && drawn <= 0)
        return {};
    // Here the round's points replace the games, both for the outcome word and for the figures: 3
    // points against 0 read as the won word and "3-0".
    if (header.tiebreakerSystem == 2 || header.twoRoleScoring != 0) {
        const int pointsA = F::roundPoints(data, round, a);
        const int pointsB = F::roundPoints(data, round, b);
        return ResultText::outcome(context, pointsA, pointsB) + QString::number(pointsA) + QLatin1Char('-') +
               QString::number(pointsB);
    }
    // A double loss reads as in the results by player.
    if (matchPoints && wonA == 7)
        return context.message(DoubleLossMessage);
    // Only the winner is shown, not the game count: wins of 2 and 1 give "1 - 0".
    if (header.singleElimination) {
        if (wonA > wonB)
            return QStringLiteral("1 - 0");
        if (wonA < wonB)
            return QStringLiteral("0 - 1");
        return context.message(1689);
    }
    QString text =
        ResultText::outcome(context, wonA, wonB) + QString::number(wonA) + QLatin1Char('-') + QString::number(wonB);
    if (header.matchPointSystem == 1 && drawn >= 1)
        text += drawSuffix(drawn);
    return text;
}

void addIndividualRows(const ListingContext &context, int round, ListingGrid &grid)
{
    const TournamentData &data = context.data;
    const int slotTotal = F::slotCount(data, data.playerCount());
    for (int slot = 1; slot <= slotTotal; ++slot) {
        if (!F::isPairedSlot(data, round, slot))
            continue;
        const int a = F::matchItem(data, round, MatchTable::PlayerA, slot);
        const int b = F::matchItem(data, round, MatchTable::PlayerB, slot);
        ListingGrid::Row &row = grid.addRow();
        row[0].text = F::right(F::tableNumber(data, round, slot), 3);
        // The cell carries the player number beside the name, as the bye rows do too; team rows
        // set text only.
        row[1] = {nameCell(context, a), a};
        row[2] = {nameCell(context, b), b};
        row[3].text = tableResult(context, round, slot);
    }
    // Two passes over the players put all awarded byes before the regular ones, each group in
    // order of player number.
    for (const bool awarded : {true, false}) {
        for (int player = 1; player <= data.playerCount(); ++player) {
            if (F::opponent(data, round, player) != ByeOpponent)
                continue;
            // A player with awardedByes of 2 gets the awarded text for a bye in rounds 1 and 2 and
            // the regular text from round 3 on.
            if ((data.players[player].awardedByes >= round) != awarded)
                continue;
            ListingGrid::Row &row = grid.addRow();
            row[0].text = awarded ? QStringLiteral("   ") : QString();
            row[1] = {nameCell(context, player), player};
            row[2].text = awarded ? QStringLiteral("* Awarded Bye *") : QStringLiteral("* BYE *");
        }
    }
}

void addTeamRows(const ListingContext &context, int round, ListingGrid &grid)
{
    const TournamentData &data = context.data;
    // Two teams share a table, so 7 teams give 3 slots; the odd team can appear only through the
    // bye loop. The table's own size caps the count.
    const int slotTotal = std::min(data.teamCount() / 2, data.teamMatches.tableCount());
    for (int slot = 1; slot <= slotTotal; ++slot) {
        if (!F::isPairedTeamSlot(data, round, slot))
            continue;
        const int a = F::teamMatchItem(data, round, MatchTable::PlayerA, slot);
        const int b = F::teamMatchItem(data, round, MatchTable::PlayerB, slot);
        const int wonA = F::teamMatchItem(data, round, MatchTable::GamesWonA, slot);
        const int wonB = F::teamMatchItem(data, round, MatchTable::GamesWonB, slot);
        const int drawn = F::teamMatchItem(data, round, MatchTable::GamesDrawn, slot);
        ListingGrid::Row &row = grid.addRow();
        row[0].text = QString::number(slot);
        row[1].text = F::teamName(data, a);
        row[2].text = F::teamName(data, b);
        // wonA goes in twice: as this side's count and as the cell tested for the double-loss
        // code.
        row[3].text = ResultText::teamResult(context, wonA, wonB, drawn, wonA, true);
    }
    for (int team = 1; team <= data.teamCount(); ++team) {
        if (F::teamOpponent(data, round, team) != ByeOpponent)
            continue;
        ListingGrid::Row &row = grid.addRow();
        row[1].text = F::teamName(data, team);
        row[3].text = QStringLiteral("* BYE *");
    }
}

} // namespace

namespace ResultText {

// Works for games and for points alike. Equal values, 0 against 0 included, give the drawn word.
QString outcome(const ListingContext &context, int own, int other)
{
    if (own > other)
        return context.message(1687);
    if (own < other)
        return context.message(1688);
    return context.message(1689);
}

QString teamResult(const ListingContext &context, int own, int other, int drawn, int wonA, bool byTable)
{
    if (own <= 0 && other <= 0 && drawn <= 0)
        return {};
    // Has to come before the counts are joined, or the code 7 would read as seven wins.
    if (wonA == 7 && (byTable || context.data.header.matchPointSystem != 0))
        return context.message(DoubleLossMessage);
    // Cells of 2, 1 and 0 give "210", without the outcome word.
    if (byTable && context.coverageMode)
        return QString::number(own) + QString::number(other) + QString::number(drawn);
    QString text = outcome(context, own, other) + QString::number(own) + QLatin1Char('-') + QString::number(other);
    if ((byTable || context.data.header.matchPointSystem == 1) && drawn >= 1)
        text += QLatin1Char('-') + QString::number(drawn);
    return text;
}

} // namespace ResultText

ListingGrid buildResultsByTable(const ListingContext &context, int round)
{
    const TournamentData &data = context.data;
    const bool team = data.header.teamEvent == 1;
    ListingGrid grid;
    grid.caption =
        context.caption(team ? 123 : 122) + QStringLiteral(", ") + context.message(41) + QString::number(round);
    grid.columns = {
        {context.message(team ? 411 : 156), 500, Align::Centre, Align::Left},
        {context.message(team ? 780 : 134), 2500, Align::Left, Align::Left},
        {context.message(465), 2500, Align::Left, Align::Left},
        {context.message(1490), 1450, Align::Left, Align::Left},
    };
    grid.fixedColumns = 1;
    grid.currentColumn = 1;
    if (team)
        addTeamRows(context, round, grid);
    else
        addIndividualRows(context, round, grid);
    // Called once all rows are in, since a round without paired tables or byes adds none.
    grid.ensureBodyRow();
    return grid;
}

} // namespace scv
