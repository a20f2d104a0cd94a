#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>

namespace scv {

class TextCodec;
class TournamentFiles;
struct TournamentData;

// The coverage listing of the saved pods: an HTML table of each pod's
// players in seat order (name and points; blank points for pods valid from
// round 1), in the data folder as "<code>r04pod.txt" for pods valid from
// round 4, which the coverage files copy. The pods' save writes it, and so
// does a command that takes a seated player out of the tournament, since the
// listing names the players by name.
namespace PodCoverageList {

// The listing's file name after the tournament code ("r04pod.txt").
QString stem(int validFrom);
// The listing's lines for the pods of data, valid from the round item 10 of
// pod 1 holds.
QStringList lines(const TournamentData &data);
// Writes the listing of data's pods through files (with the unit being
// gathered, if any), encoded with codec; a name the code page cannot hold
// fails the write.
Status write(const TournamentData &data, const TournamentFiles &files, const TextCodec &codec);

} // namespace PodCoverageList

} // namespace scv
