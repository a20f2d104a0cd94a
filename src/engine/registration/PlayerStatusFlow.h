#pragma once

#include "registration/RegistrationMessages.h"
#include "registration/StatusChanges.h"
#include "registration/StatusOutcome.h"
#include "session/ChangeTransaction.h"

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;

// The players window's Delete (Drop), Re-enter and DQ for one enrolled
// player: the checks of the round state, the questions about the opponent
// of a pending round and the draft pod, the changes of StatusChanges, and
// the files written at once. Every status change is saved with the players
// file and the header within the action; a failed write takes the whole
// change back and says so. In a team tournament Delete drops the player's
// team (TeamStatusFlow). The references must outlive the flow.
class PlayerStatusFlow
{
public:
    PlayerStatusFlow(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // Delete before any round is completed, drop afterwards.
    StatusOutcome drop(int player);
    // Brings a deleted, dropped or disqualified player back, within what the
    // round state allows; in draft pods into a pod of the organiser's choice.
    StatusOutcome reEnter(int player);
    // Disqualification without prize (status 101), logged.
    StatusOutcome disqualify(int player);

private:
    using File = ChangeTransaction::File;
    enum class PodChoice { Abandoned, Kept, Seated };

    StatusOutcome settleOpponent(int player, const StatusChanges::PendingSeat &seat);
    // Re-enters player after his pod choice (draft pods); logs a re-entry
    // from a disqualification.
    StatusOutcome reEnterWithPod(int player, bool fromDisqualification);
    PodChoice choosePod(int player, bool &byeGiven);
    // Counts the statuses and saves files with the hourglass; a failure is
    // reported and undone.
    bool commit(ChangeTransaction &change, QList<File> files);
    // Files for a change that may have emptied a pod seat.
    QList<File> withPods(QList<File> files) const;
    void logEvent(const QString &text, int player);
    bool isPlayer(int number) const;
    TournamentData &data();

    TournamentSession &m_session;
    const MessageCatalogue &m_catalogue;
    RegistrationMessages m_messages;
};

} // namespace scv
