/*
 * Works out which rounds a listing request may show and turns a selected line back into a round
 * number. roundsFor either refuses with a message number or goes on to automaticRounds, which
 * counts down from topRound. pickedRound subtracts the line's index from that same top round, so
 * the list and the pick have to share their starting point. Nothing is kept between calls: every
 * answer comes from the request and the data passed in.
 */
#include "listings/RoundPicker.h"

#include "catalogue/MessageCatalogue.h"
#include "listings/ListingFormat.h"

namespace scv {

namespace {

constexpr int NoActiveTournament = 1;
constexpr int NoRoundsCompleted = 22;
constexpr int NoPairingsAvailable = 40;
constexpr int NoStandingsYet = 46;
constexpr int NoPairingsYet = 57;
constexpr int RoundWord = 41;

// The position in the list is the distance from the top: for 4 the list is 4, 3, 2, 1, and index 1
// means round 3. A top below 1 gives an empty list.
std::vector<int> countDown(int top)
{
    std::vector<int> rounds;
    for (int round = top; round >= 1; --round)
        rounds.push_back(round);
    return rounds;
}

bool pairingOnEnrollment(const TournamentData &data)
{
    return data.header.pairingOnEnrollment == 1;
}

} // namespace

// The switch does the refusing, and a case that breaks goes on to the countdown. Each of those
// cases has tested data for null first, which the dereference after the switch relies on; a new
// case must do the same.
Result<std::vector<int>> RoundPicker::roundsFor(ListingRequest request, const TournamentData *data)
{
    using R = ListingRequest;
    const int paired = data ? data->currentRound() : 0;
    const int completed = data ? data->roundsCompleted() : 0;
    switch (request) {
    case R::PairingsByTable:
    case R::PairingsByPlayer:
    case R::TeamPairingsByMatch:
        // Pairing on enrollment passes this test with no round paired yet. PairingsByTable and
        // PairingsByPlayer then get round 1 alone from automaticRounds.
        if (!data || (paired == 0 && !pairingOnEnrollment(*data)))
            return Result<std::vector<int>>::fail(NoPairingsAvailable);
        break;
    case R::TeamPairingsByTeam:
    case R::DraftSeatingByTable:
    case R::DraftSeatingByPlayer:
        if (!data || paired == 0)
            return Result<std::vector<int>>::fail(NoPairingsAvailable);
        break;
    case R::ResultsByTable:
    case R::ResultsByPlayer:
        // Null data also leaves completed at 0, so this test has to come first for the two
        // refusals to stay distinct.
        if (!data)
            return Result<std::vector<int>>::fail(NoActiveTournament);
        if (completed == 0)
            return Result<std::vector<int>>::fail(NoRoundsCompleted);
        break;
    case R::PrintPairingsByTable:
    case R::PrintDraftSeatingByTable:
    case R::PrintPairingsByPlayer:
    case R::PrintDraftSeatingByPlayer:
    case R::PrintTeamPairingsByMatch:
    case R::PrintTeamPairingsByTeam:
        if (!data || paired == 0)
            return Result<std::vector<int>>::fail(NoPairingsYet);
        break;
    case R::StandingsOnScreen:
        // One completed round is not enough; the standings are offered from the second on.
        if (!data || completed < 2)
            return Result<std::vector<int>>::fail(NoStandingsYet);
        break;
    case R::StandingsPrinted:
        if (!data || completed < 2)
            return Result<std::vector<int>>::fail(NoRoundsCompleted);
        break;
    case R::None:
        // No request is not a refusal: the result is an empty list.
        return std::vector<int>{};
    }
    return automaticRounds(request, *data);
}

std::vector<int> RoundPicker::automaticRounds(ListingRequest request, const TournamentData &data)
{
    using R = ListingRequest;
    // Pairings are measured by the current round, results by the completed rounds. A countdown
    // from 0 would be empty, so round 1 is put in directly.
    const bool singleFirstRound =
        pairingOnEnrollment(data) &&
        ((request == R::PairingsByTable || request == R::PairingsByPlayer)
             ? data.currentRound() < 2
             : (request == R::ResultsByTable || request == R::ResultsByPlayer) && data.roundsCompleted() < 2);
    if (singleFirstRound)
        return {1};
    return countDown(topRound(request, data));
}

QString RoundPicker::lineText(int round, const MessageCatalogue &catalogue)
{
    if (catalogue.language() == MessageCatalogue::Japanese)
        return ListingFormat::right(round, 2) + QLatin1Char(' ') + catalogue.message(RoundWord);
    return catalogue.message(RoundWord) + QString::number(round);
}

// Both the list and the pick start here, so changing the base of a request in topRoundOf moves
// them together.
int RoundPicker::topRound(ListingRequest request, const TournamentData &data)
{
    return topRoundOf(request) == TopRound::RoundsCompleted ? data.roundsCompleted() : data.currentRound();
}

int RoundPicker::pickedRound(ListingRequest request, const TournamentData &data, int selectedIndex)
{
    using R = ListingRequest;
    if (pairingOnEnrollment(data)) {
        switch (request) {
        case R::PairingsByTable:
        case R::PairingsByPlayer:
        case R::DraftSeatingByTable:
        case R::DraftSeatingByPlayer:
            if (data.currentRound() < 2)
                return 1;
            break;
        case R::ResultsByTable:
        case R::ResultsByPlayer:
            if (data.roundsCompleted() < 2)
                return 1;
            break;
        default:
            break;
        }
    }
    // With top round 5, index 2 gives round 3. For an empty list the top round is 0, and index -1
    // gives round 1.
    return topRound(request, data) - selectedIndex;
}

// With 3 rounds completed, coverage round 4 lists the results of round 3 but the pairings of round
// 4.
int RoundPicker::coverageRound(ListingRequest request, const TournamentData &data, int coverageRound)
{
    using R = ListingRequest;
    const bool results = request == R::ResultsByTable || request == R::ResultsByPlayer;
    if (pairingOnEnrollment(data)) {
        if (results ? data.roundsCompleted() < 2 : coverageRound < 2)
            return 1;
    }
    // Only a completed round has results to list.
    if (results && coverageRound > data.roundsCompleted())
        return data.roundsCompleted();
    return coverageRound;
}

bool RoundPicker::standingsUsePicker(const TournamentData &data)
{
    return data.header.matchPointSystem == 1 && data.header.tiebreakerSystem >= 1 && !data.header.singleElimination &&
           data.header.teamEvent != 1;
}

RoundPicker::StandingsPick RoundPicker::standingsPick(const TournamentData &data, int selectedIndex,
                                                      bool standingsNotCurrent)
{
    StandingsPick pick;
    pick.standingsNotCurrent = standingsNotCurrent;
    // Without a tiebreaker system the kind stays LastComputed and the flag goes back unchanged.
    if (data.header.tiebreakerSystem <= 0)
        return pick;
    // Kept on purpose: index 0 alternates between the standings after the
    // last completed round and the current standings, as organisers know it.
    if (selectedIndex == 0 && standingsNotCurrent) {
        pick.kind = StandingsPick::Kind::Current;
        pick.standingsNotCurrent = false;
    } else {
        // With 6 rounds completed, index 2 gives the standings after round 4. The flag set here
        // makes the next pick of index 0 choose the current standings, so it has to be carried
        // into the next call.
        pick.kind = StandingsPick::Kind::AfterRound;
        pick.round = data.roundsCompleted() - selectedIndex;
        pick.standingsNotCurrent = true;
    }
    return pick;
}

} // namespace scv
