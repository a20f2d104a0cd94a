#pragma once

#include <QString>
#include <QStringList>

namespace scv {

class MessageCatalogue;
struct TournamentData;

// The "Re-pairings so far" lists: the pairs of players who have met more
// than once, over the whole tournament and, after a cut, over the rounds
// since the cut (or since the current pods began). Each repeated pair is
// listed once from each side ("A - B" and "B - A"), so the count is half the
// lines. A pure function of the tournament data.
class RepairingsList
{
public:
    struct Side
    {
        QString heading;   // the label over the list
        QStringList lines; // sorted; message 205 alone when empty
        int count = 0;     // repeated pairs
    };
    struct Lists
    {
        Side whole;
        bool sinceCut = false; // the right list is filled (a cut before the round before the current one)
        Side recent;
        int firstRecentRound = 1;
    };

    static Lists build(const TournamentData &data, const MessageCatalogue &catalogue);
};

} // namespace scv
