/*
 * Turns the grid of a round listing into the lines of an HTML table. coverageFragment decides once
 * whether points are shown, then passes the rows through endsTheList and rowCells until the list
 * ends, while HtmlTableFragment escapes and stores the lines. The kind fixes what each grid column
 * means, so endsTheList and rowCells must be changed together when a column moves.
 */
#include "listings/CoverageFragment.h"

#include "common/HtmlText.h"
#include "files/TournamentData.h"
#include "listings/ListingFormat.h"

namespace scv {

namespace F = ListingFormat;

namespace {

// A column past the end of the row reads as empty text, so callers need no check for short rows;
// column must not be negative.
QString cell(const ListingGrid::Row &row, int column)
{
    return column < int(row.size()) ? row[std::size_t(column)].text : QString();
}

// Matches the mark anywhere in the cell and in either case, so text before or after it does not
// matter.
bool isBye(const QString &text)
{
    return text.contains(QLatin1String("BYE *"), Qt::CaseInsensitive);
}

// The text before the blank that precedes the first "#" (the player number
// the by-player cells end with).
QString withoutNumber(const QString &text)
{
    const qsizetype hash = text.indexOf(u'#');
    // "Smith #12" has its "#" at 6, so the first 5 characters stay. For "#12" the max gives 0 and
    // the result is empty; left(-1) would return the whole text.
    return hash < 0 ? text : text.left(std::max<qsizetype>(hash - 1, 0));
}

// The text read as a number and written back plainly; 0 when it is none.
QString numberOf(const QString &text)
{
    // Going through a double drops blanks and closing zeros: " 4.50" becomes "4.5".
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? QString::number(value) : QStringLiteral("0");
}

// Zero counts as no number, so in a by-table listing a first cell of "0" can end the list just as
// an empty one can.
bool readsAsNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value != 0;
}

QStringList headings(CoverageListing kind, const TournamentData &data, int round)
{
    const bool team = data.header.teamEvent == 1;
    const bool national = data.roundStatus.nationalTeamFormat == 1;
    switch (kind) {
    case CoverageListing::ResultsByTable:
        if (team)
            return {QStringLiteral("Team"), QStringLiteral("Result"), QStringLiteral(" "), QStringLiteral("Opponent")};
        return {QStringLiteral("Table"), QStringLiteral("Player"), QStringLiteral("Result"), QStringLiteral(" "),
                QStringLiteral("Opponent")};
    case CoverageListing::ResultsByPlayer:
        return {team ? QStringLiteral("Team") : QStringLiteral("Player"), QStringLiteral("Result"), QStringLiteral(" "),
                QStringLiteral("Opponent")};
    case CoverageListing::PairingsByPlayer:
        if (round == 1)
            return {QStringLiteral("Player"), QStringLiteral(" "), QStringLiteral("Opponent")};
        return {QStringLiteral("Player"), QStringLiteral("Points"), QStringLiteral(" "), QStringLiteral("Opponent"),
                QStringLiteral("Points")};
    case CoverageListing::PairingsByTable:
    case CoverageListing::TeamPairingsByMatch:
        if (team) {
            // With the national team format the points headings stand from round 1 on; other team
            // events get them from round 2.
            if (round == 1 && !national)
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

// The row that ends the list: an empty name in a by-player listing; in a
// by-table listing a first column that reads as no number together with an
// empty name column.
bool endsTheList(CoverageListing kind, const ListingGrid::Row &row, bool team)
{
    if (kind == CoverageListing::PairingsByPlayer || kind == CoverageListing::ResultsByPlayer)
        return cell(row, 0).isEmpty();
    const int nameColumn = kind == CoverageListing::ResultsByTable && team ? 3 : 2;
    // Both tests are needed: a row without a table number still belongs to the list while its name
    // column is filled, and a numbered row does while its name is empty.
    return !readsAsNumber(cell(row, 0)) && cell(row, nameColumn).isEmpty();
}

QStringList rowCells(CoverageListing kind, const ListingGrid::Row &row, const TournamentData &data, int round,
                     bool showPoints)
{
    const auto ref = HtmlTableFragment::reference;
    const bool team = data.header.teamEvent == 1;
    switch (kind) {
    case CoverageListing::ResultsByTable: {
        const int byeColumn = team ? 3 : 2;
        QStringList cells{F::right(cell(row, 0), 3), cell(row, 1)};
        // A bye row puts blanks where the result and "vs." would stand, so either way the row has
        // five cells.
        if (isBye(cell(row, byeColumn)))
            return cells << QStringLiteral(" ") << QStringLiteral(" ") << ref(cell(row, byeColumn));
        return cells << cell(row, 3) << QStringLiteral("vs.") << ref(cell(row, 2));
    }
    case CoverageListing::ResultsByPlayer:
        if (isBye(cell(row, 2)))
            return {ref(cell(row, 0)), QStringLiteral(" "), QStringLiteral(" "), cell(row, 2)};
        return {ref(cell(row, 0)), cell(row, 2), QStringLiteral("vs"), ref(cell(row, 1))};
    case CoverageListing::PairingsByPlayer: {
        // A bye loses the word but keeps the cell, so the opponent stays in its column.
        const QString versus = isBye(cell(row, 3)) ? QStringLiteral(" ") : QStringLiteral("vs.");
        QStringList cells{ref(withoutNumber(cell(row, 0)))};
        if (showPoints)
            return cells << F::right(cell(row, 1), 3) << versus << ref(withoutNumber(cell(row, 3)))
                         << F::right(cell(row, 4), 3);
        return cells << versus << ref(withoutNumber(cell(row, 3)));
    }
    case CoverageListing::PairingsByTable: {
        const QString versus = isBye(cell(row, 5)) ? QStringLiteral(" ") : QStringLiteral("vs.");
        QStringList cells{F::right(cell(row, 0), 3), ref(cell(row, 2))};
        if (!showPoints)
            return cells << versus << ref(cell(row, 5));
        // Columns 1 and 4 hold player numbers here, not points; the points come from data.players,
        // read from 1 to playerCount(). The range check keeps any other cell value off the index,
        // and a first player without a valid number shows 0 and no "vs.".
        bool isNumber = false;
        const int a = cell(row, 1).trimmed().toInt(&isNumber);
        if (isNumber && a >= 1 && a <= data.playerCount())
            cells << F::right(data.players[a].points, 3) << versus;
        else
            cells << QStringLiteral("0") << QStringLiteral(" ");
        cells << ref(cell(row, 5));
        const int b = cell(row, 4).trimmed().toInt(&isNumber);
        // An opponent without a valid number gets an empty points cell, so the row still has its
        // six cells.
        cells << (isNumber && b >= 1 && b <= data.playerCount() ? F::right(data.players[b].points, 3) : QString());
        return cells;
    }
    case CoverageListing::TeamPairingsByMatch: {
        // showPoints is not used here: points appear from round 2 on even when the round is
        // completed, and in round 1 only with the national team format. They are read from the
        // grid's cells, not looked up by player.
        const bool numbers = round > 1 || data.roundStatus.nationalTeamFormat == 1;
        QStringList cells{F::right(cell(row, 0), 3), ref(cell(row, 2))};
        if (numbers)
            cells << numberOf(cell(row, 1));
        // A bye row ends early, with an empty cell in place of "vs" and no opponent's points.
        if (cell(row, 5).contains(QLatin1String("Bye *"), Qt::CaseInsensitive))
            return cells << QString() << cell(row, 5);
        cells << QStringLiteral("vs") << ref(cell(row, 5));
        if (numbers)
            cells << numberOf(cell(row, 4));
        return cells;
    }
    }
    return {};
}

} // namespace

// Each heading is escaped before the join, so the tags put between them stay markup. The table is
// left open for addRow.
HtmlTableFragment::HtmlTableFragment(const QStringList &headings)
{
    QStringList escaped;
    for (const QString &heading : headings)
        escaped << toHtmlText(heading);
    m_lines << QStringLiteral("<table>")
            << QStringLiteral("<tr><td><b>") + escaped.join(QStringLiteral("</b></td><td><b>")) +
                   QStringLiteral("</b></td></tr>");
}

void HtmlTableFragment::addRow(const QStringList &cells)
{
    QStringList escaped;
    for (const QString &cell : cells)
        escaped << toHtmlText(cell);
    m_lines << QStringLiteral("<tr><td>") + escaped.join(QStringLiteral("</td><td>")) + QStringLiteral("</td></tr>");
}

// The closing tag goes on a copy while m_lines stays open, so rows can still be added after a call
// and a second call does not close the table twice.
QStringList HtmlTableFragment::lines() const
{
    return m_lines + QStringList{QStringLiteral("</table>")};
}

QString HtmlTableFragment::reference(const QString &text)
{
    QString out = text;
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QStringList coverageFragment(CoverageListing kind, const ListingGrid &grid, const TournamentData &data, int round)
{
    const bool team = data.header.teamEvent == 1;
    // Round 3 with 2 rounds completed is in progress; with 3 completed it is not. Round 1 never
    // counts as such.
    const bool inProgress = round > 1 && data.roundsCompleted() < round;
    const bool showPoints = inProgress || data.roundStatus.nationalTeamFormat == 1;
    HtmlTableFragment fragment(headings(kind, data, round));
    for (const ListingGrid::Row &row : grid.rows) {
        // Rows after the ending one are dropped even if they hold text.
        if (endsTheList(kind, row, team))
            break;
        fragment.addRow(rowCells(kind, row, data, round, showPoints));
    }
    return fragment.lines();
}

// The suffix alone does not tell the kind: both by-table pairings share "pairs.txt", and
// "rest.txt" stands for results by table in a players' event but for results by player in a team
// event.
QString coverageSuffix(CoverageListing kind, bool teamEvent)
{
    switch (kind) {
    case CoverageListing::PairingsByPlayer:
        return QStringLiteral("pairp.txt");
    case CoverageListing::PairingsByTable:
    case CoverageListing::TeamPairingsByMatch:
        return QStringLiteral("pairs.txt");
    case CoverageListing::ResultsByTable:
        return teamEvent ? QStringLiteral("ress.txt") : QStringLiteral("rest.txt");
    case CoverageListing::ResultsByPlayer:
        return teamEvent ? QStringLiteral("rest.txt") : QStringLiteral("resp.txt");
    }
    return {};
}

} // namespace scv
