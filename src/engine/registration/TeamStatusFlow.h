#pragma once

#include "registration/RegistrationMessages.h"
#include "registration/StatusOutcome.h"
#include "session/ChangeTransaction.h"

#include <QList>

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;

// Dropping and re-entering whole teams of a team tournament: the drop that a
// member's Delete starts in the players window, and the routines behind the
// team window's "Drop Team" and "Re-enter Team". Each asks through the
// Questions port and saves teams and players (and the round's tables and
// schedules where they change) at once; a failed write takes the whole change
// back and says so. The references must outlive the flow.
class TeamStatusFlow
{
public:
    TeamStatusFlow(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // Delete (Drop) of enrolled player number in a team tournament: the
    // player's whole team leaves, with the organiser's choice for the
    // opponent team when a round is pending. Ends with the players window
    // closed (CloseWindow) when something was dropped; a team without a table
    // in the pending round is left as it is, and the organiser is told so.
    StatusOutcome dropTeamOfPlayer(int player);

    // "Drop Team" on team number (1 .. TeamCount) of the team window: refused
    // while a round is pending (message 440); message 954 confirms; the team
    // and its players leave with the current round (99 before pairing).
    // True when dropped and saved (the status panel is refreshed).
    bool dropTeam(int team);
    // "Re-enter Team" may start: false after message 530 (no teams) or 618 (a round pending).
    bool canReEnterTeams();
    // The teams that can be re-entered: dropped or deleted, not cut.
    QList<int> reEntryCandidates() const;
    // Re-enters team number after message 795 (790, Cancel the default, when
    // it left before the last completed round): the team and its players
    // active again, saved, then message 380. True when re-entered.
    bool reEnterTeam(int team);

private:
    // Saves files with the hourglass; a failure is reported and undone.
    bool commit(ChangeTransaction &change, const QList<ChangeTransaction::File> &files);
    QString teamName(int team) const;
    TournamentData &data();

    TournamentSession &m_session;
    RegistrationMessages m_messages;
};

} // namespace scv
