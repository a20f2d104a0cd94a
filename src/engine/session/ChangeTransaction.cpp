/*
 * Copies ten of the session's records at construction, then either writes the changed ones through
 * the session's save methods or puts the copies back. Control runs from saveCountingRounds() or
 * takeBack() to save(), and from there to write() once per file. The object must be built before
 * the caller edits the records, since whatever they hold at that moment is what a failure returns
 * to.
 */
#include "session/ChangeTransaction.h"

#include "files/FileUnit.h"
#include "files/SaveMessages.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

namespace scv {

// The same ten records are listed here, in restore() and in changesNothing(). One added to only
// some of them would be left changed after a failure or missed by the comparison.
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
    m_roundStatus = d.roundStatus;
    m_tableStarts = d.tableStarts;
}

bool ChangeTransaction::takeBack(const QList<File> &written, ChangeTransaction &afterWritten)
{
    // The records go back first because save() writes what the session holds. If that save fails,
    // it restores this object's copy, so afterWritten must be applied after it.
    restore();
    if (written.isEmpty() || save(written))
        return true;
    afterWritten.restore();
    return false;
}

// Sends no signal; save() and saveCountingRounds() emit dataChanged themselves after calling it.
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
    d.roundStatus = m_roundStatus;
    d.tableStarts = m_tableStarts;
}

bool ChangeTransaction::changesNothing() const
{
    const TournamentData &d = m_session.data();
    return d.header == m_header && d.players == m_players && d.teams == m_teams && d.matches == m_matches &&
           d.teamMatches == m_teamMatches && d.schedule == m_schedule && d.teamSchedule == m_teamSchedule &&
           d.pods == m_pods && d.roundStatus == m_roundStatus && d.tableStarts == m_tableStarts;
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
    case File::RoundStatus:
        return m_session.saveRoundStatus();
    case File::TableStarts:
        return m_session.saveTableStarts();
    }
    return Status::success();
}

QString ChangeTransaction::notSavedText(const Failure &failure, bool japanese)
{
    return SaveMessages::notSaved(failure, japanese);
}

Status ChangeTransaction::save(const QList<File> &files, const QStringList &removals)
{
    // The unit is opened before the removals because they are handed to the unit being gathered,
    // whose pointer is used unchecked.
    SaveUnit unit(m_session);
    for (const QString &path : removals)
        m_session.gathering()->remove(path);
    Status saved = Status::success();
    for (const File file : files) {
        saved = write(file);
        if (!saved)
            break;
    }
    // The first failed write ends the loop, and commit is then not reached.
    if (saved)
        saved = unit.commit();
    if (saved)
        return saved;
    // Nothing reached the disk: the records go back to match it. (A save
    // left unfinished is made whole only by opening the tournament again;
    // until then no more is saved, so the records matter no longer.)
    restore();
    emit m_session.dataChanged();
    return saved;
}

Status ChangeTransaction::saveCountingRounds(const QList<File> &files)
{
    RoundBookkeeping &bookkeeping = m_session.bookkeeping();
    // Asked after the caller has applied the change, so a result just entered can be the one that
    // completes the round.
    if (!bookkeeping.isCurrentRoundDone())
        return save(files);
    Status saved = Status::success();
    {
        // save() opens a unit of its own inside this one, and the round's bookkeeping joins before
        // the outer commit. The block ends the outer unit before the records are restored below.
        SaveUnit unit(m_session);
        saved = save(files);
        if (saved)
            saved = bookkeeping.updateRoundStatus();
        if (saved)
            saved = unit.commit();
    }
    if (!saved) {
        // Needed when updateRoundStatus() or the outer commit fails after save() succeeded; after
        // a failure in save() itself it only repeats the restore.
        restore();
        emit m_session.dataChanged();
    }
    return saved;
}

} // namespace scv
