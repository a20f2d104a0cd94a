/*
 * Draws a player or some tables of the current round at random, and prints the result. drawPlayer
 * picks a player number and leaves it to placed to find his table and opponent; drawTables picks
 * the tables and reads off who sits there. The methods are const and pass the Draw in and out, so
 * the caller keeps it. After the records change, asItStands gives the same draw with its present
 * seating, without drawing again. Tables are held by their slot in the match table, and the number
 * shown to people is worked out from the slot.
 */
#include "listings/RandomSelection.h"

#include "catalogue/MessageCatalogue.h"
#include "common/SortedList.h"
#include "files/TournamentData.h"
#include "listings/ListingFormat.h"
#include "ports/RandomSource.h"

namespace scv {

RandomSelection::RandomSelection(const TournamentData &data, const MessageCatalogue &catalogue)
    : m_data(data), m_catalogue(catalogue)
{
}

// Two players fill a table, so no slot beyond half the player count is looked at. The result is
// how many slots are paired, not the highest one: slots 1, 2 and 5 give 3.
int RandomSelection::pairedTableCount() const
{
    const int round = m_data.currentRound();
    int count = 0;
    for (int table = 1; table <= m_data.playerCount() / 2; ++table)
        count += ListingFormat::isPairedSlot(m_data, round, table) ? 1 : 0;
    return count;
}

// The shown number may differ from the slot, so it is for text only; look-ups in the match table
// need the slot.
int RandomSelection::shownTable(int table) const
{
    return ListingFormat::tableNumber(m_data, m_data.currentRound(), table);
}

// Gives 0, no team, for a number that has no player record.
int RandomSelection::teamOf(int player) const
{
    return m_data.players.contains(player) ? m_data.players[player].teamNumber : 0;
}

QString RandomSelection::teamNameOf(int player) const
{
    return ListingFormat::teamName(m_data, teamOf(player));
}

QString RandomSelection::playerLine(int player) const
{
    // A number without a record gives an empty text, so print can pass on whatever the match table
    // holds.
    if (!m_data.players.contains(player))
        return {};
    const PlayerRecord &p = m_data.players[player];
    return ListingFormat::right(p.membershipNumber.toString(), 8) + QLatin1Char(' ') + p.displayName;
}

RandomSelection::Draw RandomSelection::drawPlayer(Kind kind, RandomSource &random) const
{
    const bool team = m_data.header.teamEvent != 0;
    const auto candidates = [&](bool activeOnly) {
        QList<int> players;
        for (int n = 1; n <= m_data.playerCount(); ++n) {
            const PlayerRecord &p = m_data.players[n];
            // The wider choice takes every status below Deleted, so players who are enrolled but
            // not active can be drawn too.
            const bool eligible = activeOnly ? p.status == PlayerStatus::Active : p.status < PlayerStatus::Deleted;
            // In a team event a player without a team is not drawn.
            if (eligible && (!team || p.teamNumber > 0))
                players.append(n);
        }
        return players;
    };
    Draw draw;
    QList<int> players;
    if (kind == Kind::ActivePlayer)
        players = candidates(true);
    // Also reached when no active player was found. The kind is changed along with the list, so
    // the draw, and the title print gives it, say that the choice was among the enrolled.
    if (players.isEmpty()) {
        kind = Kind::EnrolledPlayer;
        players = candidates(false);
    }
    // Returning here keeps nextBelow from being asked for a number below 0.
    if (players.isEmpty())
        return draw;
    return placed(kind, players.at(random.nextBelow(int(players.size()))));
}

// Fills in a draw for a known player: his table and opponent in the current round, or his bye.
// Both drawPlayer and asItStands end here, so a fresh draw and a refreshed one are built alike.
RandomSelection::Draw RandomSelection::placed(Kind kind, int player) const
{
    const bool team = m_data.header.teamEvent != 0;
    Draw draw;
    draw.kind = kind;
    draw.firstPlayers = {player};
    // The identity is kept beside the number so that asItStands can find the same player again if
    // his number has changed.
    draw.drawn = m_data.players.contains(player) ? m_data.players[player].identity : RecordIdentity{};
    const int round = m_data.currentRound();
    // Without a pairing for the round the draw names the player but no table, and print then has
    // nothing to print.
    if (round < 1 || !ListingFormat::hasRound(m_data, round))
        return draw;
    if (team) {
        const int ownTeam = teamOf(player);
        // The range checks must stay in front: opponent is asked only for a team number the
        // schedule holds.
        const bool bye = ownTeam >= 1 && m_data.teamSchedule.entrantCount() >= ownTeam &&
                         m_data.teamSchedule.opponent(round, ownTeam) == ByeOpponent;
        if (bye) {
            // ByeOpponent takes the place of a slot here. print tests for it, so it must not be
            // used to look up a table.
            draw.tables = {{m_catalogue.message(577), ByeOpponent}};
            draw.teamName = teamNameOf(player);
            return draw;
        }
    } else if (m_data.schedule.entrantCount() >= player && m_data.schedule.opponent(round, player) == ByeOpponent) {
        draw.tables = {{m_catalogue.message(577), ByeOpponent}};
        return draw;
    }
    // Searches for the slot that seats the player, on either side. If none does, the draw stays
    // without tables and opponent.
    for (int table = 1; table <= m_data.playerCount() / 2; ++table) {
        if (!ListingFormat::isPairedSlot(m_data, round, table))
            continue;
        const int a = ListingFormat::matchItem(m_data, round, MatchTable::PlayerA, table);
        const int b = ListingFormat::matchItem(m_data, round, MatchTable::PlayerB, table);
        if (a != player && b != player)
            continue;
        const int opponent = a == player ? b : a;
        draw.secondPlayers = {opponent};
        draw.tables = {{QString::number(shownTable(table)), table}};
        if (team) {
            draw.teamName = teamNameOf(player);
            draw.opponentTeamName = teamNameOf(opponent);
        }
        break;
    }
    return draw;
}

RandomSelection::Draw RandomSelection::asItStands(const Draw &draw) const
{
    switch (draw.kind) {
    case Kind::None:
        return draw;
    case Kind::ActivePlayer:
    case Kind::EnrolledPlayer: {
        const int then = draw.firstPlayers.value(0);
        // The identity decides when there is one; the old number is used only for a draw without
        // it, and only if it still has a record. Either way 0 means the player is gone.
        const int player =
            draw.drawn.isSet() ? m_data.playerNumberOf(draw.drawn) : (m_data.players.contains(then) ? then : 0);
        if (player == 0) {
            // Only the kind survives, so nothing of the former seating remains to be shown.
            Draw gone;
            gone.kind = draw.kind;
            return gone;
        }
        return placed(draw.kind, player);
    }
    case Kind::Tables:
        break;
    }
    // The tables drawn, with whom they seat now.
    Draw now = draw;
    // The players are read afresh for each drawn slot, in the order of drawing. The table lines
    // keep their places and get only their text renewed, even if the shown numbers would now sort
    // differently.
    now.firstPlayers.clear();
    now.secondPlayers.clear();
    const int round = m_data.currentRound();
    for (const int table : draw.drawnTables) {
        now.firstPlayers.append(ListingFormat::matchItem(m_data, round, MatchTable::PlayerA, table));
        now.secondPlayers.append(ListingFormat::matchItem(m_data, round, MatchTable::PlayerB, table));
    }
    for (TableLine &line : now.tables)
        line.text = ListingFormat::right(shownTable(line.table), 3);
    return now;
}

RandomSelection::Draw RandomSelection::drawTables(int count, RandomSource &random) const
{
    Draw draw;
    draw.kind = Kind::Tables;
    const int round = m_data.currentRound();
    if (round < 1) {
        draw.notice = {true, 57, m_catalogue.message(57), ListingNotice::Icon::Exclamation};
        return draw;
    }
    const int paired = pairedTableCount();
    if (paired < 1 || count < 1) {
        draw.notice = ListingNotice::beeping();
        return draw;
    }
    // Kept on purpose: only tables 1 .. the paired count are drawn, as the
    // count box's upper end says; a used table beyond it is never reached.
    QList<int> left;
    for (int table = 1; table <= paired; ++table) {
        if (ListingFormat::isPairedSlot(m_data, round, table))
            left.append(table);
    }
    SortedList sorted;
    // takeAt removes the table from left, so none is drawn twice. A count above what is left
    // simply draws them all: 10 out of 4 gives 4.
    while (!left.isEmpty() && sorted.count() < count) {
        const int table = left.takeAt(random.nextBelow(int(left.size())));
        // The shown number, padded to three places, is the sort key, so table 9 comes before table
        // 10. The lists filled below keep the order of drawing instead; only tables is sorted.
        sorted.add(ListingFormat::right(shownTable(table), 3), table);
        draw.drawnTables.append(table);
        draw.firstPlayers.append(ListingFormat::matchItem(m_data, round, MatchTable::PlayerA, table));
        draw.secondPlayers.append(ListingFormat::matchItem(m_data, round, MatchTable::PlayerB, table));
    }
    for (int i = 1; i <= sorted.count(); ++i)
        draw.tables.append({sorted.key(i), sorted.itemData(i)});
    return draw;
}

Printout RandomSelection::print(const Draw &draw, const QString &pageHeaderText, int linesPerPage) const
{
    if (draw.tables.isEmpty())
        return Printout::nothing(ListingNotice::beeping());
    const bool team = m_data.header.teamEvent != 0;
    // Team names in brackets make the lines longer, so a team event starts them further left.
    const int w = team ? 10 : 18;
    const QString title = draw.kind == Kind::Tables         ? QStringLiteral("Tables selected, round ")
                          : draw.kind == Kind::ActivePlayer ? QStringLiteral("Active player selected, round ")
                                                            : QStringLiteral("Enrolled player selected, round ");
    const int titleIndent = draw.kind == Kind::Tables ? 18 : w;
    const auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
    // These seven lines are the top of each page; setCount(7) below has to match their number.
    PageWriter writer(linesPerPage, [&](int) {
        return QStringList{QString(), pageHeaderText,
                           QString(), blanks(titleIndent) + title + QString::number(m_data.currentRound()),
                           QString(), blanks(w) + QStringLiteral("Table Players"),
                           QString()};
    });
    const int round = m_data.currentRound();
    const auto withTeam = [&](int player) {
        return team ? QStringLiteral(" (") + teamNameOf(player) + QLatin1Char(')') : QString();
    };
    // The lines are written uncounted and the count is kept by hand: 7 for the header, then 3 for
    // each entry, its two player lines and the empty one.
    writer.setCount(7);
    for (const TableLine &entry : draw.tables) {
        if (draw.kind == Kind::Tables) {
            const int a = ListingFormat::matchItem(m_data, round, MatchTable::PlayerA, entry.table);
            const int b = ListingFormat::matchItem(m_data, round, MatchTable::PlayerB, entry.table);
            writer.uncounted(blanks(w) + ListingFormat::right(shownTable(entry.table), 4) + QStringLiteral("  ") +
                             playerLine(a) + withTeam(a));
            writer.uncounted(blanks(w + 6) + playerLine(b) + withTeam(b));
        } else {
            const bool bye = entry.table == ByeOpponent;
            // For a bye, entry.text holds the message rather than a table number, so ByeOpponent
            // itself is printed in the number column.
            const QString number = ListingFormat::right(bye ? QString::number(ByeOpponent) : entry.text, 4);
            // The star marks the drawn player. Its two characters make up for the indent of w - 2,
            // so the number stands in the same column as on the opponent's line.
            writer.uncounted(blanks(w - 2) + QStringLiteral("* ") + number + QStringLiteral("  ") +
                             playerLine(draw.firstPlayers.value(0)));
            writer.uncounted(bye ? blanks(w + 6) + m_catalogue.message(577)
                                 : blanks(w) + number + QStringLiteral("  ") + playerLine(draw.secondPlayers.value(0)));
        }
        writer.uncounted(QString());
        writer.addToCount(3);
        // Breaks only between entries, and not after the last, which is recognised by its address;
        // the loop must therefore go by reference. With linesPerPage 60 the count is 58 after 17
        // entries, which is not above 58, and 61 after 18, so the 19th opens a new page.
        if (writer.count() > linesPerPage - 2 && &entry != &draw.tables.constLast()) {
            writer.newPage();
            writer.setCount(7);
        }
    }
    return Printout::of(writer.document());
}

} // namespace scv
