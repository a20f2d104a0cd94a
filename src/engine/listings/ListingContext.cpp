#include "listings/ListingContext.h"

#include "catalogue/MessageCatalogue.h"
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
    if (player < 1 || player > data.playerCount())
        return {};
    const PlayerRecord &record = data.players[player];
    if (!lastNameFirst || data.header.nameOrder != 0)
        return record.displayName;
    if (record.lastName.isEmpty() || record.lastName == QStringLiteral(" "))
        return record.firstName.left(28);
    return (record.lastName + QStringLiteral(", ") + record.firstName).left(28);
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
