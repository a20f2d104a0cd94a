/*
 * Lays texts and numbers out in fixed-width cells and reads the tournament's tables with the
 * bounds checked first, so a caller may pass a round, slot or entrant that does not exist. The
 * look-ups share two gates, one for the match tables and one for the schedule tables, and each
 * serves players and teams alike. A 0 from a gate carries through to the callers: a slot outside
 * the table simply reads as not paired. Nothing here keeps state or changes the data.
 */
#include "listings/ListingFormat.h"

#include "common/TextCells.h"

namespace scv::ListingFormat {

QString right(const QString &text, int width)
{
    return TextCells::rightAligned(text, width);
}

QString right(int value, int width)
{
    return right(QString::number(value), width);
}

QString left(const QString &text, int width)
{
    return TextCells::leftAligned(text, width);
}

// The cut has to come first: leftJustified leaves a longer text whole, and the later fields of the
// key would then move from their positions.
QString keyField(const QString &text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// The minus sign takes the place of the leading blank: 7 gives " 7 ", -7 gives "-7 ".
QString printedNumber(int value)
{
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value) + QLatin1Char(' ');
}

// '0' is 48, so seat 1 gives 48 + 1 + 16 = 65, "A", and seat 3 gives 67, "C".
QString seatLetter(int seat)
{
    if (seat < 0 || seat > 9)
        return {};
    return QString(QChar(u'0' + seat + 16));
}

bool isPlayer(const TournamentData &data, int number)
{
    return data.players.contains(number);
}

bool isTeam(const TournamentData &data, int number)
{
    return data.teams.contains(number);
}

QString displayName(const TournamentData &data, int player)
{
    return isPlayer(data, player) ? data.players[player].displayName : QString();
}

QString teamName(const TournamentData &data, int team)
{
    return isTeam(data, team) ? data.teams[team].name : QString();
}

// When starts go by round the header's offset plays no part, and a round with no stored start adds
// 0. A stored start of 100 makes slot 3 table 103.
int tableNumber(const TournamentData &data, int round, int slot)
{
    if (data.header.tableStartsByRound)
        return slot + (data.tableStarts.contains(round) ? data.tableStarts[round] : 0);
    return slot + data.header.tableOffset;
}

bool hasRound(const TournamentData &data, int round)
{
    return round >= 1 && round <= data.matches.roundCount() && round <= data.schedule.roundCount();
}

// Rounds and slots count from 1; value() is reached only behind this test.
static bool inMatchTable(const MatchTable &table, int round, int slot)
{
    return round >= 1 && round <= table.roundCount() && slot >= 1 && slot <= table.tableCount();
}

int matchItem(const TournamentData &data, int round, int item, int slot)
{
    return inMatchTable(data.matches, round, slot) ? data.matches.value(round, item, slot) : 0;
}

MatchCells matchCells(const TournamentData &data, int round, int slot)
{
    return MatchCells{
        matchItem(data, round, MatchTable::PlayerA, slot), matchItem(data, round, MatchTable::PlayerB, slot),
        matchItem(data, round, MatchTable::GamesWonA, slot), matchItem(data, round, MatchTable::GamesWonB, slot),
        matchItem(data, round, MatchTable::GamesDrawn, slot)};
}

int teamMatchItem(const TournamentData &data, int round, int item, int slot)
{
    return inMatchTable(data.teamMatches, round, slot) ? data.teamMatches.value(round, item, slot) : 0;
}

bool isPairedSlot(const TournamentData &data, int round, int slot)
{
    return matchItem(data, round, MatchTable::TableUsed, slot) >= 1 &&
           matchItem(data, round, MatchTable::PlayerA, slot) >= 1 &&
           matchItem(data, round, MatchTable::PlayerB, slot) >= 1;
}

bool isPairedTeamSlot(const TournamentData &data, int round, int slot)
{
    return teamMatchItem(data, round, MatchTable::TableUsed, slot) >= 1 &&
           teamMatchItem(data, round, MatchTable::PlayerA, slot) >= 1 &&
           teamMatchItem(data, round, MatchTable::PlayerB, slot) >= 1;
}

// entrant is a player or a team number, depending on which schedule is passed.
static int scheduleItem(const ScheduleTable &table, int round, int item, int entrant)
{
    if (round < 1 || round > table.roundCount() || entrant < 1 || entrant > table.entrantCount())
        return 0;
    return table.value(round, item, entrant);
}

int opponent(const TournamentData &data, int round, int player)
{
    return scheduleItem(data.schedule, round, ScheduleTable::Opponent, player);
}

int roundPoints(const TournamentData &data, int round, int player)
{
    return scheduleItem(data.schedule, round, ScheduleTable::MatchPoints, player);
}

int teamOpponent(const TournamentData &data, int round, int team)
{
    return scheduleItem(data.teamSchedule, round, ScheduleTable::Opponent, team);
}

int teamRoundPoints(const TournamentData &data, int round, int team)
{
    return scheduleItem(data.teamSchedule, round, ScheduleTable::MatchPoints, team);
}

// Start points count only when the tournament's flag and the context's setting are both on: 6
// points and 3 start points give 9, otherwise 6. An unknown player has 0.
int carriedPoints(const ListingContext &context, int player)
{
    if (!isPlayer(context.data, player))
        return 0;
    const PlayerRecord &record = context.data.players[player];
    if (context.data.roundStatus.startPointsCarried != 0 && context.addStartPoints)
        return record.points + record.startPoints;
    return record.points;
}

// Integer division leaves an odd entrant without a slot: 9 entrants give 4.
int slotCount(const TournamentData &data, int entrants)
{
    return std::min(entrants / 2, data.matches.tableCount());
}

QString cut(const QString &text, int length)
{
    return TextCells::cut(text, length);
}

// Only the name is cut, so with a three-letter code the whole text can be six cells longer than
// length.
QString nameWithCountry(const ListingContext &context, int player, int length)
{
    if (!isPlayer(context.data, player))
        return {};
    const PlayerRecord &record = context.data.players[player];
    return cut(context.playerName(player), length) + QStringLiteral(" [") + context.country3(record.country) +
           QLatin1Char(']');
}

} // namespace scv::ListingFormat
