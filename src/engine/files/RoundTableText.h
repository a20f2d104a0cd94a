#pragma once

#include "files/NumberedList.h"
#include "files/SequentialText.h"
#include "files/TournamentData.h"

namespace scv {

// The file shapes of the integer tables that record a tournament round by
// round. Each writer emits exactly the lines its file holds; each reader takes
// the same values back in order and returns false when the file is short or
// holds a value that is not a 16-bit number (what was read stays).
namespace RoundTableText {

// Match table (kamp.dat, tamp.dat) and schedule (skem.dat, tkem.dat): for each
// table (player, team) 1..entries and each item, a line of rounds 1..rounds.
// Entries or rounds beyond the table's size are written as 0.
void write(SequentialTextWriter &writer, const MatchTable &table, int entries, int rounds);
void write(SequentialTextWriter &writer, const ScheduleTable &table, int entries, int rounds);
bool read(SequentialTextReader &reader, MatchTable &table, int entries, int rounds);
bool read(SequentialTextReader &reader, ScheduleTable &table, int entries, int rounds);

// Playoff bracket (elim.dat): the size, then each cell on its own line, slot
// by slot. A short file keeps the bracket as far as it was read.
void write(SequentialTextWriter &writer, const PlayoffBracket &bracket);
bool read(SequentialTextReader &reader, PlayoffBracket &bracket);

// One value per line (dtab.dat, tour.dat).
void write(SequentialTextWriter &writer, const NumberedList<int> &values);

} // namespace RoundTableText

} // namespace scv
