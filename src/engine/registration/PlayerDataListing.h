#pragma once

#include "files/TournamentData.h"

#include <QList>
#include <QStringList>

namespace scv {

class MessageCatalogue;

// One place of the standings as last computed: the competitor number (0 for
// an empty place) and his points.
struct StandingPlace
{
    int number = 0;
    double points = 0;
};

// Everything about one player or team of the open tournament as lines of
// "label<TAB>value" and round lines: identity, status, byes, current table and
// rank, and one line per round. Reads the data, never changes it.
namespace PlayerDataListing {

// The listing of player (team, in a team event) number; empty when the number
// names nobody. places: the last computed standings, best first.
QStringList lines(const TournamentData &data, int number, const MessageCatalogue &catalogue,
                  const QList<StandingPlace> &places = {}, const QString &countryName = {});

} // namespace PlayerDataListing

} // namespace scv
