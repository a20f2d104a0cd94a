/*
 * Builds the text lines describing one player or, in a team event, one team: labelled values
 * first, then one line for each round. lines() is the entry point; it chooses records, schedule
 * and line builder by the kind of event and only reads the tournament data. The round builders
 * take opponent and match points from the schedule and find the game results through findTable,
 * which also tells whose side the stored figures belong to. Columns are made with blanks, so the
 * widths of results, byes and headings depend on each other. The places passed in must be in
 * ranking order, because the rank is counted from their position.
 */
#include "registration/PlayerDataListing.h"

#include "catalogue/MessageCatalogue.h"
#include "files/SequentialText.h"
#include "registration/RegistrationLines.h"

namespace scv::PlayerDataListing {

namespace {

using RegistrationLines::rightAligned;

const QChar Tab = QLatin1Char('\t');

QString pic(int value, int width)
{
    return rightAligned(QString::number(value), width);
}

QString plain(double value)
{
    return SequentialText::formatNumber(value);
}

QString statusText(int status, const MessageCatalogue &catalogue)
{
    if (status == PlayerStatus::Active)
        return catalogue.message(338);
    if (status == PlayerStatus::Deleted)
        return catalogue.message(38);
    if (status == PlayerStatus::Disqualified)
        return QStringLiteral("DQ");
    if (status == PlayerStatus::MissedCut)
        return catalogue.message(37);
    // Any status not named above ends up with this text.
    return catalogue.message(339);
}

// The table of round at which number sits, with him as player A (side 0) or B (1).
std::optional<std::pair<int, int>> findTable(const MatchTable &matches, int round, int number, int tableCount)
{
    if (round < 1 || round > matches.roundCount())
        return std::nullopt;
    // Callers pass half the number of entrants, so 9 players give 4 tables; the size of the match
    // table is a second limit that keeps reads within it.
    const int last = std::min(tableCount, matches.tableCount());
    for (int table = 1; table <= last; ++table) {
        if (matches.value(round, MatchTable::PlayerA, table) == number)
            return std::make_pair(table, 0);
        if (matches.value(round, MatchTable::PlayerB, table) == number)
            return std::make_pair(table, 1);
    }
    return std::nullopt;
}

// The schedule marks awarded and regular byes alike, so the awarded ones are subtracted: 3 byes so
// far with 2 awarded leave 1. When more are awarded than rounds have been paired the difference is
// negative, and 0 is shown. An entrant number beyond the schedule counts no byes.
int regularByes(const ScheduleTable &schedule, int number, int currentRound, int awarded)
{
    int byes = 0;
    for (int round = 1; round <= std::min(currentRound, schedule.roundCount()); ++round) {
        if (number <= schedule.entrantCount() && schedule.opponent(round, number) == ByeOpponent)
            ++byes;
    }
    return std::max(0, byes - awarded);
}

QString scoreWithoutMarks(int value)
{
    // The larger mark is tested first: 912 becomes 12, while testing 100 first would leave 812. A
    // value of 103 becomes 3.
    if (value >= 900)
        value -= 900;
    else if (value >= 100)
        value -= 100;
    return pic(value, 2);
}

QString resultPart(const TournamentData &data, int round, int number)
{
    const TournamentHeader &header = data.header;
    // Without a table the result is five blanks, the width of an ordinary result, so the match
    // points after it stay in their column.
    const auto seat = findTable(data.matches, round, number, data.playerCount() / 2);
    if (!seat)
        return QString(5, QLatin1Char(' '));
    const int table = seat->first;
    const bool isA = seat->second == 0;
    const int item4 = data.matches.value(round, MatchTable::GamesWonA, table);
    const int item5 = data.matches.value(round, MatchTable::GamesWonB, table);
    const int item6 = data.matches.value(round, MatchTable::GamesDrawn, table);
    // Games are stored from the side of player A, so they are swapped for player B: 2 and 1 with
    // no draws reads "201" for A and "102" for B.
    const int own = isA ? item4 : item5;
    const int other = isA ? item5 : item4;
    // These two tiebreaker systems are settled before the special values below, so a 7 or 99 is
    // printed here as an ordinary score. Their text is six characters wide for two-digit scores,
    // one more than the usual result, which the bye line allows for.
    if (header.tiebreakerSystem == 2)
        return scoreWithoutMarks(own) + QLatin1Char('-') + scoreWithoutMarks(other) + QLatin1Char(' ');
    if (header.tiebreakerSystem == 3)
        return pic(own, 2) + QLatin1Char('-') + pic(other, 2) + QLatin1Char(' ');
    // Here the three fields are not won, lost and drawn: side A's total is the sum of the first
    // two, and side B's is worked out from the third.
    if (header.twoRoleScoring == 1) {
        if (item4 == 0 && item5 == 0 && item6 == 0)
            return QStringLiteral(" 0  0  ");
        // Tested before the sums, otherwise 77 would be added in as if it were points.
        if (item4 == 77)
            return QStringLiteral("  D*L  ");
        const int totalA = item4 + item5;
        const int totalB = totalDraws(item6);
        return pic(isA ? totalA : totalB, 2) + QLatin1Char('-') + pic(isA ? totalB : totalA, 2) + QStringLiteral("  ");
    }
    if (item4 == 7)
        return QStringLiteral("D*L  ");
    // A 99 on either side prints zeros around the draws for both players, so one draw gives "010".
    if (item4 == 99 || item5 == 99)
        return QStringLiteral("0") + QString::number(item6) + QStringLiteral("0  ");
    // Placed after the special values, so those still show in single elimination while ordinary
    // game scores stay blank.
    if (header.singleElimination)
        return QString(5, QLatin1Char(' '));
    // A draw count above 98 is not printed as a number, which also keeps the text at three digits.
    if (item6 > 98)
        return QStringLiteral("000  ");
    return QString::number(own) + QString::number(item6) + QString::number(other) + QStringLiteral("  ");
}

QString playerRoundLine(const TournamentData &data, int round, int number)
{
    const TournamentHeader &header = data.header;
    const ScheduleTable &schedule = data.schedule;
    const int opponent = schedule.opponent(round, number);
    QString line = pic(round, 2);
    if (opponent == ByeOpponent) {
        const QString byeScore = plain(header.byePoints) + QStringLiteral("-0 (Bye)");
        if (header.matchPointSystem == 1 && header.twoRoleScoring == 1)
            return line + QStringLiteral(" 20- 0  ") + plain(header.byePoints) + QStringLiteral("-0 (Bye)");
        if (header.matchPointSystem == 1) {
            // Fills the space that a normal line gives to a blank plus the result: 1 + 5 for
            // tiebreaker system 1, and 1 + 6 for the wider scores of systems 2 and 3.
            line += QString(header.tiebreakerSystem == 1 ? 6 : 7, QLatin1Char(' '));
            return line + (header.singleElimination ? QStringLiteral("Won (Bye)") : byeScore);
        }
        if (header.singleElimination)
            return line + QStringLiteral("     (Bye)");
        return line + QLatin1Char(' ') + byeScore;
    }
    line += QLatin1Char(' ');
    if (header.matchPointSystem == 1 || header.singleElimination)
        line += resultPart(data, round, number);
    const int own = schedule.matchPoints(round, number);
    // An opponent number beyond the schedule has no match points to read, so he counts as 0.
    const int theirs = opponent <= schedule.entrantCount() ? schedule.matchPoints(round, opponent) : 0;
    // Only a strictly higher score is a win; equal points, such as 0 to 0, read "Lost".
    if (header.singleElimination)
        line += (theirs < own ? QStringLiteral("Won ") : QStringLiteral("Lost")) + pic(opponent, 4);
    else
        line += QString::number(own) + QLatin1Char('-') + QString::number(theirs) + pic(opponent, 5);
    // The number is printed even when no record exists for it; just the name is left out.
    if (data.players.contains(opponent))
        line += QLatin1Char(' ') + data.players[opponent].displayName;
    return line;
}

// The team counterpart of playerRoundLine, reading the team schedule and team matches. It knows
// only the three-digit game result, without the variants for tiebreaker systems, two-role scoring
// or single elimination.
QString teamRoundLine(const TournamentData &data, int round, int team)
{
    const TournamentHeader &header = data.header;
    const ScheduleTable &schedule = data.teamSchedule;
    const int opponent = schedule.opponent(round, team);
    QString line = pic(round, 2);
    // Six blanks stand for the separating blank and the five-character result, so the bye score
    // lines up with the match points of other rounds.
    if (opponent == ByeOpponent)
        return line + QString(header.matchPointSystem == 1 ? 6 : 1, QLatin1Char(' ')) + plain(header.byePoints) +
               QStringLiteral("-0 (Bye)");
    line += QLatin1Char(' ');
    if (header.matchPointSystem == 1) {
        const auto seat = findTable(data.teamMatches, round, team, data.teamCount() / 2);
        if (!seat) {
            line += QString(5, QLatin1Char(' '));
        } else {
            const int t = seat->first;
            const int item4 = data.teamMatches.value(round, MatchTable::GamesWonA, t);
            const int item5 = data.teamMatches.value(round, MatchTable::GamesWonB, t);
            const int item6 = data.teamMatches.value(round, MatchTable::GamesDrawn, t);
            const bool isA = seat->second == 0;
            // As for players, a 99 on either side shows zeros around the draws whichever team is
            // being listed.
            if (item4 == 99 || item5 == 99)
                line += QStringLiteral("0") + QString::number(item6) + QStringLiteral("0  ");
            else
                line += QString::number(isA ? item4 : item5) + QString::number(item6) +
                        QString::number(isA ? item5 : item4) + QStringLiteral("  ");
        }
    }
    const int theirs = opponent <= schedule.entrantCount() ? schedule.matchPoints(round, opponent) : 0;
    line += QString::number(schedule.matchPoints(round, team)) + QLatin1Char('-') + QString::number(theirs) +
            pic(opponent, 5);
    if (data.teams.contains(opponent))
        line += QLatin1Char(' ') + data.teams[opponent].name;
    return line;
}

} // namespace

QStringList lines(const TournamentData &data, int number, const MessageCatalogue &catalogue,
                  const QList<StandingPlace> &places, const QString &countryName)
{
    const TournamentHeader &header = data.header;
    const bool teamEvent = header.teamEvent == 1;
    QStringList out;
    // An unknown number gives an empty list. This check also guards the direct record accesses
    // below.
    if (number < 1 || (teamEvent && !data.teams.contains(number)) || (!teamEvent && !data.players.contains(number)))
        return out;
    auto add = [&out](const QString &label, const QString &value) { out.append(label + Tab + value); };

    // Copied out of whichever record applies, so that the status and bye lines below are shared by
    // teams and players.
    int status = 0;
    int proFlag = 0;
    int awarded = 0;
    if (teamEvent) {
        const TeamRecord &team = data.teams[number];
        add(catalogue.message(780), team.name);
        add(catalogue.message(777), QString::number(number));
        status = team.status;
        proFlag = team.proFlag;
        awarded = team.awardedByes;
    } else {
        const PlayerRecord &player = data.players[number];
        add(catalogue.message(34), player.displayName);
        if (header.useCountryCodes)
            add(catalogue.message(614), countryName.isEmpty() ? player.country : countryName);
        add(catalogue.message(337), QString::number(number));
        status = player.status;
        proFlag = player.proFlag;
        awarded = player.awardedByes;
    }
    QString statusLine = statusText(status, catalogue);
    if (header.useProFlag == 1)
        statusLine += proFlag != 0 ? QStringLiteral(", Pro") : QStringLiteral(", Amateur");
    add(catalogue.message(699), statusLine);

    if (!teamEvent) {
        const PlayerRecord &player = data.players[number];
        const QString pin = player.membershipNumber.toString();
        if (header.sanctioned == 1 && !pin.isEmpty())
            add(header.numberingSystem, pin);
        if (header.ageModifiedSwiss == 1)
            add(catalogue.message(1565), QString::number(player.groupOrSeat));
        if (status == 0 && data.roundStatus.draftPods == 1)
            add(catalogue.message(340), QString::number(player.podNumber));
        // The circuit event shows start points in place of the awarded byes.
        if (header.circuitSeededElimination)
            add(QStringLiteral("Crownline Points"), QString::number(player.startPoints));
        else
            add(catalogue.message(342), QString::number(player.awardedByes));
    }
    const int currentRound = data.currentRound();
    if (currentRound > 0)
        add(catalogue.message(344),
            QString::number(regularByes(teamEvent ? data.teamSchedule : data.schedule, number, currentRound, awarded)));
    // The table is given only until the event's last round is completed. A player without a table
    // in the current round, for instance with a bye, gets no such line.
    if (!teamEvent && currentRound >= 1 && status == 0 && data.roundsCompleted() != header.rounds) {
        if (const auto seat = findTable(data.matches, currentRound, number, data.playerCount() / 2)) {
            // Starts kept by round replace the general offset and are not added to it; a round
            // without an entry uses 0. Table 3 with an offset of 20 is shown as 23.
            int offset = header.tableOffset;
            if (header.tableStartsByRound)
                offset = data.tableStarts.contains(currentRound) ? data.tableStarts[currentRound] : 0;
            add(catalogue.message(343), QString::number(seat->first + offset));
        }
    }
    // A single elimination event gives players no rank, but that exception is not applied to
    // teams.
    const bool rankShown = teamEvent ? data.roundsCompleted() >= 1 && status == 0
                                     : !header.singleElimination && data.roundsCompleted() >= 1 && status == 0;
    if (rankShown) {
        int rank = 0;
        for (const StandingPlace &place : places) {
            // Counted before the comparison, so the entrant's own place is included. Teams with
            // another status take no rank: if the second of three teams has left, the third is
            // ranked 2. For players, entries with a number of 0 or less are passed over. An
            // entrant absent from the places gets neither rank nor points.
            if (teamEvent ? (data.teams.contains(place.number) && data.teams[place.number].status == 0)
                          : place.number > 0)
                ++rank;
            if (place.number == number) {
                add(catalogue.message(345), QString::number(rank));
                add(catalogue.message(346), plain(place.points));
                break;
            }
        }
    }

    // The first completed round opens this part, but the loop below runs to the current round, so
    // a pending round is listed too.
    if (data.roundsCompleted() > 0) {
        out.append(QStringLiteral(" "));
        if (header.matchPointSystem == 1) {
            // Tested in the same order as in resultPart, so that the heading names the columns
            // which that function prints.
            if (header.tiebreakerSystem == 2 || header.tiebreakerSystem == 3)
                out.append(QStringLiteral("    TBP  ") + catalogue.message(422));
            else if (header.twoRoleScoring == 1)
                out.append(QStringLiteral("    Game Match"));
            else if (!header.singleElimination)
                out.append(QStringLiteral("   ") + catalogue.message(98) + QLatin1Char(' ') + catalogue.message(422));
            if (!header.singleElimination)
                out.append(QStringLiteral(" "));
        }
        const ScheduleTable &schedule = teamEvent ? data.teamSchedule : data.schedule;
        bool any = false;
        for (int round = 1; round <= std::min(currentRound, schedule.roundCount()); ++round) {
            // Rounds without an opponent are left out, as are entrants beyond the schedule, whose
            // rows must not be read.
            if (number > schedule.entrantCount() || schedule.opponent(round, number) < 1)
                continue;
            out.append(teamEvent ? teamRoundLine(data, round, number) : playerRoundLine(data, round, number));
            any = true;
        }
        // Rounds exist but none concerns this entrant, so a message takes the place of the round
        // lines.
        if (!any)
            out.append(catalogue.message(211));
    }
    return out;
}

} // namespace scv::PlayerDataListing
