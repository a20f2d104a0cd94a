#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace scv {

class TextCodec;
struct TournamentData;

// One entry of the search table of the local players list: the number and
// names of a row as the rows were read or last rebuilt.
struct LocalPlayerEntry
{
    std::int32_t number = 0; // the leading digits of the number cell; 0 when it has none
    QString firstName;
    QString lastName;
    bool operator==(const LocalPlayerEntry &) const = default;
};

// What reading a local players file found besides its rows.
struct LocalPlayersReadReport
{
    QList<int> skippedLines;   // 1-based lines with too few TAB characters
    bool shortNumbers = false; // a number below 10000000 was read
    bool limitReached = false; // lines beyond Capacity were left unread
};

// What writing the list did: every row is written unchanged or skipped.
struct LocalPlayersWriteReport
{
    QStringList lines;         // the file's lines, without line ends
    QList<int> skippedRows;    // 1-based rows whose number is not from 1000 to 99999999
    int invalidCheckDigit = 0; // rows written with an 8-digit number whose check digit is wrong
};

// The organiser's local players list: one row per player with the cells of
// the grid's columns 1 onwards (the number, last name, first name, in the
// Japanese layout the two report names, then infoCount info cells), and the
// search table the membership look-ups use. The file is TAB separated, one
// player a line, in the order number, first name, last name, info... (the
// Japanese layout: number, then the four name columns as shown). A row may
// hold fewer cells than the layout; missing cells read as empty.
class LocalPlayersList
{
public:
    static constexpr int Capacity = 15000;
    static constexpr int StandardInfoCount = 12;
    static constexpr int MaxInfoCount = 12;
    // Columns of a row (1-based as the grid counts them, column 0 being the mark).
    static constexpr int NumberColumn = 1;
    static constexpr int LastNameColumn = 2;
    static constexpr int FirstNameColumn = 3;

    LocalPlayersList() = default;
    LocalPlayersList(int infoCount, bool japaneseLayout) : m_infoCount(infoCount), m_japanese(japaneseLayout) {}

    // The info count a file's first line gives: its TAB characters less 2 (less
    // 4 in the Japanese layout). The caller accepts only 1 to 12.
    static int infoCountOf(const QString &firstLine, bool japaneseLayout);
    // Reads the lines of a file's text (CR LF or LF) into a list of infoCount
    // info columns. A line with fewer than 3 TABs (5 Japanese) is skipped and
    // reported; a double quote becomes an apostrophe; at most Capacity rows.
    static LocalPlayersList read(const QString &text, int infoCount, bool japaneseLayout,
                                 LocalPlayersReadReport *report = nullptr);
    // The lines of the file for the rows in their order (see LocalPlayersWriteReport).
    LocalPlayersWriteReport write() const;

    int infoCount() const { return m_infoCount; }
    bool isJapaneseLayout() const { return m_japanese; }
    bool isStandardLayout() const { return m_infoCount == StandardInfoCount; }
    // The first info column (grid counting): 4, or 6 in the Japanese layout.
    int firstInfoColumn() const { return m_japanese ? 6 : 4; }
    // Number of columns of a row, the mark column included.
    int columnCount() const { return firstInfoColumn() + m_infoCount; }
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // Cell (row 0-based, column 1-based); empty outside the row.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    const QList<QStringList> &rows() const { return m_rows; }
    // Appends an empty row, or the given cells; false at Capacity.
    bool appendRow(const QStringList &cells = {});
    void removeRow(int row);

    // The numeric value of a number cell: its leading digits after blanks, 0
    // when it has none or they do not fit 32 bits.
    static std::int32_t numberValue(const QString &cell);

    // The search table, one entry per row as last rebuilt.
    const std::vector<LocalPlayerEntry> &index() const { return m_index; }
    void rebuildIndex();
    // Completes every number of 4 to 7 digits with its check digit and rebuilds
    // the search table; returns how many numbers were completed.
    int completeShortNumbers();

    // The selection marks of the grid's column 0: rows chosen to be enrolled
    // or pre-registered. A mark moves with its row when the rows are sorted.
    bool isMarked(int row) const;
    void setMarked(int row, bool marked);
    QList<int> markedRows() const; // 0-based, top to bottom
    void clearMarks();

    // Rows by last name, then first name, ignoring case (stable).
    void sortByName();
    // Rows by the value of the number cell (stable).
    void sortByNumber();

    // The run of rows whose last name begins with prefix (ignoring case) in a
    // list sorted by name: first row and count, or nothing.
    std::optional<std::pair<int, int>> findNameRun(const QString &prefix) const;
    enum class NumberSearch { Found, NotFound, TooShort, InvalidNumber };
    struct NumberSearchResult
    {
        NumberSearch outcome = NumberSearch::NotFound;
        int row = -1;
    };
    // The row holding the typed membership number: typed digits are
    // completed from 4 to 7 digits, an 8-digit number must have its check
    // digit; a number the table lacks is searched without its check digit
    // (8 typed) or as typed.
    NumberSearchResult findNumber(const QString &typed) const;

    // Upper-cases the names (columns 2 and 3; the report names in the Japanese layout).
    void upperCaseNames();
    // Re-cases names and info cells (see the .cpp for the particles).
    void properCase();
    static QString properCaseLastName(const QString &text);

    struct AddReport
    {
        int added = 0;
        int bypassed = 0;
        bool limitReached = false;
    };
    // Appends the enrolled players of data whose number is not yet listed and
    // sorts by name. Deleted players are passed over; players without a usable
    // number or last name are bypassed.
    AddReport addTournamentPlayers(const TournamentData &data, const QString &defaultCountry);

private:
    // Puts the rows (and their marks) in order: order[i] is the row that becomes row i.
    void reorder(const std::vector<int> &order);

    int m_infoCount = 0;
    bool m_japanese = false;
    QList<QStringList> m_rows;
    std::vector<char> m_marks; // by row; shorter than the rows when the last ones are unmarked
    std::vector<LocalPlayerEntry> m_index;
};

// The whole text of a local players file in codec; the failure detail is the
// system's description (a missing file included).
Result<QString> readLocalPlayersText(const QString &path, const TextCodec &codec);
// The first line of a file (without its line end); empty when it has none.
QString firstLineOf(const QString &text);
// Writes list to path through the atomic writer. When no row qualifies nothing
// is written and the organiser's file stays as it is. Failure: a text the code
// page cannot hold, or the system's description of a failed write.
Result<LocalPlayersWriteReport> saveLocalPlayers(const QString &path, const LocalPlayersList &list,
                                                 const TextCodec &codec);

} // namespace scv
