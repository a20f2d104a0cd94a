#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"

#include <QList>

namespace scv {

class TournamentSession;

// One change to the open tournament's records that reaches the files as a
// whole or not at all. It copies the records a change may touch (header,
// players, teams, match tables, schedules, pods) when it begins; save()
// writes the files named, in order. When one write fails, every record goes
// back to the copy and the files already written are written again from it,
// so memory and disk both hold the tournament as it was before the change.
// Lives for one action; the session must outlive it.
class ChangeTransaction
{
public:
    enum class File { Header, Players, Teams, MatchTables, Schedules, Pods };

    explicit ChangeTransaction(TournamentSession &session);

    // Writes files in the order given (Players writes the header too). On a
    // failure the records and the files written so far are put back and the
    // first failure is returned.
    Status save(const QList<File> &files);
    // Puts the records back as they were when the change began (nothing written).
    void restore();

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
};

} // namespace scv
