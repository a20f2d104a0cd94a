/*
 * Turns the match tables and the playoff bracket into winner and loser records, and shows these as
 * a paged printout or a screen grid. roundMatches and playoffMatches decide what counts as a
 * match, and both outputs draw on them. The grid is assembled by ScreenRows, which keeps a count
 * row on top and the rounds below it in ascending order. The two screenChanges overloads update a
 * grid already shown: the one taking a records change boils it down to a list of rounds, the other
 * rebuilds those rounds and finds their old rows by binary search, which depends on that ascending
 * order.
 */
#include "listings/TournamentReport.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/SequentialText.h"
#include "listings/ListingFormat.h"

#include <algorithm>
#include <iterator>

namespace scv::TournamentReport {

namespace F = ListingFormat;

namespace {

using Align = ListingColumn::Align;

const QString DoubleLoss = QStringLiteral("Double Loss");

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

bool isNumeric(const QString &text)
{
    return SequentialText::numericValue(text).has_value();
}

// The number a report shows for a player or team.
QString idOf(const TournamentData &data, int number)
{
    if (data.header.teamEvent == 1)
        return QString::number(number);
    // The isPlayer test comes before the index into players, so a number outside the players gives
    // an empty text.
    return F::isPlayer(data, number) ? data.players[number].membershipNumber.toString() : QString();
}

// The clan cell of the clan formats: the code when it has two characters.
QString clanOf(const TournamentData &data, int player)
{
    const QString code = F::isPlayer(data, player) ? data.players[player].code : QString();
    return code.size() == 2 ? code : QString();
}

int playerCount(const TournamentData &data)
{
    // The player count still includes deleted players, which is why print() subtracts deletedCount
    // for its enrolled figure.
    return data.header.teamEvent == 1 ? data.teamCount() : data.playerCount();
}

} // namespace

bool isClanFormat(const TournamentHeader &header)
{
    return header.formatCode == 76 || header.formatCode == 77;
}

std::vector<Match> roundMatches(const TournamentData &data, int round)
{
    // A table yields a record only when it is in use, has both sides filled and carries a result.
    // In a draw or double loss the winner and loser fields just hold sides A and B in table order.
    const TournamentHeader &h = data.header;
    const bool team = h.teamEvent == 1;
    const MatchTable &table = team ? data.teamMatches : data.matches;
    std::vector<Match> matches;
    // Guards the table reads below: a round the table does not hold gives an empty list, not an
    // error.
    if (round < 1 || round > table.roundCount())
        return matches;
    // Two ways to find the winner: comparing games won, or comparing the points each player got in
    // the round. Team events are decided by games whatever their tiebreaker setting.
    const bool byGames = team || (h.tiebreakerSystem == 1 && h.twoRoleScoring == 0);
    // Integer division leaves an odd player out: 9 players give 4 tables, fewer if the match table
    // has fewer. tablesRead() repeats this bound and has to stay in step with it.
    const int tables = std::min(playerCount(data) / 2, table.tableCount());
    for (int t = 1; t <= tables; ++t) {
        const int used = table.value(round, MatchTable::TableUsed, t);
        const int a = table.value(round, MatchTable::PlayerA, t);
        const int b = table.value(round, MatchTable::PlayerB, t);
        const int wonA = table.value(round, MatchTable::GamesWonA, t);
        const int wonB = table.value(round, MatchTable::GamesWonB, t);
        const int drawn = table.value(round, MatchTable::GamesDrawn, t);
        // A table with one empty side has no opponent to report, so it is left out.
        if (used < 1 || a < 1 || b < 1)
            continue;
        // A double loss is reported as it is: neither a win nor a draw.
        if (h.matchPointSystem != 0 && wonA == 7) {
            // This case is taken before the comparisons below, because there the 7 would be read
            // as a number of games won.
            matches.push_back({round, a, b, DoubleLoss});
            continue;
        }
        if (byGames) {
            // No games won or drawn means no result yet, so the match stays out until one is
            // entered.
            if (wonA < 1 && wonB < 1 && drawn < 1)
                continue;
            // Strictly fewer games for A makes B the winner: 1 against 2 stores B, A and "Win".
            // Equal games keep A first and become "Draw".
            const bool bWins = wonA < wonB;
            matches.push_back(
                {round, bWins ? b : a, bWins ? a : b, wonA == wonB ? QStringLiteral("Draw") : QStringLiteral("Win")});
            continue;
        }
        const int pointsA = F::roundPoints(data, round, a);
        const int pointsB = F::roundPoints(data, round, b);
        // Zero points on both sides count as undecided, as zero games do in the branch above.
        if (pointsA < 1 && pointsB < 1)
            continue;
        const bool bWins = pointsA < pointsB;
        QString outcome = QStringLiteral("Win");
        if (pointsA == pointsB) {
            outcome = QStringLiteral("Draw");
        } else if (h.twoRoleScoring != 0) {
            // With two-role scoring the higher of the two scores names the outcome: 6 against 0 is
            // "Win", 5 against 1 is "Upper", 4 against 2 is "Two". Any other unequal pair is
            // reported as "Draw", with the higher scorer still listed first.
            switch (std::max(pointsA, pointsB)) {
            case 4:
                outcome = QStringLiteral("Two");
                break;
            case 5:
                outcome = QStringLiteral("Upper");
                break;
            case 6:
                outcome = QStringLiteral("Win");
                break;
            default:
                outcome = QStringLiteral("Draw");
                break;
            }
        }
        matches.push_back({round, bWins ? b : a, bWins ? a : b, outcome});
    }
    return matches;
}

std::vector<Match> playoffMatches(const PlayoffBracket &bracket, int firstRound)
{
    // The bracket is read in groups of three columns, of which the second holds the players and
    // the third their outcomes. Opponents stand in neighbouring slots: 1 and 2, 3 and 4, and so
    // on.
    std::vector<Match> matches;
    if (bracket.size() < 1)
        return matches;
    // The condition amounts to 3 * g <= columnCount(), so the outcome column of each group read
    // exists: 9 columns give groups 1 to 3, and so do 10.
    for (int g = 1; 3 * g - 2 <= bracket.columnCount() - 2; ++g) {
        const int players = 3 * g - 1;
        const int outcomes = 3 * g;
        // Testing slot + 1 keeps the second read inside the bracket; with an odd slot count the
        // last slot is passed over.
        for (int slot = 1; slot + 1 <= bracket.slotCount(); slot += 2) {
            const int first = bracket.cell(slot, players);
            const int second = bracket.cell(slot + 1, players);
            const int firstOutcome = bracket.cell(slot, outcomes);
            const int secondOutcome = bracket.cell(slot + 1, outcomes);
            // A pair is skipped when a side is empty, when neither side has an outcome yet, or
            // when either outcome is 9.
            if (first < 1 || second < 1 || (firstOutcome < 1 && secondOutcome < 1) || firstOutcome == 9 ||
                secondOutcome == 9)
                continue;
            // The larger outcome value wins, so 1 against 0 makes the first slot the winner. The
            // playoff knows no draw here; each record is a "Win".
            const bool firstWins = firstOutcome > secondOutcome;
            matches.push_back(
                {firstRound + g - 1, firstWins ? first : second, firstWins ? second : first, QStringLiteral("Win")});
        }
    }
    return matches;
}

bool eventInformationIncomplete(const TournamentHeader &h)
{
    // One failing field is enough. Apart from the format code and the numeric country test, only
    // text lengths are checked: a country needs 2 or 3 characters and must not be a number, a date
    // exactly 8 characters.
    return h.organizerNumber.toString().size() < 4 || h.sanctioningNumber.size() < 11 || h.formatCode == 0 ||
           h.city.size() < 2 || h.country.size() < 2 || h.country.size() > 3 || isNumeric(h.country) ||
           h.eventDate.size() != 8 || h.address1.size() < 3;
}

bool completeReportNumbers(TournamentData &data)
{
    if (data.header.teamEvent == 1)
        return true;
    // Records are changed as the loop goes, so numbers completed before a failing one stay
    // completed even though the result is false.
    for (int n = 1; n <= data.playerCount(); ++n) {
        PlayerRecord &p = data.players[n];
        if (p.status == PlayerStatus::Deleted)
            continue;
        const QString number = p.membershipNumber.toString();
        const std::optional<double> value = SequentialText::numericValue(number);
        // Empty or non-numeric text has no value and fails here, as does anything outside 1000 to
        // 99999999.
        if (!value || *value > 99999999 || *value < 1000)
            return false;
        // Eight characters are already a full number: it is checked but not rewritten. Shorter
        // ones go on to be completed.
        if (number.size() == 8) {
            if (!isValidMembershipNumber(number))
                return false;
            continue;
        }
        const QString completed = completeMembershipNumber(number);
        if (completed.isEmpty())
            return false;
        p.membershipNumber = FileVariant::fromNumber(completed.toDouble());
    }
    return true;
}

Printout print(const ListingContext &context, bool threeColumns)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const bool team = h.teamEvent == 1;
    const bool clan = isClanFormat(h);
    // From here on the flag means the layout really used, so the code below need not ask about the
    // clan format before choosing three columns.
    threeColumns = threeColumns && !clan;

    QString heading;
    if (threeColumns)
        heading = team ? QStringLiteral("Round   Team  Oppon Outc   Team  Oppon Outc   Team  Oppon Outc")
                       : context.message(587);
    else if (team)
        heading = blanks(17) + QStringLiteral("Team Opponent Round Outcome");
    else if (clan)
        heading = QStringLiteral("               Player Clan Opponent Clan Round Outcome");
    else
        heading = context.message(588);

    auto title = [&](int page) {
        PrintLine line;
        line.add(context.programTitle + blanks(3) + h.name);
        line.at(62, context.message(503) + F::printedNumber(page));
        return line.lines();
    };
    // For players the header already keeps the number deleted; teams have no such figure here and
    // are counted one by one.
    int enrolled = data.playerCount() - h.deletedCount;
    if (team) {
        enrolled = 0;
        for (int t = 1; t <= data.teamCount(); ++t)
            enrolled += data.teams[t].status != PlayerStatus::Deleted ? 1 : 0;
    }
    // The callback builds the head of each page, and page 1 also gets the event, its name and the
    // enrolment. It captures heading, title and enrolled by reference, so these must hold their
    // final values before a page is asked for.
    PageWriter pages(context.linesPerPage, [&](int page) {
        QStringList lines{QString()};
        lines += title(page);
        lines << QString() << blanks(15) + context.message(706) + h.sanctioningNumber << QString();
        if (page == 1)
            lines << QStringLiteral("Event: ") + h.sanctioningNumber << QStringLiteral("Name: ") + h.name
                  << context.message(598) + QString::number(enrolled) << QString();
        lines << heading << QString();
        return lines;
    });
    // Sets the line count page 1 starts from. pageBreak() turns the page once the count exceeds
    // linesPerPage, so with 60 lines that happens at 61.
    pages.setCount(14);

    QString current; // the line being filled (three columns)
    int onLine = 0;  // entries on it
    int printed = 0; // entries printed
    // Text and entry count are reset together; entry() relies on onLine being 0 to start a new
    // line with its round number.
    auto endLine = [&] {
        pages.line(current);
        current.clear();
        onLine = 0;
    };
    auto pageBreak = [&] {
        if (pages.count() <= context.linesPerPage)
            return;
        // An open line is written before the page turns, so its entries stay on the old page. It
        // need not be counted, since the count is set anew just below.
        if (onLine > 0) {
            pages.uncounted(current);
            current.clear();
            onLine = 0;
        }
        pages.newPage();
        // Later pages have a shorter head than page 1, so their count starts lower.
        pages.setCount(7);
    };
    auto clanCell = [&](int player) {
        const QString code = clanOf(data, player);
        // A missing code is printed as "XX", so the cell is never blank and the columns after it
        // stay aligned.
        return F::right(code.isEmpty() ? QStringLiteral("XX") : code, 4) + QLatin1Char(' ');
    };
    auto entry = [&](const Match &match, bool playoff) {
        if (threeColumns) {
            // The round number is written once per line, in front of the first of up to three
            // entries.
            if (onLine == 0)
                current = F::right(match.round, 3) + blanks(3);
            // Each outcome text is exactly six characters. With ids of 8 and 9 places an entry
            // takes 23, so a full line is 6 + 3 * 23 = 75 characters wide. A text of another
            // length would shift the entries after it.
            QString outcome;
            if (match.outcome == QStringLiteral("Win"))
                outcome = QStringLiteral("  Win ");
            else if (match.outcome == QStringLiteral("Draw"))
                outcome = QStringLiteral(" Draw ");
            else if (match.outcome == QStringLiteral("Two"))
                outcome = QStringLiteral("  Two ");
            else if (match.outcome == QStringLiteral("Upper"))
                outcome = QStringLiteral(" Upper");
            else // a double loss, as results entry abbreviates it: the entries after it keep their columns
                outcome = QStringLiteral("   DL ");
            current += F::right(idOf(data, match.winner), 8) + F::right(idOf(data, match.loser), 9) + outcome;
            if (++onLine == 3)
                endLine();
        } else {
            current = blanks(playoff ? 11 : 12) + F::right(idOf(data, match.winner), 9);
            if (clan)
                current += clanCell(match.winner);
            current += F::right(idOf(data, match.loser), 9);
            if (clan)
                current += clanCell(match.loser);
            // A longer outcome keeps a blank before it.
            const QString outcome = match.outcome.size() >= 7 ? QLatin1Char(' ') + match.outcome : match.outcome;
            current += F::right(match.round, 6) + F::right(outcome, 7);
            endLine();
        }
        // Draws, double losses and playoff matches count too; this becomes the total on the last
        // line.
        ++printed;
        pageBreak();
    };

    // The printout stops at the completed rounds, whereas screen() goes on to the current round.
    for (int round = 1; round <= data.roundsCompleted(); ++round) {
        const std::vector<Match> matches = roundMatches(data, round);
        for (const Match &match : matches)
            entry(match, false);
        if (threeColumns) {
            // Every round ends its line and is followed by one empty line.
            const bool partial = onLine > 0;
            // The state of the line is saved first because endLine() clears it. After 4 matches
            // one entry is open: the first call prints it, the second the empty line. After 3
            // matches the line was already ended, so the first call prints the empty line and no
            // second is needed.
            endLine();
            if (partial)
                endLine();
            pageBreak();
        }
    }
    pages.uncounted(QString());
    const PlayoffBracket &bracket = data.playoff;
    if (bracket.size() > 0) {
        // Numbering goes on from the completed rounds: after 5 of them, group 1 becomes round 6.
        // The loop below uses the same formula to pick out each group again, so the two must
        // agree.
        const std::vector<Match> matches = playoffMatches(bracket, data.roundsCompleted() + 1);
        for (int g = 1; 3 * g - 2 <= bracket.columnCount() - 2; ++g) {
            for (const Match &match : matches) {
                if (match.round == data.roundsCompleted() + g)
                    entry(match, true);
            }
            // Each column group ends its line (an empty line when none is open).
            endLine();
            pageBreak();
        }
    }
    pages.uncounted(QString());
    pages.uncounted(QStringLiteral("Matches: ") + QString::number(printed));
    return Printout::of(pages.document());
}

int invalidNumbers(const TournamentData &data)
{
    // Unlike completeReportNumbers(), this goes through all players without stopping and leaves
    // the records as they are.
    int invalid = 0;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        if (p.status != PlayerStatus::Deleted && !isValidMembershipNumber(p.membershipNumber))
            ++invalid;
    }
    return invalid;
}

namespace {

// The screen report's grid, row by row: the columns, the count row, then a
// row per match of a round or of the playoff. Each player's number is
// written once for all his rows.
class ScreenRows
{
public:
    ScreenRows(const ListingContext &context, const QStringList &eventNumbers)
        : m_context(context), m_data(context.data), m_eventNumbers(eventNumbers), m_clan(isClanFormat(m_data.header))
    {
        // The order of the columns here is the order in which add() fills the cells and the basis
        // of roundColumn(). The clan formats have 7 columns, the others 5, so a change to one of
        // these places needs the others changed too.
        const TournamentHeader &h = m_data.header;
        const bool team = h.teamEvent == 1;
        grid.caption = context.message(27) + h.sanctioningNumber;
        const QString round = context.message(41).trimmed();
        grid.columns.push_back({context.message(292), 1800, Align::Left, Align::Left});
        grid.columns.push_back(
            {team ? context.message(780) : QStringLiteral("PIN"), 900, Align::Centre, Align::Centre});
        if (m_clan)
            grid.columns.push_back({context.message(1567), 500, Align::Centre, Align::Centre});
        grid.columns.push_back({context.message(465), 900, Align::Centre, Align::Centre});
        if (m_clan)
            grid.columns.push_back({context.message(1567), 500, Align::Centre, Align::Centre});
        grid.columns.push_back({round, 700, Align::Centre, Align::Centre});
        grid.columns.push_back({context.message(1333), 900, Align::Centre, Align::Centre});
        grid.fixedColumns = 1;
        grid.currentColumn = 0;
        // Takes row 0 before any match row. Its text is filled in by finish(), and screenChanges()
        // skips it when it takes over rows.
        grid.addRow(); // the count row
        m_draw = context.message(26);
        m_win = context.message(1334);
    }

    // The column of the round.
    int roundColumn() const { return m_clan ? 5 : 3; }

    void add(const Match &match, int entry)
    {
        // The running column index steps over the clan cells when there are none, so the round
        // lands in column 3, or in 5 with clans. The argument entry selects only the event number;
        // the round shown comes from the match.
        ListingGrid::Row &row = grid.addRow();
        int column = 0;
        row[std::size_t(column++)].text = numberOf(entry);
        row[std::size_t(column++)].text = idText(match.winner);
        if (m_clan)
            row[std::size_t(column++)].text = clanOf(m_data, match.winner);
        row[std::size_t(column++)].text = idText(match.loser);
        if (m_clan)
            row[std::size_t(column++)].text = clanOf(m_data, match.loser);
        row[std::size_t(column++)].text = QString::number(match.round);
        // "Win" and "Draw" are replaced by catalogue texts; the other outcomes appear as
        // roundMatches() spells them.
        row[std::size_t(column)].text = match.outcome == QStringLiteral("Draw")
                                            ? m_draw
                                            : (match.outcome == QStringLiteral("Win") ? m_win : match.outcome);
    }

    void addRound(int round)
    {
        for (const Match &match : roundMatches(m_data, round))
            add(match, round);
    }

    void addPlayoff()
    {
        const TournamentHeader &h = m_data.header;
        const bool team = h.teamEvent == 1;
        // In a single elimination event for players the first playoff group takes the number of
        // the last completed round: with 5 completed it is 5, otherwise 6.
        const int first = m_data.roundsCompleted() + 1 + (!team && h.singleElimination ? -1 : 0);
        for (const Match &match : playoffMatches(m_data.playoff, first))
            add(match, h.rounds + 1);
    }

    ListingGrid finish()
    {
        // The count row itself is not a match: 13 rows give a count of 12. The grid is moved out,
        // so this must be the last call on the object.
        grid.rows[0][0].text = m_context.message(1335) + QString::number(grid.rows.size() - 1);
        return std::move(grid);
    }

    ListingGrid grid;

private:
    QString numberOf(int entry) const
    {
        // Entries count from 1 and the list from 0, so round 1 reads position 0. A list that is
        // too short or an empty entry falls back to the tournament's own number.
        const TournamentHeader &h = m_data.header;
        if (h.multiSanctioned.toNumber() != 0 && entry >= 1 && entry <= m_eventNumbers.size() &&
            !m_eventNumbers.at(entry - 1).isEmpty())
            return m_eventNumbers.at(entry - 1);
        return h.sanctioningNumber;
    }

    QString idText(int number)
    {
        // Numbers outside the capacity bypass the store, which keeps the index valid and limits
        // how far the list can grow.
        if (number < 1 || number > PlayerCapacity)
            return F::right(idOf(m_data, number), 8);
        if (m_ids.size() <= number)
            m_ids.resize(number + 1);
        QString &id = m_ids[number];
        // Null marks a number not written yet. An empty id is still stored as padded text, so it
        // is not worked out again.
        if (id.isNull())
            id = F::right(idOf(m_data, number), 8);
        return id;
    }

    const ListingContext &m_context;
    const TournamentData &m_data;
    const QStringList &m_eventNumbers;
    bool m_clan;
    QString m_draw;
    QString m_win;
    QList<QString> m_ids; // by number, null until written
};

} // namespace

ListingGrid screen(const ListingContext &context, const QStringList &eventNumbers)
{
    ScreenRows rows(context, eventNumbers);
    // Rounds are added in ascending order and the playoff last; screenChanges() searches the
    // finished grid on that assumption.
    for (int r = 1; r <= context.data.currentRound(); ++r)
        rows.addRound(r);
    rows.addPlayoff();
    return rows.finish();
}

bool showsPlayerAlike(const TournamentData &before, const TournamentData &now, int player)
{
    // In a team event the id is the number itself and cannot differ, which leaves the clan code to
    // decide.
    return idOf(before, player) == idOf(now, player) && clanOf(before, player) == clanOf(now, player);
}

std::optional<ListingSplices> screenChanges(const ListingContext &context, const ListingGrid &shown,
                                            const QList<int> &rounds)
{
    const TournamentData &data = context.data;
    // The rows of a round are found by their round; a playoff's groups are
    // numbered like rounds, and other event numbers come from a file.
    if (data.playoff.size() > 0 || data.header.multiSanctioned.toNumber() != 0)
        return std::nullopt;
    // Made only for its columns: if format or catalogue texts now give other columns than those
    // shown, single rows cannot be exchanged and the caller has to rebuild the grid.
    ScreenRows made(context, {});
    if (made.grid.columns != shown.columns || shown.rows.empty())
        return std::nullopt;
    const std::size_t column = std::size_t(made.roundColumn());
    const auto roundOf = [&](std::size_t row) {
        const ListingGrid::Row &cells = shown.rows[row];
        return column < cells.size() ? cells[column].text.toInt() : 0;
    };
    // The first row (after the count row) of a round at least round: the
    // rounds stand in order.
    const auto firstFrom = [&](int round) {
        // With rounds 1, 1, 2, 2, 3 in rows 1 to 5, round 2 gives 3 and round 3 gives 5, so round
        // 2 covers two rows from row 3. For a round without rows the result is the place where
        // they belong, at the latest the end of the grid.
        std::size_t low = 1;
        std::size_t high = shown.rows.size();
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (roundOf(middle) < round)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    // Rows of a round not paired now: the report is not the one shown.
    if (shown.rows.size() > 1 && (roundOf(1) < 1 || roundOf(shown.rows.size() - 1) > data.currentRound()))
        return std::nullopt;
    // A round may be named only once: a repeated one would get two splices and have its difference
    // counted twice.
    QList<int> ordered = rounds;
    std::sort(ordered.begin(), ordered.end());
    ListingSplices splices;
    long long count = static_cast<long long>(shown.rows.size()) - 1;
    for (int r : std::as_const(ordered)) {
        if (r < 1 || r > data.currentRound())
            continue;
        // A fresh object for each round holds just its own count row and that round's matches, so
        // everything after the first row can be moved into the splice.
        ScreenRows rows(context, {});
        rows.addRound(r);
        ListingSplice splice;
        // Positions refer to the grid as shown, not as it stands after earlier splices. A round
        // that had no rows removes 0 and only inserts.
        splice.first = int(firstFrom(r));
        splice.removed = int(firstFrom(r + 1)) - splice.first;
        splice.rows.assign(std::make_move_iterator(rows.grid.rows.begin() + 1),
                           std::make_move_iterator(rows.grid.rows.end()));
        // Keeps the total without building the whole report: 40 matches shown, with a round going
        // from 5 rows to 6, give 41.
        count += static_cast<long long>(splice.rows.size()) - splice.removed;
        splices.push_back(std::move(splice));
    }
    ListingGrid::Row countRow = shown.rows.front();
    countRow[0].text = context.message(1335) + QString::number(count);
    // The count row is sent only if its text differs, and goes first so the splices stay in row
    // order. An empty result therefore means nothing to redraw, while nullopt asks for a full
    // rebuild.
    if (!(countRow == shown.rows.front()))
        splices.insert(splices.begin(), ListingSplice{0, 1, {countRow}});
    return splices;
}

namespace {

// The tables of a round the report reads: as many as half the players (the
// teams) and the round has.
int tablesRead(const TournamentData &data)
{
    const MatchTable &table = data.header.teamEvent == 1 ? data.teamMatches : data.matches;
    return std::min(playerCount(data) / 2, table.tableCount());
}

} // namespace

std::optional<ListingSplices> screenChanges(const ListingContext &context, const ListingGrid &shown,
                                            const RecordsChange &change)
{
    const TournamentData &data = context.data;
    if (change.everything || change.before == nullptr || change.header || change.roundStatus || change.playoff ||
        change.matchesReshaped || change.teamMatchesReshaped || change.scheduleReshaped || change.teamScheduleReshaped)
        return std::nullopt;
    const TournamentData &before = *change.before;
    const bool team = data.header.teamEvent == 1;
    QList<int> shownOtherwise; // players whose number or clan the report shows otherwise
    for (int player : change.players) {
        if (!showsPlayerAlike(before, data, player))
            shownOtherwise.append(player);
    }
    // A team's rows show its number: a player is read only for a clan code.
    if (team && (change.teamCount || !shownOtherwise.isEmpty()))
        return std::nullopt;
    const MatchTable &table = team ? data.teamMatches : data.matches;
    // Later rounds have no rows in the report, so changes there need no work.
    const int rounds = std::min(data.currentRound(), table.roundCount());
    QList<int> changed;
    // Filters out rounds not shown and repeated ones, which the overload called at the end must
    // not receive.
    const auto add = [&changed, rounds](int round) {
        if (round >= 1 && round <= rounds && !changed.contains(round))
            changed.append(round);
    };
    for (const RecordsChange::Cell &cell : team ? change.teamMatches : change.matches)
        add(cell.round);
    // Going from 8 to 10 players raises the tables read from 4 to 5. Table 5 may have been filled
    // before without being shown, so no changed cell would point to it; the loop below looks for
    // rounds that use it.
    const int readBefore = tablesRead(before);
    const int readNow = tablesRead(data);
    // A table counted on one side only: the rounds that use it.
    for (int t = std::min(readBefore, readNow) + 1; t <= std::max(readBefore, readNow); ++t) {
        for (int round = 1; round <= rounds; ++round) {
            if (table.value(round, MatchTable::TableUsed, t) >= 1)
                add(round);
        }
    }
    // The players seated at the tables read in a round, by number.
    const int read = std::max(readBefore, readNow);
    // Filled round by round when first asked for, with an empty vector meaning not yet read, so
    // the tables of a round are gone through at most once.
    std::vector<std::vector<bool>> seated(std::size_t(rounds + 1));
    const auto seatedIn = [&](int round, int number) {
        std::vector<bool> &at = seated[std::size_t(round)];
        if (at.empty()) {
            at.assign(std::size_t(PlayerCapacity + 1), false);
            for (int t = 1; t <= read; ++t) {
                for (int side : {MatchTable::PlayerA, MatchTable::PlayerB}) {
                    const int n = table.value(round, side, t);
                    if (n >= 1 && n <= PlayerCapacity)
                        at[std::size_t(n)] = true;
                }
            }
        }
        // The range test comes first, since the number is used as an index right after it.
        return number >= 1 && number <= PlayerCapacity && at[std::size_t(number)];
    };
    for (int player : std::as_const(shownOtherwise)) {
        for (int round = 1; round <= rounds; ++round) {
            if (seatedIn(round, player))
                add(round);
        }
    }
    // Points are read for the players at a table; a team's outcome comes
    // from its games.
    for (const RecordsChange::Cell &cell : team ? change.teamSchedule : change.schedule) {
        // The round is tested before seatedIn() uses it as an index. In a team event the changed
        // cell marks its round without a look at the tables.
        if (cell.round >= 1 && cell.round <= rounds && (team || seatedIn(cell.round, cell.number)))
            add(cell.round);
    }
    return screenChanges(context, shown, changed);
}

} // namespace scv::TournamentReport
