/*
 * Turns the pairings of one round into text lines for paper, either in table order or as one line
 * per player in name order. Both builders walk the slots of the round, skip the unpaired ones, and
 * take the opponent from the same slot or, for draft seating, from the crossed slot. The list by
 * table writes its lines as it goes, with a pass over the players for byes before and after the
 * tables. The list by player first packs name, table and opponent into sort keys, then reads table
 * and opponent back out of the sorted keys to write the rows.
 */
#include "listings/PrintedPairings.h"

#include "listings/ListingFormat.h"
#include "listings/SortedWorkList.h"

namespace scv {

namespace F = ListingFormat;

namespace {

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// The opponent slot of slot in the team draft seating: seat A plays player B
// two slotTotal on, seat C two slotTotal back. 0 when that slot is outside the tables.
int crossedSlot(const TournamentData &data, int round, int slot, int slotTotal)
{
    const int a = F::matchItem(data, round, MatchTable::PlayerA, slot);
    // A slot without a valid player A gets seat 0 and so keeps its own slot, as do seats other
    // than 1 and 3. With six slots, slot 1 at seat 1 gives 3 and slot 3 at seat 3 gives 1, while
    // slot 5 at seat 1 would give 7 and so returns 0.
    const int seat = F::isPlayer(data, a) ? data.players[a].groupOrSeat : 0;
    const int other = seat == 1 ? slot + 2 : seat == 3 ? slot - 2 : slot;
    return other >= 1 && other <= slotTotal ? other : 0;
}

// The name starts at column 7 and the dash stands at 36, which is why a name alone is cut to 25
// and one with its country gets a limit of 19.
QString tableName(const ListingContext &context, int player)
{
    if (context.data.header.useCountryCodes)
        return F::nameWithCountry(context, player, 19);
    return F::cut(F::displayName(context.data, player), 25);
}

QString playerName(const ListingContext &context, int player)
{
    const TournamentHeader &header = context.data.header;
    // Country codes win over player numbers: when both are switched on, the number is not printed.
    if (header.useCountryCodes)
        return F::nameWithCountry(context, player, 20);
    if (header.printPlayerNumbers != 0)
        return F::cut(F::displayName(context.data, player), 22) + QStringLiteral(" #") + QString::number(player);
    return F::cut(F::displayName(context.data, player), 26);
}

bool startPointsAdded(const ListingContext &context)
{
    return context.data.roundStatus.startPointsCarried != 0 && context.addStartPoints;
}

} // namespace

PrintedListing printedPairingsByTable(const ListingContext &context, int round, ListingRequest request)
{
    const TournamentData &data = context.data;
    const TournamentHeader &header = data.header;
    const bool seating = request == ListingRequest::PrintDraftSeatingByTable;
    const bool team = header.teamEvent == 1;
    const int completed = data.roundsCompleted();
    // A round counts as in progress until it is completed. With two rounds completed, round 3
    // shows the points the players bring into it and round 2 shows its results. Team events show
    // neither at the tables, and single elimination shows results only.
    const bool inProgress = completed < round;
    const bool showPoints = inProgress && round > 1 && !header.singleElimination && !team;
    const bool showResults = !inProgress && !team;

    PrintedListing listing;
    const QString name = context.message(seating ? 172 : 462) + F::printedNumber(round);
    if (inProgress) {
        listing.title = blanks(15) + name;
        const bool pointsHeading = round == data.currentRound() && round > 1 && completed < data.currentRound();
        listing.heading = context.message(pointsHeading ? 467 : 470);
    } else {
        listing.title = seating ? blanks(15) + name : blanks(9) + name + context.message(468);
        listing.heading = context.message(469);
    }

    auto byeLine = [&](int player, bool awarded) {
        PrintLine line;
        line.add(blanks(6) + tableName(context, player));
        line.at(38, awarded ? QStringLiteral("** Awarded Bye **") : QStringLiteral("** BYE **"));
        if (showPoints)
            line.at(65, F::right(F::carriedPoints(context, player), 4));
        else if (!inProgress && !header.singleElimination && (awarded || !team))
            line.at(65, F::right(F::roundPoints(data, round, player), 4));
        listing.body.append(line.lines());
    };
    auto hasBye = [&](int player, bool awarded) {
        // Awarded byes cover the first rounds: a player with awardedByes 2 has awarded byes in
        // rounds 1 and 2, and a bye in round 3 is a regular one.
        return F::opponent(data, round, player) == ByeOpponent &&
               (data.players[player].awardedByes >= round) == awarded;
    };

    bool anyRegularBye = false;
    for (int player = 1; player <= data.playerCount(); ++player) {
        if (hasBye(player, false)) {
            byeLine(player, false);
            anyRegularBye = true;
        }
    }
    if (anyRegularBye)
        listing.body.append(QString());

    const int slotTotal = F::slotCount(data, data.playerCount());
    for (int slot = 1; slot <= slotTotal; ++slot) {
        if (!F::isPairedSlot(data, round, slot))
            continue;
        const int a = F::matchItem(data, round, MatchTable::PlayerA, slot);
        const int bSlot = seating ? crossedSlot(data, round, slot, slotTotal) : slot;
        const int b = bSlot > 0 ? F::matchItem(data, round, MatchTable::PlayerB, bSlot) : 0;
        PrintLine line;
        line.add(F::right(F::tableNumber(data, round, slot), 3) + blanks(3));
        line.at(7, tableName(context, a));
        line.at(36, QStringLiteral("- "));
        line.at(38, tableName(context, b));
        if (showPoints) {
            QString points;
            if (startPointsAdded(context)) {
                points = F::right(F::carriedPoints(context, a), 2) + QLatin1Char('-') +
                         F::printedNumber(F::carriedPoints(context, b));
            } else {
                const std::optional<double> pointsA = context.rankingPoints(a);
                const std::optional<double> pointsB = context.rankingPoints(b);
                // Either side can lack ranking points. On the left two blanks keep the dash in its
                // column; on the right nothing follows, so no filler is needed.
                points = (pointsA ? F::right(QString::number(*pointsA), 2) : blanks(2)) + QLatin1Char('-') +
                         (pointsB ? QString::number(*pointsB) : QString());
            }
            line.at(67, points);
        } else if (showResults) {
            line.at(67, F::right(F::roundPoints(data, round, a), 2) + QLatin1Char('-') +
                            QString::number(F::roundPoints(data, round, b)));
        }
        listing.body.append(line.lines());
    }

    for (int player = 1; player <= data.playerCount(); ++player) {
        if (hasBye(player, true))
            byeLine(player, true);
    }
    return listing;
}

PrintedListing printedPairingsByPlayer(const ListingContext &context, int round, ListingRequest request)
{
    const TournamentData &data = context.data;
    const TournamentHeader &header = data.header;
    const bool seating = request == ListingRequest::PrintDraftSeatingByPlayer;

    PrintedListing listing;
    listing.title = blanks(15) + context.message(seating ? 172 : 464) + F::printedNumber(round);
    listing.heading = context.message(header.singleElimination ? 466 : 471);

    SortedWorkList list;
    list.reserve(data.playerCount() + 2);
    const int slotTotal = F::slotCount(data, data.playerCount());
    for (int slot = 1; slot <= slotTotal; ++slot) {
        if (!F::isPairedSlot(data, round, slot))
            continue;
        const int a = F::matchItem(data, round, MatchTable::PlayerA, slot);
        const int bSlot = seating ? crossedSlot(data, round, slot, slotTotal) : slot;
        const int o = bSlot > 0 ? F::matchItem(data, round, MatchTable::PlayerB, bSlot) : 0;
        // Without an opponent this slot adds no line for either side.
        if (o < 1)
            continue;
        const QString table = F::right(F::tableNumber(data, round, slot), 4);
        // The key has fixed fields: name at 0..27, table at 28..31, opponent at 32..35. The name
        // leads and so sets the order, and the loop below cuts the other two out by position, so
        // the widths here and the offsets there must change together. Each pairing is added twice,
        // once under either name.
        list.add(F::keyField(F::displayName(data, a), 28) + table + F::right(o, 4), a);
        list.add(F::keyField(F::displayName(data, o), 28) + table + F::right(a, 4), o);
    }
    for (int player = 1; player <= data.playerCount(); ++player) {
        // A bye has no table, so the player's own number fills that field. It orders byes of
        // players with the same name and is not printed.
        if (F::opponent(data, round, player) == ByeOpponent)
            list.add(F::keyField(F::displayName(data, player), 28) + F::right(player, 4) + F::right(ByeOpponent, 4),
                     player);
    }

    const bool noPoints = data.roundsCompleted() == 0 || header.singleElimination || header.teamEvent == 1;
    for (const SortedWorkList::Entry &entry : list.sorted()) {
        const int player = entry.number;
        if (!F::isPlayer(data, player))
            continue;
        const int other = entry.key.mid(32, 4).trimmed().toInt();
        const bool bye = other == ByeOpponent;
        PrintLine line;
        // Five blanks take the place of the four-character table number and its space.
        line.add(bye ? blanks(5) : F::right(entry.key.mid(28, 4), 4) + QLatin1Char(' '));
        line.at(6, playerName(context, player));
        line.at(35, noPoints ? blanks(3) : F::right(F::carriedPoints(context, player), 3));
        if (bye) {
            line.at(39, data.players[player].awardedByes >= round ? QStringLiteral("*** Awarded Bye ***")
                                                                  : QStringLiteral("***  BYE  ***"));
        } else {
            line.at(39, playerName(context, other));
            if (!noPoints)
                line.at(67, F::right(F::carriedPoints(context, other), 4));
        }
        listing.body.append(line.lines());
    }
    return listing;
}

} // namespace scv
