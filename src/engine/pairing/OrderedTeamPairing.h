#pragma once

#include "common/Result.h"
#include "files/RecordIdentity.h"
#include "pairing/LauncherRefusal.h"
#include "pairing/RoundPairing.h"
#include "pairing/RoundSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;

// The working copy of "Ordered Team Pairing": the team matches of the
// current, paired round as rows (match number = row), rearranged by swapping
// a team between two matches (vertical) or the two sides of one match
// (horizontal) and saved as a whole. Saving rewrites the round's team matches
// and the player tables they imply (seat against seat, see TeamBoards);
// a team match or a player table whose entrants change loses its result and
// the schedule entries that went with it, one that stays keeps them. Nothing
// of the tournament changes before the save; a failed save keeps the files
// and the working copy. A save finds a round another window paired anew or
// changed since the rows were taken (results entered, a team or player
// dropped, disqualified, deleted or entered again: RoundSnapshot), says so
// and writes nothing.
class OrderedTeamPairing
{
public:
    struct Row
    {
        int teamA = 0; // 0: no team
        int teamB = 0;
        bool operator==(const Row &other) const = default;
    };
    enum class Swap { Done, Missing, Declined };

    OrderedTeamPairing(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // Whether the command opens the window at all: only in a team event.
    static bool applies(const TournamentSession &session);
    // The checks before the window opens: an open tournament (1) with
    // players (31), rounds left (4), a round paired (388) and not completed
    // (397), teams (647).
    static std::optional<LauncherRefusal> refusal(const TournamentSession &session);
    // The notice before a round with results: message 6, the round, 1669.
    static bool hasResults(const TournamentSession &session);

    int round() const { return m_round; }
    // Row n (1..count) is team match n.
    const QList<Row> &rows() const { return m_rows; }
    bool isChanged() const { return m_changed; }
    // The warning of the last re-pairing found ("A met B in round r"), empty when none.
    const QString &warning() const { return m_warning; }

    // Swaps team A (teamBSide false) or team B of rows first and last
    // (1..count). A row without both teams refuses it (Missing, with a beep);
    // a swap that repeats a meeting since the cut asks first (1624), and
    // Cancel leaves the rows as they were (Declined).
    Swap swapVertically(int first, int last, bool teamBSide);
    // Exchanges the sides of row; false (a beep) for a row without a match.
    bool swapHorizontally(int row);
    // The failure number of a save overtaken by another window: told
    // already, nothing written, the rows taken afresh from the records.
    static constexpr int Overtaken = -1;
    // Saves the rows as the round's team matches with the removal of the
    // round's journals as one unit, logs and says so (1079). A failure shows
    // nothing; its detail is the system's description, and the files and the
    // records are as they were (the rows stay). Overtaken: see above; also
    // a tournament the command would no longer open the window on (its
    // refusal, told), and a team of the rows no longer enrolled (named). The
    // rows hold their teams by who they are: numbered anew, they follow them.
    Status save();

private:
    // The rows as the round's team matches hold them now.
    void load();
    // Asks before a meeting of a and b that happened in the re-pairing
    // range; true to go on.
    bool confirmMeeting(int a, int b);
    // The rows' team numbers after another window numbered the teams anew;
    // false when a team of the rows is no longer enrolled (named).
    bool followIdentities();
    void noteIdentities();

    TournamentSession &m_session;
    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
    int m_round = 0;
    QList<Row> m_rows;
    bool m_changed = false;
    QString m_warning;
    int m_completedWhenTaken = 0;
    RoundPairing m_pairedWhenTaken;
    RoundSnapshot m_besideWhenTaken;    // the round's results and the statuses when the rows were taken
    QList<RecordIdentity> m_identities; // by team number, as the rows' numbers stand
    QStringList m_namesThen;
};

} // namespace scv
