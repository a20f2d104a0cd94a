#include "listings/TournamentReport.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/SequentialText.h"
#include "listings/ListingFormat.h"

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
    return data.header.teamEvent == 1 ? data.teamCount() : data.playerCount();
}

} // namespace

bool isClanFormat(const TournamentHeader &header)
{
    return header.formatCode == 76 || header.formatCode == 77;
}

std::vector<Match> roundMatches(const TournamentData &data, int round)
{
    const TournamentHeader &h = data.header;
    const bool team = h.teamEvent == 1;
    const MatchTable &table = team ? data.teamMatches : data.matches;
    std::vector<Match> matches;
    if (round < 1 || round > table.roundCount())
        return matches;
    const bool byGames = team || (h.tiebreakerSystem == 1 && h.twoRoleScoring == 0);
    const int tables = std::min(playerCount(data) / 2, table.tableCount());
    for (int t = 1; t <= tables; ++t) {
        const int used = table.value(round, MatchTable::TableUsed, t);
        const int a = table.value(round, MatchTable::PlayerA, t);
        const int b = table.value(round, MatchTable::PlayerB, t);
        const int wonA = table.value(round, MatchTable::GamesWonA, t);
        const int wonB = table.value(round, MatchTable::GamesWonB, t);
        const int drawn = table.value(round, MatchTable::GamesDrawn, t);
        if (used < 1 || a < 1 || b < 1)
            continue;
        // A double loss is reported as it is: neither a win nor a draw.
        if (h.matchPointSystem != 0 && wonA == 7) {
            matches.push_back({round, a, b, DoubleLoss});
            continue;
        }
        if (byGames) {
            if (wonA < 1 && wonB < 1 && drawn < 1)
                continue;
            const bool bWins = wonA < wonB;
            matches.push_back(
                {round, bWins ? b : a, bWins ? a : b, wonA == wonB ? QStringLiteral("Draw") : QStringLiteral("Win")});
            continue;
        }
        const int pointsA = F::roundPoints(data, round, a);
        const int pointsB = F::roundPoints(data, round, b);
        if (pointsA < 1 && pointsB < 1)
            continue;
        const bool bWins = pointsA < pointsB;
        QString outcome = QStringLiteral("Win");
        if (pointsA == pointsB) {
            outcome = QStringLiteral("Draw");
        } else if (h.twoRoleScoring != 0) {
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
    std::vector<Match> matches;
    if (bracket.size() < 1)
        return matches;
    for (int g = 1; 3 * g - 2 <= bracket.columnCount() - 2; ++g) {
        const int players = 3 * g - 1;
        const int outcomes = 3 * g;
        for (int slot = 1; slot + 1 <= bracket.slotCount(); slot += 2) {
            const int first = bracket.cell(slot, players);
            const int second = bracket.cell(slot + 1, players);
            const int firstOutcome = bracket.cell(slot, outcomes);
            const int secondOutcome = bracket.cell(slot + 1, outcomes);
            if (first < 1 || second < 1 || (firstOutcome < 1 && secondOutcome < 1) || firstOutcome == 9 ||
                secondOutcome == 9)
                continue;
            const bool firstWins = firstOutcome > secondOutcome;
            matches.push_back(
                {firstRound + g - 1, firstWins ? first : second, firstWins ? second : first, QStringLiteral("Win")});
        }
    }
    return matches;
}

bool eventInformationIncomplete(const TournamentHeader &h)
{
    return h.organizerNumber.toString().size() < 4 || h.sanctioningNumber.size() < 11 || h.formatCode == 0 ||
           h.city.size() < 2 || h.country.size() < 2 || h.country.size() > 3 || isNumeric(h.country) ||
           h.eventDate.size() != 8 || h.address1.size() < 3;
}

bool completeReportNumbers(TournamentData &data)
{
    if (data.header.teamEvent == 1)
        return true;
    for (int n = 1; n <= data.playerCount(); ++n) {
        PlayerRecord &p = data.players[n];
        if (p.status == PlayerStatus::Deleted)
            continue;
        const QString number = p.membershipNumber.toString();
        const std::optional<double> value = SequentialText::numericValue(number);
        if (!value || *value > 99999999 || *value < 1000)
            return false;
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
    int enrolled = data.playerCount() - h.deletedCount;
    if (team) {
        enrolled = 0;
        for (int t = 1; t <= data.teamCount(); ++t)
            enrolled += data.teams[t].status != PlayerStatus::Deleted ? 1 : 0;
    }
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
    pages.setCount(14);

    QString current; // the line being filled (three columns)
    int onLine = 0;  // entries on it
    int printed = 0; // entries printed
    auto endLine = [&] {
        pages.line(current);
        current.clear();
        onLine = 0;
    };
    auto pageBreak = [&] {
        if (pages.count() <= context.linesPerPage)
            return;
        if (onLine > 0) {
            pages.uncounted(current);
            current.clear();
            onLine = 0;
        }
        pages.newPage();
        pages.setCount(7);
    };
    auto clanCell = [&](int player) {
        const QString code = clanOf(data, player);
        return F::right(code.isEmpty() ? QStringLiteral("XX") : code, 4) + QLatin1Char(' ');
    };
    auto entry = [&](const Match &match, bool playoff) {
        if (threeColumns) {
            if (onLine == 0)
                current = F::right(match.round, 3) + blanks(3);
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
        ++printed;
        pageBreak();
    };

    for (int round = 1; round <= data.roundsCompleted(); ++round) {
        const std::vector<Match> matches = roundMatches(data, round);
        for (const Match &match : matches)
            entry(match, false);
        if (threeColumns) {
            // Every round ends its line and is followed by one empty line.
            const bool partial = onLine > 0;
            endLine();
            if (partial)
                endLine();
            pageBreak();
        }
    }
    pages.uncounted(QString());
    const PlayoffBracket &bracket = data.playoff;
    if (bracket.size() > 0) {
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
    int invalid = 0;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        if (p.status != PlayerStatus::Deleted && !isValidMembershipNumber(p.membershipNumber))
            ++invalid;
    }
    return invalid;
}

ListingGrid screen(const ListingContext &context, const QStringList &eventNumbers)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const bool team = h.teamEvent == 1;
    const bool clan = isClanFormat(h);
    ListingGrid grid;
    grid.caption = context.message(27) + h.sanctioningNumber;
    const QString round = context.message(41).trimmed();
    grid.columns.push_back({context.message(292), 1800, Align::Left, Align::Left});
    grid.columns.push_back({team ? context.message(780) : QStringLiteral("PIN"), 900, Align::Centre, Align::Centre});
    if (clan)
        grid.columns.push_back({context.message(1567), 500, Align::Centre, Align::Centre});
    grid.columns.push_back({context.message(465), 900, Align::Centre, Align::Centre});
    if (clan)
        grid.columns.push_back({context.message(1567), 500, Align::Centre, Align::Centre});
    grid.columns.push_back({round, 700, Align::Centre, Align::Centre});
    grid.columns.push_back({context.message(1333), 900, Align::Centre, Align::Centre});
    grid.fixedColumns = 1;
    grid.currentColumn = 0;

    auto numberOf = [&](int entry) {
        if (h.multiSanctioned.toNumber() != 0 && entry >= 1 && entry <= eventNumbers.size() &&
            !eventNumbers.at(entry - 1).isEmpty())
            return eventNumbers.at(entry - 1);
        return h.sanctioningNumber;
    };
    auto outcomeText = [&](const QString &outcome) {
        if (outcome == QStringLiteral("Draw"))
            return context.message(26);
        if (outcome == QStringLiteral("Win"))
            return context.message(1334);
        return outcome;
    };
    grid.addRow(); // the count row
    int count = 0;
    auto add = [&](const Match &match, int entry) {
        ListingGrid::Row &row = grid.addRow();
        int column = 0;
        row[std::size_t(column++)].text = numberOf(entry);
        row[std::size_t(column++)].text = F::right(idOf(data, match.winner), 8);
        if (clan)
            row[std::size_t(column++)].text = clanOf(data, match.winner);
        row[std::size_t(column++)].text = F::right(idOf(data, match.loser), 8);
        if (clan)
            row[std::size_t(column++)].text = clanOf(data, match.loser);
        row[std::size_t(column++)].text = QString::number(match.round);
        row[std::size_t(column)].text = outcomeText(match.outcome);
        ++count;
    };
    for (int r = 1; r <= data.currentRound(); ++r) {
        for (const Match &match : roundMatches(data, r))
            add(match, r);
    }
    const int first = data.roundsCompleted() + 1 + (!team && h.singleElimination ? -1 : 0);
    for (const Match &match : playoffMatches(data.playoff, first))
        add(match, h.rounds + 1);
    grid.rows[0][0].text = context.message(1335) + QString::number(count);
    return grid;
}

} // namespace scv::TournamentReport
