/*
 * Turns a tournament into the lines of an electronic report: tab-separated records in sections
 * divided by a separator line. ElectronicReport::build() runs one Builder, which works out the
 * event numbers and final ranking first, then collects match, playoff and bye lines in a work
 * list, and only then writes the sections in their fixed order. The playoff step must come before
 * the player or team sections because it reorders the ranking they read. text() joins the finished
 * lines, and uploadBody() turns that text into bytes. A playoff winner missing from the ranking,
 * or an unusable local player table, ends the build with a failure instead of a report.
 */
#include "sanctioning/ElectronicReport.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/LogDateTime.h"
#include "common/MembershipNumbers.h"
#include "files/MatchResult.h"
#include "files/SequentialText.h"
#include "files/TournamentData.h"
#include "files/TournamentLogFile.h"
#include "results/PlayoffPlacings.h"
#include "sanctioning/EventNumbers.h"
#include "sanctioning/JudgeList.h"
#include "standings/NumberPicture.h"
#include "standings/StandingsEngine.h"
#include "standings/StandingsKey.h"

#include <QFile>
#include <algorithm>
#include <vector>

namespace scv {

namespace {

const QString Separator = QStringLiteral("****");

bool isNumeric(const QString &text)
{
    return SequentialText::numericValue(text).has_value();
}

// Text that is not a number counts as 0, so callers that must tell the two apart use isNumeric()
// as well.
double numberOf(const QString &text)
{
    return SequentialText::numericValue(text).value_or(0);
}

// Computes the standings afresh for the current state, so the report does not depend on which
// round or view was last displayed.
QList<RankingPlace> finalStandings(const TournamentData &data)
{
    return refreshStandings(data, StandingsRequest::current()).ranking;
}

// Holds the working state of one report. The data, catalogue and options are kept by reference and
// must outlive it. Its lists only grow, so an instance serves a single run().
class Builder
{
public:
    Builder(const TournamentData &data, const MessageCatalogue &catalogue, const ReportOptions &options)
        : m_data(data), m_h(data.header), m_catalogue(catalogue), m_options(options)
    {
    }

    Result<ReportBuild> run();

private:
    bool teamEvent() const { return m_h.teamEvent >= 1; }
    int competitorCount() const { return teamEvent() ? m_data.teamCount() : m_data.playerCount(); }
    // A number outside the player list gives an empty field instead of an index out of range.
    QString membership(int player) const
    {
        if (player < 1 || player > m_data.playerCount())
            return {};
        return m_data.players[player].membershipNumber.toString();
    }
    // A competitor as the match lines name it: membership number, or team number.
    QString competitor(int number) const { return teamEvent() ? QString::number(number) : membership(number); }
    // With several event numbers each round has its own, derived from the sanctioning number;
    // otherwise all rounds share that number. m_multi must therefore be settled by readNumbers()
    // before any line is made.
    QString roundNumber(int r) const
    {
        return m_multi ? m_numbers.roundNumber(r, m_h.sanctioningNumber) : m_h.sanctioningNumber;
    }

    void readNumbers();
    QStringList headerLine() const;
    void matchLines();
    Status playoff();
    void byeLines();
    void playerLines();
    void teamLines();
    void teamStandingsLines();
    void penaltyLines();
    void judgeLines();
    void logLines();
    Status membershipRecords();
    QStringList eventLine() const;
    void qualifierLines();
    void add(const QStringList &fields) { m_build.lines.append(ElectronicReport::record(fields)); }

    const TournamentData &m_data;
    const TournamentHeader &m_h;
    const MessageCatalogue &m_catalogue;
    const ReportOptions &m_options;
    ReportBuild m_build;
    bool m_multi = false;
    EventNumbers m_numbers;
    // Starts as the computed standings; playoff() then adds bonuses and reorders it, and the
    // player and team sections read the result.
    QList<RankingPlace> m_ranking;
    QStringList m_work; // match, playoff and bye lines, in the order written
};

// If the file of event numbers cannot be read, the report falls back to the single sanctioning
// number, and multiSanctionedCleared tells the caller so.
void Builder::readNumbers()
{
    if (m_h.multiSanctioned.toNumber() != 1) {
        m_multi = false;
        return;
    }
    const std::optional<EventNumbers> numbers =
        EventNumbers::read(m_data.files.eventNumbers, m_h.rounds, m_options.codec);
    if (!numbers) {
        m_build.multiSanctionedCleared = true;
        return;
    }
    m_numbers = *numbers;
    m_multi = true;
}

QStringList Builder::headerLine() const
{
    const QString headJudge = m_h.headJudgeNumber.toString();
    QString deck = m_h.deckVerification;
    QString deckAgain = m_h.deckVerification;
    QString swap = m_h.sealedDeckSwap;
    // In language 1 the stored words go out unchanged. In another language they are compared with
    // that language's message 178, ignoring case, and anything else counts as message 179. The
    // first deck field and the swap field are then written in language 1, the second deck field in
    // the report's language.
    if (m_options.language != 1) {
        const QString yes = m_catalogue.message(178, m_options.language);
        const bool deckOn = m_h.deckVerification.compare(yes, Qt::CaseInsensitive) == 0;
        const bool swapOn = m_h.sealedDeckSwap.compare(yes, Qt::CaseInsensitive) == 0;
        deck = m_catalogue.message(deckOn ? 178 : 179, 1);
        deckAgain = m_catalogue.message(deckOn ? 178 : 179, m_options.language);
        swap = m_catalogue.message(swapOn ? 178 : 179, 1);
    }
    // The head judge's number is written only when it is numeric and longer than three characters:
    // "1234" is kept, "123" leaves the field empty.
    return {m_h.sanctioningNumber,
            m_h.organizerNumber.toString(),
            m_options.password,
            isNumeric(headJudge) && headJudge.length() > 3 ? headJudge : QString(),
            QString::number(m_h.formatCode),
            deck,
            deckAgain,
            swap,
            QString::number(m_h.enforcementLevel),
            QString::number(m_h.prizeMoney)};
}

// Each line holds the event number, the winner, the loser, the round and a letter. In a draw the
// competitor on side A comes first, because bWins is true only when B is strictly ahead.
void Builder::matchLines()
{
    // Limited both by the rounds completed and by the rounds the match table holds, so a round
    // still being played gives no lines.
    const int completed = qMin(m_data.roundsCompleted(), m_data.matches.roundCount());
    if (teamEvent()) {
        const MatchTable &t = m_data.teamMatches;
        for (int r = 1; r <= qMin(completed, t.roundCount()); ++r) {
            for (int table = 1; table <= qMin(m_data.teamCount() / 2, t.tableCount()); ++table) {
                const int a = t.value(r, MatchTable::PlayerA, table);
                const int b = t.value(r, MatchTable::PlayerB, table);
                const int ga = t.value(r, MatchTable::GamesWonA, table);
                const int gb = t.value(r, MatchTable::GamesWonB, table);
                // Skips unused tables, tables lacking a team and tables where no games are
                // entered. A 0-0 result with one drawn game passes and is written as a draw.
                if (t.value(r, MatchTable::TableUsed, table) < 1 || a < 1 || b < 1 ||
                    (ga <= 0 && gb <= 0 && t.value(r, MatchTable::GamesDrawn, table) <= 0))
                    continue;
                const bool bWins = ga < gb;
                m_work.append(ElectronicReport::record({roundNumber(r), QString::number(bWins ? b : a),
                                                        QString::number(bWins ? a : b), QString::number(r),
                                                        ga == gb ? QStringLiteral("D") : QStringLiteral("A")}));
            }
        }
        return;
    }
    const MatchTable &m = m_data.matches;
    const ScheduleTable &s = m_data.schedule;
    // Two sources for the winner: games won when the tiebreaker system is 1 and two-role scoring
    // is off, otherwise the match points in the schedule. The tests for a missing result differ
    // accordingly.
    const bool byGames = m_h.tiebreakerSystem == 1 && m_h.twoRoleScoring != 1;
    for (int r = 1; r <= completed; ++r) {
        for (int table = 1; table <= qMin(m_data.playerCount() / 2, m.tableCount()); ++table) {
            const int a = m.value(r, MatchTable::PlayerA, table);
            const int b = m.value(r, MatchTable::PlayerB, table);
            if (m.value(r, MatchTable::TableUsed, table) < 1 || a < 1 || b < 1 || a > m_data.playerCount() ||
                b > m_data.playerCount())
                continue;
            bool bWins = false;
            QString letter;
            if (byGames) {
                const int ga = m.value(r, MatchTable::GamesWonA, table);
                const int gb = m.value(r, MatchTable::GamesWonB, table);
                if (ga <= 0 && gb <= 0 && m.value(r, MatchTable::GamesDrawn, table) <= 0)
                    continue;
                // A double loss is no draw: like the round-points branch, leave it out.
                if (ga == MatchResult::DoubleLossMark && gb == MatchResult::DoubleLossMark)
                    continue;
                bWins = ga < gb;
                letter = ga == gb ? QStringLiteral("D") : QStringLiteral("A");
            } else {
                // The schedule has its own dimensions, so the round and both players are checked
                // against it before it is read.
                if (r > s.roundCount() || a > s.entrantCount() || b > s.entrantCount())
                    continue;
                const int pa = s.matchPoints(r, a);
                const int pb = s.matchPoints(r, b);
                // Without points on either side there is nothing to report, so the table is left
                // out. Points of 0 and 3 pass and make B the winner.
                if (pa <= 0 && pb <= 0)
                    continue;
                bWins = pa < pb;
                const int winnerPoints = bWins ? pb : pa;
                // Under two-role scoring, unequal points give "A" only when the winner has 5 or 6;
                // with 4 against 1 the letter is "D", though the winner is still named first.
                if (pa == pb)
                    letter = QStringLiteral("D");
                else if (m_h.twoRoleScoring == 1)
                    letter = winnerPoints == 5 || winnerPoints == 6 ? QStringLiteral("A") : QStringLiteral("D");
                else
                    letter = QStringLiteral("A");
            }
            m_work.append(ElectronicReport::record(
                {roundNumber(r), membership(bWins ? b : a), membership(bWins ? a : b), QString::number(r), letter}));
        }
    }
}

// Adds the playoff matches to the work list and gives each winner a ranking bonus, then rebuilds
// the order. Without a bracket it returns at once, leaving the ranking as computed.
Status Builder::playoff()
{
    const PlayoffBracket &bracket = m_data.playoff;
    if (bracket.size() < 1)
        return {};
    const QString number = m_multi ? m_numbers.playoffNumber(m_h.sanctioningNumber) : m_h.sanctioningNumber;
    // Playoff rounds are numbered on from the rounds completed. After 5 rounds the first group is
    // round 6; in single elimination the offset makes it round 5.
    const int offset = m_h.singleElimination ? -1 : 0;
    int group = 0;
    // A group takes three columns, of which the second holds the competitors and the third their
    // results. The limit of columnCount() - 2 keeps c + 2 inside the bracket.
    for (int c = 1; c <= bracket.columnCount() - 2; c += 3) {
        ++group;
        // Opponents sit in neighbouring slots, 1 with 2, 3 with 4 and so on; stopping at
        // slotCount() - 1 keeps slot + 1 valid.
        for (int slot = 1; slot <= bracket.slotCount() - 1; slot += 2) {
            const int p1 = bracket.cell(slot, c + 1);
            const int p2 = bracket.cell(slot + 1, c + 1);
            const int o1 = bracket.cell(slot, c + 2);
            const int o2 = bracket.cell(slot + 1, c + 2);
            // A pair with an empty place, no result or equal results has no winner, so it gives
            // neither a line nor a bonus.
            if (p1 < 1 || p2 < 1 || (o1 < 1 && o2 < 1) || o1 == o2)
                continue;
            const int winner = o1 > o2 ? p1 : p2;
            const int loser = o1 > o2 ? p2 : p1;
            // A 9 on either side suppresses only the report line; the winner still gets the bonus
            // below.
            if (o1 != 9 && o2 != 9) {
                m_work.append(ElectronicReport::record({number, competitor(winner), competitor(loser),
                                                        QString::number(m_data.roundsCompleted() + group + offset),
                                                        QStringLiteral("A")}));
            }
            // The bonus goes to the winner's own entry, so every winner must be in the part of the
            // ranking searched here. If one is not, the build stops, because the order could not
            // be worked out.
            bool found = false;
            for (int p = 0; p < qMin(int(m_ranking.size()), competitorCount()); ++p) {
                if (m_ranking[p].number == winner) {
                    m_ranking[p].points += PlayoffPlacings::bonus(bracket.size(), c);
                    found = true;
                    break;
                }
            }
            if (!found)
                return Status::fail(ReportFailure::PlayoffWinnerNotRanked, QString::number(winner));
        }
    }
    // Re-sort by the points with their bonuses; only the order of the numbers
    // changes. Read from the greatest key down, equal keys come last placed first.
    std::vector<std::pair<StandingsKey, int>> keyed;
    for (int p = 0; p < qMin(int(m_ranking.size()), competitorCount()); ++p) {
        const RankingPlace &place = m_ranking[p];
        StandingsKey key;
        // The points, now including bonuses, go into the key first, followed by tiebreak values
        // whose choice depends on the tiebreaker system.
        key.zeros(place.points, 3, 1);
        if (m_h.tiebreakerSystem == 0)
            key.zeros(std::trunc(place.second), 4, 0).zeros(place.row4, 3, 4);
        else
            key.zeros(place.row4, 3, 4).zeros(place.row5, 3, 4).zeros(place.row6, 3, 4);
        keyed.emplace_back(key, place.number);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return StandingsKey::compare(a.first, b.first) < 0; });
    // Walks the ascending list backwards: keys sorted as competitors 7, 4, 9 put 9 first, then 4,
    // then 7. Points and tiebreak values stay at their old positions, so from here on they need
    // not belong to the number beside them.
    for (std::size_t n = 0; n < keyed.size(); ++n)
        m_ranking[int(n)].number = keyed[keyed.size() - 1 - n].second;
    // Runs last because it works on the order just rebuilt.
    PlayoffPlacings::applyPlayoffPlacings(bracket, m_ranking);
    return {};
}

// A bye is recognised by the opponent entry in the schedule, so it needs no table. Its line leaves
// the loser empty and carries the letter "P".
void Builder::byeLines()
{
    const ScheduleTable &s = teamEvent() ? m_data.teamSchedule : m_data.schedule;
    const int completed = qMin(m_data.roundsCompleted(), s.roundCount());
    for (int r = 1; r <= completed; ++r) {
        for (int n = 1; n <= qMin(competitorCount(), s.entrantCount()); ++n) {
            if (s.opponent(r, n) != ByeOpponent)
                continue;
            m_work.append(ElectronicReport::record(
                {roundNumber(r), competitor(n), QString(), QString::number(r), QStringLiteral("P")}));
            // Counted apart because byes share the work list with matches; run() subtracts them to
            // get the number of match lines.
            ++m_build.byeLines;
        }
    }
}

// Writes the players in ranking order. The position rises only for players actually written, so if
// the second in the ranking is passed over, the third is reported as 2.
void Builder::playerLines()
{
    int position = 0;
    const bool clanFormat = m_h.formatCode == 76 || m_h.formatCode == 77;
    const LocalPlayersTable *local = m_options.useLocalNames ? m_options.localPlayers : nullptr;
    for (const RankingPlace &place : m_ranking) {
        const int n = place.number;
        if (n < 1 || n > m_data.playerCount())
            continue;
        const PlayerRecord &p = m_data.players[n];
        if (p.status >= PlayerStatus::Deleted)
            continue;
        const QString number = p.membershipNumber.toString();
        // Filled only for format codes 76 and 77, where a code that is not exactly two characters
        // long becomes "XX"; in other formats the field stays empty.
        QString clan;
        if (clanFormat)
            clan = p.code.length() == 2 ? p.code : QStringLiteral("XX");
        QStringList fields = {QString::number(++position), number, clan};
        if (m_options.useLocalNames) {
            // These stand when the local table is absent or has no matching row with a last name:
            // the membership number then takes the place of the first name.
            QString first = number;
            QString last = QStringLiteral("Unknown Player");
            if (local) {
                for (int row = 1; row <= local->rows.size(); ++row) {
                    // Numbers are compared without surrounding blanks. A matching row with an
                    // empty last name is passed over and the search goes on, so a later row for
                    // the same number can still supply the name.
                    if (local->cell(row, 1).trimmed() == number.trimmed() && !local->cell(row, 4).isEmpty()) {
                        first = local->cell(row, 5);
                        last = local->cell(row, 4);
                        break;
                    }
                }
            }
            fields << first << last << QString();
        } else {
            fields << p.firstName.toUpper() << p.lastName.toUpper();
        }
        add(fields);
    }
}

// Each team gets its details followed by up to five membership numbers. Blank or too short details
// become empty fields, so the columns keep their places; the country "INT" is emptied as well.
void Builder::teamLines()
{
    for (int t = 1; t <= m_data.teamCount(); ++t) {
        const TeamRecord &team = m_data.teams[t];
        if (team.status >= PlayerStatus::Deleted)
            continue;
        QStringList fields = {m_h.sanctioningNumber,
                              QString::number(t),
                              team.name.trimmed().isEmpty() ? QString() : team.name,
                              team.sponsor.trimmed().isEmpty() ? QString() : team.sponsor,
                              team.city.length() >= 2 ? team.city : QString(),
                              team.state.length() >= 2 ? team.state : QString(),
                              (team.country.length() == 2 || team.country.length() == 3) &&
                                      team.country.compare(QStringLiteral("INT"), Qt::CaseInsensitive) != 0
                                  ? team.country
                                  : QString()};
        // Members in seat order.
        QList<std::pair<int, int>> members;
        for (int n = 1; n <= m_data.playerCount(); ++n) {
            const PlayerRecord &p = m_data.players[n];
            if (p.teamNumber == t && p.status < PlayerStatus::Deleted)
                members.append({p.groupOrSeat, n});
        }
        // Stable, so members with the same seat value keep the order of their player numbers.
        std::stable_sort(members.begin(), members.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        int count = 0;
        for (const auto &[seat, n] : members) {
            if (count == 5)
                break;
            fields << membership(n);
            ++count;
        }
        // Only a team with enough members is filled up to five with "0". With a team size of 3,
        // three members give two zeros, while two members give a shorter record without any.
        if (count >= m_h.teamSize) {
            while (count < 5) {
                fields << QStringLiteral("0");
                ++count;
            }
        }
        add(fields);
    }
}

// Writes one line per seated member, and teammates share their team's rank. Skipped teams use up
// no rank, and the event number is that of the last scheduled round.
void Builder::teamStandingsLines()
{
    const QString number = m_multi ? m_numbers.roundNumber(m_h.rounds, m_h.sanctioningNumber) : m_h.sanctioningNumber;
    int rank = 0;
    for (int p = 0; p < qMin(int(m_ranking.size()), m_data.teamCount()); ++p) {
        const int t = m_ranking[p].number;
        if (t < 1 || t > m_data.teamCount() || m_data.teams[t].status >= PlayerStatus::Deleted)
            continue;
        ++rank;
        const TeamRecord &team = m_data.teams[t];
        QList<int> seats = {team.seatA, team.seatB};
        // The third seat is read only for teams of more than two.
        if (m_h.teamSize > 2)
            seats << team.seatC;
        for (int player : seats) {
            if (player < 1 || player > m_data.playerCount())
                continue;
            const PlayerRecord &rec = m_data.players[player];
            add({number, QString::number(rank), rec.membershipNumber.toString(), rec.firstName, rec.lastName});
        }
    }
}

void Builder::penaltyLines()
{
    const bool english = m_options.language == 1;
    for (int slot = 1; slot <= m_data.penalties.count(); ++slot) {
        const PenaltyRecord &pen = m_data.penalties[slot];
        if (pen.playerNumber < 1 || pen.playerNumber > m_data.playerCount())
            continue;
        const PlayerRecord &p = m_data.players[pen.playerNumber];
        const QString judge = pen.judge;
        // The judge's number is the run of digits at the start of the text; without one the field
        // is "0".
        qsizetype digits = 0;
        while (digits < judge.size() && judge.at(digits).isDigit())
            ++digits;
        const QString judgeNumber =
            digits > 0 ? NumberPicture::whole(numberOf(judge.left(digits))) : QStringLiteral("0");
        QString first = QStringLiteral("Unknown");
        QString last = QStringLiteral("Unknown");
        // Splits the name at blanks: "1234 First Second Last" gives "First" and "Second Last".
        // With one word after the number, that word is the last name and the first stays
        // "Unknown"; without any blank both stay "Unknown".
        const qsizetype blank = judge.indexOf(u' ');
        if (blank >= 0) {
            const qsizetype next = judge.indexOf(u' ', blank + 1);
            if (next >= 0 && next != judge.size() - 1) {
                first = judge.mid(blank + 1, next - blank - 1);
                last = judge.mid(next + 1);
            } else {
                last = judge.mid(blank + 1);
            }
        }
        // With Japanese fonts the two name parts change places, including any "Unknown" left from
        // above.
        if (m_options.japaneseFonts)
            std::swap(first, last);
        // The comment is written only in language 1; in other languages its field stays empty, so
        // the judge's fields keep their columns.
        add({m_h.sanctioningNumber, p.membershipNumber.toString(), p.firstName, p.lastName, pen.infraction,
             english ? pen.comment : QString(), judgeNumber, first, last});
    }
}

void Builder::judgeLines()
{
    for (const JudgeList::Row &row : JudgeList::read(m_data.files.judges, m_options.codec)) {
        // Rows whose number is not numeric or is 999 or less are left out; 1000 is the first whole
        // number that passes.
        if (isNumeric(row.number) && numberOf(row.number) > 999)
            add({row.number, row.text});
    }
}

// Copies the log line by line and ends with a line giving the time of creation. If the log cannot
// be read, that closing line is left out too.
void Builder::logLines()
{
    const std::optional<QStringList> log = readTournamentLog(m_data.files.log, m_options.codec);
    if (!log)
        return;
    for (const QString &line : *log)
        add({line});
    add({QStringLiteral("ZRL Electronic Reporting created ") + formatLogDateTime(m_options.now)});
}

// The opening separator is written even when no records are wanted, so the sections after it keep
// their position. When records are wanted, a missing table or another layout than the standard one
// fails the whole report.
Status Builder::membershipRecords()
{
    if (!m_options.membershipRecords) {
        m_build.lines.append(Separator);
        return {};
    }
    const LocalPlayersTable *local = m_options.localPlayers;
    if (!local)
        return Status::fail(ReportFailure::NoLocalPlayers);
    if (!local->standardLayout)
        return Status::fail(ReportFailure::WrongLocalLayout);
    m_build.lines.append(Separator);
    m_build.membershipSection = true;
    // The Japanese layout has two more columns after the number, so everything from column 2 on
    // moves by two: the last name is in column 2 or 4, the country in 11 or 13.
    const int k = local->japaneseLayout ? 2 : 0;
    for (int row = 1; row <= local->rows.size(); ++row) {
        auto col = [&](int c) { return local->cell(row, c); };
        const QString number = col(1).trimmed();
        const double value = numberOf(number);
        // Numbers from 1000 to 9999999 pass on their range alone; those above, up to 99999999,
        // must also pass isValidMembershipNumber(). So 999 is rejected and 12345678 depends on
        // that check.
        bool accepted = isNumeric(number) && value >= 1000 && value <= 99999999 &&
                        (value <= 9999999 || isValidMembershipNumber(number));
        const QString lastName = col(2 + k);
        const QString firstName = col(3 + k);
        QString country = col(11 + k).trimmed();
        accepted = accepted && !firstName.isEmpty() && (country.length() == 2 || country.length() == 3);
        // A country of the right length but not a known code is replaced by the table's own
        // country code. If that has fewer than two characters, the record is rejected.
        if (accepted && !isCountryCode(country)) {
            if (local->countryCode.length() >= 2)
                country = local->countryCode;
            else
                accepted = false;
        }
        if (!accepted) {
            ++m_build.rejectedRecords;
            continue;
        }
        ++m_build.acceptedRecords;
        const QString address1 = col(5 + k);
        const QString address2 = col(7 + k);
        const QString gender = col(14 + k).left(1).toUpper();
        // An empty first address is filled from the second, whose own field is then left empty so
        // the text does not appear twice; with both empty it reads "Unavailable". Any gender not
        // starting with F or f is written as "M".
        add({col(1), lastName, QString(), firstName, col(4 + k),
             !address1.isEmpty()   ? address1
             : !address2.isEmpty() ? address2
                                   : QStringLiteral("Unavailable"),
             col(6 + k), address1.isEmpty() ? QString() : address2,
             col(8 + k).isEmpty() ? QStringLiteral("Unavailable") : col(8 + k), col(9 + k), col(10 + k), country,
             col(12 + k), col(13 + k), gender == u'F' ? QStringLiteral("F") : QStringLiteral("M"), col(15 + k)});
    }
    return {};
}

// Builds the closing event record. Fields that fail their length or country test are left empty,
// not dropped, so the columns stay fixed.
QStringList Builder::eventLine() const
{
    const QString date = m_h.eventDate;
    const QString headJudge = m_h.headJudgeNumber.toString();
    const bool us = m_h.country.compare(QStringLiteral("US"), Qt::CaseInsensitive) == 0;
    // The date is cut by position, two characters each from 0, 3 and 6, so the separators in the
    // stored date do not matter: "12-31-99" becomes "12/31/99".
    return {m_h.organizerNumber.toString(),
            numberOf(headJudge) > 0 ? headJudge : QString(),
            m_h.sanctioningNumber,
            QString::number(m_h.formatCode),
            date.mid(0, 2) + u'/' + date.mid(3, 2) + u'/' + date.mid(6, 2),
            m_h.name,
            QString(),
            QString(),
            m_h.address1,
            m_h.address2.length() >= 3 ? m_h.address2 : QString(),
            m_h.city,
            m_h.region.length() == 2 || m_h.region.length() == 3 ? m_h.region : QString(),
            us ? m_h.zipCode() : QString(),
            m_h.country.toUpper()};
}

// An optional last section: if the file cannot be opened, neither its separator nor any line is
// written.
void Builder::qualifierLines()
{
    QFile file(m_data.files.qualifiers);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_build.lines.append(Separator);
    const QString text = m_options.codec.decode(file.readAll());
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        const std::optional<double> value = SequentialText::numericValue(line);
        // Accepts only whole player numbers within the list, because the value is used as an
        // index: with 40 players, "12" is taken, while "12.5", "0" and "41" are ignored.
        if (!value || *value < 1 || *value > m_data.playerCount() || *value != std::trunc(*value))
            continue;
        add({membership(int(*value)), QStringLiteral("IN")});
    }
}

// The order of the first steps matters: event numbers before any line that carries one, and the
// ranking before playoff(), which changes it. The work list is filled here but goes into the
// report only after the players or teams.
Result<ReportBuild> Builder::run()
{
    readNumbers();
    // The final standings, whatever was shown last.
    m_ranking = finalStandings(m_data);
    matchLines();
    if (const Status status = playoff(); !status)
        return Result<ReportBuild>(status.failure());
    byeLines();
    // Playoff lines count as match lines: 20 entries in the work list, 3 of them byes, give 17.
    m_build.matchLines = int(m_work.size()) - m_build.byeLines;

    m_build.lines << m_options.versionId << Separator;
    add(headerLine());
    m_build.lines << Separator;
    if (teamEvent())
        teamLines();
    else
        playerLines();
    m_build.lines << Separator;
    m_build.lines << m_work;
    m_build.lines << Separator;
    // The additional section exists only in team events. Its separator is written even when the
    // national team format leaves the standings out.
    if (teamEvent()) {
        if (m_data.roundStatus.nationalTeamFormat != 1)
            teamStandingsLines();
        m_build.lines << Separator;
    }
    penaltyLines();
    m_build.lines << Separator;
    judgeLines();
    m_build.lines << Separator;
    logLines();
    if (const Status status = membershipRecords(); !status)
        return Result<ReportBuild>(status.failure());
    m_build.lines << Separator;
    add(eventLine());
    qualifierLines();
    return m_build;
}

} // namespace

// Rows and columns count from 1. A row shorter than the column asked for gives an empty text, so
// callers can read optional columns without checking the length.
QString LocalPlayersTable::cell(int row, int column) const
{
    if (row < 1 || row > rows.size() || column < 1)
        return {};
    const QStringList &r = rows.at(row - 1);
    return column <= r.size() ? r.at(column - 1) : QString();
}

Result<ReportBuild> ElectronicReport::build(const TournamentData &data, const MessageCatalogue &catalogue,
                                            const ReportOptions &options)
{
    Builder builder(data, catalogue, options);
    return builder.run();
}

// Every line gets its CR LF, the last one too, which is the ending uploadBody() looks for.
QString ElectronicReport::text(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Writes each UTF-16 unit as two bytes, low byte first, so "A" becomes 41 00, and closes the body
// with a CR LF of single bytes.
QByteArray ElectronicReport::uploadBody(const QString &text)
{
    QByteArray body;
    body.reserve(text.size() * 2 + 2);
    for (const QChar c : text) {
        body.append(char(c.unicode() & 0xff));
        body.append(char(c.unicode() >> 8));
    }
    // Takes off the two bytes of a final line feed before the closing CR LF is added; the carriage
    // return before it stays. "A" with CR LF therefore ends up as 41 00 0D 00 0D 0A.
    if (text.endsWith(u'\n'))
        body.chop(2);
    body.append("\r\n");
    return body;
}

// Tabs and line breaks inside a field become blanks, since they would otherwise split the field or
// the record. Empty fields are kept, so "A", "" and "B" are joined with two tabs in between.
QString ElectronicReport::record(const QStringList &fields)
{
    QStringList safe;
    safe.reserve(fields.size());
    for (QString field : fields) {
        for (QChar &c : field) {
            if (c == u'\t' || c == u'\r' || c == u'\n')
                c = u' ';
        }
        safe.append(field);
    }
    return safe.join(u'\t');
}

} // namespace scv
