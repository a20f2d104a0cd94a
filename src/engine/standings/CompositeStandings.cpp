/*
 * Ranks the players of several tournaments in one table, gathered by membership number. The
 * functions isListed and tournaments settle what may be chosen; compute then loads each choice,
 * takes that tournament's own ranking and adds its places to the players' rows. Rows hold sums
 * while loading goes on, so averages are formed only afterwards, once for the ranking keys and
 * again in Table::cells for display. The finished Table also supplies preRegistrations, which
 * relies on the rows already being in rank order.
 */
#include "standings/CompositeStandings.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/SequentialText.h"
#include "files/TournamentFiles.h"
#include "standings/NumberPicture.h"
#include "standings/StandingsEngine.h"
#include "standings/StandingsKey.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace scv {

namespace {

// The rounds a player was in a tournament: all of them when active, up to
// the cut when he missed it, up to the round he dropped after.
int activeRounds(const TournamentData &data, const PlayerRecord &player)
{
    if (player.status == PlayerStatus::Active)
        return data.header.rounds;
    if (player.status == PlayerStatus::MissedCut)
        return data.roundStatus.cutRound;
    // A status in this range is itself the number of rounds played, so it is returned unchanged.
    if (player.status >= PlayerStatus::FirstDroppedRound && player.status <= PlayerStatus::LastDroppedRound)
        return player.status;
    // Any other status weighs nothing in the GameWin sum, although compute still counts the event
    // and its points.
    return 0;
}

QString number(double value)
{
    return SequentialText::formatNumber(value);
}

// The membership numbers of the players who won a match of the tournament's
// playoff, once per match won.
QList<double> finalsWinners(const TournamentData &data)
{
    QList<double> winners;
    const PlayoffBracket &bracket = data.playoff;
    if (bracket.size() == 0)
        return winners;
    // Round r of the bracket: entries in column 3r - 1, outcomes in 3r.
    for (int entryColumn = 2; entryColumn + 1 <= bracket.columnCount(); entryColumn += 3) {
        // Opponents sit in neighbouring slots, 1 with 2 and 3 with 4, hence the step of two.
        for (int slot = 1; slot < bracket.slotCount(); slot += 2) {
            const int a = bracket.cell(slot, entryColumn);
            const int b = bracket.cell(slot + 1, entryColumn);
            const int outcomeA = bracket.cell(slot, entryColumn + 1);
            const int outcomeB = bracket.cell(slot + 1, entryColumn + 1);
            // Only a decided match between two entered players has a winner: 2 to 1 counts for a,
            // while 0 to 0, 1 to 1 or an empty position counts for nobody.
            if (a < 1 || b < 1 || std::max(outcomeA, outcomeB) < 1 || outcomeA == outcomeB)
                continue;
            const int winner = outcomeA > outcomeB ? a : b;
            if (!data.players.contains(winner))
                continue;
            // Numbers go through the same conversion as in compute; otherwise a winner stored with
            // a short number would not find his row.
            const double pin = CompositeStandings::aggregateNumber(data.players[winner].membershipNumber);
            if (pin != 0)
                winners.append(pin);
        }
    }
    return winners;
}

} // namespace

// Standard and GameWin share one condition. Since it asks for another tiebreakerSystem than
// TiebreakerPoints does, no tournament is listed for both.
bool CompositeStandings::isListed(const OtherTournaments::Summary &summary, Variant variant)
{
    const TournamentHeader &h = summary.header;
    const RoundStatus &rs = summary.roundStatus;
    const bool common = summary.hasPlayersAndRounds && h.sanctioned == 1 && h.teamEvent == 0 && !h.singleElimination &&
                        h.matchPointSystem == 1 && rs.roundsCompleted == h.rounds;
    if (variant == Variant::TiebreakerPoints)
        return common && h.tiebreakerSystem == 2 && h.formatCode != 59 && h.formatCode != 60;
    return common && rs.nationalTeamFormat != 1 && h.twoRoleScoring == 0 && h.alternateScoring == 0 &&
           h.tiebreakerSystem == 1;
}

QList<CompositeStandings::Entry> CompositeStandings::tournaments(Variant variant) const
{
    QList<Entry> list;
    for (const OtherTournaments::Summary &summary : m_folder.summaries()) {
        if (isListed(summary, variant))
            list.append(Entry{summary.code.toUpper(), summary.header.name});
    }
    std::stable_sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) {
        return a.line().compare(b.line(), Qt::CaseInsensitive) < 0;
    });
    return list;
}

double CompositeStandings::aggregateNumber(const FileVariant &stored)
{
    const QString text = stored.toString();
    const std::optional<double> value = SequentialText::numericValue(text.trimmed());
    if (!value)
        return 0;
    double result = *value;
    // Completion brings a number stored short and the same number stored in full under one row.
    // When it yields nothing, the plain value stands.
    if (text.size() >= 4 && text.size() <= 7) {
        const QString completed = completeMembershipNumber(text);
        if (!completed.isEmpty())
            result = completed.toDouble();
    }
    // Kept out: a number below 1000 is no membership number and would only
    // gather unrelated players under one row.
    return result < 1000 ? 0 : result;
}

Result<CompositeStandings::Table> CompositeStandings::compute(const QList<Entry> &chosen, const Options &options) const
{
    // The minimum applies to the choice, not to what loads: two chosen tournaments of which one is
    // unreadable still give a table.
    if (chosen.size() < 2)
        return Result<Table>::fail(231);
    Table table;
    table.options = options;
    const bool gameWin = options.variant == Variant::GameWin;
    const bool tiebreakerPoints = options.variant == Variant::TiebreakerPoints;
    QHash<qint64, int> rowOf;
    QList<Row> &rows = table.rows;
    // Finals points go to rows met in any tournament, so they are added once all are in.
    QList<std::pair<double, double>> finals; // membership number, match-win points

    for (const Entry &entry : chosen) {
        const Result<TournamentData> loaded = m_folder.load(entry.code);
        if (!loaded) {
            table.unread.append({entry, loaded.failure()});
            continue;
        }
        // From here on the tournament counts. Its rounds are added only after a successful load,
        // because they enlarge the divisor of every GameWin value.
        table.tournaments.append(entry);
        const TournamentData &data = loaded.value();
        table.totalRegularRounds += data.header.rounds;
        if (options.includeFinals) {
            for (const double pin : finalsWinners(data))
                finals.append({pin, data.header.matchWinPoints});
        }
        // The place values come from each tournament's own standings; nothing is recomputed across
        // tournaments, only summed per player.
        const Standings standings = computeStandings(data, StandingsRequest::current());
        for (const RankingPlace &place : standings.ranking) {
            if (!data.players.contains(place.number))
                continue;
            const PlayerRecord &player = data.players[place.number];
            if (player.status > 98)
                continue;
            const double pin = aggregateNumber(player.membershipNumber);
            if (pin == 0)
                continue;
            const int active = gameWin ? activeRounds(data, player) : 0;
            const qint64 id = static_cast<qint64>(pin);
            // The value -1 marks a number not met before, as row indexes start at 0. Names are
            // stored only then, so later tournaments do not change them.
            int index = rowOf.value(id, -1);
            if (index < 0) {
                Row row;
                row.membershipNumber = pin;
                row.displayName = player.displayName;
                row.firstName = player.firstName;
                row.lastName = player.lastName;
                index = int(rows.size());
                rows.append(row);
                rowOf.insert(id, index);
            }
            // Taken after the append above, because growing the list may move its rows and leave
            // an earlier reference dangling.
            Row &row = rows[index];
            row.events += 1;
            row.points += place.points;
            row.opponentMatchWinSum += place.row4;
            if (tiebreakerPoints) {
                row.gameValue += place.second;
            } else {
                row.opponentGameWinSum += place.row6;
                // Weighting by rounds keeps a short appearance from counting like a full one: 60 %
                // over 4 rounds adds 240, 50 % over 5 rounds adds 250.
                row.gameValue += gameWin ? place.row5 * active : place.row5;
                row.activeRounds += active;
            }
        }
    }
    // The divisor is known only after the last load. With 9 rounds in all, sums of 240 and 250
    // give 490 / 9 = 54.4444; a player with only the 240 gets 26.6667, so missed rounds count as
    // zero.
    if (gameWin && table.totalRegularRounds >= 1) {
        for (Row &row : rows)
            row.gameValue /= table.totalRegularRounds;
    }
    // A winner of three playoff matches has three entries here and gains the match-win points
    // three times. His events stay unchanged, so the averages do not move, and a number without a
    // row is dropped.
    for (const auto &[pin, points] : finals) {
        const int index = rowOf.value(static_cast<qint64>(pin), -1);
        if (index >= 0)
            rows[index].points += points;
    }

    // Each row's key, built once; the rows are ordered by the keys' values.
    std::vector<std::pair<StandingsKey, Row>> keyed;
    keyed.reserve(std::size_t(rows.size()));
    for (Row &row : rows) {
        // At least 1, since a row is created only where an event is added to it at once; the
        // divisions below need this.
        const double events = row.events;
        StandingsKey key;
        // The order of the calls is the order of precedence: a later value matters only when all
        // earlier ones are equal.
        switch (options.variant) {
        case Variant::Standard:
            key.zeros(row.points, 3, 0)
                .zeros(row.opponentMatchWinSum / events, 3, 4)
                .zeros(row.gameValue / events, 3, 4)
                .zeros(row.opponentGameWinSum / events, 3, 4);
            break;
        case Variant::GameWin:
            key.zeros(row.gameValue, 3, 4).zeros(row.points, 3, 0).zeros(row.opponentMatchWinSum / events, 3, 4);
            break;
        case Variant::TiebreakerPoints:
            // The sum of tiebreaker points, not their average.
            key.zeros(row.points, 3, 0)
                .zeros(row.opponentMatchWinSum / events, 3, 4)
                .atWhole(std::floor(row.gameValue), 6);
            break;
        }
        // The text must be stored before the row is moved into the pair, as the moved-from row is
        // discarded below.
        row.key = key.text();
        keyed.emplace_back(key, std::move(row));
    }
    // Greatest key first; equal keys keep the order in which the numbers were met.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return StandingsKey::compare(a.first, b.first) > 0; });
    rows.clear();
    for (auto &entry : keyed)
        rows.append(std::move(entry.second));
    return table;
}

QString CompositeStandings::unreadText(const Unread &unread, const MessageCatalogue &catalogue)
{
    const Failure &f = unread.failure;
    // With message number 0 the detail is the whole reason, so it is not appended a second time
    // below.
    QString reason = f.messageNumber == 0 ? f.detail : catalogue.message(f.messageNumber);
    if (f.messageNumber == LoadFailure::WrongProgramVersion)
        reason += catalogue.message(447);
    if (f.messageNumber != 0 && !f.detail.isEmpty())
        reason += QStringLiteral("\r") + f.detail;
    return unread.entry.line() + QStringLiteral("\r\r") + reason;
}

QStringList CompositeStandings::Table::cells(int index) const
{
    const Row &row = rows.at(index);
    const double events = row.events;
    // These four cells and those added by the variant must match columnCount: 4 + 4 = 8, or 4 + 3
    // = 7 for TiebreakerPoints.
    QStringList c{QString::number(index + 1), number(row.membershipNumber), row.displayName,
                  QString::number(row.events)};
    switch (options.variant) {
    case Variant::Standard:
        c << number(row.points) << NumberPicture::fourDecimals(row.opponentMatchWinSum / events)
          << NumberPicture::fourDecimals(row.gameValue / events)
          << NumberPicture::fourDecimals(row.opponentGameWinSum / events);
        break;
    case Variant::GameWin:
        // The share of rounds is a percentage of all regular rounds: 7 of 9 shows as 77.78. A
        // table without rounds shows 0.00 instead of dividing by zero.
        c << QString::number(row.activeRounds)
          << NumberPicture::fixed(totalRegularRounds > 0 ? 100.0 * row.activeRounds / totalRegularRounds : 0)
          << NumberPicture::fourDecimals(row.gameValue) << number(row.points);
        break;
    case Variant::TiebreakerPoints:
        c << number(row.points) << NumberPicture::fourDecimals(row.opponentMatchWinSum / events)
          << number(row.gameValue);
        break;
    }
    return c;
}

QList<PreRegistration> CompositeStandings::preRegistrations(const Table &table, int count)
{
    QList<PreRegistration> records;
    // The limit is on rank positions, not on records: with count 3 and the second row passed over,
    // ranks 1 and 3 become records 1 and 2. A count beyond the table ends at its last row.
    for (int i = 0; i < count && i < table.rows.size(); ++i) {
        const Row &row = table.rows.at(i);
        if (row.membershipNumber < 1000 || row.membershipNumber > 99999999)
            continue;
        PreRegistration record;
        // Numbered from the records kept so far, which is what leaves no gaps.
        record.number = int(records.size()) + 1;
        record.firstName = row.firstName;
        record.lastName = row.lastName;
        record.displayName = row.displayName.trimmed();
        record.code = FileVariant::fromText(QStringLiteral(" "));
        record.membershipNumber = FileVariant::fromNumber(std::floor(row.membershipNumber));
        record.country = QStringLiteral(" ");
        records.append(record);
    }
    return records;
}

} // namespace scv
