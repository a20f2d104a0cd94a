/*
 * Lays the standings out as pages of fixed-width text, one list of lines per page. The player and
 * team printouts follow the same path: compose a title and column headings, give them to Pages as
 * a header function, then turn each entrant that passes the filters into a TabLine and hand its
 * lines to Pages::row. The order of the ranking is taken as it comes, and the printed rank is
 * counted here over the rows printed, so an entrant has to be filtered out before the counter is
 * raised.
 */
#include "standings/StandingsPrintout.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/PrintLayout.h"
#include "common/TextCells.h"
#include "files/TournamentData.h"
#include "standings/NumberPicture.h"

#include <cmath>
#include <functional>

namespace scv {

// Moves to a 1-based column, so that the next text added starts exactly there. After 10 columns of
// text, tab(15) adds 4 blanks; tab(8) is already passed, so the line is finished and a new one
// starts with 7 blanks. This is why a single TabLine can yield several lines.
TabLine &TabLine::tab(int column)
{
    const int position = TextCells::width(m_current) + 1;
    if (position > column) {
        m_done << m_current;
        m_current = QString(column - 1, QLatin1Char(' '));
    } else {
        m_current += QString(column - position, QLatin1Char(' '));
    }
    return *this;
}

namespace {

// A number's plain text: whole numbers without decimals.
QString numberText(double value)
{
    // The bound keeps the cast within the range of long long; infinity and NaN fail the test too
    // and take the general format below. 3.0 gives "3", 2.5 gives "2.5".
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15);
}

// A number printed without a picture: a blank for its sign and a trailing blank.
QString printedNumber(double value)
{
    // A negative number brings its own minus sign in place of the leading blank: 4 gives " 4 " and
    // -4 gives "-4 ".
    return (value < 0 ? QString() : QStringLiteral(" ")) + numberText(value) + QStringLiteral(" ");
}

QString at(double value, int width)
{
    return NumberPicture::at(numberText(value), width);
}

// Collects printed rows into pages: a page ends when its line count passes
// the lines per page, and the next row starts a new page with the header.
// The count after a header is the header's line count, plus one in the
// player lists (the team list counts the header alone).
class Pages
{
public:
    using Header = std::function<QStringList(int page)>;

    explicit Pages(int linesPerPage) : m_linesPerPage(linesPerPage) {}

    // Opens a page at once, whatever room the last one has left, so each section starts on a fresh
    // page and has its header even if no row follows. The header function is kept and called again
    // for later pages, so whatever it refers to must outlive the rows.
    void startPage(Header header, int countAfterHeader)
    {
        m_header = std::move(header);
        m_countAfterHeader = countAfterHeader;
        newPage();
    }
    // The page break is delayed until another row arrives, so a list that ends exactly at the
    // limit leaves no empty page behind it. A row counts as one however many lines it holds. With
    // 60 lines per page and a count of 8 after the header, the 53rd row brings the count to 61 and
    // is the last on its page.
    void row(const QStringList &lines)
    {
        if (m_breakDue)
            newPage();
        m_pages.last() += lines;
        ++m_counter;
        if (m_counter > m_linesPerPage)
            m_breakDue = true;
    }
    QList<QStringList> pages() const { return m_pages; }

private:
    void newPage()
    {
        // Page numbers come from the number of pages so far, so they run on across sections.
        m_pages.append(m_header(int(m_pages.size()) + 1));
        m_counter = m_countAfterHeader;
        m_breakDue = false;
    }

    int m_linesPerPage;
    QList<QStringList> m_pages;
    Header m_header;
    int m_countAfterHeader = 8;
    int m_counter = 0;
    bool m_breakDue = false;
};

// Puts six lines around the column headings, so a one-line heading makes a header of 7 lines. A
// header text that reaches past column 61 pushes the page number onto a line of its own.
QStringList pageHeader(const StandingsPrintOptions &options, const MessageCatalogue &catalogue, int page,
                       const QString &title, const QStringList &heading)
{
    QStringList lines{QString()};
    lines += TabLine().add(options.pageHeaderText).tab(62).add(catalogue.message(503)).add(printedNumber(page)).lines();
    lines << QString() << title << QString();
    lines += heading;
    lines << QString();
    return lines;
}

} // namespace

// Picks one suffix form by precedence: age-group lists take the bare name, then clan codes, then
// the pro-flag mark, then the country code. The cut widths leave room for the suffix within 28
// columns: 22 plus six for a bracketed three-letter code, 26 plus two for " *", 20 plus eight for
// both. The player number indexes the records directly, so the caller must have checked it.
QString StandingsPrintout::printedName(int player, bool amateurView, bool ageGroupList) const
{
    const PlayerRecord &p = m_data.players[player];
    const auto &h = m_data.header;
    const QString &name = p.displayName;
    if (ageGroupList)
        return TextCells::cut(name, 28);
    const QString code3 = QStringLiteral(" [") + getCountryCode3(p.country) + QStringLiteral("]");
    if (h.useClanCodes == 1 || h.useClanCodes == -1) {
        // A clan code is printed only when it has exactly two characters; otherwise the country
        // code or the bare name is used.
        if (p.code.size() == 2)
            return NumberPicture::atLeft(name, 25) + QLatin1Char(' ') + p.code;
        return h.useCountryCodes ? TextCells::cut(name, 22) + code3 : TextCells::cut(name, 28);
    }
    // The mark goes to players whose pro flag is 0. The amateur view shows nobody else, so there
    // it would stand on each row and is left out.
    if (h.useProFlag != 0 && p.proFlag == 0 && !amateurView) {
        if (h.useCountryCodes)
            return TextCells::cut(name, 20) + QStringLiteral(" * [") + getCountryCode3(p.country) + QStringLiteral("]");
        return TextCells::cut(name, 26) + QStringLiteral(" *");
    }
    if (h.useCountryCodes)
        return TextCells::cut(name, 22) + code3;
    return TextCells::cut(name, 28);
}

// Has three exits: national-team groups, age groups with a section each, and the plain list. They
// share the title, the headings and the paging set up first.
QList<QStringList> StandingsPrintout::players(const Standings &standings, const StandingsPrintOptions &o) const
{
    const auto &h = m_data.header;
    const auto &rs = m_data.roundStatus;
    const int system = h.tiebreakerSystem;
    const bool ownPoints = h.matchPointSystem == 0;
    const bool twoRole = h.twoRoleScoring == 1;
    const bool numbers = h.printPlayerNumbers == 1;
    // The tiebreaker layout applies only with the match-point system; without it the points and
    // resistance columns are used instead.
    const bool layout = o.tiebreakerLayout && !ownPoints;
    const bool finalRound = rs.roundsCompleted == h.rounds;
    // Both heading columns move 4 to the right when player numbers are printed, because a
    // four-wide number and a blank replace a single blank in the row.
    const int N = numbers ? 48 : 44;
    const int S = numbers ? 41 : 37;

    // Title line.
    auto title = [&](int group) {
        // The round range takes precedence over the other views, then age group, amateur and
        // earlier round. The group number matters only for the age-group titles.
        TabLine line;
        line.blanks(o.range ? 9 : (system == 0 ? 14 : 9));
        // The offset counts back from the last completed round: 7 rounds completed with an offset
        // of 2 shows round 5.
        const int shownRound = rs.roundsCompleted - (o.earlierRound ? o.pickedOffset : 0);
        if (o.range) {
            line.add(m_catalogue.menuCaption(24) + m_catalogue.message(1306) + QString::number(o.firstRound) +
                     QStringLiteral(" - ") + QString::number(o.lastRound));
        } else if (finalRound) {
            if (o.byAgeGroup)
                line.add(m_catalogue.message(1568) + QString::number(group) + m_catalogue.message(515) +
                         printedNumber(rs.roundsCompleted));
            else if (o.amateurRequested) {
                if (h.useProFlag == 1 && o.amateurView)
                    line.add(m_catalogue.message(1672) + QString::number(rs.roundsCompleted));
            } else if (o.earlierRound)
                line.add(m_catalogue.message(610) + printedNumber(shownRound));
            else
                line.add(m_catalogue.message(609) + printedNumber(rs.roundsCompleted));
        } else {
            if (o.byAgeGroup)
                line.add(m_catalogue.message(1569) + QString::number(group) + m_catalogue.message(515) +
                         QString::number(rs.roundsCompleted));
            else if (o.amateurRequested && h.useProFlag != 0) {
                if (h.useProFlag == 1 && o.amateurView)
                    line.add(m_catalogue.message(1672) + QString::number(rs.roundsCompleted));
            } else if (o.earlierRound)
                line.add(m_catalogue.message(610) + printedNumber(shownRound));
            else
                line.add(m_catalogue.message(610) + printedNumber(rs.roundsCompleted));
        }
        // Before the final round the note on carried start points needs the current listing, and a
        // range of rounds never gets it.
        if (!o.range && rs.startPointsCarried == 1 && (finalRound || o.currentListing))
            line.add(QStringLiteral(", ") + m_catalogue.message(1604));
        return line.lines().join(QLatin1Char('\n'));
    };

    // Column heading.
    QStringList heading;
    int headerCount = 8;
    // Name starts at column 10, or 14 with player numbers, which is where playerLine puts the
    // names in the wide layout.
    auto rankLine = [&](const QString &text) {
        TabLine line;
        line.blanks(4).add(QStringLiteral("Rank "));
        if (numbers)
            line.add(QStringLiteral(" No "));
        line.add(o.groupView ? QStringLiteral("Country") : QStringLiteral("Name")).tab(S).add(text);
        return line.lines();
    };
    // The order of these cases matters: two-role scoring is tested before the layout flag, so it
    // keeps its four columns even when the tiebreaker layout is off.
    if (ownPoints) {
        heading << QStringLiteral("         Rank Name                         Points Resistance");
        headerCount = 7;
    } else if (twoRole) {
        heading += TabLine().tab(S).add(QStringLiteral(" Match     Game    Hesk  Dashel")).lines();
        heading += rankLine(QStringLiteral("Points   Points  Points  Points"));
    } else if (!layout) {
        heading << QStringLiteral("         Rank Name                         Points");
        headerCount = 7;
    } else if (system == 0) {
        heading += TabLine().tab(50).add(QStringLiteral("<Tiebreakers>")).lines();
        heading += TabLine().tab(51).add(QStringLiteral("Match   Game")).lines();
        heading << QStringLiteral("         Rank Name                         Points Ratio  Ratio");
    } else if (system == 1 && h.alternateScoring == 1) {
        heading += TabLine().tab(N).add(QStringLiteral("Op-Match")).lines();
        heading += rankLine(QStringLiteral("Points    Win %"));
    } else if (system == 1) {
        heading += TabLine().tab(N).add(QStringLiteral("<-------Tiebreakers------>")).lines();
        heading += TabLine().tab(N).add(QStringLiteral("Op-Match  PL-Game  Op-Game")).lines();
        heading += rankLine(QStringLiteral("Points    Win %    Win %    Win %"));
    } else if (system == 2) {
        heading += TabLine().tab(N).add(QStringLiteral("<-Tiebreakers->")).lines();
        heading += TabLine().tab(N).add(QStringLiteral("Op-Match")).lines();
        heading += rankLine(QStringLiteral("Points    Win %    TBP"));
    } else {
        heading += TabLine().tab(N).add(QStringLiteral("<-Tiebreakers->")).lines();
        heading += TabLine().tab(N - 6).add(QStringLiteral("Match Op-Match Points")).lines();
        heading += rankLine(QStringLiteral("Points   Points  Diff."));
    }

    Pages pages(o.linesPerPage);
    int sections = 0;
    auto begin = [&](int group) {
        ++sections;
        const QString groupTitle = title(group);
        // The title is captured by value because Pages calls this function again for later pages,
        // after begin has returned; the options and headings captured by reference live as long as
        // the method.
        pages.startPage([&, groupTitle](int page) { return pageHeader(o, m_catalogue, page, groupTitle, heading); },
                        headerCount + 1);
    };

    // The national-team groups.
    if (o.groupView) {
        // Groups are printed as listed, without the player filters, and ranked by their position
        // in the list.
        begin(0);
        int rank = 0;
        for (const GroupPlace &g : standings.groups) {
            TabLine line;
            line.blanks(4).add(NumberPicture::atWhole(++rank, 3)).blanks(2);
            if (numbers)
                line.add(NumberPicture::atWhole(g.slot, 3)).blanks(1);
            line.add(getCountryName(g.code)).tab(numbers ? 44 : 40).add(NumberPicture::at(g.points, 3));
            line.add(formatPercent(g.opponentsMatchWin.toDouble()) + formatPercent(g.ownGameWin.toDouble()) +
                     formatPercent(g.opponentsGameWin.toDouble()));
            pages.row(line.lines());
        }
        return pages.pages();
    }

    // Systems 1 to 3 add further columns on the right, so their rows start 5 columns further left,
    // with 3 blanks instead of 8.
    const bool wideLayout = layout && system >= 1 && system <= 3;
    // The range check comes first because the number then indexes the records. Status 0 is shown,
    // other values below 99 only when dropouts are included, and 99 or more never.
    auto shown = [&](int player) {
        if (player < 1 || player > m_data.playerCount())
            return false;
        const PlayerRecord &p = m_data.players[player];
        if (p.status != 0 && !(o.includeDropouts && p.status < 99))
            return false;
        if (o.amateurView && p.proFlag != 0)
            return false;
        return true;
    };
    // The caller must have passed the place through shown, since the name lookup relies on a valid
    // number. The columns added after the points have to follow the same cases as the headings
    // above.
    auto playerLine = [&](int rank, const RankingPlace &place, bool ageGroupList) {
        const int player = place.number;
        TabLine line;
        line.blanks(wideLayout ? 3 : 8);
        line.add(NumberPicture::atWhole(rank, 4)).blanks(1);
        if (numbers)
            line.add(NumberPicture::atWhole(player, 4)).blanks(1);
        else
            line.blanks(ageGroupList ? 2 : 1);
        line.add(printedName(player, o.amateurView, ageGroupList));
        if (ageGroupList)
            line.tab(numbers ? 42 : 38);
        else
            line.tab(ownPoints ? 43 : (numbers ? 42 : 38));
        line.add(at(place.points, 5));
        if (ownPoints) {
            line.add(at(place.second, 9));
        } else if (twoRole && !ageGroupList) {
            // Age-group lists skip these columns and fall through to the layout cases.
            line.add(at(place.second, 9)).add(at(place.row5, 8)).add(at(place.row6, 8));
        } else if (layout && system == 1) {
            line.add(formatPercent(place.row4));
            if (h.alternateScoring != 1)
                line.add(formatPercent(place.row5)).add(formatPercent(place.row6));
        } else if (layout && system == 2) {
            line.add(formatPercent(place.row4)).add(at(place.second, 7));
        } else if (layout && system == 3) {
            line.add(at(place.row4, 8)).add(at(place.second, 7));
        } else if (layout && system == 0) {
            // The ratios are fractions, so 0.5 is turned into 50 before it is formatted with three
            // whole digits and two decimals.
            line.add(NumberPicture::zeros(place.row4 * 100, 3, 2)).blanks(2);
            line.add(NumberPicture::zeros(place.row6 * 100, 3, 2)).blanks(1);
        }
        return line.lines();
    };

    if (o.byAgeGroup) {
        // Hidden players are counted as well, so a group whose players are all filtered out still
        // gets a page with its header. Values outside 0 to 9 belong to no section.
        int counts[10] = {};
        for (const PlayerRecord &p : m_data.players)
            if (p.groupOrSeat >= 0 && p.groupOrSeat <= 9)
                ++counts[p.groupOrSeat];
        for (int g = 0; g <= 9; ++g) {
            if (counts[g] == 0)
                continue;
            begin(g);
            // Ranks start again at 1 in each age group.
            int rank = 0;
            for (const RankingPlace &place : standings.ranking) {
                // shown has to be tested first, as it guards the record lookup that follows it.
                if (!shown(place.number) || m_data.players[place.number].groupOrSeat != g)
                    continue;
                pages.row(playerLine(++rank, place, true));
            }
        }
        // With no age group in use the result is still one page, holding the header alone.
        if (sections == 0)
            begin(0);
        return pages.pages();
    }

    begin(0);
    int rank = 0;
    const int places = std::min<int>(int(standings.ranking.size()), m_data.playerCount());
    for (int i = 0; i < places; ++i) {
        const RankingPlace &place = standings.ranking[i];
        if (place.number == 0 || !shown(place.number))
            continue;
        // Only printed rows raise the rank: if the second of three places is hidden, the third is
        // printed with rank 2.
        pages.row(playerLine(++rank, place, false));
    }
    return pages.pages();
}

// Follows the same course as players but as a single section, with filters of its own:
// includeDropouts is not consulted here.
QList<QStringList> StandingsPrintout::teams(const Standings &standings, const StandingsPrintOptions &o) const
{
    const auto &h = m_data.header;
    const auto &rs = m_data.roundStatus;
    const bool ownPoints = h.matchPointSystem == 0;
    const bool finalRound = rs.roundsCompleted == h.rounds;
    const bool amateurTitle = h.useProFlag != 0 && o.amateurRequested;

    TabLine titleLine;
    titleLine.blanks(15);
    if (o.range) {
        titleLine.add(m_catalogue.message(780) + QLatin1Char(' ') + m_catalogue.menuCaption(24) +
                      m_catalogue.message(1306) + QString::number(o.firstRound) + QStringLiteral(" - ") +
                      QString::number(o.lastRound));
    } else if (finalRound) {
        titleLine.add((amateurTitle ? m_catalogue.message(1672) : m_catalogue.message(949)) +
                      printedNumber(rs.roundsCompleted));
    } else if (amateurTitle) {
        titleLine.add(m_catalogue.message(1672) + printedNumber(rs.roundsCompleted));
    } else {
        titleLine.add(m_catalogue.message(780) + QLatin1Char(' ') + m_catalogue.message(610) +
                      printedNumber(rs.roundsCompleted));
    }
    const QString title = titleLine.lines().join(QLatin1Char('\n'));

    const bool columns = o.tiebreakerLayout && !ownPoints;
    QStringList heading;
    int headerCount = 7;
    if (ownPoints) {
        heading << QStringLiteral("     Rank Team                             Points Resistance");
    } else if (!columns) {
        heading << QStringLiteral("          Rank Team                             Points");
    } else {
        heading += TabLine().tab(54).add(QStringLiteral("Op-Match    Match")).lines();
        heading += TabLine()
                       .blanks(10)
                       .add(QStringLiteral("Rank Team    "))
                       .tab(47)
                       .add(QStringLiteral("Points    Win %    Win %"))
                       .lines();
        headerCount = 8;
    }

    Pages pages(o.linesPerPage);
    pages.startPage([&](int page) { return pageHeader(o, m_catalogue, page, title, heading); }, headerCount);

    int rank = 0;
    // The larger of the two team counts is used, so a ranked team without a record can still be
    // printed; the size of the ranking limits the loop in either case.
    const int teamCount = std::min<int>(int(standings.ranking.size()), std::max(rs.teamCount, m_data.teamCount()));
    for (int i = 0; i < teamCount; ++i) {
        const RankingPlace &place = standings.ranking[i];
        const int number = place.number;
        if (number <= 0)
            continue;
        // Guards the record lookups below. A team without a record passes no filter and prints
        // with a blank name.
        const bool known = number <= m_data.teamCount();
        if (known) {
            const TeamRecord &team = m_data.teams[number];
            if (o.amateurView && team.proFlag != 0)
                continue;
            // After the final round teams with a status below 99 are listed too; before it, only
            // those with status 0.
            if (finalRound ? team.status >= 99 : team.status != 0)
                continue;
        }
        TabLine line;
        line.blanks(10).add(NumberPicture::atWhole(++rank, 3)).add(NumberPicture::atWhole(number, 4)).blanks(2);
        QString name;
        if (known) {
            const TeamRecord &team = m_data.teams[number];
            name = (h.useProFlag != 0 && team.proFlag == 0 && !o.amateurView)
                       ? TextCells::cut(team.name, 26) + QStringLiteral(" *")
                       : TextCells::cut(team.name, 28);
        } else {
            name = QString(28, QLatin1Char(' '));
        }
        // The fixed name width is what lines up the points, since no tab is used in this row.
        line.add(NumberPicture::atLeft(name, 28));
        // The points come from the working table rather than from the place, and a team missing
        // there gets 0.
        const double points = standings.work.contains(number) ? standings.work.value(number, 1) : 0;
        line.add(at(points, 5));
        if (ownPoints)
            line.add(at(place.second, 9));
        else if (columns && h.tiebreakerSystem > 0)
            line.add(formatPercent(place.row4)).add(formatPercent(place.row5));
        pages.row(line.lines());
    }
    return pages.pages();
}

} // namespace scv
