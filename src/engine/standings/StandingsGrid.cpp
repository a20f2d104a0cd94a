/*
 * Turns computed standings into the text cells of a standings table: caption, column widths, one
 * or two heading rows, and a row for each place shown. There are three layouts: national-team
 * groups, players by age group, and the plain list. PlaceCells makes the rows of the plain list
 * for the full build, for the single-row build and for the comparison with rows already drawn, so
 * the three agree cell for cell. The headings and the value cells are chosen in separate functions
 * that branch on the same header settings, and a column changed in one has to be changed in the
 * other. Nothing is ranked here: the order is that of Standings::ranking or Standings::groups, and
 * the printed ranks are counted along it.
 */
#include "standings/StandingsGrid.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/PlayerNames.h"
#include "common/TextCells.h"
#include "files/TournamentData.h"
#include "standings/NumberPicture.h"

#include <algorithm>

namespace scv {

namespace {

QString at3(double v)
{
    return NumberPicture::atWhole(v, 3);
}

// Marks the rank while the entrant's match of the current round has no result yet, and only in the
// provisional view. A team gets one star after the rank, a player one on either side, so rank 5 is
// starred as "5*" or "*5*".
QString rankText(const TournamentData &data, int rank, int number, bool provisional)
{
    const QString plain = at3(rank);
    if (!provisional)
        return plain;
    const bool team = data.header.teamEvent == 1;
    const MatchTable &m = team ? data.teamMatches : data.matches;
    const ScheduleTable &s = team ? data.teamSchedule : data.schedule;
    const int round = data.roundStatus.currentRound;
    // The round must exist in both tables before either is read; before the first round the rank
    // stays plain.
    if (round < 1 || round > m.roundCount() || round > s.roundCount())
        return plain;
    // A bye has no result to wait for, so it is never starred. The entrant count is tested first
    // because it bounds the schedule lookup.
    if (number <= s.entrantCount() && s.opponent(round, number) == ByeOpponent)
        return plain;
    // Two entrants share a table, so the search covers half the field, rounded down: 9 players
    // give 4 tables. The match table's own size limits it further.
    const int count = (team ? data.teamCount() : data.playerCount()) / 2;
    for (int t = 1; t <= std::min(count, m.tableCount()); ++t) {
        // The entrant may sit on either side; the first table that holds the number decides the
        // answer.
        if (m.value(round, MatchTable::PlayerA, t) != number && m.value(round, MatchTable::PlayerB, t) != number)
            continue;
        if (m.hasResult(round, t))
            return plain;
        return team ? plain + QLatin1Char('*') : QLatin1Char('*') + plain + QLatin1Char('*');
    }
    // Reached when the entrant sits at no table this round.
    return plain;
}

// Fills the heading rows, which must already exist with fixedRows and columnCount set. The
// branches run from own points through team and two-role scoring to the tiebreaker system, and the
// first that applies decides the columns.
void fillHeadings(const TournamentData &data, const MessageCatalogue &catalogue, StandingsGrid &grid)
{
    const auto &h = data.header;
    const bool team = h.teamEvent == 1;
    const int system = h.tiebreakerSystem;
    // Cells outside the grid are dropped silently, so a heading for column 7 does no harm in a
    // view of 7 columns, numbered 0 to 6.
    auto set = [&](int row, int column, const QString &text) {
        if (column < grid.columnCount && row < int(grid.rows.size()))
            grid.rows[std::size_t(row)][std::size_t(column)].text = text;
    };
    // The rank, number and name headings sit in the row just above the data: row 0 with a single
    // heading row, row 1 with two.
    const int lower = grid.fixedRows - 1;
    set(lower, 0, catalogue.message(497));
    set(lower, 1, catalogue.message(33));
    set(lower, 2, catalogue.message(34));
    const QString points = catalogue.message(422);
    const QString winPercent = catalogue.message(429);
    // Same order as PlaceCells::record: matches played, won, drawn, byes.
    const QString record = QStringLiteral("P/W/D/B");
    if (h.matchPointSystem == 0) {
        set(0, 3, points);
        set(0, 4, catalogue.message(498));
        return;
    }
    // Splits one column heading over the two heading rows; an empty upper text leaves just the
    // lower line.
    auto pair = [&](int column, const QString &upper, const QString &below) {
        set(0, column, upper);
        set(1, column, below);
    };
    if (team) {
        pair(3, system == 3 ? catalogue.message(411) : QString(), QStringLiteral("Ctry"));
        pair(4, QString(), points);
        pair(5, QStringLiteral("Op-Match"), winPercent);
        pair(6, catalogue.message(411), winPercent);
        pair(7, catalogue.message(410), record);
        return;
    }
    if (h.twoRoleScoring == 1) {
        pair(3, QStringLiteral("Match"), points);
        pair(4, QStringLiteral("Game"), points);
        pair(5, QString(), QStringLiteral("Hesk"));
        pair(6, QString(), QStringLiteral("Dashel"));
        return;
    }
    // Without clan codes both texts are empty, so the column keeps its place but shows nothing.
    const QString clanUpper = h.useClanCodes == 1 ? catalogue.message(1567) : QString();
    const QString clanLower = h.useClanCodes == 1 ? catalogue.message(1327) : QString();
    switch (system) {
    case 0:
        pair(3, QString(), points);
        // Alternate scoring changes just this heading in system 0; the cells below are filled the
        // same way.
        pair(4, h.alternateScoring == 1 ? QStringLiteral("Op-Match") : catalogue.message(411), catalogue.message(420));
        pair(5, catalogue.message(413), catalogue.message(420));
        pair(6, catalogue.message(416), points);
        break;
    case 1:
        pair(3, QString(), points);
        pair(4, QStringLiteral("Op-Match"), winPercent);
        // With alternate scoring columns 5 and 6 get neither heading nor value, and the record
        // stays in column 7.
        if (h.alternateScoring != 1) {
            pair(5, QStringLiteral("PL-Game"), winPercent);
            pair(6, QStringLiteral("Op-Game"), winPercent);
            pair(7, catalogue.message(410), record);
        } else {
            pair(7, QString(), record);
        }
        break;
    case 2:
        pair(3, QString(), points);
        pair(4, QStringLiteral("Op-Match"), winPercent);
        if (h.alternateScoring != 1) {
            pair(5, QString(), QStringLiteral("TBP"));
            pair(6, clanUpper, clanLower);
            pair(7, catalogue.message(410), record);
        } else {
            pair(7, QString(), record);
        }
        break;
    // System 3 and any value not handled above.
    default:
        pair(3, catalogue.message(411), points);
        pair(4, QStringLiteral("Op-Match"), points);
        pair(5, points, QStringLiteral("Diff."));
        pair(6, clanUpper, clanLower);
        pair(7, catalogue.message(410), record);
        break;
    }
}

} // namespace

// Gives an empty string for a cell outside the grid. The column is checked against the row's own
// length, not columnCount.
QString StandingsGrid::text(int row, int column) const
{
    if (row < 0 || row >= int(rows.size()) || column < 0 || column >= int(rows[std::size_t(row)].size()))
        return {};
    return rows[std::size_t(row)][std::size_t(column)].text;
}

namespace {

// The cells of one place of the plain view (neither groups nor age groups):
// what buildStandingsGrid writes in its row, and buildStandingsRow alone.
class PlaceCells
{
public:
    // Keeps references to the data, standings and view, so all three must outlive this object.
    PlaceCells(const TournamentData &data, const Standings &standings, const StandingsView &view, int columns)
        : m_data(data), m_standings(standings), m_view(view), m_columns(columns)
    {
    }

    // Whether the view lists entrant number (status, pro flag).
    bool shows(int number) const
    {
        const auto &h = m_data.header;
        const bool team = h.teamEvent == 1;
        const int count = team ? m_data.teamCount() : m_data.playerCount();
        // Rejects a number without a record before the tables are indexed with it.
        if (number < 1 || number > count)
            return false;
        const int status = team ? m_data.teams[number].status : m_data.players[number].status;
        const int pro = team ? m_data.teams[number].proFlag : m_data.players[number].proFlag;
        // Decides whether entrants with a status other than 0 are listed. Dropped entrants bring
        // this about only outside the provisional view; a cut or the national-team format does so
        // in both. With it, status 5 is listed and 99 is not; without it, status 0 alone is.
        const bool allEntries = (!m_view.provisional && h.droppedCount > 0) || m_data.roundStatus.cutRound > 0 ||
                                (m_data.roundStatus.nationalTeamFormat == 1 && !team);
        const bool statusShown = allEntries ? status < 99 : status == 0;
        // The amateur view also leaves out whoever has a pro flag set.
        return statusShown && !(amateurView() && pro != 0);
    }

    void set(StandingsGrid::Row &row, int c, const QString &text, bool centred) const
    {
        // Lets callers write a fixed set of columns whatever the layout. A team tournament with
        // own points has 5 columns, so the cells place() writes to columns 5 to 7 end here.
        if (c >= m_columns)
            return;
        row[std::size_t(c)] = {text, centred};
    }

    // Reads the work columns as computeStandings fills them: 8 played, 5 won, 3 drawn, 2 byes.
    // Values of 5, 3, 1 and 1 give 5/3/1/1.
    QString record(int number) const
    {
        const StandingsWork &w = m_standings.work;
        // An entrant without a work row gets an empty cell instead of zeros.
        if (!w.contains(number))
            return QString();
        return QStringLiteral("%1/%2/%3/%4")
            .arg(NumberPicture::whole(w.value(number, 8)), NumberPicture::whole(w.value(number, 5)),
                 NumberPicture::whole(w.value(number, 3)), NumberPicture::whole(w.value(number, 2)));
    }

    // Fills the player columns from 3 on, for the plain list and the age groups alike. The tests
    // come in the same order as in fillHeadings, so that the values stand under their own
    // headings.
    void tiebreaks(StandingsGrid::Row &r, const RankingPlace &p, int number) const
    {
        const auto &h = m_data.header;
        const int system = h.tiebreakerSystem;
        if (h.matchPointSystem == 0) {
            set(r, 3, at3(p.points), true);
            set(r, 4, at3(p.second), true);
            return;
        }
        if (h.twoRoleScoring == 1) {
            set(r, 3, at3(p.points), true);
            set(r, 4, at3(p.second), true);
            set(r, 5, at3(p.row5), true);
            set(r, 6, at3(p.row6), true);
            return;
        }
        // The clan is shown just for a code of exactly two characters; any other length leaves the
        // cell blank. The player count is checked before the record is read.
        const QString clan =
            (h.useClanCodes == 1 && number <= m_data.playerCount() && m_data.players[number].code.size() == 2)
                ? m_data.players[number].code
                : QString();
        switch (system) {
        // The two ratios are scaled by 100 before formatting, so 0.625 is passed on as 62.5. The
        // second ranking value comes last, in column 6.
        case 0:
            set(r, 3, at3(p.points), true);
            set(r, 4, NumberPicture::fixed(p.row4 * 100), true);
            set(r, 5, NumberPicture::fixed(p.row6 * 100), true);
            set(r, 6, at3(p.second), true);
            break;
        case 1:
        case 2:
            set(r, 3, at3(p.points), true);
            set(r, 4, NumberPicture::fourDecimals(p.row4), true);
            // The two systems differ just in columns 5 and 6, which stay empty under alternate
            // scoring.
            if (h.alternateScoring != 1) {
                if (system == 1) {
                    set(r, 5, NumberPicture::fourDecimals(p.row5), true);
                    set(r, 6, NumberPicture::fourDecimals(p.row6), true);
                } else {
                    set(r, 5, NumberPicture::whole(p.second), true);
                    if (h.useClanCodes == 1)
                        set(r, 6, clan, true);
                }
            }
            set(r, 7, record(number), true);
            break;
        // The columns do not follow the ranking rows here: the opponents' points of row 4 come
        // first, then the points difference held in second.
        default:
            set(r, 3, at3(p.points), true);
            set(r, 4, at3(p.row4), true);
            set(r, 5, NumberPicture::whole(p.second), true);
            if (h.useClanCodes == 1)
                set(r, 6, clan, true);
            set(r, 7, record(number), true);
            break;
        }
    }

    // The row of a place of the plain view, the entrant ranked rank.
    StandingsGrid::Row place(const RankingPlace &p, int rank) const
    {
        // Indexes the team or player record without a check, so shows() must have accepted the
        // number first. The rank is printed as given.
        const auto &h = m_data.header;
        const int n = p.number;
        StandingsGrid::Row row(static_cast<std::size_t>(m_columns));
        set(row, 0, rankText(m_data, rank, n, m_view.provisional), false);
        set(row, 1, NumberPicture::atWhole(n, 4), true);
        QString name;
        if (h.teamEvent == 1) {
            // The star marks entrants without a pro flag. The amateur view omits it because
            // everyone listed there would carry it.
            const TeamRecord &t = m_data.teams[n];
            name = (h.useProFlag != 0 && t.proFlag == 0 && !amateurView())
                       ? TextCells::cut(t.name, 26) + QStringLiteral(" *")
                       : t.name;
            set(row, 2, name, false);
            set(row, 3, getCountryCode3(t.country), true);
            set(row, 4, at3(p.points), true);
            set(row, 5, NumberPicture::fourDecimals(p.row4), true);
            set(row, 6, NumberPicture::fourDecimals(p.row5), true);
            set(row, 7, record(n), true);
        } else {
            const PlayerRecord &player = m_data.players[n];
            const QString shown = shownPlayerName(m_data, n, m_view.lastNameFirst);
            // The country's code only where the names carry it.
            const auto code3 = [&player] { return getCountryCode3(player.country); };
            // The name is cut shorter the more is appended: 26 characters before the star, 22
            // before the bracketed code, 19 before both. With a three-letter code the results
            // reach at most 28, 28 and 27 characters.
            if (h.useProFlag == 1 && player.proFlag == 0 && !amateurView())
                name = h.useCountryCodes
                           ? TextCells::cut(shown, 19) + QStringLiteral(" * [") + code3() + QLatin1Char(']')
                           : TextCells::cut(shown, 26) + QStringLiteral(" *");
            else if (h.useCountryCodes)
                name = TextCells::cut(shown, 22) + QStringLiteral(" [") + code3() + QLatin1Char(']');
            else
                name = shown;
            set(row, 2, name, false);
            tiebreaks(row, p, n);
        }
        return row;
    }

private:
    // A request for the amateur view counts only when the tournament uses pro flags; otherwise
    // nobody is filtered out.
    bool amateurView() const { return m_view.amateur && m_data.header.useProFlag == 1; }

    const TournamentData &m_data;
    const Standings &m_standings;
    const StandingsView &m_view;
    int m_columns;
};

// The one source of the column count, used by the full grid and by rows built singly, so their
// widths agree.
int columnCountOf(const TournamentData &data, const StandingsView &view)
{
    const auto &h = data.header;
    if (view.groupView)
        return 7;
    if (h.matchPointSystem == 0)
        return 5;
    // System 0 for players has no record column, hence 7. Teams have 8 columns whatever the
    // system.
    return h.tiebreakerSystem == 0 && h.teamEvent != 1 ? 7 : 8;
}

// A team tournament ignores the age-group request and counts as plain, just as buildStandingsGrid
// treats it.
bool isPlainView(const TournamentData &data, const StandingsView &view)
{
    return !view.groupView && !(view.byAgeGroup && data.header.teamEvent != 1);
}

} // namespace

StandingsGrid buildStandingsGrid(const TournamentData &data, const MessageCatalogue &catalogue,
                                 const Standings &standings, const StandingsView &view)
{
    StandingsGrid grid;
    const auto &h = data.header;
    const auto &rs = data.roundStatus;
    const bool team = h.teamEvent == 1;
    const bool ownPoints = h.matchPointSystem == 0;
    const int system = h.tiebreakerSystem;
    const bool amateurView = view.amateur && h.useProFlag == 1;

    // Caption.
    if (view.range && !view.amateur) {
        grid.caption = (catalogue.menuCaption(24) + catalogue.message(1306) + QString::number(view.firstRound) +
                        QStringLiteral(" - ") + QString::number(view.lastRound));
    } else if (h.ageModifiedSwiss == 0) {
        // An amateur request in a tournament that does not use pro flags leaves the caption empty.
        if (view.amateur) {
            if (amateurView)
                grid.caption = (catalogue.message(1672) + QString::number(rs.roundsCompleted));
        } else if (!view.provisional) {
            // An earlier round is captioned with the round asked for, the current standings with
            // the number of rounds completed.
            const int round = view.earlierRound ? view.shownRound : rs.roundsCompleted;
            grid.caption = (catalogue.message(495) + QString::number(round));
        } else {
            grid.caption = (catalogue.message(496) + QString::number(rs.currentRound));
        }
    } else if (view.byAgeGroup) {
        grid.caption = (catalogue.message(1572) + QString::number(rs.roundsCompleted));
    }

    const int fixedRows = ownPoints ? 1 : 2;
    grid.fixedRows = fixedRows;
    const int columns = columnCountOf(data, view);
    grid.columnCount = columns;
    // The heading rows must exist before fillHeadings runs, since it skips rows that are not
    // there.
    grid.rows.assign(std::size_t(fixedRows), StandingsGrid::Row(std::size_t(columns)));
    // Lists the widths for the widest layout; the first `columns` of them are copied, so
    // columnCountOf must not return more than 8.
    const int widths[] = {
        500, 500, 2500, 600, team ? 700 : 750, (!team && system == 1) ? 700 : 750, system == 3 ? 700 : 750, 780};
    grid.widthsTwips.assign(widths, widths + columns);
    fillHeadings(data, catalogue, grid);

    const PlaceCells cells(data, standings, view, columns);
    int row = fixedRows;
    // Writing to a row past the end creates it, with blank cells in the columns not written.
    auto setCell = [&](int r, int c, const QString &text, bool centred) {
        if (c >= columns)
            return;
        if (r >= int(grid.rows.size()))
            grid.rows.resize(std::size_t(r) + 1, StandingsGrid::Row(std::size_t(columns)));
        grid.rows[std::size_t(r)][std::size_t(c)] = {text, centred};
    };

    if (view.groupView) {
        int rank = 0;
        for (const GroupPlace &g : standings.groups) {
            setCell(row, 0, at3(++rank), false);
            setCell(row, 1, at3(g.slot), true);
            setCell(row, 2, getCountryName(g.code), false);
            setCell(row, 3, QString::number(g.points.toInt()), true);
            setCell(row, 4, NumberPicture::fourDecimals(g.opponentsMatchWin.toDouble()), true);
            setCell(row, 5, NumberPicture::fourDecimals(g.ownGameWin.toDouble()), true);
            setCell(row, 6, NumberPicture::fourDecimals(g.opponentsGameWin.toDouble()), true);
            ++row;
        }
    } else if (view.byAgeGroup && !team) {
        // Starts at row 1 and is lifted to the first row below the headings when the first group
        // title is written.
        row = 1;
        for (int g = 0; g <= 9; ++g) {
            bool any = false;
            for (const PlayerRecord &p : data.players)
                any = any || p.groupOrSeat == g;
            // An age group to which no player belongs gets no title row.
            if (!any)
                continue;
            if (row < fixedRows)
                row = fixedRows;
            setCell(row++, 2, QStringLiteral("     Group %1:").arg(g), false);
            // Ranks restart in each age group and count its listed players: overall places 1, 4
            // and 7 become 1, 2 and 3.
            int rank = 0;
            for (const RankingPlace &place : standings.ranking) {
                const int n = place.number;
                if (n < 1 || n > data.playerCount())
                    continue;
                const PlayerRecord &p = data.players[n];
                // The age-group list has its own status limit and does not go through shows().
                if (p.groupOrSeat != g || p.status > 76)
                    continue;
                setCell(row, 0, QString::number(++rank), false);
                setCell(row, 1, NumberPicture::atWhole(n, 4), true);
                setCell(row, 2, shownPlayerName(data, n, view.lastNameFirst), false);
                if (row >= int(grid.rows.size()))
                    grid.rows.resize(std::size_t(row) + 1, StandingsGrid::Row(std::size_t(columns)));
                // tiebreaks writes into the row by reference, so the row must exist and the row
                // vector must not grow during the call.
                cells.tiebreaks(grid.rows[std::size_t(row)], place, n);
                ++row;
            }
        }
    } else {
        int rank = 0;
        for (const RankingPlace &place : standings.ranking) {
            if (!cells.shows(place.number))
                continue;
            // The rank advances for listed entrants only, so a hidden one leaves no gap: if the
            // third place is hidden, the fourth is printed as 3.
            grid.rows.push_back(cells.place(place, ++rank));
            ++row;
        }
        if (team)
            grid.rows.resize(std::size_t(std::max(row, fixedRows)), StandingsGrid::Row(std::size_t(columns)));
    }
    return grid;
}

// Builds one row as the full grid would. The caller supplies the rank, which must be counted over
// the listed entrants to match. Gives nullopt outside the plain view, for an entrant not listed,
// and for one missing from the ranking.
std::optional<StandingsGrid::Row> buildStandingsRow(const TournamentData &data, const Standings &standings,
                                                    const StandingsView &view, int number, int rank)
{
    if (!isPlainView(data, view))
        return std::nullopt;
    const PlaceCells cells(data, standings, view, columnCountOf(data, view));
    if (!cells.shows(number))
        return std::nullopt;
    for (const RankingPlace &place : standings.ranking) {
        if (place.number == number)
            return cells.place(place, rank);
    }
    return std::nullopt;
}

namespace {

// Compares what the row prints from the standings; the rank is left to the caller. Values are
// compared unrounded, so a difference too small to see still counts as a change and merely
// rebuilds the row.
bool samePlace(const RankingPlace &a, const Standings &aStandings, const RankingPlace &b, const Standings &bStandings)
{
    if (a.number != b.number || a.points != b.points || a.second != b.second || a.row4 != b.row4 || a.row5 != b.row5 ||
        a.row6 != b.row6)
        return false;
    // The won/drawn/bye record the row shows beside the tiebreakers.
    const StandingsWork &x = aStandings.work;
    const StandingsWork &y = bStandings.work;
    // A record present on one side only means the cell changes between blank and filled.
    if (x.contains(a.number) != y.contains(b.number))
        return false;
    if (!x.contains(a.number))
        return true;
    // The four columns that record() prints; a column added there must be added here too, or its
    // changes would not be noticed.
    for (int column : {2, 3, 5, 8}) {
        if (x.value(a.number, column) != y.value(b.number, column))
            return false;
    }
    return true;
}

} // namespace

// Returns one entry for each place now listed: a new row, or nullopt where the drawn row can stay.
// An outer nullopt means the view is not plain and was not compared. `drawn` holds the entrant
// numbers of the drawn rows from the first place down, without heading rows. `changed` must be
// sorted ascending, because it is searched by bisection.
std::optional<std::vector<std::optional<StandingsGrid::Row>>>
changedStandingsRows(const TournamentData &data, const Standings &before, const Standings &now,
                     const StandingsView &view, const std::vector<int> &drawn, const QList<int> &changed)
{
    if (!isPlainView(data, view))
        return std::nullopt;
    const PlaceCells cells(data, now, view, columnCountOf(data, view));
    // The places as computed before, by entrant.
    std::vector<const RankingPlace *> was;
    // Indexes the old places by entrant number to avoid a search for each new place. The pointers
    // refer into before.ranking, which must stay unaltered meanwhile. Negative numbers cannot
    // serve as an index and are skipped.
    for (const RankingPlace &place : before.ranking) {
        if (place.number < 0)
            continue;
        if (std::size_t(place.number) >= was.size())
            was.resize(std::size_t(place.number) + 1, nullptr);
        was[std::size_t(place.number)] = &place;
    }
    std::vector<std::optional<StandingsGrid::Row>> rows;
    rows.reserve(std::size_t(now.ranking.size()));
    for (const RankingPlace &place : now.ranking) {
        if (!cells.shows(place.number))
            continue;
        // Counts listed places only, so it is both the position in `drawn` and the rank less one:
        // the third listed place is compared with drawn[2] and gets rank 3.
        const std::size_t i = rows.size();
        const int n = place.number;
        // The same entrant drawn at the same rank with the same values, his
        // own record as it was: the row stays as drawn.
        const bool same = i < drawn.size() && drawn[i] == n && std::size_t(n) < was.size() &&
                          was[std::size_t(n)] != nullptr && samePlace(*was[std::size_t(n)], before, place, now) &&
                          !std::binary_search(changed.begin(), changed.end(), n);
        // With 4, 7, 2 drawn and 7, 4, 2 now, the first two rows are rebuilt and the third stays
        // if its values are equal. Places beyond the end of `drawn` are built anew.
        rows.push_back(same ? std::nullopt : std::optional<StandingsGrid::Row>(cells.place(place, int(i) + 1)));
    }
    // The length is the number of places listed now, which can be smaller or larger than that of
    // `drawn`.
    return rows;
}

} // namespace scv
