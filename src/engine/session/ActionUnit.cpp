#include "session/ActionUnit.h"

#include "session/TournamentSession.h"

namespace scv {

ActionUnit::ActionUnit(TournamentSession &session) : m_session(session)
{
    if (!session.isOpen() || session.gathering() != nullptr || session.hasUnfinishedSave())
        return;
    m_before = session.data();
    m_unit.markActionWide();
    m_session.gatherInto(&m_unit);
    m_session.m_action = this;
    m_gathering = true;
}

ActionUnit::~ActionUnit()
{
    // The dispatcher finishes the unit and tells a failure; one left open
    // still writes what its action saved.
    (void)finish();
}

void ActionUnit::stop()
{
    if (!m_gathering)
        return;
    m_gathering = false;
    if (m_session.gathering() == &m_unit)
        m_session.gatherInto(nullptr);
    if (m_session.m_action == this)
        m_session.m_action = nullptr;
}

Status ActionUnit::finish()
{
    if (!m_gathering)
        return Status::success();
    stop();
    if (m_unit.isEmpty())
        return Status::success();
    const Status written = m_session.commitUnit(m_unit);
    if (!written && m_before) {
        // Nothing reached the disk: the records go back to match it. (A save
        // left unfinished is made whole only by opening the tournament
        // again; until then nothing more is saved.)
        m_session.mutableData() = *m_before;
        emit m_session.dataChanged();
    }
    m_before.reset();
    return written;
}

void ActionUnit::abandon()
{
    if (!m_gathering)
        return;
    stop();
    m_unit = FileUnit{};
    if (m_before) {
        m_session.mutableData() = *m_before;
        emit m_session.dataChanged();
    }
    m_before.reset();
}

} // namespace scv
