/*
 * Builds a grid of one round with a line for each paired player, or team in a team event, sorted
 * by name, with the opponent and the result from that entrant's own side. buildResultsByPlayer()
 * first turns pairings and byes into text keys in a sorted work list, then reads the numbers back
 * out of the sorted keys to fill the rows. The keys are the only link between the two passes, so
 * entryKey() and the column positions that cut them up must change together.
 */
#include "listings/ResultsByPlayerListing.h"

#include "listings/ListingFormat.h"
#include "listings/ResultsByTableListing.h"
#include "listings/SortedWorkList.h"

namespace scv {

namespace F = ListingFormat;

namespace {

using Align = ListingColumn::Align;

// Column 0 holds at most 27 characters of the name, column 1 the whole name.
QString playerCell(const ListingContext &context, int player, bool ownColumn)
{
    if (!F::isPlayer(context.data, player))
        return {};
    // With country codes on, both columns use the same form and ownColumn makes no difference.
    if (context.data.header.useCountryCodes)
        return F::nameWithCountry(context, player, 21);
    const QString name = context.playerName(player);
    return F::left(ownColumn ? F::cut(name, 27) : name, 28);
}

QString teamCell(const ListingContext &context, int team, bool ownColumn)
{
    if (!F::isTeam(context.data, team))
        return {};
    const QString name = context.data.teams[team].name;
    return F::left(ownColumn ? F::cut(name, 27) : name, 28);
}

// Writes the result as the given player sees it: a 2-1 win of player A reads 2-1 on his line and
// 1-2 on his opponent's. The order of the tests matters, because special values in the games
// fields have to be caught before they are printed as numbers. An empty text means no result has
// been entered.
QString playerResult(const ListingContext &context, int round, int slot, int player)
{
    const TournamentData &data = context.data;
    const TournamentHeader &header = data.header;
    const bool coverage = context.coverageMode;
    const bool matchPoints = header.matchPointSystem != 0;
    const auto [a, b, wonA, wonB, drawn] = F::matchCells(data, round, slot);
    const bool isA = player == a;
    const int own = isA ? wonA : wonB;
    const int other = isA ? wonB : wonA;

    // Nothing entered yet. This must come first, so that an unplayed table does not reach the
    // outcome text as a draw.
    if (wonA == 0 && wonB == 0 && drawn == 0)
        return {};
    // 99 on both sides stands for an entered 0-0, which keeps it apart from the untouched zeros
    // above.
    if (wonA == 99 && wonB == 99 && header.tiebreakerSystem != 2) {
        // Kept on purpose: the coverage service reads player A's entered 0-0
        // without the drawn games when the own point system is in use.
        if (coverage && (!isA || matchPoints))
            return QStringLiteral("0-0-") + QString::number(drawn);
        if (matchPoints)
            return context.message(1689) + QStringLiteral("0-0-") + QString::number(drawn);
        return context.message(1689) + QStringLiteral("0-0");
    }
    if (wonA <= 0 && wonB <= 0 && drawn <= 0)
        return {};
    if (header.tiebreakerSystem == 2 || header.twoRoleScoring != 0) {
        // These systems show points in place of games, so both numbers come from the round's
        // points of the two players.
        const int ownPoints = F::roundPoints(data, round, player);
        const int otherPoints = F::roundPoints(data, round, isA ? b : a);
        return ResultText::outcome(context, ownPoints, otherPoints) + QString::number(ownPoints) + QLatin1Char('-') +
               QString::number(otherPoints);
    }
    if (matchPoints && wonA == 7)
        return context.message(1520);
    QString text;
    if (!coverage) {
        // Single elimination shows only who won, as "1 - 0" or "0 - 1", and returns before the
        // games are added. In coverage mode the text is still empty at that return.
        if (header.singleElimination && own != other)
            text = own > other ? QStringLiteral("1 - 0") : QStringLiteral("0 - 1");
        else
            text = ResultText::outcome(context, own, other);
    }
    if (header.singleElimination)
        return text;
    text += QString::number(own) + QLatin1Char('-') + QString::number(other);
    // Coverage always gets three numbers, so 2-1 without draws reads 2-1-0; otherwise the third
    // appears only with match point system 1 and at least one draw. A drawn value above 98 is not
    // a count and is written as 0.
    if (coverage || (header.matchPointSystem == 1 && drawn >= 1))
        text += drawn > 98 ? QStringLiteral("-0") : QLatin1Char('-') + QString::number(drawn);
    return text;
}

// Fixed columns, from 0: name 0 to 27, slot 28 to 31, own number 32 to 35, opponent 36 to 39. The
// name leads, so sorting the keys as text sorts by name, and entries with equal names follow by
// slot.
QString entryKey(const QString &name, const QString &slot, int own, int other)
{
    return F::keyField(name, 28) + slot + F::right(own, 4) + F::right(other, 4);
}

} // namespace

ListingGrid buildResultsByPlayer(const ListingContext &context, int round)
{
    const TournamentData &data = context.data;
    const TournamentHeader &header = data.header;
    const bool team = header.teamEvent == 1;

    ListingGrid grid;
    grid.caption =
        context.caption(team ? 121 : 120) + QStringLiteral(", ") + context.message(41) + QString::number(round);
    grid.columns = {
        {F::left(context.message(team ? 780 : 157), 28), 3100, Align::Left, Align::Left},
        {F::left(context.message(465), 28), 3100, Align::Left, Align::Left},
        {context.message(1490), 2500, Align::Left, Align::Left},
    };
    grid.currentColumn = 0;

    // For an individual event paired on enrollment, the slots follow the player capacity until two
    // rounds are completed, so pairings beyond the present player count are still found. The table
    // count caps them in either case.
    int entrants = team ? data.teamCount() : data.playerCount();
    if (!team && header.pairingOnEnrollment == 1 && data.roundsCompleted() < 2)
        entrants = header.playerCapacity;
    const MatchTable &table = team ? data.teamMatches : data.matches;
    const int slotTotal = std::min(entrants / 2, table.tableCount());
    auto item = [&](int which, int slot) {
        return team ? F::teamMatchItem(data, round, which, slot) : F::matchItem(data, round, which, slot);
    };
    auto nameOf = [&](int number) { return team ? F::teamName(data, number) : context.playerName(number); };

    SortedWorkList list;
    list.reserve(entrants + 2);
    for (int slot = 1; slot <= slotTotal; ++slot) {
        const int a = item(MatchTable::PlayerA, slot);
        const int b = item(MatchTable::PlayerB, slot);
        // An unused table or one lacking a side gives no lines; byes are gathered separately
        // below.
        if (item(MatchTable::TableUsed, slot) < 1 || a < 1 || b < 1)
            continue;
        const QString slotText = F::right(slot, 4);
        // Each pairing is entered twice with the numbers swapped: 5 against 8 at table 3 gives
        // keys ending in 3, 5, 8 and in 3, 8, 5.
        list.add(entryKey(nameOf(a), slotText, a, b));
        list.add(entryKey(nameOf(b), slotText, b, a));
    }
    // A bye has no table, so its slot field is four blanks. They keep the later fields in place
    // and read back as 0, which the bye branches never use.
    const QString noSlot(4, QLatin1Char(' '));
    const int count = team ? data.teamCount() : data.playerCount();
    for (int number = 1; number <= count; ++number) {
        const int opponent = team ? F::teamOpponent(data, round, number) : F::opponent(data, round, number);
        if (opponent == ByeOpponent)
            list.add(entryKey(nameOf(number), noSlot, number, ByeOpponent), number);
    }

    for (const SortedWorkList::Entry &entry : list.sorted()) {
        // The offsets repeat the layout of entryKey(). Numbers are right-aligned there, so the
        // blanks are trimmed before conversion.
        const int own = entry.key.mid(32, 4).trimmed().toInt();
        const int other = entry.key.mid(36, 4).trimmed().toInt();
        const int slot = entry.key.mid(28, 4).trimmed().toInt();
        ListingGrid::Row &row = grid.addRow();
        if (team) {
            row[0].text = teamCell(context, own, true);
            if (other == ByeOpponent) {
                row[1].text = QStringLiteral(" ");
                // The awarded byes cover the rounds from the first on: with 2 of them, rounds 1
                // and 2 read as awarded and a bye in round 3 as an ordinary one.
                const bool awarded = F::isTeam(data, own) && data.teams[own].awardedByes >= round;
                row[2].text = awarded ? QStringLiteral("* Awarded Bye *") : QStringLiteral("* BYE *");
            } else {
                const bool isA = item(MatchTable::PlayerA, slot) == own;
                const int wonA = item(MatchTable::GamesWonA, slot);
                const int wonB = item(MatchTable::GamesWonB, slot);
                row[1].text = teamCell(context, other, false);
                // The games are passed with this team's own first, while wonA goes along unswapped
                // as well.
                row[2].text = ResultText::teamResult(context, isA ? wonA : wonB, isA ? wonB : wonA,
                                                     item(MatchTable::GamesDrawn, slot), wonA, false);
            }
            continue;
        }
        // Player cells carry the player number beside the text; the team rows above set text
        // alone.
        row[0] = {playerCell(context, own, true), own};
        if (other == ByeOpponent) {
            const bool awarded = F::isPlayer(data, own) && data.players[own].awardedByes >= round;
            row[1].text = awarded ? QStringLiteral("* Awarded Bye *") : QStringLiteral("* BYE *");
            row[2].text = QStringLiteral(" ");
        } else {
            row[1] = {playerCell(context, other, false), other};
            row[2].text = playerResult(context, round, slot, own);
        }
    }
    // Comes after the loop, since a round without pairings or byes has added no row by then.
    grid.ensureBodyRow();
    return grid;
}

} // namespace scv
