#include "session/SaveUnit.h"

#include "session/TournamentSession.h"

namespace scv {

SaveUnit::SaveUnit(TournamentSession &session) : m_session(session), m_joined(session.gathering() != nullptr)
{
    if (m_joined)
        m_session.noteJoinedUnit(1);
    else
        m_session.gatherInto(&m_unit);
}

SaveUnit::~SaveUnit()
{
    stop();
}

void SaveUnit::stop()
{
    if (m_gathering && m_joined)
        m_session.noteJoinedUnit(-1);
    else if (m_gathering)
        m_session.gatherInto(nullptr);
    m_gathering = false;
}

Status SaveUnit::commit()
{
    const bool wasGathering = m_gathering;
    stop();
    if (m_joined || !wasGathering)
        return Status::success();
    return m_session.commitUnit(m_unit);
}

} // namespace scv
