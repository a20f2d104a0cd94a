#pragma once

#include "common/Result.h"
#include "files/FileUnit.h"
#include "files/TournamentFiles.h"

#include <optional>

namespace scv {

class TournamentSession;

// One action's saves written as one unit: while it lives, every save made
// through the session (its savers and files()) is gathered instead of
// written, and commit() writes them all or none, so that a failure or a kill
// at any instant leaves the files all as before or all as after. A unit
// begun while another gathers joins that one: its commit leaves the writing
// to the outer unit. A unit begun inside an organiser action (ActionUnit)
// takes over what the action gathered so far instead, so that its commit
// writes it together with its own files and tells whether they were written;
// when they were not, the action writes nothing more (its records go back to
// what the files hold as it ends), and once the action's files were refused
// the commit writes nothing and returns that refusal. Dropped without a
// commit, nothing gathered is written and what it took over is the action's
// again. Journal lines are appended at once, never gathered; the log's lines
// wait for the action's files (TournamentSession::appendLog).
class SaveUnit
{
public:
    explicit SaveUnit(TournamentSession &session);
    // For a writer that holds the tournament's files rather than its session:
    // its saves go through files() (which joins the unit the session gathers
    // into, when one does).
    explicit SaveUnit(const TournamentFiles &files);
    ~SaveUnit();
    SaveUnit(const SaveUnit &) = delete;
    SaveUnit &operator=(const SaveUnit &) = delete;

    // The files to save through while the unit gathers.
    const TournamentFiles &files() const;
    // Whether what was gathered so far would change a file
    // (FileUnit::changesFiles); false for a joined unit.
    bool changesFiles(const QHash<QString, QByteArray> &alike = {}) const
    {
        return !m_joined && m_unit.changesFiles(alike);
    }
    // Leaves out of what was gathered the files the disk holds already, or
    // that alike gives the same bytes (FileUnit::leaveOutUnchanged).
    void leaveOutUnchanged(const QHash<QString, QByteArray> &alike = {}) { m_unit.leaveOutUnchanged(alike); }
    // Writes what was gathered (nothing for a joined unit) and stops
    // gathering. On failure the detail is the system's description and no
    // file changed; the records in memory are the caller's to put back.
    Status commit();

private:
    void stop();
    void takeOverAction(FileUnit *action);

    TournamentSession *m_session = nullptr;
    std::optional<TournamentFiles> m_files;
    FileUnit m_unit;
    FileUnit *m_action = nullptr; // the action's unit taken over, if any
    FileUnit m_taken;             // what it had gathered before this unit
    bool m_joined = false;
    bool m_gathering = true;
};

} // namespace scv
