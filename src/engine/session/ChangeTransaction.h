#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"

#include <QList>
#include <QStringList>

namespace scv {

class TournamentSession;

// One change to the open tournament's records that reaches the files as a
// whole or not at all. It copies the records a change may touch (header,
// round status, players, teams, match tables, schedules, pods, table starts)
// when it begins; save() writes the files named as one unit (SaveUnit): a
// failure or a kill leaves every file as it was or every file written. On a
// failure every record goes back to the copy, so memory and disk both hold
// the tournament as it was before the change. Lives for one action; the
// session must outlive it.
class ChangeTransaction
{
public:
    enum class File { Header, Players, Teams, MatchTables, Schedules, Pods, RoundStatus, TableStarts };

    explicit ChangeTransaction(TournamentSession &session);

    // Writes files as one unit, renamed in the order given (Players writes the
    // header too), and removes the files named in removals with them. On a
    // failure the records are put back and the failure is returned with the
    // system's description; no file changed unless it is marked as an
    // unfinished save.
    Status save(const QList<File> &files, const QStringList &removals = {});
    // Writes files as save() does; when the change completed the current
    // round (its last open table given a result or freed), the round is
    // counted completed in the same unit, with the standings and what else
    // follows (RoundBookkeeping::updateRoundStatus), as after the last result
    // entered in a results window. On a failure the records are put back.
    Status saveCountingRounds(const QList<File> &files);
    // What a failed save shows: the system's reason, then "Nothing has been
    // changed." (or, for a save left unfinished, what happens to the files).
    static QString notSavedText(const Failure &failure, bool japanese = false);
    // Puts the records back as they were when the change began (nothing written).
    void restore();
    // Takes back a change of which the files in written already reached the
    // disk: the records go back as they were when the change began, and
    // those files with them. When the disk does not take them back, the
    // records are put back as afterWritten holds them (what the files now
    // hold) and false is returned: that part of the change stands.
    bool takeBack(const QList<File> &written, ChangeTransaction &afterWritten);
    // Whether the records are still as they were when the change began: a
    // save of them would write the files as they are.
    bool changesNothing() const;

private:
    Status write(File file);

    TournamentSession &m_session;
    TournamentHeader m_header;
    NumberedList<PlayerRecord> m_players;
    NumberedList<TeamRecord> m_teams;
    MatchTable m_matches;
    MatchTable m_teamMatches;
    ScheduleTable m_schedule;
    ScheduleTable m_teamSchedule;
    PodTable m_pods;
    RoundStatus m_roundStatus;
    NumberedList<int> m_tableStarts;
};

} // namespace scv
