/*
 * Lays out the master list of a tournament's players or teams as a grid for the screen and as
 * printouts, and checks membership numbers and event details. Body row n - 1 of the player grid
 * belongs to player n, deleted players included. The full build and the splices fill that row
 * through the same function, so a changed row comes out as a new build would make it. The
 * printouts go through a PageWriter, whose line count they partly set themselves. Only
 * completeMasterListNumbers changes the tournament's data, so completed numbers appear in output
 * made after it has run.
 */
#include "listings/MasterLists.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/MembershipNumbers.h"
#include "files/RecordsChange.h"
#include "files/SequentialText.h"
#include "listings/ListingFormat.h"
#include "listings/SortedWorkList.h"

#include <algorithm>

namespace scv {

namespace F = ListingFormat;

namespace {

using Align = ListingColumn::Align;

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// Looks at the format code alone; the callers add the test that the event is not a team event.
bool clanLayout(const TournamentHeader &h)
{
    return h.formatCode == 76 || h.formatCode == 77;
}

// A status without a text of its own still shows, as message 39 followed by its number; an active
// player's remark stays empty.
QString masterRemark(const ListingContext &context, int status)
{
    switch (status) {
    case PlayerStatus::Active:
        return {};
    case PlayerStatus::Deleted:
        return context.message(38);
    case PlayerStatus::Disqualified:
        return context.message(1332);
    case PlayerStatus::MissedCut:
        return context.message(37);
    default:
        return context.message(39) + QString::number(status);
    }
}

// The membership number of the team's first listed player in seat (deleted
// players are not listed); empty when the seat has none.
QString seatNumber(const TournamentData &data, int team, int seat)
{
    // The scan goes up by player number, so of two undeleted players in the same seat the lower
    // number is the one shown.
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        if (p.status != PlayerStatus::Deleted && p.teamNumber == team && p.groupOrSeat == seat)
            return p.membershipNumber.toString();
    }
    return {};
}

// The page header of the plain variant with the title lines after it.
PageWriter::Header plainHeader(const ListingContext &context, QStringList title)
{
    // The title is held by value but the context by reference, so the returned function must not
    // outlive the context.
    return [&context, title](int page) {
        PrintLine line;
        line.add(context.pageHeaderText);
        line.at(62, context.message(503) + F::printedNumber(page));
        QStringList lines{QString()};
        lines += line.lines();
        lines << QString();
        lines += title;
        return lines;
    };
}

// The country's name for the team master list: only for a code the country
// table holds, "International" for INT; empty otherwise.
QString teamCountryName(const QString &country)
{
    // INT is answered before the table is asked, so it needs no entry there.
    const QString code = country.trimmed();
    if (code.compare(QLatin1String("INT"), Qt::CaseInsensitive) == 0)
        return getCountryName(code, true);
    return CountryTable::table().findShortCode(code) > 0 ? getCountryName(code) : QString();
}

// A single character counts as not filled in: "-" prints as N/A.
QString orNotAvailable(const QString &value)
{
    return value.size() < 2 ? QStringLiteral("N/A") : value;
}

} // namespace

namespace {

// Player n's row of the master list on screen.
void fillMasterRow(const ListingContext &context, int n, ListingGrid::Row &row)
{
    const TournamentData &data = context.data;
    const bool clan = clanLayout(data.header) && data.header.teamEvent == 0;
    const PlayerRecord &p = data.players[n];
    // The clan column sits at 1 and moves what follows by one: the name goes from column 1 to 2,
    // the remark from 4 to 5. The row must already have the number of columns that buildMasterList
    // lays out for the same header.
    const int shift = clan ? 1 : 0;
    // The whole cell is replaced, player number included, so nothing old survives when the row is
    // a copy of one already shown. Only the name cell is given a player.
    const auto set = [&row](int column, const QString &text, int player = 0) {
        row[std::size_t(column)] = ListingCell{text, player};
    };
    set(0, F::right(n, 4));
    if (clan)
        set(1, p.code.size() == 2 ? p.code : QStringLiteral("XX"));
    set(1 + shift, p.displayName, n);
    set(2 + shift, F::right(p.membershipNumber.toString(), 8));
    set(3 + shift, p.awardedByes >= 1 ? QString::number(p.awardedByes) : QStringLiteral(" "));
    set(4 + shift, masterRemark(context, p.status));
}

} // namespace

// Lays out the columns first, since addRow sizes each row by them, then makes all the body rows
// and fills them by index. Team and player events share the columns but not the rows: a team takes
// three rows, a player one.
ListingGrid buildMasterList(const ListingContext &context)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const bool team = h.teamEvent != 0;
    const bool clan = clanLayout(h) && !team;

    ListingGrid grid;
    grid.caption =
        context.catalogue.language() == MessageCatalogue::Japanese
            ? h.sanctioningNumber + QStringLiteral(" のマスターリスト （") + context.timeText + QStringLiteral("）")
            : context.message(32) + h.sanctioningNumber + QLatin1Char(' ') + context.timeText;
    grid.fixedColumns = 1;
    grid.currentColumn = 1;
    grid.columns.push_back({context.message(33), 500, Align::Centre, Align::Left});
    if (clan)
        grid.columns.push_back({context.message(1567), 500, Align::Centre, Align::Centre});
    grid.columns.push_back({context.message(34), 2500, Align::Left, Align::Left});
    grid.columns.push_back({h.numberingSystem, 1000, Align::Centre, Align::Centre});
    grid.columns.push_back({team ? QString() : context.message(35), 500, Align::Centre, Align::Centre});
    grid.columns.push_back({context.message(team ? 1336 : 36), 1800, Align::Left, Align::Left});
    // A team event gets three empty rows after its last team: 4 teams give 3 * 4 + 3 = 15 rows, of
    // which rows 12 to 14 stay empty. Without players the count would be 0, so the loop below
    // still adds one row.
    const int bodyRows = team ? 3 * data.teamCount() + 3 : data.playerCount();
    for (int row = 0; row < std::max(bodyRows, 1); ++row)
        grid.addRow();
    auto set = [&grid](int row, int column, const QString &text, int player = 0) {
        ListingCell &cell = grid.rows[std::size_t(row)][std::size_t(column)];
        cell.text = text;
        cell.player = player;
    };

    // The clan column is never present here, so the indexes are fixed: 0 number, 1 name, 2
    // membership numbers, 4 sponsor, city and state one below the other. Column 3 stays empty
    // under its empty heading.
    if (team) {
        for (int t = 1; t <= data.teamCount(); ++t) {
            const TeamRecord &record = data.teams[t];
            // Team 2 starts at row 3, and its seats 1 to 3 go into rows 3, 4 and 5.
            const int row = 3 * (t - 1);
            set(row, 0, QString::number(t));
            set(row, 1, record.name);
            for (int seat = 1; seat <= 3; ++seat) {
                // Seats 1 and 2 are shown even for a smaller team size; seat 3 needs a team size
                // of at least 3.
                if (seat <= std::max(h.teamSize, 2))
                    set(row + seat - 1, 2, seatNumber(data, t, seat));
            }
            set(row, 4, record.sponsor);
            set(row + 1, 4, record.city);
            set(row + 2, 4, record.state);
        }
        return grid;
    }
    // Deleted players keep their row and are told apart by the remark. Leaving them out would
    // break the rule that row n - 1 is player n, on which masterListChanges relies.
    for (int n = 1; n <= data.playerCount(); ++n)
        fillMasterRow(context, n, grid.rows[std::size_t(n - 1)]);
    return grid;
}

// Works out which rows of the listing shown have to be replaced after a change. No value means
// that the change cannot be told in rows and the listing has to be built anew; an empty list of
// splices means that no row is touched. Changed rows come first, the tail last, which keeps the
// splices in ascending order.
std::optional<ListingSplices> masterListChanges(const ListingContext &context, const ListingGrid &shown,
                                                const RecordsChange &change)
{
    const TournamentData &data = context.data;
    // A player's row is his number's; a team's three rows show its members.
    // The header gives the columns and the caption.
    if (change.everything || change.before == nullptr || change.header || data.header.teamEvent != 0 ||
        change.before->header.teamEvent != 0)
        return std::nullopt;
    // Both counts are needed to tell changed rows from added or removed ones. The test that
    // follows also turns down a grid whose rows do not match the count before the change, as row n
    // - 1 could then belong to somebody else.
    const int before = change.before->playerCount();
    const int now = data.playerCount();
    // No player: the list holds one empty row.
    if (before < 1 || now < 1 || int(shown.rows.size()) != before)
        return std::nullopt;
    // Rows up to kept exist both before and after. With 10 players before and 12 now, kept is 10,
    // and players 11 and 12 belong to the tail.
    const int kept = std::min(before, now);
    QList<int> ordered = change.players;
    // Splices must ascend by row, and the changed players are not taken to be in order.
    std::sort(ordered.begin(), ordered.end());
    ListingSplices splices;
    for (int n : std::as_const(ordered)) {
        // Numbers above kept are left to the tail below; a splice for them here would overlap it
        // or name a row that the listing shown does not have.
        if (n < 1 || n > kept)
            continue;
        // The copy brings the right number of cells; fillMasterRow then overwrites each of them.
        ListingGrid::Row row = shown.rows[std::size_t(n - 1)];
        fillMasterRow(context, n, row);
        splices.push_back({n - 1, 1, {std::move(row)}});
    }
    // Players enrolled after the last one, or the last ones gone.
    if (now != before) {
        // One splice covers both directions. From 10 to 12 players it is first 10, removed 0 and
        // two new rows; from 10 to 8 it is first 8, removed 2 and no rows, as the loop then does
        // not run.
        ListingSplice tail{kept, before - kept, {}};
        for (int n = kept + 1; n <= now; ++n) {
            ListingGrid::Row row(shown.columns.size());
            fillMasterRow(context, n, row);
            tail.rows.push_back(std::move(row));
        }
        splices.push_back(std::move(tail));
    }
    return splices;
}

// Completes the membership numbers in place and returns how many are not valid. A number that
// fails stays as it was, so the count tells how many players still need attention. Deleted players
// are neither counted nor changed.
int completeMasterListNumbers(TournamentData &data)
{
    int invalid = 0;
    for (int n = 1; n <= data.playerCount(); ++n) {
        PlayerRecord &p = data.players[n];
        if (p.status == PlayerStatus::Deleted)
            continue;
        const QString number = p.membershipNumber.toString();
        const std::optional<double> value = SequentialText::numericValue(number);
        // A text that is no number, or a value outside 1000 to 99999999, is not tried any further:
        // 999 counts as invalid at once, while 1000 goes on to be completed.
        if (!value || *value < 1000 || *value > 99999999) {
            // Eight characters are taken as a complete number, which is only checked. Any other
            // length goes to completion, where an empty result means failure.
            ++invalid;
        } else if (number.size() == 8) {
            if (!isValidMembershipNumber(number))
                ++invalid;
        } else {
            const QString completed = completeMembershipNumber(number);
            if (completed.isEmpty())
                ++invalid;
            else
                p.membershipNumber = FileVariant::fromNumber(completed.toDouble());
        }
    }
    return invalid;
}

// True when something is missing. The organizer number needs at least two characters and the
// sanctioning number six; the postal code is looked at only for country US, in upper or lower
// case.
bool masterListEventInformationMissing(const TournamentHeader &header)
{
    if (header.organizerNumber.toString().size() < 2 || header.sanctioningNumber.size() < 6)
        return true;
    if (header.country.compare(QLatin1String("US"), Qt::CaseInsensitive) == 0) {
        const std::optional<double> code = SequentialText::numericValue(header.postalCode.toString());
        return !code || *code < 10000 || *code > 99999;
    }
    return false;
}

// Prints the event's details on the first page and then the players by number or the teams by
// number. Each page break is decided after an entry is written and only if another entry follows,
// so the list does not end on a page with nothing but a header.
Printout printMasterList(const ListingContext &context)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    PageWriter pages(context.linesPerPage, [&context, &h](int page) {
        PrintLine line;
        line.add(context.programTitle + blanks(3) + h.name);
        line.at(62, context.message(503) + F::printedNumber(page));
        QStringList lines{QString()};
        lines += line.lines();
        lines << QString() << blanks(8) + context.message(620) + h.sanctioningNumber << QString();
        return lines;
    });
    const bool us = h.country.compare(QLatin1String("US"), Qt::CaseInsensitive) == 0;
    // This one test decides both whether the region line is printed and whether it is counted
    // below, so the two stay in step.
    const bool region = h.region.size() == 2 || h.region.size() == 3;
    // The detail lines go in uncounted, and setCount then states the total in one step: 20, plus
    // one for the region and one for the postal code, so a US event with a region starts its list
    // at 22. A line added here needs a matching change there.
    pages.uncounted(QStringLiteral(" Sanctioning #     ") + h.sanctioningNumber);
    pages.uncounted(QStringLiteral(" Coordinator       ") + h.organizerNumber.toString() + QLatin1Char(' ') +
                    h.organizerName);
    if (h.headJudgeNumber.toNumber() > 0)
        pages.uncounted(QStringLiteral(" Head Judge        ") + h.headJudgeNumber.toString() + QLatin1Char(' ') +
                        h.headJudgeName);
    pages.uncounted(QStringLiteral(" Format Code       ") + QString::number(h.formatCode));
    pages.uncounted(QStringLiteral(" Deck Verification ") + h.deckVerification);
    pages.uncounted(QStringLiteral(" Sealed Deck Swap  ") + h.sealedDeckSwap);
    pages.uncounted(QStringLiteral(" Rules Enforcement ") + QString::number(h.enforcementLevel));
    pages.uncounted(QStringLiteral(" Prize Money Paid  US$") + QString::number(h.prizeMoney));
    pages.uncounted(QString());
    pages.uncounted(QStringLiteral(" Date              ") + h.eventDate);
    pages.uncounted(QStringLiteral(" Country           ") + h.country);
    if (region)
        pages.uncounted(QStringLiteral(" Region            ") + h.region);
    if (us)
        pages.uncounted(QStringLiteral(" Postal Code       ") + h.postalCode.toString());
    pages.uncounted(QStringLiteral(" Address           ") + h.address1);
    pages.uncounted(QStringLiteral(" City              ") + h.city);
    pages.uncounted(QString());
    // Kept on purpose: the first page counts 20 lines here whether or not the
    // head judge's line was printed, as the printed lists always have.
    pages.setCount(20 + (region ? 1 : 0) + (us ? 1 : 0));

    // Later pages carry the header without the event's details, so their count begins at 6 rather
    // than at 20 or more.
    auto nextPage = [&pages] {
        pages.newPage();
        pages.setCount(6);
    };
    if (h.teamEvent == 0) {
        // The players to print are gathered first so that the page test knows whether another one
        // follows. The player count would not tell, because the last players may be deleted.
        std::vector<int> listed;
        for (int n = 1; n <= data.playerCount(); ++n) {
            if (data.players[n].status != PlayerStatus::Deleted)
                listed.push_back(n);
        }
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const PlayerRecord &p = data.players[listed[i]];
            pages.line(blanks(6) + F::right(listed[i], 4) + blanks(2) + F::right(p.membershipNumber.toString(), 8) +
                       QLatin1Char(' ') + p.displayName);
            if (pages.count() > context.linesPerPage && i + 1 < listed.size())
                nextPage();
        }
        return Printout::of(pages.document());
    }
    for (int t = 1; t <= data.teamCount(); ++t) {
        const TeamRecord &team = data.teams[t];
        pages.line(F::right(t, 4) + QLatin1Char(' ') + team.name);
        pages.line(blanks(5) + team.city + QStringLiteral(" * ") + team.state + QStringLiteral(" * ") +
                   context.country3(team.country));
        QString numbers = blanks(5);
        // The clamp keeps to the three seats a team can have. A seat without a number is passed
        // over, and the numbers after it move up.
        for (int seat = 1; seat <= std::clamp(h.teamSize, 0, 3); ++seat) {
            const QString number = seatNumber(data, t, seat);
            if (!number.isEmpty())
                numbers += number + QLatin1Char(' ');
        }
        // Printed even when no seat has a number, so each team takes the same four lines.
        pages.line(numbers);
        pages.line(QString());
        // Tested three lines earlier than in the player list, because the next team needs four
        // lines and should not be split: with 60 lines per page a count of 57 goes on, while 58
        // starts a new page.
        if (pages.count() > context.linesPerPage - 3 && t < data.teamCount())
            nextPage();
    }
    return Printout::of(pages.document());
}

// Prints the enrolled teams and then, if asked for, the pre-registered ones under a heading of
// their own. Both kinds are brought into the same shape and written by teamBlock, which also
// handles the page breaks inside a list; the break between the two lists is made here.
Printout printTeamMasterList(const ListingContext &context, bool includePreRegistered, bool activeOnly)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const bool nationalTeams = data.roundStatus.nationalTeamFormat == 1;
    const int teamSize = std::clamp(h.teamSize, 0, 3);

    // The name is the sort key and the team's number goes along with it, so a sorted entry leads
    // back to its record and the number printed is the team's own, not its place in the list.
    SortedWorkList enrolled;
    for (int t = 1; t <= data.teamCount(); ++t) {
        const int status = data.teams[t].status;
        // With activeOnly the status must be exactly Active; otherwise any status below Deleted
        // will do.
        if (activeOnly ? status == PlayerStatus::Active : status < PlayerStatus::Deleted)
            enrolled.add(data.teams[t].name, t);
    }
    SortedWorkList preRegistered;
    if (includePreRegistered) {
        for (int t = 1; t <= data.preRegisteredTeams.count(); ++t)
            preRegistered.add(data.preRegisteredTeams[t].name, t);
    }
    const std::vector<SortedWorkList::Entry> teams = enrolled.sorted();
    const std::vector<SortedWorkList::Entry> waiting = preRegistered.sorted();
    // Notice 647 takes the place of the pages when neither list has a team, for instance when
    // activeOnly finds no active team and no pre-registered ones are asked for.
    if ((!includePreRegistered && data.teamCount() == 0) || (teams.empty() && waiting.empty()))
        return Printout::nothing({false, 647, context.message(647), ListingNotice::Icon::Exclamation});

    const QString enrolledTitle = blanks(20) + context.caption(100);
    const QString waitingTitle = blanks(20) + context.message(1203);
    QString title = teams.empty() ? waitingTitle : enrolledTitle;
    // The header reads title by reference each time it is called, so assigning title before
    // newPage changes the heading from that page on. title must therefore live as long as the
    // writer.
    PageWriter pages(context.linesPerPage, [&context, &title](int page) {
        return plainHeader(context, {title, QString()})(page);
    });
    // Room is kept for the next team's name line, its address line and one line per member: with
    // 60 lines per page and three members the last count that still fits another team is 55.
    const int pageRoom = context.linesPerPage - teamSize - 2;

    // One team: its line, address, points and members; then an empty line
    // when the page has room for the next team, else a new page.
    auto teamBlock = [&](int number, const QString &name, const QString &country, const QString &city,
                         const QString &state, const QString &sponsor, const QStringList &members, int points,
                         bool more) {
        QString line = F::right(number, 4) + QLatin1Char(' ') + F::left(name, 28);
        if (!nationalTeams) {
            const QString countryName = teamCountryName(country);
            if (!countryName.isEmpty())
                line += QLatin1Char(' ') + countryName;
        }
        pages.uncounted(line);
        if (!nationalTeams) {
            pages.uncounted(blanks(5) + context.message(1297) + QStringLiteral(", ") + context.message(1298) +
                            QStringLiteral(", ") + context.message(1296) + QStringLiteral(": ") + orNotAvailable(city) +
                            QStringLiteral(", ") + orNotAvailable(state) + QStringLiteral(", ") +
                            orNotAvailable(sponsor));
        }
        // The name and address lines went in uncounted and are added here: one line for national
        // teams, which have no address line, else two.
        pages.addToCount(nationalTeams ? 1 : 2);
        if (points > 0)
            pages.line(blanks(5) + context.message(138) + QString::number(points));
        for (const QString &member : members)
            pages.line(member);
        // more is false for the last team of a list, so no empty page follows it.
        if (pages.count() <= pageRoom)
            pages.line(QString());
        else if (more)
            pages.newPage();
    };
    // The membership number appears only in a sanctioned event; otherwise the name follows the
    // seat letter directly.
    auto memberLine = [&](int seat, const QString &number, const QString &name) {
        return blanks(6) + F::seatLetter(seat) + QLatin1Char(' ') +
               (h.sanctioned == 1 ? F::right(number, 8) + QLatin1Char(' ') : QString()) + name;
    };

    for (std::size_t i = 0; i < teams.size(); ++i) {
        const TeamRecord &team = data.teams[teams[i].number];
        // The array has three entries, which is why teamSize is clamped to 3 above. An empty seat
        // is left out but the letters stay with their seats: with no player in seat 2 the lines
        // read A and C.
        const int seats[] = {team.seatA, team.seatB, team.seatC};
        QStringList members;
        for (int seat = 1; seat <= teamSize; ++seat) {
            const int player = seats[seat - 1];
            if (F::isPlayer(data, player))
                members << memberLine(seat, data.players[player].membershipNumber.toString(),
                                      data.players[player].displayName);
        }
        // A 0 makes teamBlock leave out the points line.
        const int points = data.roundStatus.startPointsCarried == 1 ? team.startPoints : 0;
        teamBlock(teams[i].number, team.name, team.country, team.city, team.state, team.sponsor, members, points,
                  i + 1 < teams.size());
    }
    if (!waiting.empty()) {
        // The heading changes before the page break so that the new page already carries it.
        // Without enrolled teams the title was this one from the start, and no break is needed.
        title = waitingTitle;
        if (!teams.empty())
            pages.newPage();
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            const PreRegisteredTeam &team = data.preRegisteredTeams[waiting[i].number];
            QStringList members;
            for (int seat = 1; seat <= teamSize; ++seat) {
                const PreRegisteredMember &member = team.members[seat - 1];
                // A member without a membership number above 0 is left out, even if a name was
                // entered.
                if (member.membershipNumber.toNumber() > 0)
                    members << memberLine(seat, member.membershipNumber.toString(),
                                          member.lastName + QStringLiteral(", ") + member.firstName);
            }
            // Pre-registered teams pass 0 points, so no points line is printed for them.
            teamBlock(waiting[i].number, team.name, team.country, team.city, team.state, team.sponsor, members, 0,
                      i + 1 < waiting.size());
        }
    }
    return Printout::of(pages.document());
}

} // namespace scv
