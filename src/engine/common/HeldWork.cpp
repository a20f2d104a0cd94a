/*
 * Remembers entrants and seated pairs by record identity and finds them again after numbers or
 * tables have changed. HeldEntrant::of and HeldTable::at take the snapshot; numberNow and placeNow
 * later search the data as it then stands, and isWhereItWas compares the two. The snapshot holds
 * copies of numbers and identities, not references to the records, so the data may be rearranged
 * in between.
 */
#include "common/HeldWork.h"

#include "files/TournamentData.h"

namespace scv {

namespace {

// The caller passes the name because the record types keep it in different fields, displayName or
// name.
template <typename Record>
HeldEntrant heldOf(const NumberedList<Record> &records, HeldEntrant::Kind kind, int number, const QString &name)
{
    HeldEntrant held;
    held.kind = kind;
    // A number that fails here returns a holder with its kind but no identity, so isEmpty is true
    // and numberThen stays 0.
    if (!records.contains(number) || !records[number].identity.isSet())
        return held;
    held.identity = records[number].identity;
    held.numberThen = number;
    held.name = name;
    return held;
}

const MatchTable &matchTableOf(const TournamentData &data, bool teams)
{
    return teams ? data.teamMatches : data.matches;
}

// A number outside the list and a record without an identity give the same unset identity, which
// is what lets placeNow treat an empty seat by its number.
RecordIdentity entrantIdentity(const TournamentData &data, bool teams, int number)
{
    if (teams)
        return data.teams.contains(number) ? data.teams[number].identity : RecordIdentity{};
    return data.players.contains(number) ? data.players[number].identity : RecordIdentity{};
}

bool inRange(const MatchTable &table, int round, int index)
{
    return round >= 1 && round <= table.roundCount() && index >= 1 && index <= table.tableCount();
}

} // namespace

HeldEntrant HeldEntrant::of(const TournamentData &data, Kind kind, int number)
{
    switch (kind) {
    case Kind::Player:
        // The name is an argument and so is evaluated before heldOf checks the number; it needs
        // its own contains test.
        return heldOf(data.players, kind, number,
                      data.players.contains(number) ? data.players[number].displayName : QString());
    case Kind::Team:
        return heldOf(data.teams, kind, number, data.teams.contains(number) ? data.teams[number].name : QString());
    case Kind::PreRegistration:
        return heldOf(data.preRegistrations, kind, number,
                      data.preRegistrations.contains(number) ? data.preRegistrations[number].displayName : QString());
    case Kind::PreRegisteredTeam:
        return heldOf(data.preRegisteredTeams, kind, number,
                      data.preRegisteredTeams.contains(number) ? data.preRegisteredTeams[number].name : QString());
    }
    return {};
}

int HeldEntrant::numberNow(const TournamentData &data) const
{
    switch (kind) {
    case Kind::Player:
        return data.playerNumberOf(identity);
    case Kind::Team:
        return data.teamNumberOf(identity);
    case Kind::PreRegistration:
        return data.preRegistrationNumberOf(identity);
    case Kind::PreRegisteredTeam:
        return data.preRegisteredTeamNumberOf(identity);
    }
    return 0;
}

HeldTable HeldTable::at(const TournamentData &data, int round, int index)
{
    HeldTable held;
    const bool teams = data.header.teamEvent == 1;
    const MatchTable &table = matchTableOf(data, teams);
    // The range test comes first so that isUsed is asked only about a round and table that exist.
    if (!inRange(table, round, index) || !table.isUsed(round, index))
        return held;
    // A set round is what makes the holder non-empty, so it is filled in only after the checks
    // have passed.
    held.round = round;
    held.tableThen = index;
    held.teams = teams;
    held.numberA = table.value(round, MatchTable::PlayerA, index);
    held.numberB = table.value(round, MatchTable::PlayerB, index);
    held.entrantA = entrantIdentity(data, teams, held.numberA);
    held.entrantB = entrantIdentity(data, teams, held.numberB);
    return held;
}

std::optional<HeldTable::Place> HeldTable::placeNow(const TournamentData &data) const
{
    // After a switch between team and individual play the held numbers and identities belong to
    // the other match table, so nothing is searched.
    if (isEmpty() || (data.header.teamEvent == 1) != teams)
        return std::nullopt;
    const MatchTable &table = matchTableOf(data, teams);
    if (round > table.roundCount())
        return std::nullopt;
    // An entrant without an identity (a bye's empty seat) is matched by
    // its number, which then stands for nobody in particular.
    const auto same = [&](RecordIdentity held, int heldNumber, int numberNow) {
        // A held identity is compared by identity alone, so a player renumbered from 12 to 9 still
        // matches. A seat held without one matches only the same number, and only while that
        // number still has no identity.
        const RecordIdentity now = entrantIdentity(data, teams, numberNow);
        return held.isSet() ? held.isSameAs(now) : (!now.isSet() && heldNumber == numberNow);
    };
    for (int index = 1; index <= table.tableCount(); ++index) {
        if (!table.isUsed(round, index))
            continue;
        const int a = table.value(round, MatchTable::PlayerA, index);
        const int b = table.value(round, MatchTable::PlayerB, index);
        // The unswapped seating is tried first. If A was 5 and B was 8 and a table now has 8 and
        // 5, this test fails and the next one reports that table with swapped set.
        if (same(entrantA, numberA, a) && same(entrantB, numberB, b))
            return Place{index, false};
        if (same(entrantA, numberA, b) && same(entrantB, numberB, a))
            return Place{index, true};
    }
    return std::nullopt;
}

bool HeldTable::isWhereItWas(const TournamentData &data) const
{
    const std::optional<Place> place = placeNow(data);
    // A pair that changed sides at its own table does not count as unmoved, because its results
    // would have to be turned round.
    return place && place->table == tableThen && !place->swapped;
}

} // namespace scv
