#pragma once

#include "common/Result.h"

#include <QString>
#include <functional>

namespace scv {

class MessageCatalogue;
class TournamentSession;

// Enrolling a player once round 1 has been paired. The newcomer's number is
// always PlayerCount + 1; the caller enrolls him with PlayerRegistration and
// then lets this class write what the rounds he missed or joins need. Every
// change is saved at once through the session.
//
// Two situations (individual tournaments, not single elimination):
// - rounds completed: byes for the completed rounds the organiser grants,
//   written before the record exists (grantCompletedRoundByes), then the
//   schedules and standings once he is enrolled (completeAfterCompletedRounds);
// - round 1 paired and not completed: the organiser's choice between deleting
//   the pairing (deleteRoundOnePairing), pairing him with the regular bye or
//   giving him a bye (placeInRoundOne).
class LateEntry
{
public:
    enum Choice { DeletePairing = 1, PairWithBye = 2, ByeThroughByesField = 3 };

    explicit LateEntry(TournamentSession &session);

    // ---- Rounds completed ----------------------------------------------------------------------------------

    // Writes the newcomer's entries of the completed rounds into the schedule
    // (in memory): rounds up to typedByes get a bye without asking, each later
    // one when grantBye(round) agrees; the others, and every round after the
    // completed ones, are left without opponent and points.
    void grantCompletedRoundByes(int typedByes, const std::function<bool(int round)> &grantBye);
    // A round after the completed ones is already paired (message 994).
    bool furtherRoundPaired() const;
    // Clears what grantCompletedRoundByes wrote when the enrollment stops.
    void discardPendingEntries();
    // After newPlayer has been enrolled: saves the schedules, recomputes the
    // standings with him and saves the players and match tables.
    Status completeAfterCompletedRounds(int newPlayer);

    // ---- Round 1 paired, not completed ---------------------------------------------------------------------

    // Active players minus active players with awarded byes: odd means that
    // somebody has the regular bye of round 1.
    int roundOnePlayingCount() const;
    // The text of the choice (messages 351 to 358).
    QString choicePrompt(const MessageCatalogue &catalogue) const;
    // Results of round 1 have been entered (the round status says so, or a
    // used table holds games).
    bool roundOneHasResults() const;
    // Choice 1: backs the round-1 pairing up (kold.dat, bold.dat), removes it
    // and sets the tournament back to no round paired.
    Status deleteRoundOnePairing();
    // Whether choice (2 or 3) can place a newcomer with awardedByes in round 1;
    // false is the refusal of message 363.
    bool choiceFits(int choice, int awardedByes) const;
    // After newPlayer has been enrolled: gives him his round 1 by choice (the
    // regular-bye player at the first free table, or a bye) and saves the
    // schedules, match tables and players. Call only when choiceFits.
    Status placeInRoundOne(int newPlayer, int choice);

private:
    void clearEntries(int number);
    void giveBye(int round, int number);

    TournamentSession &m_session;
};

} // namespace scv
