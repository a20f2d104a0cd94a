/*
 * Keeps the player list in step with the pre-registrations, where a player's number is his
 * position in the list. holdPlaceholders() has to run before enrollPresent(), because enroll()
 * ignores a number that has no record yet.
 */
#include "session/EnrollmentRecords.h"

#include "files/TournamentData.h"

#include <algorithm>

namespace scv::EnrollmentRecords {

namespace {

const PreRegistration *preRegistrationOf(const TournamentData &data, int number)
{
    for (const PreRegistration &pre : data.preRegistrations) {
        if (pre.number == number)
            return &pre;
    }
    return nullptr;
}

} // namespace

void holdPlaceholders(TournamentData &data)
{
    // With 3 players and 5 pre-registrations, records 4 and 5 are appended; a number without a
    // pre-registration still gets a record, unnamed, so that later numbers do not shift.
    while (data.playerCount() < data.preRegistrations.count()) {
        PlayerRecord placeholder;
        placeholder.status = PlayerStatus::Deleted;
        placeholder.code = QStringLiteral(" ");
        if (const PreRegistration *pre = preRegistrationOf(data, data.playerCount() + 1))
            placeholder.displayName = pre->displayName;
        data.players.append(placeholder);
    }
}

void enroll(TournamentData &data, int number)
{
    const PreRegistration *pre = preRegistrationOf(data, number);
    if (pre == nullptr || !data.players.contains(number))
        return;
    PlayerRecord &player = data.players[number];
    player.status = PlayerStatus::Active;
    player.displayName = pre->displayName;
    player.firstName = pre->firstName;
    player.lastName = pre->lastName;
    // Otherwise the record keeps the membership number it had.
    if (data.header.sanctioned == 1)
        player.membershipNumber = pre->membershipNumber;
}

void enrollPresent(TournamentData &data)
{
    const int players = std::min(data.playerCount(), data.schedule.entrantCount());
    for (int p = 1; p <= players; ++p) {
        // A bye counts as present, since its opponent number 999 is above 0.
        if (data.schedule.opponent(1, p) > 0 && data.players[p].status == PlayerStatus::Deleted)
            enroll(data, p);
    }
}

} // namespace scv::EnrollmentRecords
