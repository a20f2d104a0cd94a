/*
 * Answers a listing's lookups from the data, the catalogue and the standings, asking the standings
 * source at most once.
 */
#include "listings/ListingContext.h"

#include "catalogue/MessageCatalogue.h"
#include "common/PlayerNames.h"
#include "standings/Standings.h"

namespace scv {

QString ListingContext::message(int number) const
{
    return catalogue.message(number);
}

QString ListingContext::caption(int number) const
{
    return catalogue.menuCaption(number);
}

QString ListingContext::playerName(int player) const
{
    return shownPlayerName(data, player, lastNameFirst);
}

QString ListingContext::country3(const QString &code) const
{
    // Codes shorter than two characters, the empty one included, come back unchanged.
    if (code.size() < 2)
        return code;
    if (countryCode3)
        return countryCode3(code);
    return QStringLiteral("INT");
}

const Standings *ListingContext::currentStandings() const
{
    if (standings || !standingsSource)
        return standings;
    if (!m_standingsRead) {
        // A separate flag is needed because the source may return null: that answer is kept too,
        // and the source is not asked again.
        m_standingsRead = true;
        m_sourced = standingsSource();
    }
    return m_sourced;
}

std::optional<double> ListingContext::rankingPoints(int player) const
{
    const Standings *ranked = currentStandings();
    if (!ranked || player < 1)
        return std::nullopt;
    const int place = ranked->placeOf(player);
    // Places count from 1 and the list from 0; the check keeps an unranked player off the index.
    if (place < 1 || place > ranked->ranking.size())
        return std::nullopt;
    return ranked->ranking[place - 1].points;
}

} // namespace scv
