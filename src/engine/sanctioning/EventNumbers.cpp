/*
 * Keeps the numbers in one flat list whose last slot belongs to the playoff, so the count of
 * rounds follows from the list's length. Reading goes through readAsWritten() first, which takes
 * its size from the file itself; forRounds() refits a differing count, and otherwise the file is
 * read again to the size asked for. The report's lookups replace an empty entry with the caller's
 * number.
 */
#include "sanctioning/EventNumbers.h"

#include "files/SequentialText.h"
#include "files/TournamentFiles.h"

#include <QFile>
#include <algorithm>

namespace scv {

void EventNumbers::reset(int rounds)
{
    // A negative count is taken as 0, so the playoff's slot exists even without rounds.
    m_entries = QStringList(qMax(0, rounds) + 1, QString());
}

QString EventNumbers::entry(int n) const
{
    if (n < 1 || n > m_entries.size())
        return {};
    return m_entries.at(n - 1);
}

void EventNumbers::setEntry(int n, const QString &number)
{
    if (n >= 1 && n <= m_entries.size())
        m_entries[n - 1] = number;
}

std::optional<EventNumbers> EventNumbers::read(const QString &path, int rounds, const TextCodec &codec)
{
    // A file written for another count of rounds (Setup changed them since
    // the numbers were last updated) still ends with the playoff's number:
    // it is fitted to the rounds as they are now, so that the playoff's line
    // is never read as a round's.
    if (const std::optional<EventNumbers> written = readAsWritten(path, codec);
        written && written->rounds() >= 1 && written->rounds() != rounds)
        return written->forRounds(rounds);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    SequentialTextReader reader(codec.decode(file.readAll()));
    EventNumbers numbers(rounds);
    // Texts fill the entries from 1 on and the rest stay empty: a single text read for 5 rounds
    // becomes round 1's number, not the playoff's. An existing but empty file gives all-empty
    // entries.
    for (int n = 1; n <= rounds + 1 && !reader.atEnd(); ++n) {
        const std::optional<QString> text = reader.readText();
        if (!text)
            break;
        numbers.setEntry(n, *text);
    }
    return numbers;
}

std::optional<EventNumbers> EventNumbers::readAsWritten(const QString &path, const TextCodec &codec)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    SequentialTextReader reader(codec.decode(file.readAll()));
    QStringList entries;
    while (!reader.atEnd()) {
        const std::optional<QString> text = reader.readText();
        if (!text)
            break;
        entries.append(*text);
    }
    if (entries.isEmpty())
        return std::nullopt;
    EventNumbers numbers(int(entries.size()) - 1);
    numbers.m_entries = entries;
    return numbers;
}

EventNumbers EventNumbers::forRounds(int rounds) const
{
    EventNumbers resized(rounds);
    // Fitting A, B and playoff P to 4 rounds gives A, B, B, B, P; fitting them to 1 gives A, P.
    const int kept = std::min(rounds, this->rounds());
    for (int r = 1; r <= kept; ++r)
        resized.setEntry(r, entry(r));
    for (int r = kept + 1; r <= rounds && kept > 0; ++r)
        resized.setEntry(r, entry(kept));
    resized.setEntry(rounds + 1, playoff());
    return resized;
}

Status EventNumbers::write(const TournamentFiles &files, const QString &path, const TextCodec &codec) const
{
    SequentialTextWriter writer;
    for (const QString &number : m_entries) {
        writer.text(number);
        writer.endLine();
    }
    // Encoding comes first, so a failure here returns before the file is touched.
    const Result<QByteArray> bytes = writer.encode(codec);
    if (!bytes)
        return Status(bytes.failure());
    return files.writeFile(path, bytes.value());
}

bool EventNumbers::isMultiFormat() const
{
    const QString first = entry(1);
    if (first.isEmpty())
        return false;
    // The playoff's entry is compared too, so a differing playoff number alone is enough.
    for (const QString &number : m_entries) {
        if (!number.isEmpty() && number.compare(first, Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

QString EventNumbers::roundNumber(int r, const QString &fallback) const
{
    const QString number = entry(r);
    return number.isEmpty() ? fallback : number;
}

QString EventNumbers::playoffNumber(const QString &fallback) const
{
    if (!playoff().isEmpty())
        return playoff();
    return roundNumber(rounds(), fallback);
}

} // namespace scv
