#include "session/SaveUnit.h"

#include "session/TournamentSession.h"

namespace scv {

SaveUnit::SaveUnit(TournamentSession &session) : m_session(&session), m_joined(session.gathering() != nullptr)
{
    if (m_joined)
        m_session->noteJoinedUnit(1);
    else
        m_session->gatherInto(&m_unit);
}

SaveUnit::SaveUnit(const TournamentFiles &files) : m_files(files), m_joined(files.gathering() != nullptr)
{
    if (!m_joined)
        m_files->gatherInto(&m_unit);
}

SaveUnit::~SaveUnit()
{
    stop();
}

const TournamentFiles &SaveUnit::files() const
{
    return m_session ? m_session->files() : *m_files;
}

void SaveUnit::stop()
{
    if (m_gathering) {
        if (m_session && m_joined)
            m_session->noteJoinedUnit(-1);
        else if (m_session)
            m_session->gatherInto(nullptr);
        else if (!m_joined)
            m_files->gatherInto(nullptr);
    }
    m_gathering = false;
}

Status SaveUnit::commit()
{
    const bool wasGathering = m_gathering;
    stop();
    if (m_joined || !wasGathering)
        return Status::success();
    return m_session ? m_session->commitUnit(m_unit) : m_files->commit(m_unit);
}

} // namespace scv
