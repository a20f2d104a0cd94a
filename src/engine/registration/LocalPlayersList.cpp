/*
 * Reads, edits, sorts, searches and writes a tab-separated list of local players in one of two
 * column layouts. The rows hold the cell texts; beside them stand an index of numbers and names
 * and a set of marks that follows the row order. read fills rows and index together, but setCell,
 * appendRow and removeRow leave the index alone, so rebuildIndex has to run before findNumber or
 * addTournamentPlayers relies on it. On the way out, write turns the rows into lines and
 * saveLocalPlayers puts them in the file.
 */
#include "registration/LocalPlayersList.h"

#include "common/MembershipNumbers.h"
#include "files/AtomicFileWriter.h"
#include "files/FieldText.h"
#include "files/TextCodec.h"
#include "files/TournamentData.h"

#include <QFile>
#include <algorithm>
#include <limits>

namespace scv {

namespace {

// Stricter than numberValue, which stops at the first other character: "1234a" fails here but
// reads as 1234 there. Callers test with this first where a partly numeric cell must not pass.
bool isAllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString rightTrimmed(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// First letter of each blank-separated word in upper case, the rest lower.
QString properCased(const QString &text)
{
    // Lowering everything first means only the letter after a blank ends up raised: "MARY-ANN lee"
    // becomes "Mary-ann Lee".
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar &c : result) {
        if (c.isSpace()) {
            wordStart = true;
        } else {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        }
    }
    return result;
}

int compareText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

int LocalPlayersList::infoCountOf(const QString &firstLine, bool japaneseLayout)
{
    // A line has one field more than it has tabs, and the layout's leading fields are 5 or 3.
    // Twelve tabs in the ordinary layout are 13 fields, so 10 info columns. A line with too few
    // tabs gives a negative count.
    return int(firstLine.count(u'\t')) - (japaneseLayout ? 4 : 2);
}

// Reads the digits after any leading blanks and stops at the first other character. Text without
// digits gives 0, which callers treat as no usable number.
std::int32_t LocalPlayersList::numberValue(const QString &cell)
{
    qsizetype i = 0;
    while (i < cell.size() && cell.at(i).isSpace())
        ++i;
    // 64 bits leave room for one more digit than the limit, so 2147483648 is noticed and returned
    // as 0 before anything can wrap.
    std::int64_t value = 0;
    for (; i < cell.size() && cell.at(i) >= u'0' && cell.at(i) <= u'9'; ++i) {
        value = value * 10 + (cell.at(i).unicode() - u'0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return 0;
    }
    return std::int32_t(value);
}

LocalPlayersList LocalPlayersList::read(const QString &text, int infoCount, bool japaneseLayout,
                                        LocalPlayersReadReport *report)
{
    LocalPlayersList list(infoCount, japaneseLayout);
    LocalPlayersReadReport found;
    const int leading = japaneseLayout ? 5 : 3;
    // Cells are stored from column 1, column c at position c - 1, so a full row has one cell fewer
    // than columnCount.
    const int cellCount = list.columnCount() - 1;
    const QStringList lines = text.split(u'\n');
    // A final line end leaves one empty piece after it; that is not a line.
    const qsizetype lineCount = !lines.isEmpty() && lines.back().isEmpty() ? lines.size() - 1 : lines.size();
    // The reservation stops at Capacity, so a huge text does not claim memory for lines that will
    // not be kept.
    list.m_rows.reserve(std::min<qsizetype>(lineCount, Capacity));
    list.m_index.reserve(std::size_t(std::min<qsizetype>(lineCount, Capacity)));
    for (qsizetype i = 0; i < lineCount; ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        line.replace(u'"', u'\'');
        QStringList fields = line.split(u'\t');
        // Compares tabs, not fields: the ordinary layout needs three tabs, so a line of number,
        // first and last name alone is skipped. Its number is reported counting from 1.
        if (fields.size() - 1 < leading) {
            found.skippedLines.append(int(i + 1));
            continue;
        }
        // Tested after the skip above, so malformed lines do not use up capacity. The first
        // well-formed line too many ends the reading.
        if (list.m_rows.size() >= Capacity) {
            found.limitReached = true;
            break;
        }
        LocalPlayerEntry entry;
        entry.number = numberValue(fields.at(0));
        // Fewer than eight digits, which includes cells without any number, since those read as 0.
        if (entry.number < 10000000)
            found.shortNumbers = true;
        QStringList cells;
        if (japaneseLayout) {
            entry.firstName = rightTrimmed(fields.at(3));
            entry.lastName = rightTrimmed(fields.at(4));
            cells = fields;
        } else {
            entry.firstName = rightTrimmed(fields.at(1));
            entry.lastName = rightTrimmed(fields.at(2));
            // The file has the first name before the last name, the rows the other way round;
            // write swaps them back. Rows of the other layout keep the order of the file.
            cells = QStringList{fields.at(0), entry.lastName, entry.firstName};
            cells.append(fields.mid(3));
        }
        // Fields beyond the layout's last column are not kept.
        if (cells.size() > cellCount)
            cells.resize(cellCount);
        list.m_rows.append(cells);
        list.m_index.push_back(entry);
    }
    if (report)
        *report = found;
    return list;
}

// Builds the file's lines without touching the file or the rows. Rows without a usable number are
// left out and reported counting from 1, so the caller can tell the organiser which ones are
// missing.
LocalPlayersWriteReport LocalPlayersList::write() const
{
    LocalPlayersWriteReport report;
    report.lines.reserve(m_rows.size());
    const int lastColumn = columnCount() - 1;
    for (int row = 0; row < rowCount(); ++row) {
        const QString number = cell(row, NumberColumn).trimmed();
        const std::int32_t value = isAllDigits(number) ? numberValue(number) : 0;
        // Four to eight digits pass. An empty cell, or one such as "1234a", has become 0 above and
        // is skipped here.
        if (value < 1000 || value > 99999999) {
            report.skippedRows.append(row + 1);
            continue;
        }
        // Kept on purpose: a wrong check digit is written as it stands; the
        // organiser sees it marked and corrects it, nothing guesses the number.
        if (number.size() == 8 && !isValidMembershipNumber(number))
            ++report.invalidCheckDigit;
        // The number is written from its value, so leading zeros go: "00012345" is written as
        // 12345.
        QStringList fields{QString::number(value)};
        if (m_japanese) {
            for (int column = 2; column <= 5; ++column)
                fields.append(cell(row, column).trimmed());
        } else {
            fields.append(cell(row, FirstNameColumn).trimmed());
            fields.append(cell(row, LastNameColumn).trimmed());
        }
        // Cells a short row lacks come back empty from cell, so each line gets the same number of
        // tabs, as infoCountOf needs when it counts them on the first line.
        for (int column = firstInfoColumn(); column <= lastColumn; ++column)
            fields.append(cell(row, column).trimmed());
        report.lines.append(fields.join(u'\t'));
    }
    return report;
}

QString LocalPlayersList::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 1)
        return {};
    const QStringList &cells = m_rows.at(row);
    // Rows may be shorter than the layout; a missing cell reads as empty.
    return column - 1 < cells.size() ? cells.at(column - 1) : QString();
}

void LocalPlayersList::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 1 || column >= columnCount())
        return;
    QStringList &cells = m_rows[row];
    // A short row grows just far enough to hold the column, with empty cells in between.
    if (cells.size() < column)
        cells.resize(column);
    // A TAB would shift the columns of the file and a line break split its row.
    cells[column - 1] = FieldText::cleaned(text);
}

bool LocalPlayersList::appendRow(const QStringList &cells)
{
    if (rowCount() >= Capacity)
        return false;
    QStringList row = cells;
    if (row.size() > columnCount() - 1)
        row.resize(columnCount() - 1);
    for (QString &cell : row)
        cell = FieldText::cleaned(cell);
    // The marks are not extended: isMarked takes a row beyond their end as unmarked.
    m_rows.append(row);
    return true;
}

void LocalPlayersList::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows.removeAt(row);
    // The marks after the row move up with their rows. They may be empty, when nothing has been
    // marked since they were cleared.
    if (std::size_t(row) < m_marks.size())
        m_marks.erase(m_marks.begin() + row);
}

// Brings the index back in line with the rows after edits. It is built anew, one entry for each
// row, including rows whose number reads as 0.
void LocalPlayersList::rebuildIndex()
{
    m_index.clear();
    m_index.reserve(std::size_t(rowCount()));
    const int firstColumn = m_japanese ? 4 : FirstNameColumn;
    const int lastColumn = m_japanese ? 5 : LastNameColumn;
    for (int row = 0; row < rowCount(); ++row) {
        m_index.push_back(LocalPlayerEntry{numberValue(cell(row, NumberColumn)), rightTrimmed(cell(row, firstColumn)),
                                           rightTrimmed(cell(row, lastColumn))});
    }
}

int LocalPlayersList::completeShortNumbers()
{
    int completed = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const QString number = cell(row, NumberColumn).trimmed();
        // Only numbers of four to seven digits are completed; eight digits are already full, and
        // anything shorter or not numeric stays as typed.
        if (!isAllDigits(number) || number.size() < 4 || number.size() > 7)
            continue;
        const QString full = completeMembershipNumber(number);
        // A completion that does not come out at eight digits is dropped and the row keeps its
        // short number.
        if (full.size() == 8) {
            setCell(row, NumberColumn, full);
            ++completed;
        }
    }
    // setCell does not update the index, so it is rebuilt once after all rows.
    rebuildIndex();
    return completed;
}

// Sorts row numbers instead of rows, then lets reorder move rows and marks together. Moving the
// rows directly would leave the marks on the wrong players.
void LocalPlayersList::sortByName()
{
    std::vector<int> order(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row)
        order[std::size_t(row)] = row;
    const auto at = [this](int row, int column) {
        const QStringList &cells = m_rows.at(row);
        return column - 1 < cells.size() ? cells.at(column - 1) : QString();
    };
    // Last name decides, first name breaks ties, letter case is ignored. Rows equal in both keep
    // their order, because the sort is stable.
    std::stable_sort(order.begin(), order.end(), [&at](int a, int b) {
        const int last = compareText(at(a, LastNameColumn), at(b, LastNameColumn));
        if (last != 0)
            return last < 0;
        return compareText(at(a, FirstNameColumn), at(b, FirstNameColumn)) < 0;
    });
    reorder(order);
}

void LocalPlayersList::sortByNumber()
{
    std::vector<std::pair<std::int32_t, int>> keys;
    keys.reserve(std::size_t(rowCount()));
    // Each number is parsed once here instead of at every comparison. Rows without a number have
    // key 0 and come first.
    for (int row = 0; row < rowCount(); ++row)
        keys.emplace_back(numberValue(cell(row, NumberColumn)), row);
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const auto &key : keys)
        order.push_back(key.second);
    reorder(order);
}

// order[i] is the old row that goes to place i: {2, 0, 1} puts old row 2 first. It must name each
// row exactly once, since a row is moved out when it is taken.
void LocalPlayersList::reorder(const std::vector<int> &order)
{
    QList<QStringList> sorted;
    sorted.reserve(m_rows.size());
    std::vector<char> marks(m_marks.empty() ? 0 : order.size(), 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.append(std::move(m_rows[order[i]]));
        // isMarked still reads the old marks, which is why m_marks is replaced only after the
        // loop.
        if (!marks.empty())
            marks[i] = isMarked(order[i]) ? 1 : 0;
    }
    m_rows = std::move(sorted);
    m_marks = std::move(marks);
}

bool LocalPlayersList::isMarked(int row) const
{
    return row >= 0 && std::size_t(row) < m_marks.size() && m_marks[std::size_t(row)] != 0;
}

void LocalPlayersList::setMarked(int row, bool marked)
{
    if (row < 0 || row >= rowCount())
        return;
    // The marks come into being with the first call and grow here when rows were appended since.
    if (m_marks.size() < std::size_t(rowCount()))
        m_marks.resize(std::size_t(rowCount()), 0);
    m_marks[std::size_t(row)] = marked ? 1 : 0;
}

QList<int> LocalPlayersList::markedRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (isMarked(row))
            rows.append(row);
    }
    return rows;
}

void LocalPlayersList::clearMarks()
{
    m_marks.clear();
}

// Returns the first matching row and the length of the unbroken run from there. With last names
// Adams, Baker, Bauer, Cole, "ba" gives (1, 2). Matches after a gap are not included, so the list
// should be sorted by name first.
std::optional<std::pair<int, int>> LocalPlayersList::findNameRun(const QString &prefix) const
{
    if (prefix.isEmpty())
        return std::nullopt;
    int first = -1;
    for (int row = 0; row < rowCount(); ++row) {
        const bool matches = cell(row, LastNameColumn).startsWith(prefix, Qt::CaseInsensitive);
        if (matches && first < 0)
            first = row;
        else if (!matches && first >= 0)
            return std::make_pair(first, row - first);
    }
    // The run reached the last row, so no mismatch ended it inside the loop.
    if (first >= 0)
        return std::make_pair(first, rowCount() - first);
    return std::nullopt;
}

// Checks the typed number, completes a short one, looks it up in the index and then finds its row.
// Text that is not all digits, and a number that is not listed, return the result as it was
// created.
LocalPlayersList::NumberSearchResult LocalPlayersList::findNumber(const QString &typed) const
{
    NumberSearchResult result;
    const QString text = typed.trimmed();
    if (!isAllDigits(text))
        return result;
    const std::int32_t value = numberValue(text);
    // A number that overflows 32 bits reads as 0 and is at least nine digits: invalid.
    if (text.size() > 8 || (value == 0 && text.size() > 3)) {
        result.outcome = NumberSearch::InvalidNumber;
        return result;
    }
    if (value < 1000) {
        result.outcome = NumberSearch::TooShort;
        return result;
    }
    std::int32_t wanted = value;
    if (value > 9999999) {
        if (!isValidMembershipNumber(text)) {
            result.outcome = NumberSearch::InvalidNumber;
            return result;
        }
    } else {
        // A short number is looked for in its completed form first, because the list may hold
        // either form.
        wanted = numberValue(completeMembershipNumber(text));
    }
    const auto inIndex = [this](std::int32_t number) {
        return std::any_of(m_index.cbegin(), m_index.cend(),
                           [number](const LocalPlayerEntry &entry) { return entry.number == number; });
    };
    if (!inIndex(wanted)) {
        // Second try with the other form: eight typed digits lose the first one, a shorter number
        // is taken as typed. 4321 is thus sought completed, then as 4321.
        wanted = text.size() == 8 ? numberValue(text.right(7)) : value;
        if (!inIndex(wanted))
            return result;
    }
    // The index holds no row numbers, so the row is searched for here. If the rows changed without
    // a rebuildIndex, the number may be in the index and in no row.
    for (int row = 0; row < rowCount(); ++row) {
        if (numberValue(cell(row, NumberColumn)) == wanted) {
            result.outcome = NumberSearch::Found;
            result.row = row;
            return result;
        }
    }
    return result;
}

namespace {

// A name particle in its proper spelling and the place where it must stand to count. The
// AfterStart forms open with a blank, so they match whole words inside the name.
struct Particle
{
    const char16_t *text;
    enum class At { Anywhere, AfterStart, Start } at;
};

// Searched in this order; only the first one the name holds is considered.
constexpr Particle Particles[] = {
    {u"von der ", Particle::At::Anywhere}, {u" von ", Particle::At::AfterStart},   {u"von ", Particle::At::Start},
    {u"van der ", Particle::At::Anywhere}, {u"van den ", Particle::At::Anywhere},  {u" van ", Particle::At::AfterStart},
    {u"van ", Particle::At::Start},        {u" Mc ", Particle::At::AfterStart},    {u"Mc ", Particle::At::Start},
    {u"O'", Particle::At::Anywhere},       {u" de la ", Particle::At::AfterStart}, {u"de la ", Particle::At::Start},
    {u" de ", Particle::At::AfterStart},   {u"de ", Particle::At::Start},
};

} // namespace

// Capitalises each word, then restores the spelling of one particle: "VON DER HEIDE" becomes "Von
// Der Heide", then "von der Heide".
QString LocalPlayersList::properCaseLastName(const QString &text)
{
    QString name = properCased(text);
    for (const Particle &particle : Particles) {
        const QString form = QString::fromUtf16(particle.text);
        const qsizetype at = name.indexOf(form, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const bool fits = particle.at == Particle::At::Anywhere || (particle.at == Particle::At::Start && at == 0) ||
                          (particle.at == Particle::At::AfterStart && at >= 1);
        if (fits) {
            name.replace(at, form.size(), form);
            const qsizetype after = at + form.size();
            // Only a blank starts a word for properCased, so "o'brien" is "O'brien" up to here and
            // needs its B raised.
            if (form == QLatin1String("O'") && after < name.size())
                name[after] = name.at(after).toUpper();
        }
        // Ends the search even when the place did not fit: in "Avon Lee" the form "von " is found
        // at position 1, not at the start, and the name stays as it is.
        break;
    }
    return name;
}

void LocalPlayersList::upperCaseNames()
{
    const int first = m_japanese ? 4 : LastNameColumn;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = first; column <= first + 1; ++column)
            setCell(row, column, cell(row, column).toUpper());
    }
}

void LocalPlayersList::properCase()
{
    const int lastNameColumn = m_japanese ? 4 : LastNameColumn;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = lastNameColumn; column < columnCount(); ++column) {
            const QString text = cell(row, column);
            if (text.isEmpty())
                continue;
            setCell(row, column, column == lastNameColumn ? properCaseLastName(text) : properCased(text));
        }
        // The loop above has capitalised these info cells like names, so "us" in info 8 is "Us" by
        // now; here it becomes "US".
        if (isStandardLayout()) {
            const int info = firstInfoColumn() - 1; // info k is column info + k
            setCell(row, info + 10, cell(row, info + 10).toLower());
            setCell(row, info + 7, cell(row, info + 7).toUpper());
            setCell(row, info + 8, cell(row, info + 8).toUpper());
        }
    }
}

// Appends the tournament's players who are not listed yet and sorts the list by name. The index
// must match the rows beforehand, because it alone decides who is already listed.
LocalPlayersList::AddReport LocalPlayersList::addTournamentPlayers(const TournamentData &data,
                                                                   const QString &defaultCountry)
{
    AddReport report;
    const int countryColumn = firstInfoColumn() + 7; // info 8
    for (int number = 1; number <= data.playerCount(); ++number) {
        const PlayerRecord &player = data.players[number];
        if (rowCount() >= Capacity) {
            report.limitReached = true;
            break;
        }
        // Players with a status above 98 are passed over without being counted as bypassed.
        if (player.status > 98)
            continue;
        const QString pin = player.membershipNumber.toString().trimmed();
        const std::int32_t value = isAllDigits(pin) ? numberValue(pin) : 0;
        const QString last = player.lastName.trimmed();
        const bool listed = std::any_of(m_index.cbegin(), m_index.cend(),
                                        [value](const LocalPlayerEntry &entry) { return entry.number == value; });
        if (value < 1000 || value > 99999999 || last.size() < 2 || listed) {
            ++report.bypassed;
            continue;
        }
        const QString first = player.firstName.trimmed();
        QStringList cells{QString::number(value)};
        if (m_japanese)
            cells << first << last;
        else
            cells << last << first;
        appendRow(cells);
        QString country = player.country.trimmed();
        // The default country steps in only in the standard layout and only when the player's own
        // has fewer than two characters.
        if (country.size() < 2 && isStandardLayout() && defaultCountry.trimmed().size() > 1)
            country = defaultCountry.trimmed();
        if (country.size() >= 2 && countryColumn < columnCount())
            setCell(rowCount() - 1, countryColumn, country);
        // Entered at once, so a second player with the same number counts as listed and is
        // bypassed.
        m_index.push_back(LocalPlayerEntry{value, first, last});
        ++report.added;
    }
    sortByName();
    return report;
}

Result<QString> readLocalPlayersText(const QString &path, const TextCodec &codec)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QString>::fail(0, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even after a failure, so the error state has to be asked for
    // separately.
    if (file.error() != QFileDevice::NoError)
        return Result<QString>::fail(0, file.errorString());
    return codec.decode(bytes);
}

QString firstLineOf(const QString &text)
{
    // Text without a line feed comes back whole; a carriage return before the line feed is removed
    // below.
    QString line = text.section(u'\n', 0, 0);
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

Result<LocalPlayersWriteReport> saveLocalPlayers(const QString &path, const LocalPlayersList &list,
                                                 const TextCodec &codec)
{
    LocalPlayersWriteReport report = list.write();
    // With no line to write, the file is left as it is and the call still succeeds. The caller has
    // to look at the report's lines and skipped rows to notice.
    if (report.lines.isEmpty())
        return report;
    const Status written = AtomicFileWriter::writeLines(path, report.lines, codec);
    if (!written.ok())
        return written.failure();
    return report;
}

} // namespace scv
