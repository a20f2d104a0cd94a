#pragma once

#include <QString>

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;

// "Restore Previous Pairings": swaps the current round's pairing with the
// one the Pairing command kept when it deleted the round (kold.dat, the match
// file then, and bold.dat, the byes then), so that a second restore undoes
// the first. Only the current round is taken from the backup; the earlier
// rounds stay as they are now, and the results of the current round are
// cleared, its result journals with them. In a team event the backup is the
// team match file and the boards follow the restored team matches. A backup
// whose shape no longer fits the tournament (players or rounds changed,
// numbers out of range) is refused, and so is one that pairs an entrant
// deleted, disqualified or dropped since it was made (told by name). The match tables, schedules, round
// status, backup and journals change as one unit: after a failure (shown with
// the system's reason) or a kill they are all as before or all restored, and
// after a failure the records in memory are as before too.
class PairingRestore
{
public:
    PairingRestore(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // Runs the command with its question; true when the pairing was restored.
    bool run();
    // True when the backup (kold.dat) holds a pairing of round: it was taken
    // when that round's pairing was deleted.
    static bool backupHoldsRound(const TournamentSession &session, int round);

private:
    void notFound(int round, const QString &detail = {});

    TournamentSession &m_session;
    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
};

} // namespace scv
