#include "listings/TeamPairingsListing.h"

#include "listings/ListingFormat.h"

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
    if (rs.nationalTeamFormat == 1 || (rs.startPointsCarried != 0 && context.addStartPoints))
        return record.points + record.startPoints;
    return record.points;
}

QString teamCountry(const ListingContext &context, int team)
{
    return F::isTeam(context.data, team) ? context.country3(context.data.teams[team].country) : QString();
}

} // namespace

ListingGrid buildTeamPairingsByMatch(const ListingContext &context, int round)
{
    const TournamentData &data = context.data;
    const RoundStatus &rs = data.roundStatus;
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

    auto byeText = [&](int team) {
        return F::isTeam(data, team) && data.teams[team].awardedByes >= round ? QStringLiteral("* AWARDED BYE *")
                                                                              : QStringLiteral("* BYE *");
    };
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
    const int slotTotal = std::min(data.teamCount() / 2, data.teamMatches.tableCount());
    for (int slot = 1; slot <= slotTotal; ++slot) {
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

} // namespace scv
