#pragma once

#include "common/Result.h"
#include "results/PlayoffListing.h"

#include <QStringList>

namespace scv {

class MessageCatalogue;

// The printed playoff bracket: a heading, then the entries of the playoff
// listing one per line in slot order, joined by bars and branches that show
// who meets whom in the later rounds. Brackets of 4, 8 and 16 entries are
// drawn whole; one of 32 as two drawings of 16 with the final between them.
// Any other number of entries prints the heading only. Pairings only,
// never results.
class PlayoffPrintout
{
public:
    struct Heading
    {
        QString pageHeaderText; // program title, tournament name and date
        bool completed = false; // the last Swiss round is completed
        int page = 1;
    };

    // The printed lines. Fails when the listing holds more entries than the
    // bracket of playoffSize has room for (16, or 32 above 16).
    static Result<QStringList> lines(const PlayoffListing &listing, int playoffSize, const Heading &heading,
                                     const MessageCatalogue &catalogue);
};

} // namespace scv
