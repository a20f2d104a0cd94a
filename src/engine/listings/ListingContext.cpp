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
    if (code.size() < 2)
        return code;
    if (countryCode3)
        return countryCode3(code);
    return QStringLiteral("INT");
}

std::optional<double> ListingContext::rankingPoints(int player) const
{
    if (!standings || player < 1)
        return std::nullopt;
    const int place = standings->placeOf(player);
    if (place < 1 || place > standings->ranking.size())
        return std::nullopt;
    return standings->ranking[place - 1].points;
}

} // namespace scv
