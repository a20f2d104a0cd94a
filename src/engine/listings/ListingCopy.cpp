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

// A reference text of the coverage cells: escaped, trailing blanks removed.
QString reference(const QString &text)
{
    QString out = html(text);
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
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

// The number of a column: the cell read as a number, written plainly.
QString numberOf(const QString &text)
{
    const std::optional<double> value = SequentialText::numericValue(text);
    return QString::number(value ? *value : 0);
}

bool isBye(const QString &text)
{
    return text.contains(QStringLiteral("BYE *"), Qt::CaseInsensitive);
}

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
    rows.push_back(headings);
    for (const ListingGrid::Row &row : grid.rows) {
        QStringList cells;
        for (const ListingCell &cell : row)
            cells << cell.text;
        rows.push_back(cells);
    }
    return rows;
}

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

QString suffix(const TournamentData &data, Kind kind)
{
    const bool team = data.header.teamEvent == 1;
    switch (kind) {
    case Kind::PairingsByPlayer:
        return QStringLiteral("pairp.txt");
    case Kind::PairingsByTable:
    case Kind::TeamPairingsByMatch:
        return QStringLiteral("pairs.txt");
    case Kind::ResultsByTable:
        return team ? QStringLiteral("ress.txt") : QStringLiteral("rest.txt");
    case Kind::ResultsByPlayer:
        return team ? QStringLiteral("rest.txt") : QStringLiteral("resp.txt");
    }
    return {};
}

QString twoDigits(int round)
{
    return QString::number(round).rightJustified(2, QLatin1Char('0'));
}

QString cell(const QStringList &row, int column)
{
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
        if (kind == Kind::ResultsByTable || kind == Kind::ResultsByPlayer || inProgress) {
            cells = row;
        } else if (isByTable(kind)) {
            cells << cell(row, 0);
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
    const bool progressOrTeams =
        (round > 1 && context.data.roundsCompleted() < round) || context.data.roundStatus.nationalTeamFormat == 1;
    QString line = isByTable(kind) ? F::right(cell(row, 0), 6) + QLatin1Char(' ') : QString();
    auto middleColumns = [&](int from) {
        QString text;
        for (int column = from; column < row.size() - 1; ++column)
            text += padded(row[column]) + QLatin1Char(' ');
        return text + (row.isEmpty() ? QString() : row.last());
    };
    switch (kind) {
    case Kind::ResultsByTable:
    case Kind::TeamPairingsByMatch:
        line += middleColumns(1);
        break;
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
        line = padded(withoutNumber(cell(row, 0)));
        if (progressOrTeams)
            line += F::right(cell(row, 1), 6) + F::right(cell(row, 2), 6) + QLatin1Char(' ') +
                    padded(withoutNumber(cell(row, 3))) + F::right(cell(row, 4), 6);
        else
            line += F::right(cell(row, 2), 6) + QLatin1Char(' ') + padded(withoutNumber(cell(row, 3)));
        break;
    }
    return html(line);
}

QStringList htmlLines(const ListingContext &context, const std::vector<QStringList> &rows, Kind kind, int round,
                      const QString &caption)
{
    const QString name = context.data.header.name;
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

QStringList coverageHeadings(const ListingContext &context, Kind kind, int round)
{
    const bool team = context.data.header.teamEvent == 1;
    const bool nationalTeams = context.data.roundStatus.nationalTeamFormat == 1;
    switch (kind) {
    case Kind::ResultsByTable:
        if (team)
            return {QStringLiteral("Team"), QStringLiteral("Result"), QStringLiteral(" "), QStringLiteral("Opponent")};
        return {QStringLiteral("Table"), QStringLiteral("Player"), QStringLiteral("Result"), QStringLiteral(" "),
                QStringLiteral("Opponent")};
    case Kind::ResultsByPlayer:
        if (team)
            return {QStringLiteral("Team"), QStringLiteral("Result"), QStringLiteral(" "), QStringLiteral("Opponent")};
        return {QStringLiteral("Player"), QStringLiteral("Result"), QStringLiteral(" "), QStringLiteral("Opponent")};
    case Kind::PairingsByPlayer:
        if (round == 1)
            return {QStringLiteral("Player"), QStringLiteral(" "), QStringLiteral("Opponent")};
        return {QStringLiteral("Player"), QStringLiteral("Points"), QStringLiteral(" "), QStringLiteral("Opponent"),
                QStringLiteral("Points")};
    case Kind::PairingsByTable:
    case Kind::TeamPairingsByMatch:
        if (team) {
            if (round == 1 && !nationalTeams)
                return {QStringLiteral("Team"), QStringLiteral(" "), QStringLiteral("Opponent")};
            return {QStringLiteral("Team"), QStringLiteral("Points"), QStringLiteral(" "), QStringLiteral("Opponent"),
                    QStringLiteral("Points")};
        }
        if (round == 1)
            return {QStringLiteral("Table"), QStringLiteral("Player"), QStringLiteral(" "), QStringLiteral("Opponent")};
        return {QStringLiteral("Table"), QStringLiteral("Player"),   QStringLiteral("Points"),
                QStringLiteral(" "),     QStringLiteral("Opponent"), QStringLiteral("Points")};
    }
    return {};
}

QStringList coverageCells(const ListingContext &context, const QStringList &row, Kind kind, int round)
{
    const TournamentData &data = context.data;
    const bool team = data.header.teamEvent == 1;
    const bool progressOrTeams =
        (round > 1 && data.roundsCompleted() < round) || data.roundStatus.nationalTeamFormat == 1;
    auto points = [&](const QString &number) -> std::optional<QString> {
        const std::optional<double> value = SequentialText::numericValue(number);
        const int player = value ? int(*value) : 0;
        if (!value || !F::isPlayer(data, player))
            return std::nullopt;
        return F::right(data.players[player].points, 3);
    };
    switch (kind) {
    case Kind::ResultsByTable: {
        const int byeColumn = team ? 3 : 2;
        if (isBye(cell(row, byeColumn)))
            return {F::right(cell(row, 0), 3), html(cell(row, 1)), QStringLiteral(" "), QStringLiteral(" "),
                    reference(cell(row, byeColumn))};
        return {F::right(cell(row, 0), 3), html(cell(row, 1)), html(cell(row, 3)), QStringLiteral("vs."),
                reference(cell(row, 2))};
    }
    case Kind::ResultsByPlayer:
        if (isBye(cell(row, 2)))
            return {reference(cell(row, 0)), QStringLiteral(" "), QStringLiteral(" "), html(cell(row, 2))};
        return {reference(cell(row, 0)), html(cell(row, 2)), QStringLiteral("vs"), reference(cell(row, 1))};
    case Kind::PairingsByPlayer: {
        const QString versus = isBye(cell(row, 3)) ? QStringLiteral(" ") : QStringLiteral("vs.");
        if (progressOrTeams)
            return {reference(withoutNumber(cell(row, 0))), F::right(cell(row, 1), 3), versus,
                    reference(withoutNumber(cell(row, 3))), F::right(cell(row, 4), 3)};
        return {reference(withoutNumber(cell(row, 0))), versus, reference(withoutNumber(cell(row, 3)))};
    }
    case Kind::PairingsByTable: {
        const QString versus = isBye(cell(row, 5)) ? QStringLiteral(" ") : QStringLiteral("vs.");
        QStringList cells{F::right(cell(row, 0), 3), reference(cell(row, 2))};
        if (!progressOrTeams)
            return cells << versus << reference(cell(row, 5));
        if (const std::optional<QString> a = points(cell(row, 1)))
            cells << *a << versus;
        else
            cells << QStringLiteral("0") << QStringLiteral(" ");
        cells << reference(cell(row, 5)) << points(cell(row, 4)).value_or(QString());
        return cells;
    }
    case Kind::TeamPairingsByMatch: {
        const bool numbers = round > 1 || data.roundStatus.nationalTeamFormat == 1;
        QStringList cells{F::right(cell(row, 0), 3), reference(cell(row, 2))};
        if (numbers)
            cells << numberOf(cell(row, 1));
        if (cell(row, 5).contains(QStringLiteral("Bye *"), Qt::CaseInsensitive))
            return cells << QString() << html(cell(row, 5));
        cells << QStringLiteral("vs") << reference(cell(row, 5));
        if (numbers)
            cells << numberOf(cell(row, 4));
        return cells;
    }
    }
    return {};
}

// The last row of a coverage list: the row before the first that ends it.
bool endsTheList(const TournamentData &data, const QStringList &row, Kind kind)
{
    if (!isByTable(kind))
        return cell(row, 0).isEmpty();
    const std::optional<double> value = SequentialText::numericValue(cell(row, 0));
    const int nameColumn = kind == Kind::ResultsByTable && data.header.teamEvent == 1 ? 3 : 2;
    return (!value || *value == 0) && cell(row, nameColumn).isEmpty();
}

QString tableLine(const QStringList &cells, bool bold)
{
    if (bold)
        return QStringLiteral("<tr><td><b>") + cells.join(QStringLiteral("</b></td><td><b>")) +
               QStringLiteral("</b></td></tr>");
    return QStringLiteral("<tr><td>") + cells.join(QStringLiteral("</td><td>")) + QStringLiteral("</td></tr>");
}

QStringList coverageLines(const ListingContext &context, const std::vector<QStringList> &rows, Kind kind, int round)
{
    QStringList out{QStringLiteral("<table>"), tableLine(coverageHeadings(context, kind, round), true)};
    for (std::size_t n = 1; n < rows.size(); ++n) {
        if (endsTheList(context.data, rows[n], kind))
            break;
        out << tableLine(coverageCells(context, rows[n], kind, round), false);
    }
    out << QStringLiteral("</table>");
    return out;
}

} // namespace

std::optional<Kind> kindOf(const ListingContext &context, Window window, const QString &caption)
{
    auto has = [&caption](const QString &text) { return caption.contains(text, Qt::CaseInsensitive); };
    const bool pairings = has(context.message(703));
    if (window == Window::ByPlayer)
        return pairings ? Kind::PairingsByPlayer : Kind::ResultsByPlayer;
    if (pairings) {
        if (has(context.message(546)))
            return Kind::TeamPairingsByMatch;
        if (has(context.message(462)))
            return Kind::PairingsByTable;
        return std::nullopt;
    }
    if (context.coverageMode && !has(QStringLiteral("Result")))
        return std::nullopt;
    return Kind::ResultsByTable;
}

int captionRound(const QString &caption)
{
    const std::optional<double> value = SequentialText::numericValue(caption.right(2));
    return value ? int(*value) : 0;
}

int roundOf(const ListingContext &context, Kind kind, const QString &caption, int coverageRound)
{
    if (context.coverageMode && kind != Kind::ResultsByTable && kind != Kind::ResultsByPlayer)
        return coverageRound;
    return captionRound(caption);
}

QString proposedName(const TournamentData &data, Kind kind, int round)
{
    return data.tournamentCode + letters(data, kind) + twoDigits(round);
}

QString coverageName(const TournamentData &data, Kind kind, int round)
{
    return data.tournamentCode + QLatin1Char('r') + twoDigits(round) + suffix(data, kind);
}

QStringList lines(const ListingContext &context, const ListingGrid &grid, Kind kind, int round, Form form)
{
    const std::vector<QStringList> rows = rowsOf(grid);
    switch (form) {
    case Form::Text:
        return textLines(context, rows, kind, round, grid.caption);
    case Form::Html:
        return htmlLines(context, rows, kind, round, grid.caption);
    case Form::Coverage:
        return coverageLines(context, rows, kind, round);
    }
    return {};
}

QString proposedStandingsName(const TournamentData &data)
{
    return data.tournamentCode + QStringLiteral("_S") + twoDigits(data.roundsCompleted());
}

QString standingsCoverageName(const TournamentData &data, const StandingsCoverage &coverage)
{
    QString name = QStringLiteral("stands.txt");
    if (data.header.useProFlag == 0 && data.roundStatus.nationalTeamFormat != 0 && coverage.worldsTeam)
        name = QStringLiteral("standt.txt");
    else if (data.header.useProFlag == 1 && coverage.amateurs)
        name = QStringLiteral("standsrf.txt");
    return data.tournamentCode + QLatin1Char('r') + twoDigits(std::min(coverage.round, data.roundsCompleted())) + name;
}

QStringList standingsLines(const ListingContext &context, const StandingsTable &table, Form form,
                           const StandingsCoverage &coverage)
{
    const TournamentData &data = context.data;
    const QString name = data.header.name;
    std::vector<QStringList> rows = table.rows;
    // The copy stops at the last row that holds anything.
    while (!rows.empty() && std::all_of(rows.back().begin(), rows.back().end(),
                                        [](const QString &text) { return text.trimmed().isEmpty(); }))
        rows.pop_back();
    const bool team = data.header.teamEvent == 1;
    const int pointsColumn = team ? 4 : 3;

    if (form == Form::Text) {
        QStringList out{name + QStringLiteral(", ") + table.caption + QStringLiteral(", ") + context.dateTimeText,
                        QStringLiteral(" ")};
        for (const QStringList &row : rows) {
            QStringList cells{cell(row, 0)};
            for (int column = 2; column < row.size(); ++column)
                cells << row[column];
            out << cells.join(QLatin1Char('\t'));
        }
        return out;
    }
    if (form == Form::Html) {
        QStringList out{QStringLiteral("<HTML>"),
                        QStringLiteral("<HEAD>"),
                        QStringLiteral("<TITLE>") + html(name) + QStringLiteral("</TITLE>"),
                        QStringLiteral("</HEAD>"),
                        QStringLiteral("<PRE>"),
                        QStringLiteral(" "),
                        html(name + QStringLiteral(", ") + table.caption),
                        QStringLiteral(" ")};
        for (std::size_t n = 0; n < rows.size(); ++n) {
            const QStringList &row = rows[n];
            QString line;
            if (n == 0) {
                line = blanks(40);
                for (int column = 4; column < row.size(); ++column)
                    line += F::right(row[column], 9);
            } else {
                line = F::right(cell(row, 0), 4) + QLatin1Char(' ') + padded(cell(row, 2)) +
                       F::right(cell(row, pointsColumn), 7);
                for (int column = pointsColumn + 1; column < row.size(); ++column)
                    line += F::right(row[column], 9);
            }
            out << html(line);
            if (n == 1)
                out << QStringLiteral("<BR>");
        }
        out << QStringLiteral("</PRE></HTML>");
        return out;
    }
    QStringList out{QStringLiteral("<table>"),
                    tableLine({QStringLiteral("Rank"), team ? QStringLiteral("Team") : QStringLiteral("Player"),
                               QStringLiteral("Points"), QStringLiteral("Op.Win%")},
                              true)};
    const bool lastRound = coverage.round >= data.header.rounds;
    const std::size_t first = std::size_t(std::max(table.headingRows, 1));
    for (std::size_t n = first; n < rows.size(); ++n) {
        const QStringList &row = rows[n];
        QString percentText = cell(row, pointsColumn + 1);
        if (!lastRound)
            percentText.chop(2);
        const qsizetype comma = percentText.indexOf(QLatin1Char(','));
        if (comma >= 0)
            percentText[comma] = QLatin1Char('.');
        out << tableLine({F::right(int(n - first) + 1, 3) + QLatin1Char(' '), reference(cell(row, 2)),
                          F::right(cell(row, pointsColumn), 3),
                          F::right(percentText + QLatin1Char('%'), lastRound ? 8 : 7)},
                         false);
    }
    out << QStringLiteral("</table>");
    return out;
}

} // namespace scv::ListingCopy
