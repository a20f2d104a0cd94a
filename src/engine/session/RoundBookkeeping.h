#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>

namespace scv {

class TournamentSession;

// Recounts the rounds paired and completed from the match table and keeps
// everything that depends on them current; takes the current round back.
// Whether a round is paired or completed is never stored as a fact of its
// own: a round is paired when its table 1 is in use and completed when every
// used table has a result. Owned by the session.
class RoundBookkeeping
{
public:
    explicit RoundBookkeeping(TournamentSession &session) : m_session(session) {}

    // Recounts CurrentRound and RoundsCompleted, recomputes the standings
    // when a round was completed (never while closing), saves the match,
    // schedule and round-status files and deletes what the progress makes
    // obsolete. When the match or schedule file cannot be saved, no round
    // is counted completed that was not before (lastSaveStatus() says why)
    // and the journals stay. Does nothing in an elimination whose playoff
    // exists.
    // Returns lastSaveStatus().
    const Status &updateRoundStatus();
    // The first save of the last updateRoundStatus() that failed, if any.
    const Status &lastSaveStatus() const { return m_lastSave; }
    // How many times updateRoundStatus() ran: a caller that had windows save
    // learns whether one of them saved the round (and lastSaveStatus() how).
    int updateCount() const { return m_updates; }
    // True when a recount would find the rounds paired and completed that
    // the round status holds (always in an elimination whose playoff exists,
    // which updateRoundStatus() leaves alone).
    bool isRoundStatusCounted() const;
    // True when the current round, not counted completed yet, has a result
    // at every table it uses: a recount would complete it and change
    // nothing else.
    bool isCurrentRoundDone() const;
    // Removes the pairing of the current round unless that round is
    // completed; the refusal carries the fixed text (exclamation icon).
    Status deleteCurrentPairing();
    // Removes the results of the current round unless it is completed; the
    // refusal carries the fixed text (information icon). The players, the
    // tables, the round status and the round's journals are saved as one
    // unit, then the deletion is logged; a failed save (the system's
    // description) leaves the records and the files as they were.
    Status deleteCurrentResults();
    // Keeps kold.dat and bold.dat, deletes the current pairing and logs it.
    // Stops, keeping the old backup and logging nothing, when the deletion
    // is refused.
    Status backUpAndDeletePairing();
    // The round tables (matches and schedules, a team event's too) grow to
    // hold rounds, which becomes MaxRounds. The backup of a deleted pairing
    // (kold.dat), read by the tables' round count, grows with them, gathered
    // into the unit under way (nothing when there is no backup).
    void growRoundTables(int rounds);

    static QString journalStem(const QString &prefix, int round)
    {
        return prefix + QStringLiteral("%1").arg(round, 2, 10, QLatin1Char('0'));
    }
    // The two result journals of round (results and schedule), whether they
    // exist or not.
    QStringList journalFiles(int round) const;
    // The first step of every command that rewrites the current round's
    // pairing or results: the results its journals hold (an interruption
    // may have left them nowhere else) are read into the tables, the tables
    // are saved and the journals removed, so that the command starts from
    // files that hold everything and its own save leaves no journal line
    // behind. A failed save is returned with the system's description and
    // leaves the journals.
    Status settleJournals();
    // Removes the result journals of round once the tables that hold what
    // they held are saved (the command's save, or its unit).
    void removeJournals(int round);

    TournamentSession &m_session;
    Status m_lastSave;
    int m_updates = 0;
};

} // namespace scv
