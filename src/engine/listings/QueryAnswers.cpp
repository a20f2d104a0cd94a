/*
 * Answers the questions of a tournament query by reading the records and returning finished text
 * lines, which printPages can then break into pages. Nothing is kept between calls; each answer is
 * built afresh from what is passed in. Rows that need an order first go into a SortedWorkList as a
 * text key with a number, and the sorted entries then lead back to the records or carry a count.
 * Byes and drop-outs take either the team or the player records, by the event's header, and show
 * message 205 where there is nothing to list.
 */
#include "listings/QueryAnswers.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/TextCells.h"
#include "files/SequentialText.h"
#include "listings/ListingFormat.h"
#include "listings/PageFrame.h"
#include "listings/SortedWorkList.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace scv::QueryAnswers {

using ListingFormat::left;
using ListingFormat::right;

namespace {

constexpr int JapaneseLanguage = 2;

QString blankLine()
{
    return QStringLiteral(" ");
}

// "Round  r" (or " r Round" in Japanese): the round part of a line.
QString roundText(const MessageCatalogue &catalogue, int language, const QString &round)
{
    // Only the Japanese form adds a space. In the other form the gap has to come from the message
    // text or from the padding of round.
    if (language == JapaneseLanguage)
        return round + QLatin1Char(' ') + catalogue.message(41);
    return catalogue.message(41) + round;
}

// The name cut to 28 cells and filled to 28.
QString column28(const QString &name)
{
    // Cutting comes before filling, so a long name cannot push the number behind it out of its
    // column.
    return left(ListingFormat::cut(name, 28), 28);
}

// Measured in cells, not characters, so the rule is as wide as a title whose characters take two
// cells each.
QString dashesFor(const QString &text)
{
    return QString(TextCells::width(text), QLatin1Char('-'));
}

} // namespace

QStringList regularByes(const TournamentData &data, const MessageCatalogue &catalogue, int language)
{
    const QString none = catalogue.message(205);
    const int currentRound = data.currentRound();
    if (currentRound == 0)
        return {none};
    QStringList lines{catalogue.message(204), blankLine()};
    const bool teams = data.header.teamEvent == 1;
    const ScheduleTable &schedule = teams ? data.teamSchedule : data.schedule;
    const int entrants = teams ? data.teamCount() : data.playerCount();
    // The schedule may hold fewer rounds or entrants than the header and the records tell, so both
    // loops stop at the smaller figure and opponent is asked only inside the table.
    const int rounds = std::min(currentRound, schedule.roundCount());
    const int inSchedule = std::min(entrants, schedule.entrantCount());
    for (int round = 1; round <= rounds; ++round) {
        for (int n = 1; n <= inSchedule; ++n) {
            const int awarded = teams ? data.teams[n].awardedByes : data.players[n].awardedByes;
            // Awarded byes are used up from round 1 on: with awardedByes 2 and byes in rounds 1, 2
            // and 3, only round 3 is listed, since 2 >= 1 and 2 >= 2 skip the first two.
            if (schedule.opponent(round, n) != ByeOpponent || awarded >= round)
                continue;
            if (teams) {
                // Kept on purpose: the team lines carry the round as a plain number.
                const QString roundPart = language == JapaneseLanguage ? right(round, 2) : QString::number(round);
                lines << roundText(catalogue, language, roundPart) + QStringLiteral(" (") + right(n, 3) +
                             QStringLiteral(") ") + data.teams[n].name;
            } else {
                lines << roundText(catalogue, language, right(round, 2)) + QStringLiteral(" (") + right(n, 4) +
                             QStringLiteral(") ") + data.players[n].displayName;
            }
        }
    }
    // The title and the blank line make two, so a size of 2 means that no bye was found.
    if (lines.size() == 2)
        lines << none;
    return lines;
}

QStringList dropOuts(const TournamentData &data, const MessageCatalogue &catalogue, int language)
{
    const QString none = catalogue.message(205);
    if (data.roundsCompleted() == 0)
        return {none};
    QStringList lines{QLatin1Char(' ') + catalogue.message(206) + QLatin1Char(':'), blankLine()};
    const bool teams = data.header.teamEvent == 1;
    SortedWorkList sorted;
    const int entrants = teams ? data.teamCount() : data.playerCount();
    for (int n = 1; n <= entrants; ++n) {
        const int status = teams ? data.teams[n].status : data.players[n].status;
        // For a player or team who dropped, the status is itself the round of the drop; that is
        // why it serves below both as sort key and as the round shown.
        if (status < PlayerStatus::FirstDroppedRound || status > PlayerStatus::LastDroppedRound)
            continue;
        // The round is padded to two places so that text order is number order: round 9 comes
        // before round 10. The name behind it orders those who dropped in the same round.
        sorted.add(right(status, 2) + (teams ? data.teams[n].name : data.players[n].displayName), n);
    }
    const std::vector<SortedWorkList::Entry> entries = sorted.sorted();
    for (const SortedWorkList::Entry &entry : entries) {
        const int n = entry.number;
        const int status = teams ? data.teams[n].status : data.players[n].status;
        // Read from the record again, because the sort key has the round in front of the name.
        const QString name = teams ? data.teams[n].name : data.players[n].displayName;
        lines << roundText(catalogue, language, right(status, 2)) + QLatin1Char(' ') + column28(name) +
                     QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    }
    if (entries.empty())
        lines << none;
    // A cutRound of 0 means there was no cut, and then the second part, title included, is left
    // out.
    if (data.roundStatus.cutRound == 0)
        return lines;
    lines << blankLine() << QLatin1Char(' ') + catalogue.message(37) + QLatin1Char(':') << blankLine();
    // This part goes through the players in a team event too; only the drops above switch to
    // teams.
    SortedWorkList cut;
    for (int p = 1; p <= data.playerCount(); ++p) {
        if (data.players[p].status == PlayerStatus::MissedCut)
            cut.add(data.players[p].displayName, p);
    }
    const std::vector<SortedWorkList::Entry> missed = cut.sorted();
    for (const SortedWorkList::Entry &entry : missed)
        lines << column28(data.players[entry.number].displayName) + QStringLiteral(" (") +
                     QString::number(entry.number) + QLatin1Char(')');
    if (missed.empty())
        lines << none;
    return lines;
}

QStringList awardedByes(const TournamentData &data, const NumberedList<PreRegistration> &preRegistrations,
                        const MessageCatalogue &catalogue)
{
    QStringList lines{catalogue.message(207), blankLine()};
    // Shared by both sections: message 205 appears once at the end, and only if neither section
    // had a row.
    bool any = false;
    SortedWorkList pre;
    for (int i = 1; i <= preRegistrations.count(); ++i) {
        if (preRegistrations[i].awardedByes >= 1)
            pre.add(right(preRegistrations[i].awardedByes, 2), i);
    }
    const std::vector<SortedWorkList::Entry> preEntries = pre.sorted();
    if (!preEntries.empty()) {
        any = true;
        const QString title = catalogue.message(698);
        lines << title << dashesFor(title) << blankLine();
        for (const SortedWorkList::Entry &entry : preEntries) {
            const PreRegistration &r = preRegistrations[entry.number];
            lines << right(r.awardedByes, 2) + right(r.membershipNumber.toString(), 9) + QLatin1Char(' ') +
                         r.displayName;
        }
    }
    SortedWorkList enrolled;
    for (int p = 1; p <= data.playerCount(); ++p) {
        const PlayerRecord &player = data.players[p];
        // A status above 98 is a deleted or disqualified player; countryBreakdown uses the same
        // limit.
        if (player.status <= 98 && player.awardedByes >= 1)
            enrolled.add(right(player.awardedByes, 2) + player.displayName, p);
    }
    const std::vector<SortedWorkList::Entry> enrolledEntries = enrolled.sorted();
    if (!enrolledEntries.empty()) {
        any = true;
        const QString title = catalogue.message(697);
        lines << blankLine() << title << dashesFor(title) << blankLine();
        for (const SortedWorkList::Entry &entry : enrolledEntries) {
            const PlayerRecord &player = data.players[entry.number];
            lines << right(player.awardedByes, 2) + QLatin1Char(' ') + right(player.membershipNumber.toString(), 8) +
                         QLatin1Char(' ') + column28(player.displayName) + QLatin1Char('(') +
                         QString::number(entry.number) + QLatin1Char(')');
        }
    }
    if (!any)
        lines << catalogue.message(205);
    return lines;
}

QStringList tournamentLog(const std::optional<QString> &logText, const MessageCatalogue &catalogue)
{
    QStringList lines{catalogue.message(208), blankLine()};
    // A missing log still gets its title, so the answer is three lines long.
    if (!logText) {
        lines << catalogue.message(15);
        return lines;
    }
    SequentialTextReader reader(*logText);
    while (!reader.atEnd()) {
        const std::optional<QString> text = reader.readText();
        // A failed read must end the loop, as the reader need not have reached the end; the texts
        // read before it stay in the list.
        if (!text) {
            lines << catalogue.message(15);
            break;
        }
        lines << *text;
    }
    return lines;
}

QStringList countryBreakdown(const TournamentData &data, const MessageCatalogue &catalogue)
{
    struct Tally
    {
        QString code;
        QString name;
        int count = 0;
    };
    constexpr int MaxRows = 250;
    const QString international = QStringLiteral("International");
    // The International row has to stay first: tally.front() below is the catch-all for players
    // whose country is not found. New countries are only appended, which keeps it there.
    std::vector<Tally> tally{{QStringLiteral("INT"), international, 0}};
    const CountryTable &table = CountryTable::table();
    // The code a country row is found by, and its name (the added row "International INT INT" last).
    auto findRow = [&table, &international](const QString &code) -> std::optional<std::pair<QString, QString>> {
        for (int r = 1; r <= table.rowCount(); ++r) {
            const QString &row = table.row(r);
            // The code is taken from seven characters before the end, so a shorter row has no such
            // place.
            if (row.size() < 7)
                continue;
            // In "International INT INT" (21 characters) the three from position 14 give the code
            // INT and the 14 before them, trimmed, the name. Trimming the code lets a two-letter
            // country match a field filled with a blank.
            if (row.mid(row.size() - 7, 3).trimmed() == code)
                return std::make_pair(code, row.left(row.size() - 7).trimmed());
        }
        if (code == QStringLiteral("INT"))
            return std::make_pair(code, international);
        return std::nullopt;
    };
    for (const PlayerRecord &player : data.players) {
        if (player.status > 98)
            continue;
        const QString &country = player.country;
        std::optional<std::pair<QString, QString>> row;
        // Texts of another length are not looked up at all and count as International, as do codes
        // that no row holds.
        if (country.size() >= 2 && country.size() <= 3)
            row = findRow(country);
        if (!row) {
            ++tally.front().count;
            continue;
        }
        // Rows are told apart by code, not name. A player with the code INT ends up in the first
        // row this way.
        auto held = std::find_if(tally.begin(), tally.end(), [&row](const Tally &t) { return t.code == row->first; });
        if (held != tally.end())
            ++held->count;
        else if (int(tally.size()) < MaxRows)
            tally.push_back({row->first, row->second, 1});
    }
    SortedWorkList sorted;
    for (const Tally &t : tally) {
        // The entry's number is the count here, not a record number. Only the International row
        // can be 0, since the others start at 1.
        if (t.count > 0)
            sorted.add(t.name, t.count);
    }
    QStringList lines{catalogue.message(212), blankLine()};
    for (const SortedWorkList::Entry &entry : sorted.sorted())
        lines << left(entry.key, 28) + right(entry.number, 5);
    return lines;
}

int singleElimRoundsNeeded(int players)
{
    if (players == 2)
        return 1;
    // Exact powers are caught first because the loop below looks for a power strictly above
    // players: for 8 it would give 4, where 3 rounds are enough.
    for (int k = 2; k <= 9; ++k) {
        if (players == (1 << k))
            return k;
    }
    // Starting at 2 makes 3 players need 2 rounds, and gives 2 for 0 or 1 as well. For 100 it
    // stops at 7, as 64 <= 100 < 128.
    int d = 2;
    while ((1 << d) <= players)
        ++d;
    return d;
}

QStringList singleElimRounds(const TournamentData &data, bool open, const MessageCatalogue &catalogue)
{
    QStringList lines{blankLine()};
    if (open && data.header.singleElimination) {
        // Deleted players keep their records, so they are taken off the record count to get the
        // field.
        const int counted = data.playerCount() - data.header.deletedCount;
        lines << catalogue.message(193) + QString::number(singleElimRoundsNeeded(counted)) << blankLine();
    }
    lines << catalogue.message(991) << blankLine();
    // Fixed text, independent of the tournament. It agrees with singleElimRoundsNeeded over its
    // whole range, 2 to 998, so a change to one calls for a change to the other.
    static const char *const rows[] = {"  2       /  1", "  3 -   4 /  2", "  5 -   8 /  3", "  9 -  16 /  4",
                                       " 17 -  32 /  5", " 33 -  64 /  6", " 65 - 128 /  7", "129 - 256 /  8",
                                       "257 - 512 /  9", "513 - 998 / 10"};
    for (const char *row : rows)
        lines << QString(9, QLatin1Char(' ')) + QLatin1String(row);
    return lines;
}

QList<QStringList> printPages(const QStringList &lines, const QString &pageHeaderText, const QString &pageWord,
                              int linesPerPage)
{
    QList<QStringList> pages;
    auto newPage = [&] {
        PrintLine header;
        // The page is appended only after its header is built, hence size + 1 for its number.
        header.add(pageHeaderText).at(62, pageWord + ListingFormat::printedNumber(int(pages.size()) + 1));
        QStringList page{QString()};
        page << header.lines() << QString();
        pages.append(page);
    };
    // Made before the loop so that pages.last() always has a page, and an empty list still prints
    // its header.
    newPage();
    // Stands for the three header lines. With linesPerPage 60 a page takes lines while count runs
    // from 3 to 60, which is 58 lines.
    int count = 3;
    for (const QString &line : lines) {
        // A new page only when another line follows, so a list that fills
        // its last page exactly is not followed by a page of header alone.
        if (count > linesPerPage) {
            newPage();
            count = 3;
        }
        pages.last() << line;
        ++count;
    }
    return pages;
}

} // namespace scv::QueryAnswers
