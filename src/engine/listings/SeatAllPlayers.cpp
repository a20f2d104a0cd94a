/*
 * Builds a one-off seating of the active competitors and turns it into grid rows and a printout.
 * seat() settles an order of player or team numbers by split, name, pod or chance, records the
 * identities in that order and passes it to layOut(), where neighbours in the order become table
 * partners. follow() rebuilds the order from those identities against the present records and lays
 * it out by the same path, so the position in the order fixes the seat. print() takes names and
 * tables from the finished rows, so the column positions set by individualRows() and teamRows()
 * must match those it reads.
 */
#include "listings/SeatAllPlayers.h"

#include "catalogue/MessageCatalogue.h"
#include "common/SortedList.h"
#include "files/TournamentData.h"
#include "listings/ListingFormat.h"
#include "ports/RandomSource.h"
#include "standings/StandingsEngine.h"

#include <algorithm>

namespace scv {

namespace {

constexpr int IndividualColumns = 5;

QStringList emptyRow(int columns)
{
    return QStringList(columns, QString());
}

} // namespace

SeatAllPlayers::SeatAllPlayers(const TournamentData &data, const MessageCatalogue &catalogue)
    : m_data(data), m_catalogue(catalogue)
{
}

bool SeatAllPlayers::offersSplit() const
{
    return m_data.roundsCompleted() >= 1;
}

bool SeatAllPlayers::offersByName() const
{
    return m_data.header.teamEvent == 0;
}

bool SeatAllPlayers::offersTrioArrangements() const
{
    return m_data.header.teamEvent != 0 && m_data.header.teamSize == 3;
}

bool SeatAllPlayers::offersLSeating() const
{
    return offersTrioArrangements() && m_data.currentRound() >= 1;
}

bool SeatAllPlayers::offersMono() const
{
    return offersTrioArrangements();
}

// The cells follow the columns of the rows: the table, then number and player for each side, or
// number, team, player and seat for each side in a team event.
QStringList SeatAllPlayers::heading() const
{
    const QString table = m_catalogue.message(156);
    const QString number = m_catalogue.message(33);
    if (m_data.header.teamEvent != 0) {
        const QString team = m_catalogue.message(722);
        const QString player = m_catalogue.message(134);
        const QString seat = m_catalogue.message(1273);
        return {table, number, team, player, seat, number, team, player, seat};
    }
    // The number columns hold pod numbers only when the pods give the seats.
    const bool pods = m_data.roundStatus.draftPods == 1 && m_data.pods.count() > 0 && m_data.header.podSeating > 0;
    // The test is the one seat() makes for podNumbers, so heading and cells agree on what the
    // number columns hold.
    const QString numbers = pods ? m_catalogue.message(805) : number;
    const QString player = m_catalogue.message(134);
    return {table, numbers, player, numbers, player};
}

// The record is read only after contains() has confirmed the number, so a number without a record
// simply counts as not active.
bool SeatAllPlayers::isActive(int number) const
{
    if (m_data.header.teamEvent != 0)
        return m_data.teams.contains(number) && m_data.teams[number].status == PlayerStatus::Active;
    return m_data.players.contains(number) && m_data.players[number].status == PlayerStatus::Active;
}

QList<int> SeatAllPlayers::activeNumbers() const
{
    QList<int> numbers;
    const int count = m_data.header.teamEvent != 0 ? m_data.teamCount() : m_data.playerCount();
    for (int n = 1; n <= count; ++n) {
        if (isActive(n))
            numbers.append(n);
    }
    return numbers;
}

std::optional<SeatAllPlayers::Seating> SeatAllPlayers::seat(const Choice &choice, RandomSource &random,
                                                            const QList<int> &ranking) const
{
    const bool team = m_data.header.teamEvent != 0;
    // Single players are counted even in a team event, so one team with two active members passes
    // the test below.
    int activePlayers = 0;
    for (const PlayerRecord &p : m_data.players)
        activePlayers += p.status == PlayerStatus::Active ? 1 : 0;
    if (activePlayers <= 1 || (team && m_data.teamCount() == 0))
        return std::nullopt;

    Seating seating;
    seating.heading = heading();
    seating.teamEvent = team;
    const bool pods = !team && m_data.roundStatus.draftPods == 1 && m_data.pods.count() > 0;
    QList<int> order;
    // The first choice that applies wins: split goes before names and names before pods, and a
    // choice that is not on offer falls through. Team events know only split and random.
    if (choice.split && offersSplit()) {
        order = splitOrder(ranking, random);
    } else if (!team && choice.byName) {
        order = nameOrder();
    } else if (pods) {
        order = podOrder(random);
    } else {
        order = randomOrder(activeNumbers(), random);
        seating.random = true;
    }
    seating.choice = choice;
    seating.mono = team && choice.mono && offersMono();
    // This depends on the event and not on the method chosen, so split and name orders show pod
    // numbers too.
    seating.podNumbers = pods && m_data.header.podSeating > 0;
    // One identity goes in for each number, an empty one where the record is missing, so that
    // seated keeps the positions of order and follow() finds the same partners.
    for (int number : std::as_const(order)) {
        if (team)
            seating.seated.append(m_data.teams.contains(number) ? m_data.teams[number].identity : RecordIdentity{});
        else
            seating.seated.append(m_data.players.contains(number) ? m_data.players[number].identity : RecordIdentity{});
    }
    layOut(seating, order);
    return seating;
}

void SeatAllPlayers::layOut(Seating &seating, const QList<int> &order) const
{
    seating.rows = seating.teamEvent ? teamRows(order, seating.choice) : individualRows(order, seating.podNumbers);
}

// Only the rows are replaced. seated stays as it is, so a later call starts again from the full
// seating and not from one already thinned out.
void SeatAllPlayers::follow(Seating &seating) const
{
    QList<int> order;
    order.reserve(seating.seated.size());
    for (const RecordIdentity &who : std::as_const(seating.seated)) {
        const int now = seating.teamEvent ? m_data.teamNumberOf(who) : m_data.playerNumberOf(who);
        // A competitor who is gone becomes 0 and is not removed, because removal would shift those
        // behind him to other partners. With 4, 9, 7, 2 seated and 4 dropped, the order is 0, 9,
        // 7, 2.
        order.append(now >= 1 && isActive(now) ? now : 0);
    }
    // Mono seating gives each team rows of its own; elsewhere two face each
    // other, and one left alone sits first, as a lone last one does.
    if (!seating.mono) {
        // Printing by table passes over a row whose first name is empty, so the one left alone has
        // to move to the first seat to stay in that list: 0, 9, 7, 2 becomes 9, 0, 7, 2. A pair
        // with both gone keeps its zeros and its table number.
        for (qsizetype k = 0; k + 1 < order.size(); k += 2) {
            if (order.at(k) == 0 && order.at(k + 1) != 0)
                order.swapItemsAt(k, k + 1);
        }
    }
    layOut(seating, order);
}

QList<int> SeatAllPlayers::randomOrder(const QList<int> &numbers, RandomSource &random) const
{
    // A random permutation: each position draws among the entries left.
    QList<int> left = numbers;
    QList<int> order;
    order.reserve(numbers.size());
    // Taking each drawn entry out keeps numbers from repeating. The result of nextBelow() is used
    // directly as an index, so it must stay below the size passed in.
    while (!left.isEmpty())
        order.append(left.takeAt(random.nextBelow(int(left.size()))));
    return order;
}

// Walks down the ranking with two pointers, upper from the top and lower from below the middle,
// and puts what they find side by side. Eight active competitors at places 1 to 8 come out as 1,
// 5, 2, 6, 3, 7, 4, 8. With seven, half is 3 and the order is 1, 4, 2, 5, 3, 6, 7, the last one
// sitting alone.
QList<int> SeatAllPlayers::splitOrder(const QList<int> &ranking, RandomSource &random) const
{
    const bool team = m_data.header.teamEvent != 0;
    const int wanted = int(activeNumbers().size());
    const int half = wanted / 2;
    // places[p] for p = 1 .. ranking.size(); 0 once taken.
    QList<int> places{0};
    places += ranking;
    const int last = int(ranking.size());
    const auto available = [&](int p) { return places[p] > 0 && isActive(places[p]); };
    QList<int> order;
    int upper = 0;
    int lower = half;
    while (order.size() < wanted) {
        // The bound is tested before available(), which would otherwise index past the end of
        // places.
        do
            ++upper;
        while (upper <= last && !available(upper));
        // The ranking can run out before wanted is reached; the order then ends short.
        if (upper > last)
            break;
        order.append(std::exchange(places[upper], 0));
        if (order.size() >= wanted)
            break;
        // Inactive places near the top can carry upper past the middle, and lower is then pulled
        // level so that the partner still comes from below. With places 1 and 2 inactive and 3 to
        // 6 active, half is 2: upper stops at 3, lower moves from 2 to 3 and then on to 4.
        if (lower < upper)
            lower = upper;
        do
            ++lower;
        while (lower <= last && !available(lower));
        if (lower <= last) {
            order.append(std::exchange(places[lower], 0));
            continue;
        }
        if (team)
            break;
        // Below the last place: the partner comes at random from the places left.
        QList<int> left;
        // With eight active but only five ranked, half is 4: place 1 meets 5, then 2 finds nobody
        // below and draws between 3 and 4.
        for (int p = 1; p <= last; ++p) {
            if (available(p))
                left.append(p);
        }
        if (left.isEmpty())
            break; // the last player sits alone
        order.append(std::exchange(places[left.at(random.nextBelow(int(left.size())))], 0));
        lower = half;
    }
    return order;
}

// SortedList is read by positions that start at 1; the number stored with each name leads back to
// the player.
QList<int> SeatAllPlayers::nameOrder() const
{
    SortedList names;
    for (int n : activeNumbers())
        names.add(m_data.players[n].displayName, n);
    QList<int> order;
    for (int i = 1; i <= names.count(); ++i)
        order.append(names.itemData(i));
    return order;
}

QList<int> SeatAllPlayers::podOrder(RandomSource &random) const
{
    // All first seats of the pods in pod order, then all second seats, ...
    SortedList keys;
    for (int pod = 1; pod <= m_data.pods.count(); ++pod) {
        for (int seat = 1; seat <= PodTable::LastSeat - PodTable::FirstSeat + 1; ++seat) {
            const int player = m_data.pods.seat(pod, seat);
            // This also turns away a seat whose number has no player record.
            if (!isActive(player))
                continue;
            QString first = QString::number(seat + PodTable::FirstSeat - 1);
            if (m_data.header.podSeating > 0) {
                const int group = m_data.players[player].teamNumber;
                // With pod seating on, the player's teamNumber takes the place of the seat number.
                // A player without one draws a number from 1 to 8, so he still gets a place in the
                // sort.
                first = QString::number(group >= 1 ? group : 1 + random.nextBelow(8));
            }
            // The keys are text, so the pod is padded to three digits: a first number of 2 gives
            // 2007 for pod 7 and 2012 for pod 12. Unpadded, 212 would sort before 27.
            keys.add(first + QStringLiteral("%1").arg(pod, 3, 10, QLatin1Char('0')), player);
        }
    }
    QList<int> order;
    for (int i = 1; i <= keys.count(); ++i)
        order.append(keys.itemData(i));
    return order;
}

// Searches the pods seat by seat on each call; 0 means that the player sits in none.
int SeatAllPlayers::podOf(int player) const
{
    for (int pod = 1; pod <= m_data.pods.count(); ++pod) {
        for (int seat = 1; seat <= PodTable::LastSeat - PodTable::FirstSeat + 1; ++seat) {
            if (m_data.pods.seat(pod, seat) == player)
                return pod;
        }
    }
    return 0;
}

int SeatAllPlayers::tableOffset() const
{
    const int round = m_data.currentRound();
    // A start set for the current round goes before the general offset, which also serves rounds
    // without an entry.
    if (m_data.header.tableStartsByRound && m_data.tableStarts.contains(round))
        return m_data.tableStarts[round];
    return m_data.header.tableOffset;
}

QList<QStringList> SeatAllPlayers::individualRows(const QList<int> &order, bool podNumbers) const
{
    QList<QStringList> rows;
    const int offset = tableOffset();
    for (int k = 0; k < order.size(); k += 2) {
        QStringList row = emptyRow(IndividualColumns);
        // Two seats share a table, so with an offset of 100 the pair at k = 4 sits at table 103.
        // The number is filled in before the players are looked up, so a table with both seats
        // empty keeps its row.
        row[0] = QString::number(k / 2 + 1 + offset);
        for (int side = 0; side < 2 && k + side < order.size(); ++side) {
            const int player = order.at(k + side);
            if (!m_data.players.contains(player))
                continue; // an empty seat
            row[1 + 2 * side] = QString::number(podNumbers ? podOf(player) : player);
            row[2 + 2 * side] = ListingFormat::displayName(m_data, player);
        }
        rows.append(row);
    }
    return rows;
}

// Returns four cells in each case (team number, team name, player, seat letter), so the right half
// of a row keeps its columns when the left half is empty.
QStringList SeatAllPlayers::teamCells(int team, int seat, bool showTeam) const
{
    QStringList cells(4, QString());
    if (!m_data.teams.contains(team))
        return cells;
    const TeamRecord &record = m_data.teams[team];
    if (showTeam) {
        cells[0] = QString::number(team);
        cells[1] = record.name;
    }
    const int player = seat == 1 ? record.seatA : seat == 2 ? record.seatB : seat == 3 ? record.seatC : 0;
    if (m_data.players.contains(player)) {
        cells[2] = m_data.players[player].displayName;
        if (m_data.players[player].groupOrSeat >= 1)
            cells[3] = ListingFormat::seatLetter(seat);
    }
    return cells;
}

QList<QStringList> SeatAllPlayers::teamRows(const QList<int> &order, const Choice &choice) const
{
    const int size = std::clamp(m_data.header.teamSize, 1, 3);
    const int offset = tableOffset();
    QList<QStringList> rows;
    const auto addRow = [&](const QStringList &left, const QStringList &right, bool numbered) {
        // The number comes from the rows already there, so blank rows have to be added as well, or
        // the tables after them would move up.
        QStringList row{QString::number(rows.size() + 1 + (numbered ? offset : 0))};
        row += left;
        row += right;
        rows.append(row);
    };
    const QStringList none(4, QString());
    if (choice.mono && offersMono()) {
        for (int team : order) {
            bool first = true;
            for (int seat = 1; seat <= size; ++seat) {
                const QStringList cells = teamCells(team, seat, first);
                // An empty seat uses up no table. first stays true until a row is really written,
                // so a team without a player in seat 1 still shows its name on its first row.
                if (cells[2].isEmpty())
                    continue;
                addRow(cells, none, false);
                first = false;
            }
        }
        return rows;
    }
    const bool lShape = choice.lSeating && offersLSeating();
    for (int k = 0; k < order.size(); k += 2) {
        const int x = order.at(k);
        // 0 stands both for the missing partner of an odd last team and for a team that follow()
        // has taken out.
        const int y = k + 1 < order.size() ? order.at(k + 1) : 0;
        // Two teams take three tables here, x1-x2, x3-y1 and y2-y3, linked by the middle one. A
        // team without a partner takes two tables, its third player facing nobody.
        if (lShape) {
            addRow(teamCells(x, 1, true), teamCells(x, 2, true), true);
            addRow(teamCells(x, 3, true), y ? teamCells(y, 1, true) : none, true);
            if (y)
                addRow(teamCells(y, 2, true), teamCells(y, 3, true), true);
            continue;
        }
        // Equal seats face each other. With teams of three and no offset, the second pair of teams
        // starts at table 4.
        for (int seat = 1; seat <= size; ++seat)
            addRow(teamCells(x, seat, seat == 1), y ? teamCells(y, seat, seat == 1) : none, true);
    }
    return rows;
}

QList<int> SeatAllPlayers::currentRanking(const TournamentData &data)
{
    QList<int> numbers;
    if (data.roundsCompleted() < 1)
        return numbers;
    const Standings standings = refreshStandings(data, StandingsRequest::current());
    for (const RankingPlace &place : standings.ranking)
        numbers.append(place.number);
    return numbers;
}

PrintedDocument SeatAllPlayers::print(const Seating &seating, bool byTable, const PrintSettings &settings) const
{
    const int lines = settings.linesPerPage;
    const QString table = m_catalogue.message(156);
    const QString name = m_catalogue.message(34);
    const QString caption = m_catalogue.menuCaption(seating.teamEvent ? 118 : 103);
    // The player name cells of the two row layouts: 2 and 4 of five, or 3 and 7 of nine.
    const int firstColumn = seating.teamEvent ? 3 : 2;
    const int secondColumn = seating.teamEvent ? 7 : 4;

    // The entries by name: each seated player with his table.
    SortedList names;
    if (!byTable) {
        for (const QStringList &row : seating.rows) {
            if (row.value(0).isEmpty())
                continue;
            for (int column : {firstColumn, secondColumn}) {
                // A team's number stands only in its first row, so the name cell decides there; in
                // individual events the number to the left of the name does.
                const bool seated =
                    seating.teamEvent ? !row.value(column).isEmpty() : row.value(column - 1).toInt() > 0;
                if (seated)
                    names.add(row.value(column), row.value(0).toInt());
            }
        }
    }
    // The page heading below takes seven lines, which leaves lines - 7 for names. At 55 lines, 49
    // names or more switch to two columns.
    const bool twoColumns = !byTable && names.count() > lines - 7;
    PrintLine columnHeading;
    if (byTable) {
        columnHeading.add(QStringLiteral("   ") + name).at(33, table + QLatin1Char(' ') + name);
    } else if (!twoColumns) {
        columnHeading.add(QString(15, QLatin1Char(' ')) + table + QStringLiteral("  ") + name);
    } else {
        columnHeading.add(table + QStringLiteral("  ") + name).at(35, table + QStringLiteral("  ") + name);
    }
    const QString headingText = columnHeading.lines().join(QLatin1Char('\n'));
    PageWriter writer(lines, [&](int page) {
        PrintLine title;
        title.add(settings.programTitle + QStringLiteral("   ") + m_data.header.name)
            .at(63, m_catalogue.message(503) + QString::number(page));
        return QStringList{
            QString(), title.lines().join(QLatin1Char('\n')),
            QString(), QString(15, QLatin1Char(' ')) + caption + QLatin1Char(' ') + settings.dateTimeText,
            QString(), headingText,
            QString()};
    });

    if (byTable) {
        bool written = false;
        for (const QStringList &row : seating.rows) {
            if (row.value(0).isEmpty() || row.value(firstColumn).isEmpty())
                continue;
            // written keeps a page break from coming before the first row.
            if (written && writer.count() > lines)
                writer.newPage();
            PrintLine line;
            line.add(QStringLiteral("   ") + row.value(firstColumn));
            QString text = ListingFormat::right(row.value(0), 4);
            if (!seating.mono && !row.value(secondColumn).isEmpty())
                text += QStringLiteral("  ") + row.value(secondColumn);
            line.at(33, text);
            writer.line(line);
            written = true;
        }
        return writer.document();
    }
    if (!twoColumns) {
        for (int i = 1; i <= names.count(); ++i)
            writer.line(QString(16, QLatin1Char(' ')) + ListingFormat::right(names.itemData(i), 4) +
                        QStringLiteral("  ") + names.key(i));
        return writer.document();
    }
    // Two columns a page: down the left column, then down the right one.
    const int perColumn = std::max(lines - 6, 1);
    // perColumn is held to at least 1 because a step of 0 would never end this loop. At 55 lines a
    // column takes 49 names: the first page has 1 to 49 on the left and 50 to 98 on the right, and
    // the second starts at 99.
    for (int start = 1; start <= names.count(); start += 2 * perColumn) {
        if (start > 1)
            writer.newPage();
        for (int i = start; i < start + perColumn && i <= names.count(); ++i) {
            PrintLine line;
            line.add(ListingFormat::right(names.itemData(i), 4) + QStringLiteral("   ") + names.key(i));
            if (const int right = i + perColumn; right <= names.count())
                line.at(36, ListingFormat::right(names.itemData(right), 4) + QStringLiteral("  ") + names.key(right));
            writer.line(line);
        }
    }
    return writer.document();
}

} // namespace scv
