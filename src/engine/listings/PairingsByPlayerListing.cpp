/*
 * Lists the pairings of one round from the side of each player, sorted by name. Tables and byes
 * are first written as fixed-width text keys into a SortedWorkList; after sorting, the keys are
 * cut apart again to fill the rows. The rows take table, player and opponent from the key alone,
 * so entryKey and the reading loop must agree on every field position. Names, points and seats are
 * looked up only then, from the player numbers.
 */
#include "listings/PairingsByPlayerListing.h"

#include "listings/ListingFormat.h"
#include "listings/SortedWorkList.h"

namespace scv {

namespace F = ListingFormat;

namespace {

using Align = ListingColumn::Align;

QString nameCell(const ListingContext &context, int player)
{
    QString name = F::left(context.playerName(player).trimmed(), 28);
    if (context.data.roundStatus.nationalTeamFormat != 1 && !context.japaneseFonts)
        name += QStringLiteral(" #") + QString::number(player);
    return name;
}

QString seatOf(const TournamentData &data, int player)
{
    return F::isPlayer(data, player) ? F::seatLetter(data.players[player].groupOrSeat) : QString();
}

// Points shown beside a player. playerSide: the listed player (column 1),
// else the opponent (column 4), whose rule also leaves single elimination out
// of the round in progress.
QString pointsCell(const ListingContext &context, int round, int player, bool playerSide)
{
    const TournamentData &data = context.data;
    const bool team = data.header.teamEvent == 1;
    const bool single = data.header.singleElimination;
    const int completed = data.roundsCompleted();
    // After three completed rounds only round 4 is the next round. Before any round is completed
    // there is none, since no points can be carried over yet.
    const bool nextRound = round == completed + 1 && completed >= 1;
    // In single elimination the opponent's side falls through to the rules below, while the
    // player's side returns an empty cell.
    if (nextRound && (playerSide || !single)) {
        if (team)
            return seatOf(data, player);
        if (single)
            return {};
        return QString::number(F::carriedPoints(context, player));
    }
    if (data.header.pairingOnEnrollment != 1)
        return team ? seatOf(data, player) : QStringLiteral(" ");
    if (completed == 0)
        return QString::number(F::roundPoints(data, 1, player));
    return {};
}

QString entryKey(const ListingContext &context, int player, const QString &table, int opponent)
{
    // Name at 0 to 27, table at 28 to 31, player at 32 to 35, opponent at 36 to 39. The order of
    // the fields is the sort order, and right-aligned numbers of equal width sort as text the way
    // they do as numbers.
    return F::keyField(context.playerName(player), 28) + table + F::right(player, 4) + F::right(opponent, 4);
}

} // namespace

ListingGrid buildPairingsByPlayer(const ListingContext &context, int round, ListingRequest request)
{
    const TournamentData &data = context.data;
    const TournamentHeader &header = data.header;
    const bool team = header.teamEvent == 1;
    const bool crossed = request == ListingRequest::DraftSeatingByPlayer;

    ListingGrid grid;
    grid.caption = context.message(crossed ? 172 : 464) + QString::number(round);
    QString pointsHeading;
    if (team)
        pointsHeading = context.message(1273);
    else if (data.roundsCompleted() < round && !header.singleElimination)
        pointsHeading = context.message(1181);
    grid.columns = {
        {context.message(157), 3600, Align::Left, Align::Left},
        {pointsHeading, 450, Align::Centre, Align::Centre},
        {context.message(156), 600, Align::Centre, Align::Centre},
        {context.message(465), 3600, Align::Left, Align::Left},
        {pointsHeading, 450, Align::Centre, Align::Centre},
    };
    grid.currentColumn = 0;

    int slotTotal = data.playerCount() / 2;
    // Tables set up on enrollment can stand anywhere within the capacity, not just in the first
    // half of the player count, so the whole range is searched until two rounds are completed.
    if (header.pairingOnEnrollment == 1 && data.roundsCompleted() < 2)
        slotTotal = header.playerCapacity / 2;
    // The table count has the last word, so the loop below does not run past the match table; with
    // no tables it does not run at all.
    slotTotal = std::min(std::max(slotTotal, 1), data.matches.tableCount());

    SortedWorkList list;
    list.reserve(data.playerCount() + 2);
    for (int slot = 1; slot <= slotTotal; ++slot) {
        const int used = F::matchItem(data, round, MatchTable::TableUsed, slot);
        const int a = F::matchItem(data, round, MatchTable::PlayerA, slot);
        int opponentSlot = slot;
        if (crossed && F::isPlayer(data, a)) {
            // Seats 1 and 3 trade opponents two slots apart: seat 1 at slot 5 meets player B of
            // slot 7, and seat 3 at slot 7 meets player B of slot 5. Other seats keep their own
            // slot.
            const int seat = data.players[a].groupOrSeat;
            if (seat == 1)
                opponentSlot = slot + 2;
            else if (seat == 3)
                opponentSlot = slot - 2;
        }
        // A crossed slot outside the tables gives no entry.
        if (opponentSlot < 1 || opponentSlot > slotTotal)
            continue;
        const int o = F::matchItem(data, round, MatchTable::PlayerB, opponentSlot);
        if (used < 1 || a < 1 || o < 1)
            continue;
        // Both entries carry the table number of player A's slot, also when the opponent was taken
        // from another slot.
        const QString table = F::right(F::tableNumber(data, round, slot), 4);
        list.add(entryKey(context, a, table, o), a);
        list.add(entryKey(context, o, table, a), o);
    }
    const QString noTable(4, QLatin1Char(' '));
    if (team) {
        // In a team event the bye belongs to the team, so each of its active players gets an entry
        // of their own.
        for (int teamNumber = 1; teamNumber <= data.teamCount(); ++teamNumber) {
            if (F::teamOpponent(data, round, teamNumber) != ByeOpponent)
                continue;
            for (int player = 1; player <= data.playerCount(); ++player) {
                const PlayerRecord &record = data.players[player];
                if (record.status == PlayerStatus::Active && record.teamNumber == teamNumber)
                    list.add(entryKey(context, player, noTable, ByeOpponent), player);
            }
        }
    } else {
        for (int player = 1; player <= data.playerCount(); ++player) {
            if (F::opponent(data, round, player) == ByeOpponent)
                list.add(entryKey(context, player, noTable, ByeOpponent), player);
        }
    }

    const std::vector<SortedWorkList::Entry> entries = list.sorted();
    grid.rows.reserve(entries.size());
    for (const SortedWorkList::Entry &entry : entries) {
        const int player = entry.key.mid(32, 4).trimmed().toInt();
        const int other = entry.key.mid(36, 4).trimmed().toInt();
        if (!F::isPlayer(data, player))
            continue;
        ListingGrid::Row &row = grid.addRow();
        row[0] = {nameCell(context, player), player};
        row[1] = {pointsCell(context, round, player, true), 0};
        // The blank table field of a bye reads back as 0.
        row[2] = {QString::number(entry.key.mid(28, 4).trimmed().toInt()), 0};
        if (other == ByeOpponent) {
            // awardedByes counts from round 1: with 2 awarded, the byes of rounds 1 and 2 show as
            // awarded and one in round 3 as a plain bye.
            row[3].text = data.players[player].awardedByes >= round ? QStringLiteral("* Awarded Bye *")
                                                                    : QStringLiteral("* BYE *");
            row[4].text = team ? seatOf(data, player) : QStringLiteral("   ");
        } else {
            row[3] = {F::isPlayer(data, other) ? nameCell(context, other) : QString(), other};
            row[4].text = F::isPlayer(data, other) ? pointsCell(context, round, other, false) : QString();
        }
    }
    grid.ensureBodyRow();
    return grid;
}

} // namespace scv
