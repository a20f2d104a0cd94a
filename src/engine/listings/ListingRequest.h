#pragma once

namespace scv {

// What a menu command, a pairing window or a results window asks the round
// picker to list. The numbers are those the organiser's menus have always
// used, so they can be logged and compared with older notes.
enum class ListingRequest {
    None = 0,
    PairingsByTable = 1,
    PairingsByPlayer = 2,
    TeamPairingsByMatch = 3,
    TeamPairingsByTeam = 4,
    ResultsByTable = 5,
    ResultsByPlayer = 6,
    DraftSeatingByTable = 7,
    DraftSeatingByPlayer = 8,
    PrintPairingsByTable = 11,
    PrintDraftSeatingByTable = 12,
    PrintPairingsByPlayer = 21,
    PrintDraftSeatingByPlayer = 22,
    PrintTeamPairingsByMatch = 31,
    PrintTeamPairingsByTeam = 41,
    StandingsOnScreen = 77,
    StandingsPrinted = 78,
};

// The round a request lists counts back from this top round.
enum class TopRound {
    CurrentRound,    // rounds paired so far: pairings on screen and on paper
    RoundsCompleted, // results and standings after an earlier round
};

constexpr TopRound topRoundOf(ListingRequest request)
{
    switch (request) {
    case ListingRequest::ResultsByTable:
    case ListingRequest::ResultsByPlayer:
    case ListingRequest::StandingsOnScreen:
    case ListingRequest::StandingsPrinted:
        return TopRound::RoundsCompleted;
    default:
        return TopRound::CurrentRound;
    }
}

constexpr bool isDraftSeating(ListingRequest request)
{
    return request == ListingRequest::DraftSeatingByTable || request == ListingRequest::DraftSeatingByPlayer ||
           request == ListingRequest::PrintDraftSeatingByTable || request == ListingRequest::PrintDraftSeatingByPlayer;
}

constexpr bool isPrinted(ListingRequest request)
{
    const int code = static_cast<int>(request);
    return code == 11 || code == 12 || code == 21 || code == 22 || code == 31 || code == 41 || code == 78;
}

} // namespace scv
