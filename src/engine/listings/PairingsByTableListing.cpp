/*
 * Lists the pairings of one round table by table, and works out whether a listing already shown
 * can be patched instead of rebuilt. buildPairingsByTable sets the caption and columns, then fills
 * the rows in one of three ways: team seating, coverage order or plain slot order.
 * pairingsByTableChanges relies on the plain order, where each paired slot has one row and the
 * byes come last, to find a table's row by counting. entrantsLeavePairingsByTable compares two
 * states of the tournament and tells whether the players that only one of them has would show up
 * in the round.
 */
#include "listings/PairingsByTableListing.h"

#include "listings/ListingFormat.h"

#include <algorithm>
#include <utility>

namespace scv {

namespace F = ListingFormat;

namespace {

using Align = ListingColumn::Align;

QString nameCell(const ListingContext &context, int player, bool withSpreadCode)
{
    const TournamentData &data = context.data;
    if (!F::isPlayer(data, player))
        return {};
    const PlayerRecord &record = data.players[player];
    // The spread code goes before the country code when both are switched on. The name is cut to
    // 24 so that name and code together stay within a fixed width.
    if (withSpreadCode && data.header.spreadCodes != 0 && data.roundStatus.nationalTeamFormat != 1 &&
        !context.coverageMode)
        return F::cut(context.playerName(player), 24) + F::right(record.code, 4);
    if (data.header.useCountryCodes)
        return F::nameWithCountry(context, player, 22);
    return context.playerName(player);
}

QString pointsOrResult(const ListingContext &context, int round, int slot)
{
    const TournamentData &data = context.data;
    const TournamentHeader &header = data.header;
    // The order of the tests below matters: special values in the won and drawn cells have to be
    // caught before the last lines would print them as plain counts.
    const auto [a, b, wonA, wonB, drawn] = F::matchCells(data, round, slot);
    const bool matchPoints = header.matchPointSystem != 0;

    // Three zeros mean that no result is entered yet. The cell then shows the points both players
    // bring along, such as 6-3, or blanks if there are none to show.
    if (wonA == 0 && wonB == 0 && drawn == 0) {
        if (data.roundsCompleted() < 1 || header.singleElimination)
            return QStringLiteral("   ");
        return QString::number(F::carriedPoints(context, a)) + QLatin1Char('-') +
               QString::number(F::carriedPoints(context, b));
    }
    // 99 on both sides prints as 0-0. It is tested ahead of the scoring systems below, which would
    // otherwise show round points for it.
    if (wonA == 99 && wonB == 99 && header.tiebreakerSystem != 2)
        return matchPoints ? QStringLiteral("0-0-") + QString::number(drawn) : QStringLiteral("0-0");
    // Reached with at least one cell that is not zero, so a negative value is among them; it
    // prints as blanks, not as a number.
    if (wonA <= 0 && wonB <= 0 && drawn <= 0)
        return matchPoints ? QStringLiteral("     ") : QStringLiteral("   ");
    if (header.tiebreakerSystem == 2 || header.twoRoleScoring != 0 || header.alternateScoring != 0)
        return QString::number(F::roundPoints(data, round, a)) + QLatin1Char('-') +
               QString::number(F::roundPoints(data, round, b));
    if (matchPoints && wonA == 7)
        return QStringLiteral("D*L");
    // Only the winning side is told here, not the count; equal counts fall on the side of player
    // B.
    if (header.singleElimination)
        return wonB >= wonA ? context.message(579) : context.message(419);
    QString text = QString::number(wonA) + QLatin1Char('-') + QString::number(wonB);
    // A drawn count above 98 prints as 0: 2 and 1 won with 99 drawn gives 2-1-0, with 1 drawn
    // 2-1-1.
    if (header.matchPointSystem == 1)
        text += drawn > 98 ? QStringLiteral("-0") : QLatin1Char('-') + QString::number(drawn);
    return text;
}

void setCell(ListingGrid::Row &row, int column, const QString &text, int player = 0)
{
    // Replaces the whole cell, the player number included; without a player the cell holds 0. The
    // row must already have the column.
    row[std::size_t(column)] = ListingCell{text, player};
}

void addTeamDraftSeating(const ListingContext &context, int round, ListingRequest request, ListingGrid &grid)
{
    const TournamentData &data = context.data;
    // Teams with a bye come first here, one row for each active member, whereas the individual
    // listing puts its byes after the tables.
    for (int team = 1; team <= data.teamCount(); ++team) {
        if (F::teamOpponent(data, round, team) != ByeOpponent)
            continue;
        for (int player = 1; player <= data.playerCount(); ++player) {
            const PlayerRecord &record = data.players[player];
            if (record.status != PlayerStatus::Active || record.teamNumber != team)
                continue;
            ListingGrid::Row &row = grid.addRow();
            setCell(row, 0, QStringLiteral("   "));
            setCell(row, 1, F::right(player, 4));
            setCell(row, 2, context.playerName(player), player);
            setCell(row, 3, F::seatLetter(record.groupOrSeat));
            setCell(row, 5, QStringLiteral("* BYE *"));
        }
    }
    const int slotTotal = F::slotCount(data, data.playerCount());
    const bool crossed = request == ListingRequest::DraftSeatingByTable;
    for (int slot = 1; slot <= slotTotal; ++slot) {
        if (!F::isPairedSlot(data, round, slot))
            continue;
        const int a = F::matchItem(data, round, MatchTable::PlayerA, slot);
        const int seat = F::isPlayer(data, a) ? data.players[a].groupOrSeat : 0;
        ListingGrid::Row &row = grid.addRow();
        setCell(row, 0, F::right(F::tableNumber(data, round, slot), 3));
        setCell(row, 1, F::right(a, 4));
        setCell(row, 2, context.playerName(a), a);
        int opponentSlot = slot;
        // Seats 1 and 3 swap opponents across two slots: the row of seat 1 at slot 5 shows player
        // B of slot 7, the row of seat 3 at slot 7 player B of slot 5. Table number and player A
        // stay those of the row's own slot.
        if (crossed && seat == 1) {
            setCell(row, 3, QStringLiteral("A/C"));
            opponentSlot = slot + 2;
        } else if (crossed && seat == 3) {
            setCell(row, 3, QStringLiteral("C/A"));
            opponentSlot = slot - 2;
        } else {
            setCell(row, 3, crossed ? QStringLiteral("B") : F::seatLetter(seat));
        }
        // A crossed slot outside the tables leaves the opponent empty.
        if (opponentSlot >= 1 && opponentSlot <= slotTotal) {
            const int b = F::matchItem(data, round, MatchTable::PlayerB, opponentSlot);
            if (F::isPlayer(data, b)) {
                setCell(row, 4, F::right(b, 4));
                setCell(row, 5, context.playerName(b), b);
            }
        }
    }
}

void addCoverageOrdering(const ListingContext &context, int round, ListingGrid &grid)
{
    const TournamentData &data = context.data;
    const int slotTotal = F::slotCount(data, data.playerCount());
    std::vector<std::pair<int, int>> order; // (points of A, slot)
    for (int slot = 1; slot <= slotTotal; ++slot) {
        if (!F::isPairedSlot(data, round, slot))
            continue;
        const int a = F::matchItem(data, round, MatchTable::PlayerA, slot);
        // The slot is kept beside the points because the rows are read from the match table again
        // after sorting. A player A without a record counts as 0 points.
        order.emplace_back(F::isPlayer(data, a) ? data.players[a].points : 0, slot);
    }
    // Most points first; the stable sort keeps equal tables in slot order. Points of 3, 6 and 3 at
    // slots 1 to 3 give the order 2, 1, 3.
    std::stable_sort(order.begin(), order.end(), [](const auto &x, const auto &y) { return x.first > y.first; });
    for (const auto &[points, slot] : order) {
        const int a = F::matchItem(data, round, MatchTable::PlayerA, slot);
        const int b = F::matchItem(data, round, MatchTable::PlayerB, slot);
        ListingGrid::Row &row = grid.addRow();
        setCell(row, 0, QString::number(slot));
        setCell(row, 1, F::right(a, 3));
        setCell(row, 2, nameCell(context, a, false), a);
        setCell(row, 4, F::right(b, 3));
        setCell(row, 5, nameCell(context, b, false), b);
    }
}

// Used by the full build and by pairingsByTableChanges alike, so that a patched row cannot differ
// from a rebuilt one. The row must have six columns.
void setNormalTable(const ListingContext &context, int round, int slot, ListingGrid::Row &row)
{
    const TournamentData &data = context.data;
    const int a = F::matchItem(data, round, MatchTable::PlayerA, slot);
    const int b = F::matchItem(data, round, MatchTable::PlayerB, slot);
    setCell(row, 0, F::right(F::tableNumber(data, round, slot), 3));
    setCell(row, 1, F::right(a, 4));
    setCell(row, 2, nameCell(context, a, true), a);
    setCell(row, 3, pointsOrResult(context, round, slot));
    setCell(row, 4, F::right(b, 3));
    setCell(row, 5, nameCell(context, b, true), b);
}

void addNormalTables(const ListingContext &context, int round, ListingGrid &grid)
{
    const TournamentData &data = context.data;
    const int slotTotal = F::slotCount(data, data.playerCount());
    // One row for each paired slot in rising order, none for the others. pairingsByTableChanges
    // counts rows by the same rule, so the two must change together.
    for (int slot = 1; slot <= slotTotal; ++slot) {
        if (F::isPairedSlot(data, round, slot))
            setNormalTable(context, round, slot, grid.addRow());
    }
}

void addByes(const ListingContext &context, int round, ListingGrid &grid)
{
    const TournamentData &data = context.data;
    // Two passes over the players: plain byes first, then the awarded ones.
    for (const bool awarded : {false, true}) {
        for (int player = 1; player <= data.playerCount(); ++player) {
            if (F::opponent(data, round, player) != ByeOpponent)
                continue;
            const PlayerRecord &record = data.players[player];
            // A bye is awarded while the round is within awardedByes: with 2 awarded, round 2
            // belongs to the second pass and round 3 to the first.
            if ((record.awardedByes >= round) != awarded)
                continue;
            ListingGrid::Row &row = grid.addRow();
            setCell(row, 0, QStringLiteral("   "));
            setCell(row, 1, F::right(player, 4));
            setCell(row, 2, nameCell(context, player, false), player);
            QString bye = awarded ? QStringLiteral("* Awarded Bye *") : QStringLiteral("* BYE *");
            // The pod is added to plain byes of the current round only, as the player record holds
            // a single pod number and not one for each round.
            if (!awarded && data.roundStatus.draftPods == 1 && round == data.currentRound())
                bye += QStringLiteral("  Pod ") + QString::number(record.podNumber);
            setCell(row, 5, bye);
        }
    }
}

} // namespace

ListingGrid buildPairingsByTable(const ListingContext &context, int round, ListingRequest request)
{
    const TournamentData &data = context.data;
    const TournamentHeader &header = data.header;
    const bool team = header.teamEvent == 1;

    ListingGrid grid;
    // Without a team event the request changes nothing but this caption; the rows are the same for
    // both requests.
    const bool draftSeating = request == ListingRequest::DraftSeatingByTable || team;
    grid.caption = context.message(draftSeating ? 172 : 462) + QString::number(round);

    QString resultHeading;
    if (team)
        resultHeading = context.message(1273);
    else if (data.roundsCompleted() < round)
        resultHeading = header.singleElimination ? QString() : context.message(422);
    else
        resultHeading = context.message(463);
    grid.columns = {
        {context.message(156), 500, Align::Centre, Align::Centre},
        {context.message(33), 500, Align::Centre, Align::Centre},
        {context.message(134), 2500, Align::Left, Align::Left},
        {resultHeading, 550, Align::Centre, Align::Centre},
        {context.message(33), 500, Align::Centre, Align::Centre},
        {context.message(157), 2500, Align::Left, Align::Left},
    };
    grid.fixedColumns = 1;
    grid.currentColumn = 1;

    if (team) {
        // Writes the bye rows of the teams itself, which is why addByes is called in the other
        // branch only.
        addTeamDraftSeating(context, round, request, grid);
    } else {
        if (context.coverageMode && context.randomTablesUsed)
            addCoverageOrdering(context, round, grid);
        else
            addNormalTables(context, round, grid);
        addByes(context, round, grid);
    }
    grid.ensureBodyRow();
    return grid;
}

std::optional<ListingSplices> pairingsByTableChanges(const ListingContext &context, int round, ListingRequest request,
                                                     const ListingGrid &shown, const QList<int> &tables)
{
    const TournamentData &data = context.data;
    // In these layouts a row cannot be found by counting paired slots, or its cells are filled by
    // other rules, so the caller has to rebuild.
    if (data.header.teamEvent == 1 || request == ListingRequest::DraftSeatingByTable ||
        (context.coverageMode && context.randomTablesUsed))
        return std::nullopt;
    const int slotTotal = F::slotCount(data, data.playerCount());
    QList<int> ordered = tables;
    // Rising order lets row and counted move forward only, so each slot is counted once however
    // many tables changed.
    std::sort(ordered.begin(), ordered.end());
    ListingSplices splices;
    int row = 0;
    int counted = 1;
    for (int slot : std::as_const(ordered)) {
        // Skips a table named twice, since counted already stands past it, and numbers below 1.
        if (slot < counted)
            continue;
        if (slot > slotTotal || !F::isPairedSlot(data, round, slot))
            return std::nullopt;
        // The table's row: after those of the paired tables before it.
        for (; counted < slot; ++counted)
            row += F::isPairedSlot(data, round, counted) ? 1 : 0;
        counted = slot + 1;
        if (row >= int(shown.rows.size()))
            return std::nullopt;
        ListingGrid::Row cells(shown.columns.size());
        setNormalTable(context, round, slot, cells);
        // Another pair at the table, or the rows moved: built anew.
        const ListingGrid::Row &before = shown.rows[std::size_t(row)];
        // Table number and both players must be the same as shown; names and the result may
        // differ, since they are what gets refreshed. The size is compared first because the cells
        // are then read by index.
        if (before.size() != cells.size() || before[0].text != cells[0].text || before[2].player != cells[2].player ||
            before[5].player != cells[5].player)
            return std::nullopt;
        // One row replaces one row, so the row numbers of later splices stay valid.
        splices.push_back({row, 1, {std::move(cells)}});
        ++row;
    }
    return splices;
}

// Works the same whether players were added or removed. With equal player counts both inner loops
// are empty and the answer is true.
bool entrantsLeavePairingsByTable(const TournamentData &before, const TournamentData &now, int round)
{
    const int fewer = std::min(before.playerCount(), now.playerCount());
    const int more = std::max(before.playerCount(), now.playerCount());
    // An added player exists only in the later state and a removed one only in the earlier, so
    // both have to be searched.
    for (const TournamentData *data : {&before, &now}) {
        const int slotsFewer = F::slotCount(*data, fewer);
        const int slotsMore = F::slotCount(*data, more);
        // A paired slot that only the larger player count reaches would add or remove a row, even
        // if none of the new players sits there.
        for (int slot = slotsFewer + 1; slot <= slotsMore; ++slot) {
            if (F::isPairedSlot(*data, round, slot))
                return false;
        }
        const MatchTable &m = data->matches;
        for (int player = fewer + 1; player <= data->playerCount(); ++player) {
            if (F::opponent(*data, round, player) == ByeOpponent)
                return false;
            // Searches all tables and not just those within the slot count. The round is tested in
            // the loop condition so that the match table is not read for a round it does not have.
            for (int t = 1; round >= 1 && round <= m.roundCount() && t <= m.tableCount(); ++t) {
                if (m.isUsed(round, t) && (m.value(round, MatchTable::PlayerA, t) == player ||
                                           m.value(round, MatchTable::PlayerB, t) == player))
                    return false;
            }
        }
    }
    return true;
}

} // namespace scv
