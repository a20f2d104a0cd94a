/*
 * Lays out a composite standings table as pages of text lines: a title, the list of tournaments,
 * then headings and ranked rows. The steps in pages() share the page list, a line count and a
 * pending break, so code that appends to the last page directly has to raise the count to match.
 * The table's variant picks both the headings and the format of the row cells, and the two must
 * change together.
 */
#include "standings/CompositePrintout.h"

#include "catalogue/MessageCatalogue.h"
#include "common/PrintLayout.h"
#include "files/SequentialText.h"
#include "standings/NumberPicture.h"
#include "standings/StandingsPrintout.h"

namespace scv {

namespace {

using Variant = CompositeStandings::Variant;

// A cell that doesn't read as a number counts as 0, so its percentage is still printed and the
// columns stay in place.
double valueOf(const QString &text)
{
    return SequentialText::numericValue(text).value_or(0);
}

// Several lines become one page entry with line breaks inside, and the paging counts such an entry
// once.
QString joined(const TabLine &line)
{
    return line.lines().join(QLatin1Char('\n'));
}

// Returns three entries for GameWin and four for the others, the closing blank included;
// headingCount in pages() relies on this.
QStringList columnHeadings(Variant variant)
{
    QStringList lines;
    QString names;
    switch (variant) {
    case Variant::GameWin:
        lines << joined(TabLine().tab(44).add(QStringLiteral("    Active  PL-Game  Total")));
        names = QStringLiteral("Events Rounds    %      Win % Points");
        break;
    case Variant::TiebreakerPoints:
        lines << joined(TabLine().tab(44).add(QStringLiteral("  <--Tiebreakers-->")))
              << joined(TabLine().tab(44).add(QStringLiteral("  Op-Match")));
        names = QStringLiteral("Events Points  Win %      TBP");
        break;
    case Variant::Standard:
        lines << joined(TabLine().tab(44).add(QStringLiteral("  <-------Tiebreakers------>")))
              << joined(TabLine().tab(44).add(QStringLiteral("  Op-Match  PL-Game  Op-Game")));
        names = QStringLiteral("Events Points  Win %    Win %    Win %");
        break;
    }
    lines << joined(TabLine().add(QStringLiteral("  Rank Name")).tab(34).add(names)) << QString();
    return lines;
}

// Cells 5 to 7 depend on the variant: number, percent, number for GameWin; percent, number for
// TiebreakerPoints, which leaves cell 7 unread; three percentages for Standard.
QString rowLine(int rank, const QStringList &cells, Variant variant)
{
    using NumberPicture::at;
    QString line = QStringLiteral("  ") + NumberPicture::atWhole(rank, 3) + QStringLiteral("  ") +
                   NumberPicture::atLeft(cells.at(2), 28) + at(cells.at(3), 4) + at(cells.at(4), 5);
    const bool gameWin = variant == Variant::GameWin;
    line += gameWin ? at(cells.at(5), 9) : formatPercent(valueOf(cells.at(5)));
    if (variant == Variant::TiebreakerPoints)
        return line + at(cells.at(6), 9);
    line += formatPercent(valueOf(cells.at(6)));
    return line + (gameWin ? at(cells.at(7), 5) : formatPercent(valueOf(cells.at(7))));
}

} // namespace

QList<QStringList> CompositePrintout::pages(const CompositeStandings::Table &table, const Options &options,
                                            const MessageCatalogue &catalogue)
{
    const Variant variant = table.options.variant;
    const int linesPerPage = options.linesPerPage;
    QList<QStringList> pages;
    int count = 0;
    bool breakDue = false;
    const auto newPage = [&] {
        const int page = int(pages.size()) + 1;
        pages.append({QString(),
                      joined(TabLine()
                                 .add(options.programTitle)
                                 .tab(30)
                                 .add(catalogue.message(457))
                                 .tab(62)
                                 .add(catalogue.message(503) + QStringLiteral(" %1 ").arg(page))),
                      QString()});
        count = 3;
        breakDue = false;
    };
    // One counted line; a page that passed its lines ends when the next line comes.
    const auto line = [&](const QString &text) {
        if (breakDue)
            newPage();
        pages.last() << text;
        ++count;
        // The line that passes the limit stays on its page: with 60 lines per page, the 61st is
        // still printed and the next one opens a new page.
        breakDue = count > linesPerPage;
    };

    newPage();
    const QString tournaments = QStringLiteral("    ") + catalogue.message(458);
    if (variant == Variant::GameWin) {
        pages.last() << joined(TabLine()
                                   .add(tournaments)
                                   .tab(30)
                                   .add(catalogue.message(724) + QString::number(table.totalRegularRounds)))
                     << joined(TabLine().tab(30).add(catalogue.message(934)));
    } else {
        TabLine first;
        first.add(tournaments);
        if (table.options.includeFinals)
            first.tab(30).add(catalogue.message(789));
        // The blank keeps this branch at two entries like the other, which the count of 5 (three
        // from newPage, two here) depends on.
        pages.last() << joined(first) << QString();
    }
    count = 5;
    for (const CompositeStandings::Entry &entry : table.tournaments)
        line(QStringLiteral("    ") + entry.line());
    line(QString());

    const QStringList headings = columnHeadings(variant);
    const int headingCount = variant == Variant::GameWin ? 3 : 4;
    // The standings start on a fresh page once the tournament list has used over half of this one:
    // with 60 lines, a count of 30 stays and 31 moves on.
    if (breakDue || count > linesPerPage / 2.0)
        newPage();
    pages.last() += headings;
    count += headingCount;
    int rank = 0;
    for (int i = 0; i < table.rows.size(); ++i) {
        const QStringList cells = table.cells(i);
        // Skipped before the break check and the rank increment, so such a row neither opens a
        // page nor leaves a gap in the ranks.
        if (cells.at(1).size() <= 2)
            continue;
        // Breaking only when another row is due avoids a last page holding nothing but headings.
        if (breakDue) {
            newPage();
            pages.last() += headings;
            count += headingCount;
        }
        pages.last() << rowLine(++rank, cells, variant);
        ++count;
        breakDue = count > linesPerPage;
    }
    return pages;
}

} // namespace scv
