#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

class TournamentFiles;

// The sanctioning numbers of a multi-format event (<code>evch.dat): entries
// 1..rounds are the numbers of the rounds, entry rounds + 1 the playoff's; an
// empty text where there is none. One quoted text per line.
class EventNumbers
{
public:
    explicit EventNumbers(int rounds = 0) { reset(rounds); }

    // rounds + 1 empty entries.
    void reset(int rounds);
    int rounds() const { return int(m_entries.size()) - 1; }
    // Entry n, 1..rounds + 1; empty outside.
    QString entry(int n) const;
    void setEntry(int n, const QString &number);
    QString playoff() const { return entry(rounds() + 1); }
    const QStringList &entries() const { return m_entries; }

    // The numbers for rounds: rounds + 1 texts read in turn, or, from a file
    // written for another count of rounds, those numbers fitted to rounds as
    // forRounds() fits them; nothing when the file is missing or unreadable.
    static std::optional<EventNumbers> read(const QString &path, int rounds, const TextCodec &codec);
    // Reads the file as it was written, one entry a line: its last line is
    // the playoff's, the lines before it its rounds. Nothing when the file is
    // missing, unreadable or empty.
    static std::optional<EventNumbers> readAsWritten(const QString &path, const TextCodec &codec);
    // The numbers for a count of rounds: the rounds kept as far as both go,
    // rounds added taking the last round's number (a number holds from its
    // round to the last), the playoff's kept.
    EventNumbers forRounds(int rounds) const;
    // Writes the entries through files (with the unit being gathered, else at once).
    Status write(const TournamentFiles &files, const QString &path, const TextCodec &codec) const;

    // True when the event uses more than one number: entry 1 is not empty
    // and some non-empty entry differs from it (case ignored).
    bool isMultiFormat() const;

    // The number of round r for the report: the entry when not empty, else fallback.
    QString roundNumber(int r, const QString &fallback) const;
    // The playoff's number: the playoff entry, else round `rounds`'s, else fallback.
    QString playoffNumber(const QString &fallback) const;

private:
    QStringList m_entries;
};

} // namespace scv
