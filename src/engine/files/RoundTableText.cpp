/*
 * Writes and reads the integer tables as bare values in a fixed order. Match tables and schedules
 * carry no size in the text, so a reader must be given the entries and rounds the writer used; the
 * bracket puts its size first. Both kinds of table go through the templates writeByRound() and
 * readByRound(). Readers store each value as it arrives and stop at the first that fails.
 */
#include "files/RoundTableText.h"

namespace scv::RoundTableText {

namespace {

// These overloads give the template one name for a count that the two tables name differently.
int entriesOf(const MatchTable &table)
{
    return table.tableCount();
}

int entriesOf(const ScheduleTable &table)
{
    return table.entrantCount();
}

template <typename Table> void writeByRound(SequentialTextWriter &w, const Table &table, int entries, int rounds)
{
    const int stored = entriesOf(table);
    for (int e = 1; e <= entries; ++e) {
        for (int item = 1; item <= Table::ItemCount; ++item) {
            // The table is asked only for cells it has. With 8 stored entries and entries = 10,
            // the lines of 9 and 10 are all zeros.
            for (int round = 1; round <= rounds; ++round)
                w.integer(e <= stored && round <= table.roundCount() ? table.value(round, item, e) : 0);
            w.endLine();
        }
    }
}

// Reads `count` 16-bit values; false when any is missing or not a number.
template <typename Store> bool readInts(SequentialTextReader &reader, int count, Store store)
{
    // i starts at 1 because callers use it directly as a round or column number.
    for (int i = 1; i <= count; ++i) {
        const std::optional<int> value = reader.readInt16();
        if (!value)
            return false;
        store(i, *value);
    }
    return true;
}

template <typename Table> bool readByRound(SequentialTextReader &r, Table &table, int entries, int rounds)
{
    // The nesting must match writeByRound(): entry, then item, then round. Values have no labels,
    // so another order would put them in the wrong cells unnoticed.
    for (int e = 1; e <= entries; ++e)
        for (int item = 1; item <= Table::ItemCount; ++item)
            if (!readInts(r, rounds, [&](int round, int v) { table.setValue(round, item, e, v); }))
                return false;
    return true;
}

} // namespace

void write(SequentialTextWriter &writer, const MatchTable &table, int entries, int rounds)
{
    writeByRound(writer, table, entries, rounds);
}

void write(SequentialTextWriter &writer, const ScheduleTable &table, int entries, int rounds)
{
    writeByRound(writer, table, entries, rounds);
}

bool read(SequentialTextReader &reader, MatchTable &table, int entries, int rounds)
{
    return readByRound(reader, table, entries, rounds);
}

bool read(SequentialTextReader &reader, ScheduleTable &table, int entries, int rounds)
{
    return readByRound(reader, table, entries, rounds);
}

void write(SequentialTextWriter &writer, const PlayoffBracket &bracket)
{
    writer.integer(bracket.size()).endLine();
    for (int slot = 1; slot <= bracket.slotCount(); ++slot)
        for (int column = 1; column <= bracket.columnCount(); ++column)
            writer.integer(bracket.cell(slot, column)).endLine();
}

bool read(SequentialTextReader &reader, PlayoffBracket &bracket)
{
    const std::optional<int> size = reader.readInt16();
    // Checked before reset(), so a size out of range leaves the bracket as it was.
    if (!size || *size < 0 || *size > PlayoffBracket::MaxSize)
        return false;
    // Must precede the loop, which takes its bounds from the bracket as reset.
    bracket.reset(*size);
    for (int slot = 1; slot <= bracket.slotCount(); ++slot)
        if (!readInts(reader, bracket.columnCount(), [&](int column, int v) { bracket.setCell(slot, column, v); }))
            return false;
    return true;
}

void write(SequentialTextWriter &writer, const NumberedList<int> &values)
{
    for (int v : values)
        writer.integer(v).endLine();
}

} // namespace scv::RoundTableText
