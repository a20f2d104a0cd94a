#pragma once

#include "common/Result.h"

#include <QList>

namespace scv {

class ChangeTransaction;
class MessageCatalogue;
class Questions;
class SaveUnit;
class TournamentSession;
struct Standings;

// The Cut command: keeps the best N players (teams) for the following
// rounds, every other active one gets the status "missed the cut" (77). It
// also cancels the last cut and widens it while no round has been completed
// after it. Each player (team) a cut leaves out records the round after
// which that cut was made, so cancelling or widening a cut restores only
// that cut's players, never those of an earlier cut. An unfinished current
// round is deleted only once the organiser has named a valid cut (or has
// cancelled the last one), so a cut abandoned on the way costs no round.
// Asks through Questions, changes and saves the tournament through the
// session; both must outlive it.
class CutCommand
{
public:
    enum class Outcome {
        Refused,   // a refusal was shown; nothing changed
        Abandoned, // the organiser stopped; only what he confirmed changed
        Cut,       // the cut was made and saved
        Failed     // a save failed, shown with its reason; the cut's files and records are as they were
    };

    CutCommand(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // Runs the command. After Outcome::Cut in a match-point event the caller
    // shows the tiebreaker options (showTiebreakerOptions()).
    Outcome run();
    bool showTiebreakerOptions() const;

    // The round a player (team) missed the cut after; 0 when he was not cut
    // or when no record says which cut (a file of an older version).
    static int cutRoundOf(const TournamentSession &session, int number, bool team);

private:
    // Step 3: asks whether the unfinished current round may go; true when
    // there is none or the organiser agreed (deleted later, see deleteRound).
    bool confirmRoundDeletion();
    Status deleteRoundIfConfirmed();
    // Restores the players (teams) of the cut made after round (status 77
    // back to 0, in a team event the teams' players with them).
    void restoreCut(int round);
    // False when its save failed (shown).
    bool cancelCurrentCut();
    // Writes what unit gathered (gathered: the first failure on the way); a
    // failure puts change's records back, is shown with the system's reason
    // (and, after a part of the command was written, that it stands) and
    // returns false.
    bool written(ChangeTransaction &change, SaveUnit &unit, Status gathered);
    // The number of qualifiers; nullopt when the organiser stops.
    std::optional<int> askQualifiers();
    Standings rank();
    void cutByStandings(const Standings &standings, int qualifiers);
    int cutByPods(const Standings &standings, int qualifiers);
    // Empties the pods and saves them; told (tellPodsDeleted) once written.
    Status deletePods();
    void tellPodsDeleted(bool deleted);

    TournamentSession &m_session;
    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
    bool m_deleteRound = false;
    bool m_partSaved = false; // a part of this run reached the disk (a round deleted, a cut cancelled)
};

} // namespace scv
