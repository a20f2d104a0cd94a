/*
 * Turns round listings and standings into the lines of a text or HTML copy and proposes names for
 * the copies. kindOf and captionRound work out the kind and the round from a window's caption;
 * lines flattens the grid to rows and hands them to textLines, which parts cells by tabs, or to
 * htmlLines, which sets them in fixed widths as preformatted text. standingsLines does the same
 * for a standings table. Nothing is written to disk here: the caller gets the lines.
 */
#include "listings/ListingCopy.h"

#include "common/HtmlText.h"
#include "files/SequentialText.h"
#include "listings/ListingFormat.h"

namespace scv::ListingCopy {

namespace F = ListingFormat;

namespace {

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// Text for an HTML file: markup escaped, then the character references.
QString html(const QString &text)
{
    return toHtmlText(text);
}

QString padded(const QString &text)
{
    return F::left(text, 28);
}

// Cells of the by-player pairings end in a blank, "#" and the number.
QString withoutNumber(const QString &text)
{
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    return hash >= 0 ? text.left(std::max<qsizetype>(hash - 1, 0)) : text;
}

// Tells the kinds whose column 0 is set in a narrow column of its own at the start of an HTML
// line.
bool isByTable(Kind kind)
{
    return kind == Kind::PairingsByTable || kind == Kind::TeamPairingsByMatch || kind == Kind::ResultsByTable;
}

// The grid as the window shows it: the heading row, then the body rows.
std::vector<QStringList> rowsOf(const ListingGrid &grid)
{
    std::vector<QStringList> rows;
    QStringList headings;
    for (const ListingColumn &column : grid.columns)
        headings << column.heading;
    // The heading row is pushed even when the grid has no columns, so index 0 is always the
    // heading and htmlLines can rely on it.
    rows.push_back(headings);
    for (const ListingGrid::Row &row : grid.rows) {
        QStringList cells;
        for (const ListingCell &cell : row)
            cells << cell.text;
        rows.push_back(cells);
    }
    return rows;
}

// No two kinds share their letters, so copies of different listings of one round do not propose
// the same name.
QString letters(const TournamentData &data, Kind kind)
{
    switch (kind) {
    case Kind::PairingsByPlayer:
        return QStringLiteral("PN");
    case Kind::PairingsByTable:
        return QStringLiteral("PT");
    case Kind::TeamPairingsByMatch:
        return QStringLiteral("TP");
    case Kind::ResultsByTable:
        return data.header.teamEvent == 1 ? QStringLiteral("RM") : QStringLiteral("RT");
    case Kind::ResultsByPlayer:
        return QStringLiteral("RN");
    }
    return {};
}

QString twoDigits(int round)
{
    // Pads to two places and never cuts: 7 gives "07", 12 stays "12" and 100 stays "100".
    return QString::number(round).rightJustified(2, QLatin1Char('0'));
}

QString cell(const QStringList &row, int column)
{
    // value() gives an empty text for a column the row lacks, where row[column] would be out of
    // bounds.
    return row.value(column);
}

QStringList textLines(const ListingContext &context, const std::vector<QStringList> &rows, Kind kind, int round,
                      const QString &caption)
{
    const TournamentData &data = context.data;
    QString first = data.header.name + QStringLiteral(", ") + caption;
    if (data.roundsCompleted() < round)
        first += QStringLiteral(", ") + context.dateTimeText;
    QStringList out{first};
    const bool inProgress = round > 1 && data.roundsCompleted() < round;
    for (const QStringList &row : rows) {
        QStringList cells;
        // Results and rounds in progress are copied whole. Round 1 never counts as in progress, so
        // its pairings take the shorter forms below. The heading row passes through the same
        // choice, which keeps headings over their cells.
        if (kind == Kind::ResultsByTable || kind == Kind::ResultsByPlayer || inProgress) {
            cells = row;
        } else if (isByTable(kind)) {
            cells << cell(row, 0);
            // Columns 1 and 3 are left out: a row of seven cells keeps 0, 2, 4, 5 and 6.
            for (int column = 2; column < row.size(); ++column) {
                if (column != 3)
                    cells << row[column];
            }
        } else {
            cells << cell(row, 0) << cell(row, 2) << cell(row, 3);
        }
        out << cells.join(QLatin1Char('\t'));
    }
    return out;
}

QString htmlRow(const ListingContext &context, const QStringList &row, Kind kind, int round)
{
    // Round 4 with 3 rounds completed gives true, with 4 completed false; the national team format
    // gives true in any round. The flag picks the column layout, so the heading and the body rows
    // must be given the same round.
    const bool progressOrTeams =
        (round > 1 && context.data.roundsCompleted() < round) || context.data.roundStatus.nationalTeamFormat == 1;
    QString line = isByTable(kind) ? F::right(cell(row, 0), 6) + QLatin1Char(' ') : QString();
    // Pads each column from the given one on and adds a blank, but leaves the last column as it
    // is. The empty check is needed because last() must not be called on an empty list.
    auto middleColumns = [&](int from) {
        QString text;
        for (int column = from; column < row.size() - 1; ++column)
            text += padded(row[column]) + QLatin1Char(' ');
        return text + (row.isEmpty() ? QString() : row.last());
    };
    switch (kind) {
    case Kind::ResultsByTable:
        line += middleColumns(1);
        break;
    case Kind::TeamPairingsByMatch: {
        // Laid out as the pairings by table: team A and its country, then
        // team B's points (a completed round: the result) and team B with
        // its country; team A's points lead while they are shown.
        const QString teams = padded(cell(row, 2)) + QLatin1Char(' ') + F::left(cell(row, 3), 4) + QLatin1Char(' ') +
                              F::right(cell(row, 4), 6) + QLatin1Char(' ') + padded(cell(row, 5)) + QLatin1Char(' ') +
                              cell(row, 6);
        line += progressOrTeams ? F::right(cell(row, 1), 6) + QLatin1Char(' ') + teams : teams;
        break;
    }
    case Kind::ResultsByPlayer:
        line = cell(row, 0) + middleColumns(1);
        break;
    case Kind::PairingsByTable:
        if (progressOrTeams)
            line += F::right(cell(row, 1), 4) + QLatin1Char(' ') + padded(cell(row, 2)) + QLatin1Char(' ') +
                    F::right(cell(row, 4), 6) + QLatin1Char(' ') + cell(row, 5);
        else
            line += padded(cell(row, 2)) + F::right(cell(row, 3), 6) + QLatin1Char(' ') + padded(cell(row, 5));
        break;
    case Kind::PairingsByPlayer:
        // The number comes off before the padding; taking it off afterwards would shorten the cell
        // and shift what follows.
        line = padded(withoutNumber(cell(row, 0)));
        if (progressOrTeams)
            line += F::right(cell(row, 1), 6) + F::right(cell(row, 2), 6) + QLatin1Char(' ') +
                    padded(withoutNumber(cell(row, 3))) + F::right(cell(row, 4), 6);
        else
            line += F::right(cell(row, 2), 6) + QLatin1Char(' ') + padded(withoutNumber(cell(row, 3)));
        break;
    }
    // Escaping comes last because a single "&" grows to several characters in the file but shows
    // as one: the widths must be counted on the plain text.
    return html(line);
}

QStringList htmlLines(const ListingContext &context, const std::vector<QStringList> &rows, Kind kind, int round,
                      const QString &caption)
{
    const QString name = context.data.header.name;
    // The body is preformatted, so the blanks set by htmlRow survive and the columns line up in a
    // fixed-width font.
    QStringList out{QStringLiteral("<HTML>"),
                    QStringLiteral("<HEAD>"),
                    QStringLiteral("<TITLE>") + html(name) + QStringLiteral("</TITLE>"),
                    QStringLiteral("</HEAD>"),
                    QStringLiteral("<PRE>"),
                    QStringLiteral(" "),
                    html(name + QStringLiteral(", ") + caption),
                    QStringLiteral(" ")};
    for (std::size_t n = 0; n < rows.size(); ++n) {
        out << htmlRow(context, rows[n], kind, round);
        if (n == 0)
            out << QStringLiteral(" ");
    }
    out << QStringLiteral("</PRE></HTML>");
    return out;
}

} // namespace

std::optional<Kind> kindOf(const ListingContext &context, Window window, const QString &caption)
{
    // The caption is matched against catalogue texts, so the context must carry the catalogue in
    // the language the caption was made in.
    auto has = [&caption](const QString &text) { return caption.contains(text, Qt::CaseInsensitive); };
    const bool pairings = has(context.message(703));
    if (window == Window::ByPlayer)
        return pairings ? Kind::PairingsByPlayer : Kind::ResultsByPlayer;
    if (pairings) {
        // Text 546 is tested first, so a caption holding both texts is a team pairing. One holding
        // neither gives no kind, the only case in which nothing is returned.
        if (has(context.message(546)))
            return Kind::TeamPairingsByMatch;
        if (has(context.message(462)))
            return Kind::PairingsByTable;
        return std::nullopt;
    }
    // Without the pairings text any caption from this window counts as results.
    return Kind::ResultsByTable;
}

// Reads the last two characters, so the caption must end with the round: an ending of "12" gives
// 12. An ending that is no number gives 0, and a third digit is out of reach.
int captionRound(const QString &caption)
{
    const std::optional<double> value = SequentialText::numericValue(caption.right(2));
    return value ? int(*value) : 0;
}

// Pairings by player of round 3 with the code "ABCD" give "ABCDPN03"; no extension is added.
QString proposedName(const TournamentData &data, Kind kind, int round)
{
    return data.tournamentCode + letters(data, kind) + twoDigits(round);
}

// The caption comes from the grid but the round from the caller, and nothing compares them. The
// round helps decide which columns are copied, so it must be the grid's own.
QStringList lines(const ListingContext &context, const ListingGrid &grid, Kind kind, int round, Form form)
{
    const std::vector<QStringList> rows = rowsOf(grid);
    switch (form) {
    case Form::Text:
        return textLines(context, rows, kind, round, grid.caption);
    case Form::Html:
        return htmlLines(context, rows, kind, round, grid.caption);
    }
    return {};
}

// The number is that of the completed rounds: five of them give "ABCD_S05".
QString proposedStandingsName(const TournamentData &data)
{
    return data.tournamentCode + QStringLiteral("_S") + twoDigits(data.roundsCompleted());
}

QStringList standingsLines(const ListingContext &context, const StandingsTable &table, Form form)
{
    const TournamentData &data = context.data;
    const QString name = data.header.name;
    // A copy, since empty rows are taken off its end and the caller's table must stay as it is.
    // Empty rows between filled ones remain.
    std::vector<QStringList> rows = table.rows;
    // The copy stops at the last row that holds anything.
    while (!rows.empty() && std::all_of(rows.back().begin(), rows.back().end(),
                                        [](const QString &text) { return text.trimmed().isEmpty(); }))
        rows.pop_back();
    const bool team = data.header.teamEvent == 1;
    // A team table has one more column before the points, so the points and the tiebreakers after
    // them stand one further right.
    const int pointsColumn = team ? 4 : 3;

    if (form == Form::Text) {
        // The text copy of the standings always carries the date and time, unlike that of a round
        // listing, which has them only until the round is completed.
        QStringList out{name + QStringLiteral(", ") + table.caption + QStringLiteral(", ") + context.dateTimeText,
                        QStringLiteral(" ")};
        for (const QStringList &row : rows) {
            QStringList cells{cell(row, 0)};
            // Column 1 is left out in both forms; a team's column 3 is copied only in this one.
            for (int column = 2; column < row.size(); ++column)
                cells << row[column];
            out << cells.join(QLatin1Char('\t'));
        }
        return out;
    }
    QStringList out{QStringLiteral("<HTML>"),
                    QStringLiteral("<HEAD>"),
                    QStringLiteral("<TITLE>") + html(name) + QStringLiteral("</TITLE>"),
                    QStringLiteral("</HEAD>"),
                    QStringLiteral("<PRE>"),
                    QStringLiteral(" "),
                    html(name + QStringLiteral(", ") + table.caption),
                    QStringLiteral(" ")};
    // The upper of two heading rows holds only the tiebreakers' headings:
    // they start after the points, over the values (in a team event too,
    // where the country column is not copied). A single heading row is
    // laid out as the places are.
    const bool upperHeadings = table.headingRows > 1;
    // The max guards the subtraction: without heading rows it would wrap to a huge size_t that
    // never matches n. So 0 and 1 heading rows both give index 0, and 2 give index 1.
    const std::size_t lastHeading = std::size_t(std::max(table.headingRows, 1)) - 1;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const QStringList &row = rows[n];
        QString line;
        if (n == 0 && upperHeadings) {
            // 40 is the width of what stands before the first tiebreaker in the other rows: 4 for
            // the place, 1 blank, 28 for the name and 7 for the points. A change to one of these
            // widths must be made here too.
            line = blanks(40);
            for (int column = pointsColumn + 1; column < row.size(); ++column)
                line += F::right(row[column], 9);
        } else {
            line = F::right(cell(row, 0), 4) + QLatin1Char(' ') + padded(cell(row, 2)) +
                   F::right(cell(row, pointsColumn), 7);
            // Nine places each, as in the upper heading row, so that values stand under their
            // headings.
            for (int column = pointsColumn + 1; column < row.size(); ++column)
                line += F::right(row[column], 9);
        }
        out << html(line);
        // The break parts headings from places, so with two heading rows it follows the second and
        // not the first.
        if (n == lastHeading)
            out << QStringLiteral("<BR>");
    }
    out << QStringLiteral("</PRE></HTML>");
    return out;
}

} // namespace scv::ListingCopy
