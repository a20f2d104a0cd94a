/*
 * Builds a plain-text summary of a tournament and lays it out on pages. lines() works from the top
 * of the report to the bottom, appending each section to one string list; print() then takes that
 * list and breaks it into pages. Players and teams share most of the code through Entities, which
 * picks the records, schedule and number width to read. The standings are computed twice from the
 * tournament data: first to choose the eight leaders, and again after the playoff section for the
 * figures printed beside them. Message numbers select the catalogue texts, so the column widths
 * here have to agree with the headings those texts hold.
 */
#include "listings/TournamentSummary.h"

#include "catalogue/MessageCatalogue.h"
#include "common/PrintLayout.h"
#include "common/TextCells.h"
#include "listings/ListingFormat.h"
#include "results/PlayoffPlacings.h"
#include "standings/NumberPicture.h"
#include "standings/StandingsEngine.h"

namespace scv::TournamentSummary {

namespace F = ListingFormat;
namespace N = NumberPicture;

namespace {

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// The length comes from TextCells::width and not from heading.size(), so the rule follows the
// measured width of the heading wherever that differs from its character count.
QString underline(const QString &heading)
{
    return QString(TextCells::width(heading), QLatin1Char('='));
}

// The summary's view of the tournament: players, or teams in a team event.
struct Entities
{
    // Both members are references, so an Entities value must not outlive the context and data it
    // was built from. Numbers are 1-based throughout, and the accessors below check them before
    // indexing.
    const ListingContext &context;
    const TournamentData &data;
    bool teams;

    int count() const { return teams ? data.teamCount() : data.playerCount(); }
    bool exists(int n) const { return n >= 1 && n <= count(); }
    int status(int n) const
    {
        // A number out of range reads as deleted, so callers that filter on status drop it without
        // a check of their own.
        if (!exists(n))
            return PlayerStatus::Deleted;
        return teams ? data.teams[n].status : data.players[n].status;
    }
    int opponent(int round, int n) const
    {
        const ScheduleTable &table = teams ? data.teamSchedule : data.schedule;
        // Rounds or entrants outside the schedule give 0. Entrant numbers start at 1, so a 0 can't
        // match one of the leaders when their opponents are compared in lines().
        if (round < 1 || round > table.roundCount() || n < 1 || n > table.entrantCount())
            return 0;
        return table.opponent(round, n);
    }
    int awardedByes(int n) const
    {
        if (!exists(n))
            return 0;
        return teams ? data.teams[n].awardedByes : data.players[n].awardedByes;
    }
    QString name(int n) const
    {
        if (!exists(n))
            return {};
        if (teams)
            return data.teams[n].name;
        const PlayerRecord &p = data.players[n];
        // The country suffix is for players only; team names returned above carry none. The result
        // is not cut to a width, so a caller with a fixed column has to shorten it.
        if (data.header.useCountryCodes)
            return p.displayName + QStringLiteral(" [") + context.country3(p.country) + QLatin1Char(']');
        return p.displayName;
    }
    // A team number right-aligned in 3, a player number in 4.
    QString number(int n) const { return F::right(n, teams ? 3 : 4); }
};

// Start points are added on top of the refreshed standings, and only when the caller wants them
// and the tournament is marked as carrying them. The result is a separate value that the caller
// may change.
Standings standingsOf(const TournamentData &data, bool withStartPoints)
{
    Standings standings = refreshStandings(data, StandingsRequest::current());
    if (withStartPoints && data.roundStatus.startPointsCarried == 1)
        rankWithStartPoints(data, standings);
    return standings;
}

// Picks one, two or three whole digits by the size of the value, so the zero-filled picture gets
// no leading zeros: 7.5 asks for one digit, 42.5 for two and 110.5 for three. Callers right-align
// the result themselves.
QString oneDecimal(double value)
{
    return N::zeros(value, value < 10 ? 1 : value < 100 ? 2 : 3, 1);
}

// Keeps a percentage column equally wide on both sides of 100. Two whole digits and four decimals
// take 7 characters, so with two blanks in front the text is 9 wide, the same as " 100.0000". Each
// caller must pass a "below" and "full" pair that balances in this way.
QString percent(double value, const QString &below, const QString &full)
{
    return value < 100 ? below + N::zeros(value, 2, 4) : full;
}

// Qt's default format drops trailing zeros and keeps six significant digits: 12 prints as "12" and
// 4.5 as "4.5", while a value of a million or more would turn to exponent form.
QString number(double value)
{
    return QString::number(value);
}

// Chooses the column headings for the top-8 table. The tests run from general to special and the
// first match wins: the match point system comes before the tiebreaker system, and a team event is
// taken before the two special scoring modes. The choices must stay in step with
// playerTiebreakers() and teamTiebreakers(), which print the figures under these headings.
QStringList headingLines(const ListingContext &context)
{
    const TournamentHeader &h = context.data.header;
    const bool team = h.teamEvent == 1;
    QList<int> numbers;
    QStringList fixed;
    if (h.matchPointSystem == 0) {
        numbers = {539, 540};
    } else if (h.tiebreakerSystem == 0) {
        numbers = {716, 717, 543};
    } else if (h.tiebreakerSystem == 1 && team) {
        numbers = {541, 1499, 1500};
    } else if (h.tiebreakerSystem == 1 && h.twoRoleScoring != 0) {
        // These two headings are literal text and bypass the catalogue, so they read the same in
        // every language.
        fixed = {QStringLiteral("                                Match    Game    Hesk   Dashel"),
                 QStringLiteral("    No Name                    Points  Points  Points   Points")};
    } else if (h.tiebreakerSystem == 1 && h.alternateScoring != 0) {
        fixed = {QStringLiteral("                                       Match"),
                 QStringLiteral("    No Name                    Points  Win %")};
    } else if (h.tiebreakerSystem == 1) {
        numbers = {541, 542, 544};
    } else if (h.tiebreakerSystem == 2) {
        numbers = {541, 202, 203};
    } else {
        numbers = {1494, 1495};
    }
    if (!fixed.isEmpty())
        return fixed;
    QStringList lines;
    for (int n : numbers) {
        if (n == 541 && (h.twoRoleScoring != 0 || h.alternateScoring != 0))
            continue;
        lines << context.message(n);
    }
    return lines;
}

// The tiebreaker part of a player's top-8 line.
QString playerTiebreakers(const TournamentHeader &h, const RankingPlace &p)
{
    if (h.matchPointSystem == 0)
        return F::right(number(p.second), 9) + blanks(4);
    switch (h.tiebreakerSystem) {
    case 0:
        // Under this system the row values are fractions and are scaled here, so 0.6667 prints as
        // 066.67. The systems below use row4 as a percentage or plain number already and must not
        // be scaled.
        return blanks(3) + N::zeros(p.row4 * 100, 3, 2) + QLatin1Char(' ') + N::zeros(p.row6 * 100, 3, 2);
    case 1:
        if (h.twoRoleScoring != 0)
            return F::right(oneDecimal(p.second), 9) + F::right(oneDecimal(p.row5), 8) +
                   F::right(oneDecimal(p.row6), 9);
        if (h.alternateScoring != 0)
            return percent(p.row4, blanks(2), QStringLiteral(" 100.0000"));
        // The three columns are 9, 8 and 8 characters wide whether or not a value reaches 100,
        // which keeps the opponent columns after them aligned.
        return percent(p.row4, blanks(2), QStringLiteral(" 100.0000")) +
               percent(p.row5, QStringLiteral(" "), QStringLiteral("100.0000")) +
               percent(p.row6, QStringLiteral(" "), QStringLiteral("100.0000"));
    case 2:
        return (p.row4 < 100 ? blanks(2) + formatPercent(p.row4) : QStringLiteral("   100.0000")) + blanks(2) +
               F::right(number(p.second), 7) + blanks(7);
    default:
        return blanks(4) + F::right(number(p.row4), 7) + blanks(2) + F::right(number(p.second), 7) + blanks(7);
    }
}

// Falls back to the player layout where no team-specific columns exist. Otherwise row4 fills 12
// characters, and row5 is shown only for teams of two or three or for the national team format;
// other teams get blanks in its place.
QString teamTiebreakers(const TournamentData &data, const RankingPlace &p)
{
    const TournamentHeader &h = data.header;
    if (h.matchPointSystem == 0 || h.tiebreakerSystem == 0)
        return playerTiebreakers(h, p);
    QString text = percent(p.row4, blanks(5), blanks(4) + QStringLiteral("100.0000"));
    if (h.teamSize == 2 || h.teamSize == 3 || data.roundStatus.nationalTeamFormat == 1)
        text += percent(p.row5, blanks(2), QStringLiteral(" 100.0000")) + blanks(5);
    else
        text += blanks(16);
    return text;
}

} // namespace

// Every section ends by adding a line with a single blank as a separator. The order of the
// sections matters, because the leaders are picked before the playoff results are looked at and
// their figures are printed after.
QStringList lines(const ListingContext &context, const Sources &sources)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const RoundStatus &rs = data.roundStatus;
    const bool team = h.teamEvent == 1;
    const Entities entities{context, data, team};
    const QString none = context.message(341);
    QStringList out;

    // The top 8: the first active entities of the standings with start points.
    Standings standings = standingsOf(data, true);
    // One leader, with what the last columns of the table need: whether the entity met the current
    // number one, and how many rounds it played against entities in the top 8.
    struct TopEntry
    {
        int entity = 0;
        bool metFirst = false;
        int metTop = 0;
    };
    std::vector<TopEntry> top;
    for (const RankingPlace &place : standings.ranking) {
        if (top.size() == 8)
            break;
        // Entities no longer active are passed over and don't use up a place, so a drop-out ranked
        // third moves the fourth up. With fewer than eight active entities the list is simply
        // shorter.
        if (place.number > 0 && entities.status(place.number) == PlayerStatus::Active)
            top.push_back({place.number, false, 0});
    }
    for (TopEntry &entry : top) {
        // Needs the finished list, hence the second pass. Rounds are counted, not distinct
        // opponents: if the leaders are 7, 3 and 12, and 3 played 7, 12 and 20, then 3 gets
        // metFirst and a metTop of 2. A second match against 12 would make it 3.
        for (int round = 1; round <= data.roundsCompleted(); ++round) {
            const int opponent = entities.opponent(round, entry.entity);
            if (opponent == top.front().entity)
                entry.metFirst = true;
            if (std::any_of(top.begin(), top.end(), [&](const TopEntry &e) { return e.entity == opponent; }))
                ++entry.metTop;
        }
    }

    // Title and staff.
    out << QStringLiteral(" ");
    // The blank line added just before and the title line added here are entries 0 and 1 of the
    // result. print() repeats exactly those two at the top of later pages, so nothing may be
    // inserted ahead of them.
    if (h.sanctioned == 1)
        out << blanks(10) + context.message(555) + context.message(506) + QLatin1Char(' ') + h.sanctioningNumber;
    else
        out << blanks(15) + context.message(555);
    out << QStringLiteral(" ") << h.name << QStringLiteral(" ");
    if (h.sanctioned == 1) {
        out << context.message(109) + QLatin1Char(':');
        if (h.headJudgeNumber.toNumber() > 0) {
            // The number 33333 stands in for a judge and prints a fixed text where the head
            // judge's name would go.
            if (h.headJudgeNumber.toNumber() == 33333)
                out << QStringLiteral("  Three Judge System");
            else
                out << context.message(524) + h.headJudgeName;
        }
        out << context.message(526) + h.organizerName;
        for (const auto &[judgeNumber, judgeName] : sources.judges) {
            if (judgeNumber.toDouble() > 0 && judgeName.size() > 1)
                out << context.message(525) + judgeName;
        }
        out << QStringLiteral(" ");
    }
    out << blanks(h.matchPointSystem == 1 ? 11 : 15) + context.message(527) + QString::number(data.roundsCompleted())
        << QStringLiteral(" ");

    // The playoff result.
    const PlayoffBracket &bracket = data.playoff;
    if (bracket.size() > 0 && !sources.withoutPlayoff) {
        // Works on a copy, because the two calls below put the playoff results into the list they
        // are given.
        QList<RankingPlace> ranking = standings.ranking;
        PlayoffPlacings::addPlayoffResults(bracket, h.tiebreakerSystem, ranking);
        PlayoffPlacings::applyPlayoffPlacings(bracket, ranking);
        const int size = bracket.size();
        // The bracket uses three columns per playoff round, so the last one is three times the
        // number of rounds: 8 entries need 3 rounds and give column 9. Any size not named here is
        // read as 32, with column 15.
        const int column = size == 2 ? 3 : size == 4 ? 6 : size == 8 ? 9 : size == 16 ? 12 : 15;
        // With nobody in either of the first two cells of the last column there is no final to
        // report, so one message replaces the whole list of placings.
        if (bracket.cell(1, column) < 1 && bracket.cell(2, column) < 1) {
            out << context.message(531) << QStringLiteral(" ");
        } else {
            const QString heading = context.message(528);
            out << heading << underline(heading) << QStringLiteral(" ");
            int listed = 0;
            for (const RankingPlace &place : ranking) {
                if (listed == size)
                    break;
                // Only deleted or higher statuses are left out, so someone who dropped out keeps a
                // playoff place. The counter rises only for printed lines, which keeps the places
                // consecutive when an entry is skipped.
                if (place.number > 0 && entities.status(place.number) < PlayerStatus::Deleted)
                    out << F::right(++listed, 2) + QLatin1Char(' ') + entities.name(place.number);
            }
            out << QStringLiteral(" ");
            const QString kind = team ? QLatin1Char(' ') + context.message(785) : context.message(535);
            if (size == 2)
                out << context.message(1586);
            else if (size == 8 && bracket.cell(5, 8) > 0)
                out << context.message(1472) + kind;
            else
                out << context.message(534) + QString::number(size) + kind;
            out << QStringLiteral(" ");
        }
    }
    // The sections below show the standings of the Swiss rounds.
    standings = standingsOf(data, true);

    // Circuit invitations.
    if (data.qualifiers.count() > 0) {
        const QString heading = QStringLiteral("Crownline Invitation:");
        out << heading << underline(heading) << QStringLiteral(" ");
        for (int qualifier : data.qualifiers) {
            // Checked before the player list is indexed; a number that fails the check gets no
            // line, though the heading above is printed either way.
            if (F::isPlayer(data, qualifier))
                out << data.players[qualifier].membershipNumber.toString() + QLatin1Char(' ') +
                           entities.name(qualifier);
        }
        out << QStringLiteral(" ");
    }

    // The top 8.
    const QString topHeading = context.message(data.roundsCompleted() < h.rounds ? 536 : 537);
    out << topHeading << underline(topHeading);
    out += headingLines(context);
    // With either special scoring mode the player lines end after the tiebreakers, without the
    // opponent and bye columns. Team lines don't look at this flag.
    const bool opponents = h.twoRoleScoring == 0 && h.alternateScoring == 0;
    for (std::size_t i = 0; i < top.size(); ++i) {
        const TopEntry &entry = top[i];
        const int placeNumber = standings.placeOf(entry.entity);
        // Places count from 1 and the list from 0. An entity without a place gets an empty record,
        // so its line prints default figures and the list is not read out of range.
        const RankingPlace place = placeNumber >= 1 ? standings.ranking[placeNumber - 1] : RankingPlace{};
        // The name column is 23 wide. With country codes the name itself is cut to 17 first,
        // because 17 plus " [", a three-letter code and "]" makes 23; cutting the joined text
        // would lose the code of anyone with a long name.
        const QString name = F::left(team || !h.useCountryCodes
                                         ? F::cut(entities.name(entry.entity), 23)
                                         : F::cut(data.players[entry.entity].displayName, 17) + QStringLiteral(" [") +
                                               context.country3(data.players[entry.entity].country) + QLatin1Char(']'),
                                     23);
        QString line = QString::number(i + 1);
        // The first line always shows "-", since the leader can't have met himself.
        const bool firstMet = i > 0 && entry.metFirst;
        if (team) {
            line += F::right(entry.entity, 4) + blanks(2) + name + F::right(number(place.points), 5) +
                    teamTiebreakers(data, place) + (firstMet ? QStringLiteral("  + ") : QStringLiteral("  - ")) +
                    F::right(entry.metTop, h.matchPointSystem == 1 && h.tiebreakerSystem > 0 ? 3 : 4);
        } else {
            line += F::right(entry.entity, 5) + QLatin1Char(' ') + name +
                    F::right(number(place.points), h.twoRoleScoring != 0 ? 6 : 5) + playerTiebreakers(h, place);
            if (opponents) {
                line += (firstMet ? QStringLiteral("  + ") : QStringLiteral("  - ")) + F::right(entry.metTop, 4);
                // The awarded byes are an optional last column, so leaving it out when there are
                // none shifts nothing else.
                if (entities.awardedByes(entry.entity) > 0)
                    line += F::right(entities.awardedByes(entry.entity), 5);
            }
        }
        out << line;
    }
    out << QStringLiteral(" ");

    // The last cut.
    if (h.cutSize > 0 && rs.cutRound > 0) {
        // Both values must be above 0, so a cut made before any round was completed is not
        // mentioned. The round label is lower-cased because it stands mid-sentence here, while the
        // drop-out lines below start with it.
        out << context.message(548) + QString::number(h.cutSize) + context.message(team ? 499 : 535) +
                   context.message(549).toLower() + QString::number(rs.cutRound);
        if (rs.resetTiebreakersAtCut == 1)
            out << context.message(992);
        out << QStringLiteral(" ");
    }

    // Byes, drop-outs, disqualifications.
    const bool japanese = context.catalogue.language() == MessageCatalogue::Japanese;
    const QString byes = context.message(35) + QLatin1Char(':');
    out << byes << underline(byes) << QStringLiteral(" ");
    int listed = 0;
    for (int round = 1; round <= data.roundsCompleted(); ++round) {
        for (int n = 1; n <= entities.count(); ++n) {
            // Byes are found in the schedule itself, round by round, so an entity with two byes is
            // listed twice. Only completed rounds are searched.
            if (entities.opponent(round, n) != ByeOpponent)
                continue;
            const QString label = japanese ? F::right(round, 2) + QLatin1Char(' ') + context.message(41)
                                           : context.message(41) + F::right(round, 3);
            QString line = label + QStringLiteral(": ") + entities.number(n) + QLatin1Char(' ') + entities.name(n);
            // Awarded byes are taken to fill the first rounds. With 2 awarded, byes in rounds 1
            // and 2 get the note and one in round 4 does not.
            if (entities.awardedByes(n) >= round)
                line += QStringLiteral(" (") + context.message(736) + QLatin1Char(')');
            out << line;
            ++listed;
        }
    }
    if (listed == 0)
        out << none;
    out << QStringLiteral(" ");

    // The catalogue text may begin with a blank; one is removed so that the heading starts at the
    // margin and its underline has the right length.
    const QString dropped = context.message(206).mid(context.message(206).startsWith(QLatin1Char(' ')) ? 1 : 0);
    out << dropped << underline(dropped) << QStringLiteral(" ");
    listed = 0;
    for (int round = 1; round <= data.roundsCompleted(); ++round) {
        for (int n = 1; n <= entities.count(); ++n) {
            // The status of a drop-out is the number of the round he left after, so comparing it
            // with the round both selects the drop-outs and sorts them by round.
            if (entities.status(n) != round)
                continue;
            out << context.message(549) + F::right(round, 2) + QStringLiteral(": ") + entities.number(n) +
                       QLatin1Char(' ') + entities.name(n);
            ++listed;
        }
    }
    if (listed == 0)
        out << none;
    out << QStringLiteral(" ");

    out << QStringLiteral("DQs:") << QStringLiteral("====") << QStringLiteral(" ");
    listed = 0;
    for (int n = 1; n <= entities.count(); ++n) {
        if (entities.status(n) == PlayerStatus::Disqualified) {
            out << QString::number(n) + QLatin1Char(' ') + entities.name(n);
            ++listed;
        }
    }
    if (listed == 0)
        out << none;
    out << QStringLiteral(" ");

    // The counts.
    if (team) {
        const QString heading = context.message(1343) + QLatin1Char(':');
        int deleted = 0;
        int dropouts = 0;
        int active = 0;
        for (int n = 1; n <= data.teamCount(); ++n) {
            const int status = data.teams[n].status;
            deleted += status == PlayerStatus::Deleted ? 1 : 0;
            // A status above 0 and below the deleted mark is a drop-out round, whichever round it
            // was.
            dropouts += status > 0 && status < PlayerStatus::Deleted ? 1 : 0;
            active += status == PlayerStatus::Active ? 1 : 0;
        }
        out << heading << underline(heading) << QStringLiteral(" ");
        out << context.message(551) + F::right(data.teamCount(), 3) << context.message(552) + F::right(deleted, 3)
            << context.message(553) + F::right(dropouts, 3) << context.message(554) + F::right(active, 3);
    } else {
        const QString heading = context.message(550);
        // Only the active players are counted here. The deleted and dropped totals printed below
        // come from the header, unlike the team figures above, which are counted from the records.
        int active = 0;
        int pros = 0;
        int amateurs = 0;
        for (int n = 1; n <= data.playerCount(); ++n) {
            const PlayerRecord &p = data.players[n];
            active += p.status == PlayerStatus::Active ? 1 : 0;
            // Drop-outs are included, so pros and amateurs together can exceed the active count.
            // The conditional yields the variable itself, which is why it can be incremented.
            if (p.status < PlayerStatus::Deleted)
                (p.proFlag != 0 ? pros : amateurs) += 1;
        }
        out << heading << underline(heading) << QStringLiteral(" ");
        out << context.message(551) + F::right(data.playerCount(), 4)
            << context.message(552) + F::right(h.deletedCount, 4) << context.message(553) + F::right(h.droppedCount, 4)
            << context.message(554) + F::right(active, 4);
        if (h.useProFlag == 1)
            out << QStringLiteral("Pro Players") + blanks(11) + F::right(pros, 4)
                << QStringLiteral("Amateurs   ") + blanks(11) + F::right(amateurs, 4);
    }

    // The tournament log.
    if (sources.includeLog) {
        out << QStringLiteral(" ");
        // When the log could not be read, the section shrinks to the blank line above, without a
        // heading or an error text.
        if (sources.logRead) {
            const QString heading = context.message(208).mid(context.message(208).startsWith(QLatin1Char(' ')) ? 1 : 0);
            out << heading << underline(heading) << QStringLiteral(" ");
            out += sources.log;
        }
    }
    return out;
}

Printout print(const ListingContext &context, const QStringList &lines)
{
    // value() returns an empty string for an index past the end, so a list with fewer than two
    // lines can still be printed.
    const QString first = lines.value(0);
    const QString second = lines.value(1);
    PageWriter pages(context.linesPerPage, [&](int page) -> QStringList {
        // The first page needs no added heading, because its own first two lines already are the
        // title.
        if (page == 1)
            return {};
        return {first, second + blanks(5) + context.message(503) + F::printedNumber(page), QString()};
    });
    for (qsizetype n = 0; n < lines.size(); ++n) {
        pages.line(lines[n]);
        // The break is made after a line has been written and only if more follow, so the output
        // can't end with a page that holds nothing but the heading.
        if (pages.count() > context.linesPerPage && n + 1 < lines.size())
            pages.newPage();
    }
    return Printout::of(pages.document());
}

} // namespace scv::TournamentSummary
