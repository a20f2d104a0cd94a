/*
 * Lists the team matches and byes of one round, as a grid or as printed text, in match order or
 * alphabetically by team. The two by-match functions walk the match slots and add the byes in a
 * separate pass over the teams. The two by-team functions share byTeamEntries(), which packs each
 * pairing into a fixed-width text key and sorts the keys, and parse(), which cuts the numbers out
 * again. Which points are shown depends on the state of the round, the national-team format and
 * the start points, and the rules differ between the listings.
 */
#include "listings/TeamPairingsListing.h"

#include "listings/ListingFormat.h"
#include "listings/SortedWorkList.h"

#include <algorithm>

namespace scv {

namespace F = ListingFormat;

namespace {

using Align = ListingColumn::Align;

// The team's points as the team pairings show them: with the start points in
// the national-team format or when they are carried and added.
int teamPoints(const ListingContext &context, int team)
{
    const TournamentData &data = context.data;
    if (!F::isTeam(data, team))
        return 0;
    const TeamRecord &record = data.teams[team];
    const RoundStatus &rs = data.roundStatus;
    // A team with 9 points and 4 start points shows 13 in the national-team format. In other
    // formats it shows 9, unless the start points are both carried and added.
    if (rs.nationalTeamFormat == 1 || (rs.startPointsCarried != 0 && context.addStartPoints))
        return record.points + record.startPoints;
    return record.points;
}

QString teamCountry(const ListingContext &context, int team)
{
    return F::isTeam(context.data, team) ? context.country3(context.data.teams[team].country) : QString();
}

} // namespace

// In the match rows, column 4 has two uses: until the round is completed it holds the second
// team's points, afterwards the result. Column 1 holds the first team's points only while the
// round is in progress.
ListingGrid buildTeamPairingsByMatch(const ListingContext &context, int round)
{
    const TournamentData &data = context.data;
    const RoundStatus &rs = data.roundStatus;
    // With 3 rounds completed and currentRound at 4, round 4 is in progress and rounds 1 to 3 are
    // completed.
    const bool inProgress = rs.roundsCompleted < rs.currentRound && round == rs.currentRound;
    const bool completed = round <= rs.roundsCompleted;

    ListingGrid grid;
    grid.caption = context.message(546) + QString::number(round);
    const QString points = inProgress ? context.message(422) : QString();
    grid.columns = {
        {context.message(411), 500, Align::Centre, Align::Centre},
        {points, 500, Align::Centre, Align::Centre},
        {context.message(780), 2500, Align::Left, Align::Left},
        {context.message(832), 550, Align::Centre, Align::Centre},
        {inProgress ? context.message(422) : context.message(463), 500, Align::Centre, Align::Centre},
        {context.message(780), 2500, Align::Left, Align::Left},
        {context.message(832), 500, Align::Centre, Align::Centre},
    };
    grid.fixedColumns = 1;
    grid.currentColumn = 1;

    // awardedByes covers the rounds from the first one on: with a value of 2, byes in rounds 1 and
    // 2 read as awarded and one in round 3 is an ordinary bye.
    auto byeText = [&](int team) {
        return F::isTeam(data, team) && data.teams[team].awardedByes >= round ? QStringLiteral("* AWARDED BYE *")
                                                                              : QStringLiteral("* BYE *");
    };
    // In coverage mode the byes follow the matches and show their points in column 4. Otherwise
    // they come first, with the points in column 1 and only while the round is in progress.
    auto addByes = [&] {
        for (int team = 1; team <= data.teamCount(); ++team) {
            if (F::teamOpponent(data, round, team) != ByeOpponent)
                continue;
            ListingGrid::Row &row = grid.addRow();
            if (!context.coverageMode && inProgress)
                row[1].text = QString::number(teamPoints(context, team));
            row[2] = {F::teamName(data, team), team};
            row[3].text = teamCountry(context, team);
            if (context.coverageMode)
                row[4].text = QString::number(teamPoints(context, team));
            row[5].text = byeText(team);
        }
    };
    if (!context.coverageMode)
        addByes();
    // A match needs two teams, so 9 teams give at most 4 slots. The table count keeps the loop
    // inside the match table.
    const int slotTotal = std::min(data.teamCount() / 2, data.teamMatches.tableCount());
    for (int slot = 1; slot <= slotTotal; ++slot) {
        // An unpaired slot is passed over and does not end the loop, since later slots may hold
        // matches. Column 0 therefore shows the slot number, not a count of rows.
        if (!F::isPairedTeamSlot(data, round, slot))
            continue;
        const int a = F::teamMatchItem(data, round, MatchTable::PlayerA, slot);
        const int b = F::teamMatchItem(data, round, MatchTable::PlayerB, slot);
        const int wonA = F::teamMatchItem(data, round, MatchTable::GamesWonA, slot);
        const int wonB = F::teamMatchItem(data, round, MatchTable::GamesWonB, slot);
        const int drawn = F::teamMatchItem(data, round, MatchTable::GamesDrawn, slot);
        ListingGrid::Row &row = grid.addRow();
        row[0].text = F::right(slot, 3);
        if (inProgress)
            row[1].text = QString::number(teamPoints(context, a));
        row[2] = {F::teamName(data, a), a};
        row[3].text = teamCountry(context, a);
        if (!completed) {
            row[4].text = QString::number(teamPoints(context, b));
        } else if (wonA > 0 || wonB > 0 || drawn > 0) {
            // The cell stays empty while all three counts are 0. Coverage mode gives games won by
            // the first team, won by the second and drawn, such as 2-1-0; otherwise the round
            // points of both teams appear.
            const QString separator = QStringLiteral("-");
            row[4].text = context.coverageMode ? QString::number(wonA) + separator + QString::number(wonB) + separator +
                                                     QString::number(drawn)
                                               : QString::number(F::teamRoundPoints(data, round, a)) + separator +
                                                     QString::number(F::teamRoundPoints(data, round, b));
        }
        row[5] = {F::teamName(data, b), b};
        row[6].text = teamCountry(context, b);
    }
    if (context.coverageMode)
        addByes();
    grid.ensureBodyRow();
    return grid;
}

namespace {

// Width of the name field that opens each work key. byTeamEntries() writes by it and parse() reads
// by it, so both depend on the same value; the by-team listings use it for their name columns too.
constexpr int NameWidth = 28;

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// Match slots examined: TeamCount \ 2, bounded by the team match table.
int teamSlotCount(const TournamentData &data)
{
    return std::min(data.teamCount() / 2, data.teamMatches.tableCount());
}

// Null stands for a number that is no team; both callers test for it before reading the record.
const TeamRecord *teamOf(const TournamentData &data, int team)
{
    return F::isTeam(data, team) ? &data.teams[team] : nullptr;
}

bool startPointsAdded(const ListingContext &context)
{
    return context.data.roundStatus.startPointsCarried != 0 && context.addStartPoints;
}

// Points with the start points added when carried and added by the organiser,
// or (withNational) in the national-team format.
int teamPoints(const ListingContext &context, int team, bool withNational)
{
    // Unlike the two-argument teamPoints() above, this one lets the caller decide about the
    // national-team format. The by-team listings pass false, so there 9 points and 4 start points
    // stay 9 unless the start points are carried and added.
    const TeamRecord *record = teamOf(context.data, team);
    if (!record)
        return 0;
    const bool add = startPointsAdded(context) || (withNational && context.data.roundStatus.nationalTeamFormat == 1);
    return record->points + (add ? record->startPoints : 0);
}

bool awardedBye(const TournamentData &data, int round, int team)
{
    const TeamRecord *record = teamOf(data, team);
    return record && record->awardedByes >= round;
}

bool inProgress(const TournamentData &data, int round)
{
    return data.roundsCompleted() < data.currentRound() && round == data.currentRound();
}

// Replaces the whole cell and sets its number to 0, so the by-team grid carries no team numbers
// behind its names, as the by-match grid does.
void setCell(ListingGrid::Row &row, int column, const QString &text)
{
    row[std::size_t(column)] = ListingCell{text, 0};
}

// The work entries of the by-team listings: name (28), team (4), opponent
// (4) and, for a match, the slot (4); read back alphabetically.
std::vector<SortedWorkList::Entry> byTeamEntries(const TournamentData &data, int round)
{
    SortedWorkList work;
    // parse() counts on the name taking up NameWidth characters in each key, however long the name
    // is.
    auto key = [&data](int team) { return F::keyField(F::teamName(data, team), NameWidth); };
    for (int slot = 1; slot <= teamSlotCount(data); ++slot) {
        if (!F::isPairedTeamSlot(data, round, slot))
            continue;
        const int a = F::teamMatchItem(data, round, MatchTable::PlayerA, slot);
        const int b = F::teamMatchItem(data, round, MatchTable::PlayerB, slot);
        // Each match goes in twice, once under each name, with that team's number first. For team
        // 12 against team 7 in slot 3, the fields after the name hold 12, 7, 3 in one key and 7,
        // 12, 3 in the other. The number right after the name also puts teams of the same name in
        // number order.
        work.add(key(a) + F::right(a, 4) + F::right(b, 4) + F::right(slot, 4), a);
        work.add(key(b) + F::right(b, 4) + F::right(a, 4) + F::right(slot, 4), b);
    }
    // A bye has no slot field, so its key ends four characters earlier than that of a match.
    for (int team = 1; team <= data.teamCount(); ++team)
        if (data.teams[team].status == PlayerStatus::Active && F::teamOpponent(data, round, team) == ByeOpponent)
            work.add(key(team) + F::right(team, 4) + F::right(ByeOpponent, 4), team);
    return work.sorted();
}

struct ByTeamEntry
{
    int team = 0;
    int opponent = 0;
    int slot = 0;
};

ByTeamEntry parse(const SortedWorkList::Entry &entry)
{
    // With the name taking 28 characters, the numbers are read at 28, 32 and 36. For a bye, mid()
    // finds nothing at 36 and toInt() turns the empty text into 0, so its slot is 0.
    return ByTeamEntry{entry.key.mid(NameWidth, 4).trimmed().toInt(), entry.key.mid(NameWidth + 4, 4).trimmed().toInt(),
                       entry.key.mid(NameWidth + 8, 4).trimmed().toInt()};
}

} // namespace

ListingGrid buildTeamPairingsByTeam(const ListingContext &context, int round)
{
    const TournamentData &data = context.data;
    ListingGrid grid;
    grid.caption = context.message(1706) + QLatin1Char(' ') + QString::number(round);
    const QString points = round == data.roundsCompleted() + 1 ? context.message(422) : QString();
    grid.columns = {
        {context.message(157), 3600, Align::Left, Align::Left},
        {points, 650, Align::Centre, Align::Centre},
        {context.message(411), 600, Align::Centre, Align::Centre},
        {context.message(465), 3600, Align::Left, Align::Left},
        {points, 650, Align::Centre, Align::Centre},
    };
    const bool numbered = data.roundStatus.nationalTeamFormat != 1 && !context.japaneseFonts;
    auto nameCell = [&](int team) {
        QString text = F::left(F::teamName(data, team).trimmed(), NameWidth);
        if (numbered)
            text += QStringLiteral(" #") + QString::number(team);
        return text;
    };
    for (const SortedWorkList::Entry &work : byTeamEntries(data, round)) {
        const ByTeamEntry entry = parse(work);
        ListingGrid::Row &row = grid.addRow();
        setCell(row, 0, nameCell(entry.team));
        setCell(row, 1, QString::number(teamPoints(context, entry.team, false)));
        // A bye leaves columns 2 and 4 empty, having neither a match number nor an opponent with
        // points.
        if (entry.opponent == ByeOpponent) {
            setCell(row, 3,
                    awardedBye(data, round, entry.team) ? QStringLiteral("* Awarded Bye *")
                                                        : QStringLiteral("* BYE *"));
        } else {
            setCell(row, 2, QString::number(entry.slot));
            setCell(row, 3, nameCell(entry.opponent));
            setCell(row, 4, QString::number(teamPoints(context, entry.opponent, false)));
        }
    }
    grid.ensureBodyRow();
    return grid;
}

PrintedListing printedTeamPairingsByMatch(const ListingContext &context, int round)
{
    const TournamentData &data = context.data;
    const bool running = inProgress(data, round);
    const bool national = data.roundStatus.nationalTeamFormat == 1;
    const int completed = data.roundsCompleted();

    PrintedListing listing;
    const QString name = context.message(546) + F::printedNumber(round);
    // A running first round falls through to the second case, because this one asks for a round
    // after the first. The last case is left for completed rounds.
    if (running && round > 1) {
        listing.title = blanks(10) + name;
        listing.heading = context.message(950);
    } else if (completed < round) {
        listing.title = blanks(10) + name;
        listing.heading = context.message(998);
    } else {
        listing.title = blanks(9) + name + context.message(468);
        listing.heading = context.message(377);
    }

    for (int slot = 1; slot <= teamSlotCount(data); ++slot) {
        if (!F::isPairedTeamSlot(data, round, slot))
            continue;
        const int a = F::teamMatchItem(data, round, MatchTable::PlayerA, slot);
        const int b = F::teamMatchItem(data, round, MatchTable::PlayerB, slot);
        PrintLine line;
        line.add(F::right(slot, 3) + blanks(3));
        // Slot, blanks, names and countries come to 3 + 3 + 26 + 4 + 1 + 26 + 4 = 67 characters,
        // which stays short of the points at 68. Widening one of them means moving the points here
        // and in the bye lines.
        line.add(F::left(F::teamName(data, a), 26) + F::right(teamCountry(context, a), 4) + QLatin1Char(' '));
        line.add(F::left(F::teamName(data, b), 26) + F::right(teamCountry(context, b), 4));
        // Only the left number is padded, which keeps the hyphens below one another.
        auto pair = [](int left, int right) { return F::right(left, 3) + QLatin1Char('-') + QString::number(right); };
        // The order of the tests matters: a running round shows the teams' totals, a finished one
        // the points of that round. National-team totals include the start points. In a running
        // first round of another format completed is 0, so no branch applies and no points are
        // printed.
        if (running && round > 1 && !national)
            line.at(68, pair(teamPoints(context, a, false), teamPoints(context, b, false)));
        else if (national && running)
            line.at(68, pair(teamPoints(context, a, true), teamPoints(context, b, true)));
        else if (national)
            line.at(68, pair(F::teamRoundPoints(data, round, a), F::teamRoundPoints(data, round, b)));
        else if (completed > 0)
            line.at(68, pair(F::teamRoundPoints(data, round, a), F::teamRoundPoints(data, round, b)));
        listing.body << line.lines();
    }
    // Parts the matches from the byes, and is written even when no team has a bye.
    listing.body << QString();
    for (int team = 1; team <= data.teamCount(); ++team) {
        if (F::teamOpponent(data, round, team) != ByeOpponent)
            continue;
        PrintLine line;
        line.add(blanks(6) + F::left(F::teamName(data, team), 26) + F::right(teamCountry(context, team), 4));
        line.add(awardedBye(data, round, team) ? QStringLiteral(" ** AWARDED BYE **") : QStringLiteral(" ** BYE **"));
        // Four characters from 67 end where the three from 68 end in the match lines, so the
        // points stand under the first team's. Before a round is completed they appear only with
        // start points carried.
        if (completed > 0 || data.roundStatus.startPointsCarried == 1)
            line.at(67, F::right(teamPoints(context, team, true), 4));
        listing.body << line.lines();
    }
    return listing;
}

PrintedListing printedTeamPairingsByTeam(const ListingContext &context, int round)
{
    const TournamentData &data = context.data;
    const bool pointsLayout = (inProgress(data, round) && round > 1) || data.roundStatus.nationalTeamFormat == 1;

    PrintedListing listing;
    listing.headerWithTime = false;
    listing.title = blanks(10) + context.message(1706) + F::printedNumber(round);
    listing.heading = pointsLayout
                          ? QStringLiteral("Team                       Points Match Opponent                    Points")
                          : QStringLiteral("     Team                         Match Opponent");
    for (const SortedWorkList::Entry &work : byTeamEntries(data, round)) {
        const ByTeamEntry entry = parse(work);
        // parse() gives 0 for a field that holds no number, so an entry without a team or opponent
        // is dropped here. Byes have to pass this test, which relies on ByeOpponent being above 0.
        if (entry.team <= 0 || entry.opponent <= 0)
            continue;
        QString line;
        // Both forms come to 33 characters, 28 + 4 + 1 or 5 + 28, so the match number starts at
        // the same position under either heading.
        if (pointsLayout)
            line = F::left(F::teamName(data, entry.team), NameWidth) +
                   F::right(teamPoints(context, entry.team, false), 4) + QLatin1Char(' ');
        else
            line = blanks(5) + F::left(F::teamName(data, entry.team), NameWidth);
        line += QLatin1Char(' ');
        if (entry.opponent == ByeOpponent) {
            // Five blanks and the one that opens the text equal the match number's four characters
            // and two blanks, so the first asterisk stands where an opponent's name would begin.
            line += blanks(5) + (awardedBye(data, round, entry.team) ? QStringLiteral(" * Awarded Bye *")
                                                                     : QStringLiteral(" * Bye *"));
        } else {
            line += F::right(entry.slot, 4) + blanks(2) + F::left(F::teamName(data, entry.opponent), NameWidth);
            if (pointsLayout)
                line += F::right(teamPoints(context, entry.opponent, false), 4);
        }
        listing.body << line;
    }
    return listing;
}

} // namespace scv
