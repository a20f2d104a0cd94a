/*
 * Turns tournament data into grids of player rows, by name, number, country, pod, team, age group,
 * pro flag or circuit points. buildPlayerList picks the builder. The sorted lists collect text
 * keys with record numbers in a SortedWorkList, then make a grid of empty rows and fill it cell by
 * cell; the pod and team lists walk the seats in order instead. playerListChanges takes a by-name
 * or master grid built earlier and returns row edits for one changed player, so its filter, cells
 * and order have to match those of byNameOrMaster. Nothing is kept between calls: the data comes
 * in with the context and the result goes out in the listing.
 */
#include "listings/PlayerLists.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/SequentialText.h"
#include "listings/ListingFormat.h"
#include "listings/SortedWorkList.h"

namespace scv {

namespace F = ListingFormat;

namespace {

using Align = ListingColumn::Align;

ListingColumn column(const QString &heading, int width, Align headingAlign = Align::Left, Align cellAlign = Align::Left)
{
    return ListingColumn{heading, width, headingAlign, cellAlign};
}

ListingColumn centred(const QString &heading, int width)
{
    return column(heading, width, Align::Centre, Align::Centre);
}

QString membership(const PlayerRecord &player)
{
    return player.membershipNumber.toString();
}

bool isJapanese(const ListingContext &context)
{
    return context.catalogue.language() == MessageCatalogue::Japanese;
}

// A caption that ends with the time of day: "<text><separator><time>", in
// Japanese "<text> （<time>）".
QString timed(const ListingContext &context, const QString &text, const QString &separator)
{
    // Japanese captions put the time in brackets of their own, so the separator is ignored there.
    if (isJapanese(context))
        return text + QStringLiteral(" （") + context.timeText + QStringLiteral("）");
    return text + separator + context.timeText;
}

bool pairedInRoundOne(const TournamentData &data, int player)
{
    // An opponent value below 1 counts as not paired.
    return F::opponent(data, 1, player) >= 1;
}

// The remark of Master List and by Name.
QString remarkA(const ListingContext &context, int status)
{
    // A status from 1 to rounds - 1 is shown as a number after message 39; the rest up to 98 gets
    // message 37 or 45. With 5 rounds, status 4 gives message 39 and "4", while status 5 already
    // falls through to the next return.
    const int rounds = context.data.header.rounds;
    if (status < 1)
        return {};
    if (status <= 98) {
        if (status <= rounds - 1)
            return context.message(39) + QString::number(status);
        return context.message(status == PlayerStatus::MissedCut ? 37 : 45);
    }
    if (status == PlayerStatus::Deleted)
        return context.message(38);
    if (status == PlayerStatus::Disqualified)
        return context.message(1332);
    return {};
}

// The remark of by Pod.
QString remarkB(const ListingContext &context, int status)
{
    if (status < 1)
        return {};
    // The range here includes the last round, unlike remarkA: with 5 rounds, status 5 still gives
    // message 39 and "5".
    if (status <= context.data.header.rounds)
        return context.message(39) + QString::number(status);
    if (status == PlayerStatus::MissedCut)
        return context.message(37);
    if (status == PlayerStatus::Deleted)
        return context.message(38);
    if (status == PlayerStatus::Disqualified)
        return context.message(1332);
    // Any other positive status ends here, also one above 98, for which remarkA returns nothing.
    return context.message(45);
}

// Column 2 of Master List, by Name and by Pin.
QString optionHeading(const ListingContext &context)
{
    // The column has room for one option, so the first that applies wins: pro flag, clan code, age
    // group, then country. optionCell tests the same conditions in the same order; a change to one
    // must be made in both, or cells would stand under the wrong heading.
    const TournamentHeader &h = context.data.header;
    if (h.useProFlag == 1)
        return context.message(1664);
    if (h.useClanCodes == 1)
        return context.message(1567);
    if (h.ageModifiedSwiss == 1)
        return context.message(1565);
    // Countries are left out in team events, where the heading and the cells of this column stay
    // empty.
    if (h.teamEvent != 0 || !h.useCountryCodes)
        return {};
    return context.message(832);
}

QString optionCell(const ListingContext &context, const PlayerRecord &player)
{
    const TournamentHeader &h = context.data.header;
    if (h.useProFlag == 1)
        return player.proFlag >= 1 ? QStringLiteral("*") : QString();
    if (h.useClanCodes == 1)
        return player.code;
    // In age modified events groupOrSeat holds the age group; column4Cell prints the same field
    // after the team number in team events.
    if (h.ageModifiedSwiss == 1)
        return QString::number(player.groupOrSeat);
    if (h.teamEvent != 0 || !h.useCountryCodes)
        return {};
    return context.country3(player.country);
}

// Column 4: the team, the pod or the awarded byes.
enum class Column4 { ByNameOrPin, MasterList, PodOrByes, ProFlag };

QString column4Heading(const ListingContext &context, Column4 variant)
{
    // These two variants skip the team even in a team event and go straight to the pod or the
    // byes. ByNameOrPin and MasterList get the same heading and differ only in the cells.
    const bool podsOrByesOnly = variant == Column4::PodOrByes || variant == Column4::ProFlag;
    if (context.data.header.teamEvent != 0 && !podsOrByesOnly)
        return context.message(780);
    if (context.data.roundStatus.draftPods == 1)
        return context.message(805);
    return context.message(35);
}

// Follows the branches of column4Heading, so that each value matches its heading: team first, then
// pod, then awarded byes.
QString column4Cell(const ListingContext &context, const PlayerRecord &player, Column4 variant)
{
    const bool podsOrByesOnly = variant == Column4::PodOrByes || variant == Column4::ProFlag;
    if (context.data.header.teamEvent != 0 && !podsOrByesOnly) {
        // The master list gives the team number alone, the others add groupOrSeat: team 12 with
        // value 2 reads "12/2".
        if (variant == Column4::MasterList)
            return F::right(player.teamNumber, 2);
        return F::right(player.teamNumber, 2) + QLatin1Char('/') + QString::number(player.groupOrSeat);
    }
    if (context.data.roundStatus.draftPods == 1) {
        // Outside the pro flag list, a player who is not active gets a blank instead of a pod
        // number.
        if (player.status == PlayerStatus::Active || variant == Column4::ProFlag)
            return QString::number(player.podNumber);
        return {};
    }
    // No byes is shown as a blank, not as 0.
    return player.awardedByes >= 1 ? QString::number(player.awardedByes) : QString();
}

// A grid of `bodyRows` empty rows under the columns given.
ListingGrid emptyGrid(const QString &caption, std::vector<ListingColumn> columns, int bodyRows)
{
    ListingGrid grid;
    grid.caption = caption;
    grid.columns = std::move(columns);
    grid.fixedColumns = 1;
    grid.currentColumn = 1;
    // At least one row is made even for an empty list. playerListChanges counts on this when the
    // last player leaves.
    for (int row = 0; row < std::max(bodyRows, 1); ++row)
        grid.addRow();
    return grid;
}

// Writes text and player number together, so a call without a player also clears a number set
// earlier in that cell. Rows are added as needed, which makes the row count given to emptyGrid a
// starting size and not a limit. Columns are not added: the column must exist in the row.
void setCell(ListingGrid &grid, int row, int column, const QString &text, int player = 0)
{
    while (int(grid.rows.size()) <= row)
        grid.addRow();
    ListingCell &cell = grid.rows[std::size_t(row)][std::size_t(column)];
    cell.text = text;
    cell.player = player;
}

// Marks of the by-Pin list: rules 1 to 3 (a number that cannot be one).
bool malformed(const QString &number)
{
    if (!SequentialText::numericValue(number).has_value())
        return true;
    // Four to eight characters are accepted, so "123" is malformed.
    if (number.size() < 4 || number.size() > 8)
        return true;
    // The check of isValidMembershipNumber applies to full eight-digit numbers; shorter ones pass
    // on their length and being numeric.
    return number.size() == 8 && !isValidMembershipNumber(number);
}

// The five-column lists (by Name's alignment): No., Name, option, number, column 4.
std::vector<ListingColumn> fiveColumns(const ListingContext &context, const QString &optionHeadingText, int optionWidth,
                                       const QString &column4HeadingText)
{
    // The heading of the number column is the numbering system named in the tournament header, not
    // a catalogue message.
    return {centred(context.message(33), 500), column(context.message(34), 2500),
            centred(optionHeadingText, optionWidth), centred(context.data.header.numberingSystem, 1000),
            centred(column4HeadingText, 500)};
}

// Whether the list by name (or the master list) lists player n.
bool listsByName(const TournamentData &data, int n, bool master)
{
    // Has to pass the same players as the loop in byNameOrMaster, because playerListChanges
    // decides with it whether the changed player gets a row. If the two differed, the edited list
    // would no longer equal a newly built one.
    const TournamentHeader &h = data.header;
    const PlayerRecord &p = data.players[n];
    if (h.pairingOnEnrollment == 1)
        return pairedInRoundOne(data, n);
    // In single elimination the list by name holds active players only, so a player who is knocked
    // out or dropped leaves it.
    if (!master && h.singleElimination && p.status != PlayerStatus::Active)
        return false;
    // The master list keeps deleted players, and remarkA marks them with message 38.
    return master || p.status != PlayerStatus::Deleted;
}

// The row of player n in the list by name (or the master list).
void fillNameRow(const ListingContext &context, bool master, int n, ListingGrid &grid, int row)
{
    // Shared by the full build and by playerListChanges, so an edited row has the same cells as a
    // built one.
    const TournamentData &data = context.data;
    const PlayerRecord &p = data.players[n];
    setCell(grid, row, 0, F::right(n, 4));
    // The player number goes into this cell; playerListChanges finds and orders the rows by it.
    setCell(grid, row, 1, p.displayName, n);
    setCell(grid, row, 2, optionCell(context, p));
    // The master list shows membership numbers only for a sanctioned tournament, the list by name
    // shows them regardless.
    setCell(grid, row, 3, !master || data.header.sanctioned == 1 ? F::right(membership(p), 8) : QString());
    setCell(grid, row, 4, column4Cell(context, p, master ? Column4::MasterList : Column4::ByNameOrPin));
    setCell(grid, row, 5, remarkA(context, p.status));
}

PlayerListing byNameOrMaster(const ListingContext &context, bool master)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const bool singleElimination = h.singleElimination;
    SortedWorkList list;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        // With pairing on enrollment the round one pairing replaces the status test for single
        // elimination; the test for deleted players below still applies to the list by name.
        if (h.pairingOnEnrollment == 1) {
            if (!pairedInRoundOne(data, n))
                continue;
        } else if (!master && singleElimination && p.status != PlayerStatus::Active) {
            continue;
        }
        if (!master && p.status == PlayerStatus::Deleted)
            continue;
        // The number is padded with zeros because the keys are text: "0002" sorts before "0010",
        // where "10" would come before "2". The order holds up to 9999 players. The master list of
        // a single elimination goes by name instead.
        if (master && !singleElimination)
            list.add(QString::number(n).rightJustified(4, QLatin1Char('0')) + p.displayName, n);
        else
            list.add(p.displayName, n);
    }
    const std::vector<SortedWorkList::Entry> entries = list.sorted();

    PlayerListing listing;
    QString caption;
    if (master) {
        listing.widthTwips = 7400;
        caption = isJapanese(context) ? timed(context, h.name + QStringLiteral(" のマスターリスト"), {})
                                      : context.message(32) + h.name + context.message(28) + context.timeText;
    } else {
        listing.widthTwips = 7500;
        // The single elimination caption opens with the number of players listed, so the entries
        // have to be collected before it is made.
        caption = singleElimination
                      ? timed(context, QString::number(entries.size()) + context.message(612), context.message(28))
                      : timed(context, context.message(42), QStringLiteral(" "));
    }
    std::vector<ListingColumn> columns =
        fiveColumns(context, optionHeading(context), 600, column4Heading(context, Column4::ByNameOrPin));
    // The remark is a sixth column, which fillNameRow fills at index 5.
    columns.push_back(column(context.message(36), 1800));
    // The master list starts with a row for each enrolled player, the list by name with one for
    // each entry, or a single empty row when there is none.
    listing.grid =
        emptyGrid(caption, std::move(columns), master ? data.playerCount() : static_cast<int>(entries.size()));
    int row = 0;
    for (const SortedWorkList::Entry &entry : entries)
        fillNameRow(context, master, entry.number, listing.grid, row++);
    return listing;
}

PlayerListing byCountry(const ListingContext &context)
{
    const TournamentData &data = context.data;
    SortedWorkList list;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        if (p.status != PlayerStatus::Deleted)
            list.add(context.country3(p.country) + QLatin1Char(' ') + p.displayName, n);
    }
    PlayerListing listing;
    listing.widthTwips = 5800;
    listing.grid =
        emptyGrid(context.message(508) + context.timeText,
                  fiveColumns(context, context.message(902), 700, column4Heading(context, Column4::PodOrByes)),
                  data.playerCount());
    int row = 0;
    for (const SortedWorkList::Entry &entry : list.sorted()) {
        const PlayerRecord &p = data.players[entry.number];
        setCell(listing.grid, row, 0, F::right(entry.number, 4));
        setCell(listing.grid, row, 1, p.displayName, entry.number);
        setCell(listing.grid, row, 2, F::right(context.country3(p.country), 4));
        setCell(listing.grid, row, 3, F::right(membership(p), 8));
        setCell(listing.grid, row, 4, column4Cell(context, p, Column4::PodOrByes));
        ++row;
    }
    return listing;
}

PlayerListing byPin(const ListingContext &context)
{
    const TournamentData &data = context.data;
    SortedWorkList list;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        if (p.status == PlayerStatus::Deleted)
            continue;
        if (data.header.pairingOnEnrollment == 1 && !pairedInRoundOne(data, n))
            continue;
        // Equal numbers give equal keys and so end up in neighbouring rows, which the search for
        // repeats below depends on.
        list.add(F::right(membership(p), 8), n);
    }
    PlayerListing listing;
    listing.widthTwips = 5800;
    listing.grid =
        emptyGrid(context.message(373) + context.timeText,
                  fiveColumns(context, optionHeading(context), 700, column4Heading(context, Column4::ByNameOrPin)),
                  data.playerCount());
    int row = 0;
    QString previous;
    for (const SortedWorkList::Entry &entry : list.sorted()) {
        const PlayerRecord &p = data.players[entry.number];
        const QString number = membership(p);
        // Compares with the row above, so the first of several equal numbers stays unmarked and
        // the later ones are starred: 1234567 twice gives a plain row, then "*1234567*". The test
        // on row keeps an empty first number from matching the still empty previous.
        const bool repeated = row > 0 && number == previous;
        // Once set by a repeat, the flag stays set for the rest of the list.
        listing.pinsFlagged = listing.pinsFlagged || repeated;
        setCell(listing.grid, row, 0, F::right(entry.number, 4));
        setCell(listing.grid, row, 1, p.displayName, entry.number);
        setCell(listing.grid, row, 2, optionCell(context, p));
        setCell(listing.grid, row, 3,
                malformed(number) || repeated ? QLatin1Char('*') + number + QLatin1Char('*') : F::right(number, 8));
        setCell(listing.grid, row, 4, column4Cell(context, p, Column4::ByNameOrPin));
        // Keeps the bare number, not the cell text, since stars or alignment would spoil the next
        // comparison.
        previous = number;
        ++row;
    }
    return listing;
}

PlayerListing byPod(const ListingContext &context)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const QString caption =
        isJapanese(context) ? context.timeText + context.message(67) : context.message(67) + context.timeText;
    QString teamOrCountry;
    if (h.teamEvent == 1)
        teamOrCountry = context.message(780);
    else if (h.useCountryCodes)
        teamOrCountry = context.message(832);
    PlayerListing listing;
    listing.widthTwips = 7600;
    // After a cut the grid is sized for the cut, before it for all players, with one row to spare.
    // If more players are seated, setCell adds the rows.
    const int bodyRows = data.roundStatus.cutRound > 0 ? h.cutSize + 1 : data.playerCount() + 1;
    listing.grid =
        emptyGrid(caption,
                  {centred(context.message(805), 500), centred(context.message(33), 500),
                   column(context.message(34), 2500), centred(teamOrCountry, 500), centred(h.numberingSystem, 750),
                   centred(context.message(422), 500), column(context.message(36), 1500)},
                  bodyRows);
    listing.grid.currentColumn = 1;
    int row = 0;
    const PodTable &pods = data.pods;
    for (int pod = 1; pod <= pods.count(); ++pod) {
        if (pods.seated(pod) < 1)
            continue;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const int player = pods.seat(pod, seat);
            // An empty seat takes no row, so the rows of a pod stay together without gaps.
            if (!F::isPlayer(data, player))
                continue;
            const PlayerRecord &p = data.players[player];
            if (seat == 1)
                setCell(listing.grid, row, 0, QString::number(pod));
            setCell(listing.grid, row, 1, F::right(player, 4));
            setCell(listing.grid, row, 2, p.displayName, player);
            // Tests in the same order as the heading above: team, then country, otherwise the
            // column stays empty.
            if (h.teamEvent == 1)
                setCell(listing.grid, row, 3, F::right(p.teamNumber, 3));
            else if (h.useCountryCodes)
                setCell(listing.grid, row, 3, context.country3(p.country));
            setCell(listing.grid, row, 4, F::right(membership(p), 8));
            setCell(listing.grid, row, 5, F::right(p.points, 3));
            setCell(listing.grid, row, 6, remarkB(context, p.status));
            ++row;
        }
    }
    return listing;
}

PlayerListing byTeam(const ListingContext &context)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    // Decides both the heading and the content of column 3: the pod number during pod drafts,
    // otherwise the seat letter.
    const bool pods = data.roundStatus.draftPods == 1;
    PlayerListing listing;
    listing.widthTwips = 7900;
    listing.grid = emptyGrid(context.message(941),
                             {centred(context.message(780), 500), centred(context.message(33), 500),
                              column(context.message(34), 2500), centred(context.message(pods ? 805 : 1273), 500),
                              centred(h.numberingSystem, 750), centred(QString(), 500),
                              centred(context.message(832), 500), column(context.message(36), 1500)},
                             data.playerCount() + 1);
    int row = 0;
    for (int team = 1; team <= data.teamCount(); ++team) {
        const TeamRecord &t = data.teams[team];
        const int seats[] = {t.seatA, t.seatB, t.seatC};
        const int first = row;
        // A team record has three seats, so the limit of 3 keeps a larger team size from reading
        // past the array.
        for (int seat = 1; seat <= std::min(h.teamSize, 3); ++seat) {
            const int player = seats[seat - 1];
            if (!F::isPlayer(data, player))
                continue;
            const PlayerRecord &p = data.players[player];
            setCell(listing.grid, row, 1, F::right(player, 4));
            setCell(listing.grid, row, 2, p.displayName, player);
            setCell(listing.grid, row, 3, pods ? F::right(p.podNumber, 2) : F::seatLetter(seat));
            setCell(listing.grid, row, 4, F::right(membership(p), 8));
            // A filler for the rows between the first and the last of a team; those two are
            // overwritten below.
            setCell(listing.grid, row, 7, QStringLiteral("  *"));
            ++row;
        }
        const int count = row - first;
        // Without this, a team with no players would write its count over the last row of the team
        // before it, or into row -1 at the start.
        if (count == 0)
            continue;
        // The count goes in first and the name second. A full team of three in rows 4 to 6 gets
        // its name in row 4, the filler in 5 and the count in 6. With two of three players the
        // second row gets the count and " Att !". For a single player both fall in one row, and
        // the name stays.
        setCell(listing.grid, row - 1, 7,
                QString::number(count) + QLatin1Char(' ') + context.message(740) +
                    (count != h.teamSize ? QStringLiteral(" Att !") : QString()));
        setCell(listing.grid, first, 0, QString::number(team));
        setCell(listing.grid, first, 6, context.country3(t.country));
        setCell(listing.grid, first, 7, t.name);
    }
    return listing;
}

// Writes the group counts into column 5 of the rows first..end-1: the last
// row of each age group gets its count and message 740.
void writeGroupCounts(const ListingContext &context, ListingGrid &grid, int end)
{
    // Compares the group text in column 0 of neighbouring rows, so the rows must be filled and
    // sorted by group first. With groups 1, 1, 2 the change at row 2 writes a count of 2 into row
    // 1 and starts again.
    int count = 0;
    for (int row = 0; row < end; ++row) {
        if (row > 0 && grid.rows[std::size_t(row)][0].text != grid.rows[std::size_t(row - 1)][0].text) {
            setCell(grid, row - 1, 5, QString::number(count) + QLatin1Char(' ') + context.message(740));
            count = 0;
        }
        ++count;
    }
    // The last group has no change after it, so its count is written here; with end at 0 there is
    // no row to write to.
    if (end > 0)
        setCell(grid, end - 1, 5, QString::number(count) + QLatin1Char(' ') + context.message(740));
}

PlayerListing byAgeGroup(const ListingContext &context, bool preRegistrations)
{
    const TournamentData &data = context.data;
    SortedWorkList list;
    if (preRegistrations) {
        for (int n = 1; n <= data.preRegistrations.count(); ++n) {
            const PreRegistration &p = data.preRegistrations[n];
            // Pre-registrations are sorted by name within their group.
            list.add(QString::number(p.ageGroup) + p.displayName, n);
        }
    } else {
        for (int n = 1; n <= data.playerCount(); ++n) {
            // The key is the group alone, so names play no part in the order within a group.
            if (data.players[n].status == PlayerStatus::Active)
                list.add(QString::number(data.players[n].groupOrSeat), n);
        }
    }
    const int records = preRegistrations ? data.preRegistrations.count() : data.playerCount();
    PlayerListing listing;
    listing.widthTwips = 6900;
    listing.grid = emptyGrid(context.message(preRegistrations ? 1566 : 1564),
                             {centred(context.message(1565), 500),
                              preRegistrations ? centred(context.message(33), 500) : column(context.message(33), 500),
                              column(context.message(34), 2500), centred(data.header.numberingSystem, 750),
                              centred(context.message(35), 500), column(context.message(1328), 1500)},
                             records + 1);
    int row = 0;
    for (const SortedWorkList::Entry &entry : list.sorted()) {
        if (preRegistrations) {
            const PreRegistration &p = data.preRegistrations[entry.number];
            setCell(listing.grid, row, 0, QString::number(p.ageGroup));
            setCell(listing.grid, row, 1, F::right(entry.number, 4));
            // No player number is attached: entry.number counts pre-registrations here and would
            // point to an unrelated player.
            setCell(listing.grid, row, 2, p.displayName);
            setCell(listing.grid, row, 3, F::right(p.membershipNumber.toString(), 8));
            setCell(listing.grid, row, 4, QString::number(p.awardedByes));
        } else {
            const PlayerRecord &p = data.players[entry.number];
            setCell(listing.grid, row, 0, QString::number(p.groupOrSeat));
            setCell(listing.grid, row, 1, F::right(entry.number, 4));
            setCell(listing.grid, row, 2, p.displayName, entry.number);
            setCell(listing.grid, row, 3, F::right(membership(p), 8));
            setCell(listing.grid, row, 4, QString::number(p.awardedByes));
        }
        ++row;
    }
    // Passes the number of filled rows, not the size of the grid, so the spare empty rows are not
    // counted as a group.
    writeGroupCounts(context, listing.grid, row);
    return listing;
}

PlayerListing withProFlag(const ListingContext &context)
{
    const TournamentData &data = context.data;
    SortedWorkList list;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        if (p.status != PlayerStatus::Deleted && p.proFlag > 0)
            list.add(p.displayName, n);
    }
    PlayerListing listing;
    listing.widthTwips = 5800;
    listing.grid =
        emptyGrid(context.message(1404) + context.timeText,
                  fiveColumns(context, context.message(1663), 700, column4Heading(context, Column4::ProFlag)),
                  data.playerCount());
    const std::vector<SortedWorkList::Entry> entries = list.sorted();
    // The grid has empty rows even when nobody has the flag, so the caller learns it from this
    // field and not from the row count.
    listing.nothingListed = entries.empty();
    int row = 0;
    for (const SortedWorkList::Entry &entry : entries) {
        const PlayerRecord &p = data.players[entry.number];
        setCell(listing.grid, row, 0, F::right(entry.number, 4));
        setCell(listing.grid, row, 1, p.displayName, entry.number);
        setCell(listing.grid, row, 2, QStringLiteral("*"));
        setCell(listing.grid, row, 3, F::right(membership(p), 8));
        setCell(listing.grid, row, 4, column4Cell(context, p, Column4::ProFlag));
        ++row;
    }
    return listing;
}

// The active players by circuit points.
PlayerListing byCircuitPoints(const ListingContext &context)
{
    const TournamentData &data = context.data;
    // The order comes ready from activePlayersByCircuitPoints, so the rows are filled just as the
    // numbers come.
    const QList<int> players = activePlayersByCircuitPoints(data);
    PlayerListing listing;
    listing.widthTwips = 5400;
    listing.grid = emptyGrid(timed(context, QStringLiteral("Players by Crownline Points"), context.message(28)),
                             {centred(context.message(33), 500), column(context.message(34), 2500),
                              centred(QStringLiteral("CWP"), 700), centred(data.header.numberingSystem, 1000)},
                             int(players.size()));
    listing.nothingListed = players.isEmpty();
    int row = 0;
    for (const int n : players) {
        const PlayerRecord &p = data.players[n];
        setCell(listing.grid, row, 0, F::right(n, 4));
        setCell(listing.grid, row, 1, p.displayName, n);
        setCell(listing.grid, row, 2, QString::number(p.startPoints));
        setCell(listing.grid, row, 3, F::right(membership(p), 8));
        ++row;
    }
    return listing;
}

} // namespace

PlayerListing buildPlayerList(const ListingContext &context, PlayerList list)
{
    switch (list) {
    case PlayerList::MasterList:
        return byNameOrMaster(context, true);
    case PlayerList::ByName:
        return byNameOrMaster(context, false);
    case PlayerList::ByCountry:
        return byCountry(context);
    case PlayerList::ByPin:
        return byPin(context);
    case PlayerList::ByPod:
        return byPod(context);
    case PlayerList::ByTeam:
        return byTeam(context);
    case PlayerList::ByAgeGroup:
        return byAgeGroup(context, false);
    case PlayerList::WithProFlag:
        return withProFlag(context);
    case PlayerList::ByCircuitPoints:
        return byCircuitPoints(context);
    case PlayerList::PreRegistrationsByAgeGroup:
        return byAgeGroup(context, true);
    }
    // Reached only with a value outside the enumerators; the result is then a default listing.
    return {};
}

// Gives the edits that bring the grid shown up to date after one player changed. It relies on
// shown being built by byNameOrMaster for the same list and on the other rows being current.
// Nullopt means the list must be built anew; an empty result means that there is nothing to
// change, as for a player neither shown nor listed.
std::optional<ListingSplices> playerListChanges(const ListingContext &context, PlayerList list,
                                                const ListingGrid &shown, const QList<int> &players)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    if ((list != PlayerList::ByName && list != PlayerList::MasterList) || h.pairingOnEnrollment == 1 ||
        players.size() != 1 || shown.rows.empty())
        return std::nullopt;
    const bool master = list == PlayerList::MasterList;
    // The master list of a Swiss goes by number, every other by name.
    const bool byNumber = master && !h.singleElimination;
    const int n = players.constFirst();
    if (!data.players.contains(n))
        return std::nullopt;
    // Where each row's player stands: by the name (case folded), equal
    // names in number order, or by number.
    const auto before = [&](const ListingGrid::Row &row, const QString &key, int number) {
        // The key passed in must already be case folded; the row's name is folded here.
        const int other = row.size() > 1 ? row[1].player : 0;
        if (byNumber)
            return other < number;
        const int order = QString::compare(row[1].text.toCaseFolded(), key);
        return order < 0 || (order == 0 && other < number);
    };
    int from = -1;
    for (int r = 0; r < int(shown.rows.size()); ++r) {
        const ListingGrid::Row &row = shown.rows[std::size_t(r)];
        // A row without a player is the empty row of an empty list, which cannot be placed in the
        // order, so the list is built anew. The check also ensures the cells that the search
        // reads.
        if (row.size() < 6 || row[1].player < 1)
            return std::nullopt;
        if (row[1].player == n)
            from = r;
    }
    ListingSplices splices;
    if (!listsByName(data, n, master)) {
        if (from >= 0)
            splices.push_back({from, 1, {}});
        // The list keeps a row when nobody is left in it.
        if (shown.rows.size() == 1 && from == 0)
            return std::nullopt;
        return splices;
    }
    // A scratch grid with the columns shown, so that the new row gets the same cells as its
    // neighbours.
    ListingGrid made;
    made.columns = shown.columns;
    fillNameRow(context, master, n, made, 0);
    ListingGrid::Row &row = made.rows.front();
    // Its place among the other rows (the row shown for it left out).
    const QString key = data.players[n].displayName.toCaseFolded();
    // The player's old row is skipped in the search because its old name may be out of order and
    // mislead it.
    const int others = int(shown.rows.size()) - (from >= 0 ? 1 : 0);
    int low = 0;
    int high = others;
    while (low < high) {
        const int middle = (low + high) / 2;
        // Turns a position among the other rows into a row of the grid shown. With the old row at
        // 2, positions 0, 1, 2, 3 stand for rows 0, 1, 3, 4.
        const int r = from >= 0 && middle >= from ? middle + 1 : middle;
        if (before(shown.rows[std::size_t(r)], key, n))
            low = middle + 1;
        else
            high = middle;
    }
    // The search result low is the player's place among the other rows. Each splice holds a row,
    // the number of rows to remove and the rows to insert.
    if (from < 0)
        splices.push_back({low, 0, {std::move(row)}});
    else if (low == from)
        splices.push_back({from, 1, {std::move(row)}});
    else if (low < from)
        splices = {{low, 0, {std::move(row)}}, {from, 1, {}}};
    else
        splices = {{from, 1, {}}, {low + 1, 0, {std::move(row)}}};
    return splices;
}

int firstPlayerNamed(const TournamentData &data, const QString &name)
{
    // Every name starts with an empty text, so without this an empty search would find the
    // alphabetically first player.
    if (name.isEmpty())
        return 0;
    int found = 0;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const QString &candidate = data.players[n].displayName;
        if (!candidate.startsWith(name, Qt::CaseInsensitive))
            continue;
        // Picks the alphabetically first match, not the lowest number: "sm" with Smith as 3 and
        // Small as 7 gives 7. Equal names keep the lower number, and 0 means that none matched.
        if (found == 0 || candidate.compare(data.players[found].displayName, Qt::CaseInsensitive) < 0)
            found = n;
    }
    return found;
}

QList<int> activePlayersByCircuitPoints(const TournamentData &data)
{
    SortedWorkList list;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        // The points are aligned to four places so that they compare as numbers in a text key,
        // with the name deciding between equal points.
        if (p.status == PlayerStatus::Active)
            list.add(F::right(p.startPoints, 4) + p.displayName, n);
    }
    const std::vector<SortedWorkList::Entry> entries = list.sorted();
    QList<int> players;
    players.reserve(qsizetype(entries.size()));
    // Reading the sorted entries backwards puts the most points first, and also turns the names
    // round: Adams 50, Baker 50 and Cole 120 come out as Cole, Baker, Adams.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        players.append(it->number);
    return players;
}

} // namespace scv
