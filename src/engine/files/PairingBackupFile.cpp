/*
 * Loads the match tables and byes of a pairing backup, answers questions about the numbers and
 * tables in them, and writes or removes both files as a pair. read() fills the paths, tables and
 * byes; visit() and usesTablesBeyond() let a caller judge whether the backup can still be kept;
 * then write() puts it out under new numbers, or remove() deletes it. The paths set by read() are
 * the ones write() and remove() use, so a backup must have come from read() before either is
 * called.
 */
#include "files/PairingBackupFile.h"

#include "files/FileText.h"
#include "files/RoundTableText.h"
#include "files/SequentialText.h"
#include "files/TournamentFiles.h"

namespace scv {

std::optional<PairingBackupFile> PairingBackupFile::read(const TournamentData &data)
{
    if (data.tournamentCode.trimmed().isEmpty())
        return std::nullopt;
    PairingBackupFile backup;
    backup.matchPath =
        TournamentFiles::tournamentFile(data.dataFolder, data.tournamentCode, QStringLiteral("kold.dat"));
    backup.byePath = TournamentFiles::tournamentFile(data.dataFolder, data.tournamentCode, QStringLiteral("bold.dat"));
    const TextCodec codec;
    const FileText matches = FileText::read(backup.matchPath, codec);
    if (!matches.isRead())
        return std::nullopt;
    const int rounds = data.header.maxRounds;
    SequentialTextReader reader(matches.text);
    // The number of tables is known only when the text ends, so each is read into a MatchTable of
    // its own and collected first. One table that cannot be read gives up the whole backup.
    QList<MatchTable> read;
    while (!reader.atEnd()) {
        MatchTable one(1, rounds);
        if (!RoundTableText::read(reader, one, 1, rounds))
            return std::nullopt;
        read.append(one);
    }
    backup.tableCount = int(read.size());
    backup.tables.reset(backup.tableCount, rounds);
    // Table t of the file is table 1 of the element at index t - 1: the third table comes from
    // read.at(2).
    for (int t = 1; t <= backup.tableCount; ++t)
        for (int r = 1; r <= rounds; ++r)
            for (int item = 1; item <= MatchTable::ItemCount; ++item)
                backup.tables.setValue(r, item, t, read.at(t - 1).value(r, item, 1));
    const FileText byes = FileText::read(backup.byePath, codec);
    // The byes are optional: an unread bye file leaves the list empty, and an unreadable number
    // ends it, keeping those before.
    if (byes.isRead()) {
        SequentialTextReader byeReader(byes.text);
        while (!byeReader.atEnd()) {
            const std::optional<int> number = byeReader.readInt16();
            if (!number)
                break;
            backup.byes.append(*number);
        }
    }
    return backup;
}

void PairingBackupFile::visit(int count, const std::function<void(int number, int round)> &visit) const
{
    const auto named = [count](int n) { return n >= 1 && n <= count; };
    for (int round = 1; round <= tables.roundCount(); ++round)
        for (int table = 1; table <= tableCount; ++table)
            for (int item : {MatchTable::PlayerA, MatchTable::PlayerB})
                if (named(tables.value(round, item, table)))
                    visit(tables.value(round, item, table), round);
    for (int bye : byes)
        if (named(bye))
            visit(bye, 0);
}

bool PairingBackupFile::usesTablesBeyond(int entries) const
{
    // With 4 entries and 6 tables in the file, tables 5 and 6 are looked at. A negative count
    // starts at table 1.
    for (int round = 1; round <= tables.roundCount(); ++round)
        for (int table = std::max(entries, 0) + 1; table <= tableCount; ++table)
            for (int item : {MatchTable::TableUsed, MatchTable::PlayerA, MatchTable::PlayerB})
                if (tables.value(round, item, table) != 0)
                    return true;
    return false;
}

Status PairingBackupFile::write(const TournamentFiles &files, int entries, const std::function<int(int)> &carried) const
{
    MatchTable carriedTables(entries, tables.roundCount());
    for (int round = 1; round <= tables.roundCount(); ++round) {
        for (int table = 1; table <= std::min(entries, tableCount); ++table) {
            for (int item = 1; item <= MatchTable::ItemCount; ++item) {
                const int value = tables.value(round, item, table);
                // Only the two sides hold entrant numbers. The other items are copied as they
                // stand, since carried() would take an equal value for an entrant.
                const bool entrant = item == MatchTable::PlayerA || item == MatchTable::PlayerB;
                carriedTables.setValue(round, item, table, entrant ? carried(value) : value);
            }
        }
    }
    // The shape Restore Previous Pairings reads: the match file's own.
    SequentialTextWriter matchText;
    RoundTableText::write(matchText, carriedTables, entries, carriedTables.roundCount());
    SequentialTextWriter byeText;
    for (int bye : byes) {
        byeText.integer(carried(bye));
        byeText.endLine();
    }
    // Both texts are encoded before either is saved, so a failed encoding leaves both files
    // untouched.
    const Result<QByteArray> matchBytes = matchText.encode(TextCodec{});
    if (!matchBytes)
        return matchBytes.failure();
    const Result<QByteArray> byeBytes = byeText.encode(TextCodec{});
    if (!byeBytes)
        return byeBytes.failure();
    Status saved = files.writeFile(matchPath, matchBytes.value());
    // The bye file is written even when the match file failed; the status passes on the failure.
    saved.keepFirstFailure(files.writeFile(byePath, byeBytes.value()));
    return saved;
}

Status PairingBackupFile::remove(const TournamentFiles &files) const
{
    Status removed = files.removeFile(matchPath);
    removed.keepFirstFailure(files.removeFile(byePath));
    return removed;
}

} // namespace scv
