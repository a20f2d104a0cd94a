/*
 * Builds a text report with one section per listed player, or per team in a team event, and keeps
 * it current as the tournament changes. build writes the title, then the sections in order. After
 * a change, reachOf compares the old and new tournament and names the entities whose sections may
 * differ, or returns nothing when the report must be built anew. follow then rewrites those
 * sections, moves the ones whose place changed and passes the line edits on. Lines and marks run
 * in parallel, sections record where an entity's lines lie, and the seats index is kept inside the
 * report between calls.
 */
#include "listings/ProgressReport.h"

#include "files/RecordsChange.h"
#include "listings/ListingFormat.h"
#include "listings/SortedWorkList.h"

#include <algorithm>

namespace scv::ProgressReport {

namespace F = ListingFormat;

namespace {

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// Lets the rest of the code treat players and teams alike: teams picks which arrays and tables are
// read. Numbers start at 1. status and awardedByes index without a range check, so a number from
// outside has to pass exists first. It holds a reference, so the tournament must outlive it.
struct Entities
{
    const TournamentData &data;
    bool teams;

    int count() const { return teams ? data.teamCount() : data.playerCount(); }
    bool exists(int n) const { return n >= 1 && n <= count(); }
    int status(int n) const { return teams ? data.teams[n].status : data.players[n].status; }
    int awardedByes(int n) const { return teams ? data.teams[n].awardedByes : data.players[n].awardedByes; }
    QString name(int n) const
    {
        if (!exists(n))
            return {};
        return teams ? data.teams[n].name : data.players[n].displayName;
    }
    const ScheduleTable &schedule() const { return teams ? data.teamSchedule : data.schedule; }
    const MatchTable &matches() const { return teams ? data.teamMatches : data.matches; }
    // Gives 0 for a round or number outside the table, which addSection then reads as no opponent
    // or no points.
    int scheduleValue(int round, int item, int n) const
    {
        const ScheduleTable &table = schedule();
        if (round < 1 || round > table.roundCount() || n < 1 || n > table.entrantCount())
            return 0;
        return table.value(round, item, n);
    }
};

// The first table of each completed round that holds each entity (0: none),
// as the report reads a round's tables from the first; each round's tables
// are looked through once, into the report's own index (Report::seats).
class Seats
{
public:
    // Both references are kept, so the entities and the index must outlive this object. As the
    // index belongs to the report, what one call looked up serves the next.
    Seats(const Entities &entities, std::vector<std::vector<int>> &seats) : m_entities(entities), m_seats(seats) {}

    int tableOf(int round, int entity)
    {
        const MatchTable &table = m_entities.matches();
        const int count = m_entities.count();
        if (round < 1 || round > table.roundCount() || entity < 1 || entity > count)
            return 0;
        // Rounds index the list directly, so round 3 needs four elements and element 0 stays
        // unused.
        if (m_seats.size() < std::size_t(round) + 1)
            m_seats.resize(std::size_t(round) + 1);
        std::vector<int> &seats = m_seats[std::size_t(round)];
        // An empty list means the round has not been looked through yet. Once filled it has count
        // + 1 elements, even if nobody is seated, so it is not scanned twice; clearing it, as
        // follow does, forces a new scan.
        if (seats.empty()) {
            seats.assign(std::size_t(count) + 1, 0);
            // Two entities share a table, so 9 entities fill at most 4 tables; the table's own
            // size caps it further.
            const int tables = std::min(count / 2, table.tableCount());
            for (int t = 1; t <= tables; ++t) {
                for (int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
                    const int seated = table.value(round, item, t);
                    // The test for 0 lets the lowest table win when an entity appears at more than
                    // one.
                    if (seated >= 1 && seated <= count && seats[std::size_t(seated)] == 0)
                        seats[std::size_t(seated)] = t;
                }
            }
        }
        return seats[std::size_t(entity)];
    }

private:
    const Entities &m_entities;
    std::vector<std::vector<int>> &m_seats;
};

// The six-character result of the entity's table in round, or nothing when
// no table of the round holds it.
std::optional<QString> resultOf(const Entities &entities, Seats &seats, int round, int entity)
{
    const MatchTable &table = entities.matches();
    const int t = seats.tableOf(round, entity);
    if (t == 0)
        return std::nullopt;
    const int a = table.value(round, MatchTable::PlayerA, t);
    const int wonA = table.value(round, MatchTable::GamesWonA, t);
    const int wonB = table.value(round, MatchTable::GamesWonB, t);
    int drawn = table.value(round, MatchTable::GamesDrawn, t);
    const bool bothNinetyNine = wonA == 99 && wonB == 99;
    // The drawn games go between two zeros: 2 drawn gives "   020", none gives "   000".
    const QString noGames =
        drawn > 0 ? QStringLiteral("   0") + QString::number(drawn) + QLatin1Char('0') : QStringLiteral("   000");
    if (entities.teams) {
        if (bothNinetyNine)
            return noGames;
        if (wonA == 7)
            return QStringLiteral("   D*L");
    } else if (wonA > 6 && entities.data.header.matchPointSystem == 1) {
        // These codes are read from the A side alone, so both entities at the table get the same
        // text.
        if (wonA == 7)
            return QStringLiteral("   D*L");
        if (bothNinetyNine)
            return noGames;
        return blanks(4);
    } else if (drawn > 98) {
        // A drawn count above 98 is shown as 0. This is reached for players whose result the
        // branch above did not take; a team's count is left as it is.
        drawn = 0;
    }
    // The table stores the result from A's side, so it is turned round for B. With 2 won by A, 1
    // won by B and none drawn, A reads "   201" and B "   102": won, drawn, lost.
    const int own = a == entity ? wonA : wonB;
    const int other = a == entity ? wonB : wonA;
    return QLatin1Char(' ') + F::right(own, 3) + QString::number(drawn) + QString::number(other);
}

// The players (teams) listed, in the order asked.
std::vector<int> listedIn(const Entities &entities, Order order)
{
    std::vector<int> listed;
    // This order must agree with standsBefore, because follow searches the sections by that rule
    // and would otherwise put one in the wrong place.
    if (order == Order::ByName) {
        SortedWorkList list;
        list.reserve(entities.count());
        for (int n = 1; n <= entities.count(); ++n) {
            // A status above 98 keeps the entity out of the report. follow applies the same limit
            // in its listed test, and the two have to change together.
            if (entities.status(n) <= 98)
                list.add(entities.name(n), n);
        }
        for (const SortedWorkList::Entry &entry : list.sorted())
            listed.push_back(entry.number);
    } else {
        for (int n = 1; n <= entities.count(); ++n) {
            if (entities.status(n) <= 98)
                listed.push_back(n);
        }
    }
    return listed;
}

// Adds to both lists at once, since find and replaceLines use one index for a line and its mark.
void addLine(Report &report, const QString &line, bool marked = false)
{
    report.lines << line;
    report.marked.push_back(marked);
}

// Writes exactly four lines. find starts its search after them, so a line added or dropped here
// needs the same change there.
void addTitle(Report &report, const ListingContext &context)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    addLine(report, blanks(5) + h.sanctioningNumber + QLatin1Char(' ') + h.name + context.message(515) +
                        QString::number(data.roundsCompleted()));
    addLine(report, QStringLiteral(" "));
    addLine(report, context.message(507) + (h.matchPointSystem == 1 ? context.message(705) : QStringLiteral(" Score")));
    addLine(report, QStringLiteral(" "));
}

void addSection(Report &report, const ListingContext &context, const Entities &entities, Seats &seats, int entity)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    // The position counts from the start of the report passed in. follow passes an empty one, so
    // it takes the lines and marks from it and works out the position itself.
    const int first = int(report.lines.size());
    const bool games = h.matchPointSystem == 1 || h.ukScoring == 1;
    // The head is 4 + 1 + 28 + 1 = 34 columns wide, which is why later rounds start with 34
    // blanks. The name begins at column 5, where find looks for it.
    const QString head = F::right(entity, 4) + QLatin1Char(' ') + F::left(entities.name(entity), 28) + QLatin1Char(' ');
    const int status = entities.status(entity);
    // A round without an opponent gets no line. The number and name stand on the round 1 line,
    // which is also the marked one.
    for (int round = 1; round <= data.roundsCompleted(); ++round) {
        const int opponent = entities.scheduleValue(round, ScheduleTable::Opponent, entity);
        const int points = entities.scheduleValue(round, ScheduleTable::MatchPoints, entity);
        // The bye has to be tested first, because its value would also pass the test for an
        // opponent of 1 or more.
        if (opponent == ByeOpponent) {
            // Awarded byes cover the first rounds: with 2 awarded, byes in rounds 1 and 2 get text
            // 23 and a bye in round 3 gets text 577.
            const QString text = context.message(entities.awardedByes(entity) >= round ? 23 : 577);
            // The columns match those of a played round: the round number follows 40 + 29 = 69
            // characters here and 34 + 5 + 1 + 28 + 1 = 69 below. Where games are shown, the
            // points end at column 82 in both.
            addLine(report,
                    (round == 1 ? head + blanks(6) : blanks(40)) + F::left(text, 29) + F::right(round, 2) + blanks(9) +
                        F::right(points, 2),
                    round == 1);
        } else if (opponent >= 1) {
            QString line = (round == 1 ? head : blanks(34)) + F::right(opponent, 5) + QLatin1Char(' ') +
                           F::left(entities.name(opponent), 28) + QLatin1Char(' ') + F::right(round, 2);
            // The opponent's points come from the opponent's own schedule entry, so a change there
            // alters this section too; reachOf allows for that.
            const int theirs = entities.scheduleValue(round, ScheduleTable::MatchPoints, opponent);
            if (games) {
                const std::optional<QString> result = resultOf(entities, seats, round, entity);
                if (result)
                    line += *result + F::right(points, 5) + QLatin1Char('-') + QString::number(theirs);
                else
                    line += context.message(501);
            } else {
                line += blanks(2) + F::right(points, 4) + QLatin1Char('-') + QString::number(theirs);
            }
            addLine(report, line, round == 1);
        }
        // A status equal to a round number ends the section after that round: with status 3 and
        // five rounds completed, rounds 1 to 3 are shown, then the remark. Status 0 matches no
        // round.
        if (status == round) {
            addLine(report, blanks(68) + context.message(502));
            break;
        }
        // Unlike the remark above, this one does not end the loop, so later rounds in which the
        // entity has an opponent still follow.
        if (status == PlayerStatus::MissedCut && round == data.roundStatus.cutRound)
            addLine(report, blanks(68) + context.message(189));
    }
    // The closing line belongs to the section, so even an entity without any opponent has a
    // section of at least one line.
    addLine(report, QStringLiteral(" "));
    report.sections.push_back({entity, first, int(report.lines.size()) - first});
}

// Notes entity, and its opponents of the completed rounds, as reached.
void reachWithOpponents(const TournamentData &data, bool teams, int entity, QList<int> &reached)
{
    if (!reached.contains(entity))
        reached.append(entity);
    const ScheduleTable &schedule = teams ? data.teamSchedule : data.schedule;
    // An entity may lie outside this schedule, such as one enrolled after the earlier state was
    // taken. It has been noted above and has no opponents to add here.
    if (entity < 1 || entity > schedule.entrantCount())
        return;
    for (int round = 1; round <= std::min(data.roundsCompleted(), schedule.roundCount()); ++round) {
        const int opponent = schedule.opponent(round, entity);
        // Byes and rounds without an opponent name no entity and are passed over.
        if (opponent >= 1 && opponent < ByeOpponent && !reached.contains(opponent))
            reached.append(opponent);
    }
}

// Replaces count lines of report from first with lines (their marks in
// marked), telling edits what changed; the sections from fromSection on
// move with the lines after them.
void replaceLines(Report &report, int first, int count, const QStringList &lines, const std::vector<bool> &marked,
                  std::size_t fromSection, const Edits &edits)
{
    // marked must be as long as lines. The report is changed before each edit is told, and the
    // edits come in order, so a receiver that applies them one by one ends with the same lines.
    const int added = int(lines.size());
    const int common = std::min(count, added);
    for (int i = 0; i < common; ++i) {
        // The mark is set even when the text is unchanged; an equal line causes no edit, which
        // keeps the edits to what really differs.
        report.marked[std::size_t(first + i)] = marked[std::size_t(i)];
        if (report.lines[first + i] == lines[i])
            continue;
        report.lines[first + i] = lines[i];
        if (edits.set)
            edits.set(first + i, lines[i]);
    }
    // Surplus lines go from the end of the block: replacing 5 lines at 10 by 3 overwrites 10 to 12
    // and removes 2 at 13.
    if (count > added) {
        report.lines.remove(first + added, count - added);
        report.marked.erase(report.marked.begin() + first + added, report.marked.begin() + first + count);
        if (edits.remove)
            edits.remove(first + added, count - added);
    } else if (added > count) {
        // Extra lines follow the overwritten ones: replacing 3 lines at 10 by 5 overwrites 10 to
        // 12 and inserts 2 at 13.
        const QStringList more = lines.mid(common);
        report.lines.insert(first + count, added - count, QString());
        std::copy(more.cbegin(), more.cend(), report.lines.begin() + first + count);
        report.marked.insert(report.marked.begin() + first + count, marked.begin() + common, marked.end());
        if (edits.insert)
            edits.insert(first + count, more);
    }
    // Moves the start of the later sections only. The count of the section being replaced is left
    // to the caller, which must set it afterwards.
    if (added != count) {
        for (std::size_t s = fromSection; s < report.sections.size(); ++s)
            report.sections[s].first += added - count;
    }
}

// Whether entity a stands before entity b in the report's order: by name,
// case ignored, then by number (as listedIn sorts them); or by number.
bool standsBefore(const Entities &entities, Order order, int a, int b)
{
    if (order == Order::ByName) {
        const int byName = entities.name(a).toCaseFolded().compare(entities.name(b).toCaseFolded());
        if (byName != 0)
            return byName < 0;
    }
    // The number settles equal names, so two different entities never tie and each has one
    // definite place.
    return a < b;
}

} // namespace

Report build(const ListingContext &context, Order order)
{
    const TournamentData &data = context.data;
    const Entities entities{data, data.header.teamEvent == 1};
    Report report;
    report.order = order;
    // The title must come first, because each section records its start from the number of lines
    // already there.
    addTitle(report, context);
    Seats seats(entities, report.seats);
    for (int entity : listedIn(entities, order))
        addSection(report, context, entities, seats, entity);
    return report;
}

// Returns nothing when the report must be built anew. An empty Reach is different: no section is
// affected, and follow still refreshes the title.
std::optional<Reach> reachOf(const TournamentData &now, const RecordsChange &change)
{
    const TournamentData *before = change.before;
    if (change.everything || before == nullptr)
        return std::nullopt;
    const bool teams = now.header.teamEvent == 1;
    // The sections show the completed rounds in the point system's terms
    // (a round paired or deleted shows nowhere in them).
    const TournamentHeader &h = now.header;
    const TournamentHeader &was = before->header;
    // Any of these differences can alter sections throughout the report, such as a further
    // completed round adding a line to them, so following single entities would not be enough.
    if (h.teamEvent != was.teamEvent || h.matchPointSystem != was.matchPointSystem || h.ukScoring != was.ukScoring ||
        now.roundsCompleted() != before->roundsCompleted() || now.roundStatus.cutRound != before->roundStatus.cutRound)
        return std::nullopt;
    if (teams ? change.teamMatchesReshaped || change.teamScheduleReshaped
              : change.matchesReshaped || change.scheduleReshaped)
        return std::nullopt;
    const Entities is{now, teams};
    const Entities had{*before, teams};
    Reach reach;
    for (int entity : teams ? change.teams : change.players) {
        // A player (team) gone takes the whole report anew; one enrolled
        // late has a section of his own.
        if (!is.exists(entity))
            return std::nullopt;
        // Of his record the report shows his name, his status and his byes
        // awarded (the points the standings keep in it show nowhere).
        if (had.exists(entity) && is.name(entity) == had.name(entity) && is.status(entity) == had.status(entity) &&
            is.awardedByes(entity) == had.awardedByes(entity))
            continue;
        // His name shows in his opponents' sections too.
        reachWithOpponents(now, teams, entity, reach.entities);
        // Opponents are taken from both states, so a section that showed the name before the
        // change is rewritten as well as one that shows it now.
        reachWithOpponents(*before, teams, entity, reach.entities);
    }
    const int completed = now.roundsCompleted();
    for (const RecordsChange::Cell &cell : teams ? change.teamMatches : change.matches) {
        if (cell.round > completed)
            continue;
        // Noted so that follow drops the seats it remembers for this round; otherwise results
        // would be read from the old tables.
        if (!reach.reseated.contains(cell.round))
            reach.reseated.append(cell.round);
        // Looks at the table before and after: if 5 gave up the seat to 8, both sections need new
        // lines.
        for (const TournamentData *data : {&now, before}) {
            const MatchTable &table = teams ? data->teamMatches : data->matches;
            for (int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
                const int seated = table.value(cell.round, item, cell.number);
                if (seated >= 1 && seated < ByeOpponent && !reach.entities.contains(seated))
                    reach.entities.append(seated);
            }
        }
    }
    for (const RecordsChange::Cell &cell : teams ? change.teamSchedule : change.schedule) {
        if (cell.round > completed)
            continue;
        // His points show in his opponent's section too.
        for (const TournamentData *data : {&now, before}) {
            const ScheduleTable &schedule = teams ? data->teamSchedule : data->schedule;
            const int opponent = schedule.opponent(cell.round, cell.number);
            // The opponent may be 0 or a bye, so the range is tested before it is noted.
            for (int entity : {cell.number, opponent}) {
                if (entity >= 1 && entity < ByeOpponent && !reach.entities.contains(entity))
                    reach.entities.append(entity);
            }
        }
    }
    return reach;
}

// Expects a report that matches the state before the change, and a context holding the state after
// it. The steps depend on their order: misplaced sections leave first, then the seats are
// refreshed, then kept sections are rewritten, and last the missing ones are inserted.
void follow(const ListingContext &context, Report &report, const Reach &reach, const Edits &edits)
{
    const TournamentData &data = context.data;
    const Entities entities{data, data.header.teamEvent == 1};
    Report title;
    addTitle(title, context);
    // All lines before the first section are title; without sections the whole report is. Section
    // index 0 makes every section move if the title's length changes.
    replaceLines(report, 0, report.sections.empty() ? int(report.lines.size()) : report.sections.front().first,
                 title.lines, title.marked, 0, edits);

    // Flags by number make the many lookups below quick. Numbers that belong to no entity are
    // dropped here.
    std::vector<bool> reached(std::size_t(entities.count()) + 1, false);
    for (int entity : reach.entities) {
        if (entities.exists(entity))
            reached[std::size_t(entity)] = true;
    }
    auto isReached = [&](int entity) { return entities.exists(entity) && reached[std::size_t(entity)]; };
    auto listed = [&](int entity) { return entities.exists(entity) && entities.status(entity) <= 98; };
    // The sections reached that no longer stand where they are (between the
    // sections not reached around them, in order among those reached there)
    // are taken out, to be put in their places below; the others keep their
    // places.
    std::vector<int> placing;
    for (std::size_t i = 0; i < report.sections.size();) {
        if (!isReached(report.sections[i].entity)) {
            ++i;
            continue;
        }
        // Takes a run of neighbouring reached sections together, as their names may have changed
        // at once and cannot serve each other as fixed points. The unreached sections on either
        // side can; 0 stands for none.
        std::size_t end = i;
        while (end < report.sections.size() && isReached(report.sections[end].entity))
            ++end;
        const int before = i > 0 ? report.sections[i - 1].entity : 0;
        const int after = end < report.sections.size() ? report.sections[end].entity : 0;
        bool inPlace = true;
        for (std::size_t k = i; k < end && inPlace; ++k) {
            const int entity = report.sections[k].entity;
            const int previous = k > i ? report.sections[k - 1].entity : before;
            // Each one must follow its predecessor and precede the section after the run. If
            // Baker, between Adams and Clark, becomes Young, the last test fails and the run is
            // taken out.
            inPlace = listed(entity) && (previous == 0 || standsBefore(entities, report.order, previous, entity)) &&
                      (after == 0 || standsBefore(entities, report.order, entity, after));
        }
        if (inPlace) {
            i = end;
            continue;
        }
        // Goes backwards so that the indexes still to be visited stay valid. Afterwards i already
        // points at the section that followed the run, so it is not advanced.
        for (std::size_t k = end; k-- > i;) {
            const Report::Section section = report.sections[k];
            placing.push_back(section.entity);
            replaceLines(report, section.first, section.count, {}, {}, k + 1, edits);
            report.sections.erase(report.sections.begin() + std::ptrdiff_t(k));
        }
    }
    // The rounds whose tables changed are looked through again.
    for (int round : reach.reseated) {
        // An empty list makes tableOf scan the round again. A round beyond the index was never
        // scanned and needs no clearing.
        if (round >= 0 && std::size_t(round) < report.seats.size())
            report.seats[std::size_t(round)].clear();
    }
    Seats seats(entities, report.seats);
    // The lines of those that keep their places.
    for (std::size_t i = 0; i < report.sections.size(); ++i) {
        Report::Section &section = report.sections[i];
        if (!isReached(section.entity))
            continue;
        Report part;
        addSection(part, context, entities, seats, section.entity);
        // Uses the old count to know which lines to replace, so the new count is stored only
        // afterwards. The section's own start does not move, hence i + 1.
        replaceLines(report, section.first, section.count, part.lines, part.marked, i + 1, edits);
        section.count = int(part.lines.size());
    }
    // The others, and those not listed before, where they stand now.
    for (int entity : reach.entities) {
        // Skips entities no longer listed and those whose section was kept and rewritten above.
        // What remains was taken out or is new to the report. An entity must occur once in
        // reach.entities, as reachOf ensures, or a section taken out would be inserted twice.
        if (!listed(entity) ||
            (std::find(placing.cbegin(), placing.cend(), entity) == placing.cend() &&
             std::any_of(report.sections.cbegin(), report.sections.cend(),
                         [entity](const Report::Section &section) { return section.entity == entity; })))
            continue;
        // The binary search needs sorted sections. They are: misplaced ones were removed above,
        // and each insertion here keeps the order.
        const auto at = std::lower_bound(report.sections.begin(), report.sections.end(), entity,
                                         [&](const Report::Section &section, int placed) {
                                             return standsBefore(entities, report.order, section.entity, placed);
                                         });
        // The index is taken before the insertion, which makes the iterator invalid.
        const std::size_t index = std::size_t(at - report.sections.begin());
        const int first = at != report.sections.end() ? at->first : int(report.lines.size());
        Report part;
        addSection(part, context, entities, seats, entity);
        // The section goes in with no lines, then replaceLines inserts them at its start and moves
        // the sections behind it. Its count is set last.
        report.sections.insert(at, {entity, first, 0});
        replaceLines(report, first, 0, part.lines, part.marked, index + 1, edits);
        report.sections[index].count = int(part.lines.size());
    }
}

int find(const Report &report, const QString &text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return -1;
    // Starts below the four title lines.
    for (int n = 4; n < int(report.lines.size()); ++n) {
        // Skips the four-column number and the blank, so "smi" finds "  12 Smith". The first match
        // in the report's order wins, and -1 means none.
        if (report.marked[std::size_t(n)] && report.lines[n].mid(5).startsWith(wanted, Qt::CaseInsensitive))
            return n;
    }
    return -1;
}

QString proposedFileName(const TournamentData &data)
{
    // A sanctioned event is named by its sanctioning number, any other by its tournament code. No
    // folder or extension is added.
    if (data.header.sanctioned == 1)
        return QStringLiteral("PR-") + data.header.sanctioningNumber;
    return QStringLiteral("progreport") + data.tournamentCode;
}

} // namespace scv::ProgressReport
