#pragma once

#include "listings/ListingContext.h"

#include <QString>

namespace scv {

// Text pictures and look-ups shared by the round listings. Every player or
// table number is range-checked here: a number outside the tables reads as
// an empty name rather than an error.
namespace ListingFormat {

// Right-aligned in width cells (blanks in front; see TextCells); a longer
// text whole.
QString right(const QString &text, int width);
QString right(int value, int width);
// Left-aligned in width cells (blanks behind); a longer text whole.
QString left(const QString &text, int width);
// A field of a sort key: cut and padded to width characters. Keys are
// compared and read back by character position, never printed.
QString keyField(const QString &text, int width);
// A number printed directly: a blank for the sign, the digits, a blank.
QString printedNumber(int value);
// "A", "B", "C" for seats 1, 2, 3 (the seat digit shifted into the letters).
QString seatLetter(int seat);

bool isPlayer(const TournamentData &data, int number);
bool isTeam(const TournamentData &data, int number);
QString displayName(const TournamentData &data, int player);
QString teamName(const TournamentData &data, int team);

// Table number shown for slot: the slot plus the round's stored start (when
// starts go by round) or the header's offset.
int tableNumber(const TournamentData &data, int round, int slot);
// Whether round lies inside the match and schedule tables.
bool hasRound(const TournamentData &data, int round);
// Item of the match table, 0 outside the tables.
int matchItem(const TournamentData &data, int round, int item, int slot);
// The players and game counts of one table, all 0 outside the tables.
struct MatchCells
{
    int playerA = 0;
    int playerB = 0;
    int wonA = 0;
    int wonB = 0;
    int drawn = 0;
};
MatchCells matchCells(const TournamentData &data, int round, int slot);
int teamMatchItem(const TournamentData &data, int round, int item, int slot);
bool isPairedSlot(const TournamentData &data, int round, int slot);
bool isPairedTeamSlot(const TournamentData &data, int round, int slot);
// Schedule items, 0 outside the tables.
int opponent(const TournamentData &data, int round, int player);
int roundPoints(const TournamentData &data, int round, int player);
int teamOpponent(const TournamentData &data, int round, int team);
int teamRoundPoints(const TournamentData &data, int round, int team);
// Points carried into the next round, with the start points added when they
// are carried and the organiser adds them.
int carriedPoints(const ListingContext &context, int player);
// Table slots examined: playerCount / 2, bounded by the match table.
int slotCount(const TournamentData &data, int entrants);

// Display name cut to at most length cells, never inside a character.
QString cut(const QString &text, int length);
// Name with the bracketed three-letter country code: the name cut to
// `length` cells, " [", code, "]".
QString nameWithCountry(const ListingContext &context, int player, int length);

} // namespace ListingFormat

} // namespace scv
