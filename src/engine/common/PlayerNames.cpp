/*
 * Picks the text to show for a player: the stored display name, or one joined from the record's
 * name parts.
 */
#include "common/PlayerNames.h"

namespace scv {

QString lastNameFirst(const PlayerRecord &record)
{
    if (record.lastName.isEmpty() || record.lastName == QStringLiteral(" "))
        return record.firstName.left(28);
    // The cut falls on the joined text, so a long last name shortens the first.
    return (record.lastName + QStringLiteral(", ") + record.firstName).left(28);
}

QString shownPlayerName(const TournamentData &data, int player, bool lastNameFirstWanted)
{
    if (!data.players.contains(player))
        return {};
    const PlayerRecord &record = data.players[player];
    return lastNameFirstWanted && data.header.nameOrder == 0 ? lastNameFirst(record) : record.displayName;
}

} // namespace scv
