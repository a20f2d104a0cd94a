#pragma once

#include "session/ChangeTransaction.h"

#include <functional>

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;

// The Pairing command (F7) without its windows: the checks before a round
// is paired, the special single-elimination formats, the offer to delete a
// paired round that is not completed (keeping its backup) and the choice of
// the window that pairs. A round is deleted only on the way to a window that
// exists and has accepted the tournament, so a refusal never leaves the
// organiser without the round he had. Asks through Questions, changes the
// tournament through the session; both must outlive it.
class PairingCommand
{
public:
    enum class Route {
        None,               // refused, declined or done: nothing to open
        Swiss,              // frmRunde
        DraftPods,          // frmRunde2
        SingleElimination,  // frmRunde3
        PlayoffPairing,     // frmPlayoff
        PlayoffResults,     // frmPlayoff2
        PlayoffOfThirtyTwo, // frmPlayoff with its "&32" pressed
        TeamManagement      // frmTeam3 at the team in the requests' teamToShow
    };

    PairingCommand(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // Runs the command. windowExists tells whether the window of a route can
    // be opened in this program.
    Route pairNextRound(const std::function<bool(Route)> &windowExists);

    // The part every pairing window needs: the tournament is open, has
    // players and is not over; an unfinished current round is deleted after
    // the questions (and then paired anew only on Yes); the views of the old
    // pairing are closed. True to open the pairing window.
    bool settleCurrentRound();

    // The command's checks made again when the pairing window it opened for
    // round (by route: Swiss, DraftPods or SingleElimination) is about to
    // pair, since another window may have paired the round or changed the
    // tournament meanwhile: the tournament open with players (1, 31), round
    // 1 of pairing on enrollment (708), not over (4), round still the next
    // round to pair with no round unfinished and the same kind of pairing
    // (else OvertakenWork::pairingWindowOvertaken), the draft's pods (837,
    // 1446, 874, 844, 845), the teams (947, 948, 777 with 965), and an
    // elimination's playoff (1511) and players left (92). A refusal is told
    // as the command tells it; false then, and nothing is changed.
    bool stillPairs(Route route, int round);

private:
    // Every round planned is completed (not in single elimination): message
    // 4, with 5 when more rounds may still be set up. True when over.
    bool tournamentIsOver();
    // The single-elimination window's refusals and its question, asked
    // before anything is deleted: a playoff exists (1511), nobody left to
    // play (92), late enrollments before round 1 (190).
    bool eliminationAccepts();
    // The circuit-seeded event of 32 or 2 players; Route::Swiss to go on.
    Route circuitSeededTurn();
    // Saves change's files as one unit; a failure puts the records back, is
    // shown with the system's reason (and that a round deleted on the way
    // stands) and returns false.
    bool saved(ChangeTransaction &change, const QList<ChangeTransaction::File> &files);
    // The same for a change that plans rounds (the header's Rounds, the
    // current round): tables sized for fewer rounds grow to hold them first,
    // with the backup of a deleted pairing, in the same unit.
    bool savedWithRoomForRounds(ChangeTransaction &change, QList<ChangeTransaction::File> files);
    // Tells a refused save as saved() does; returns whether it was written.
    bool told(const Status &written);
    int activeAfterDeletion() const;
    // A draft-pod event's checks: too few players (837), 17 in a sanctioned
    // draft (1446), eight players before round 1 (the playoff), no pods (844
    // before round 1 is completed, 845 later). Route::DraftPods to go on.
    Route draftPodsTurn();
    // The team checks before a team round: the team size (947), teams at all
    // (948) and every active team with each seat held by one active player
    // (777 with 965, the team left in the requests). True when all hold.
    bool teamsArePairable();

    TournamentSession &m_session;
    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
    bool m_roundDeleted = false; // settleCurrentRound() deleted the unfinished current round
};

} // namespace scv
