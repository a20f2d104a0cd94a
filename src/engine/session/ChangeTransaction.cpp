#include "session/ChangeTransaction.h"

#include "session/TournamentSession.h"

#include <vector>

namespace scv {

ChangeTransaction::ChangeTransaction(TournamentSession &session) : m_session(session)
{
    const TournamentData &d = session.data();
    m_header = d.header;
    m_players = d.players;
    m_teams = d.teams;
    m_matches = d.matches;
    m_teamMatches = d.teamMatches;
    m_schedule = d.schedule;
    m_teamSchedule = d.teamSchedule;
    m_pods = d.pods;
}

void ChangeTransaction::restore()
{
    TournamentData &d = m_session.mutableData();
    d.header = m_header;
    d.players = m_players;
    d.teams = m_teams;
    d.matches = m_matches;
    d.teamMatches = m_teamMatches;
    d.schedule = m_schedule;
    d.teamSchedule = m_teamSchedule;
    d.pods = m_pods;
}

Status ChangeTransaction::write(File file)
{
    switch (file) {
    case File::Header:
        return m_session.saveHeader();
    case File::Players:
        return m_session.savePlayers();
    case File::Teams:
        return m_session.saveTeams();
    case File::MatchTables:
        return m_session.saveMatchTables();
    case File::Schedules:
        return m_session.saveSchedules();
    case File::Pods:
        return m_session.savePods();
    }
    return Status::success();
}

Status ChangeTransaction::save(const QList<File> &files)
{
    std::vector<File> written;
    for (const File file : files) {
        const Status saved = write(file);
        if (saved.ok()) {
            written.push_back(file);
            continue;
        }
        restore();
        // The files already written go back to what they held, and so does
        // the one that failed (the players file may be written when its
        // header is not); a second failure leaves nothing better to do than
        // report the first.
        written.push_back(file);
        for (const File again : written)
            (void)write(again);
        return saved;
    }
    return Status::success();
}

} // namespace scv
