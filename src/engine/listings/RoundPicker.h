#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"
#include "listings/ListingRequest.h"

#include <QString>
#include <vector>

namespace scv {

class MessageCatalogue;

// The choice of round behind every round-bound listing: which rounds a
// request may pick (top round first), what a menu command refuses, and which
// round a picked line means for each reader. The picker window shows these
// lines; readers get the picked round from here, never from the window.
class RoundPicker
{
public:
    // What the standings after an earlier round compute (requests 77 and 78).
    struct StandingsPick
    {
        enum class Kind { LastComputed, Current, AfterRound };
        Kind kind = Kind::LastComputed;
        int round = 0;                    // for AfterRound
        bool standingsNotCurrent = false; // the flag after the request
    };

    // The rounds a menu command offers for request, newest first, or the
    // refusal (message 40, 1, 22, 57 or 46) when it may not open the picker.
    // data is null when no tournament is open.
    static Result<std::vector<int>> roundsFor(ListingRequest request, const TournamentData *data);
    // The rounds an automatic requester (pairing or results window) fills in:
    // the top round down to 1 for request, without refusals.
    static std::vector<int> automaticRounds(ListingRequest request, const TournamentData &data);

    // One line of the picker: "Round " and the number; in Japanese the number
    // right-aligned in two, a blank, then the Japanese text of message 41.
    static QString lineText(int round, const MessageCatalogue &catalogue);

    // The top round that request counts back from.
    static int topRound(ListingRequest request, const TournamentData &data);
    // The round a reader lists for the selected line (index 0 = top round, -1
    // for an empty list): the top round minus the index, with round 1 for the
    // view commands while pairing on enrollment has not reached round 2.
    static int pickedRound(ListingRequest request, const TournamentData &data, int selectedIndex);
    // The round a listing takes in coverage mode from the coverage round.
    static int coverageRound(ListingRequest request, const TournamentData &data, int coverageRound);

    // Whether the standings commands go through the picker at all: the match
    // point system with a tiebreaker system of 1 or more, neither single
    // elimination nor a team tournament. Otherwise they show or print the
    // current standings at once.
    static bool standingsUsePicker(const TournamentData &data);
    // Decides what requests 77 and 78 compute for the selected line.
    static StandingsPick standingsPick(const TournamentData &data, int selectedIndex, bool standingsNotCurrent);
};

} // namespace scv
