#include "session/SaveUnit.h"

#include "session/TournamentSession.h"

namespace scv {

SaveUnit::SaveUnit(TournamentSession &session) : m_session(&session)
{
    FileUnit *current = session.gathering();
    if (current != nullptr && current->isActionWide()) {
        takeOverAction(current);
        m_session->noteJoinedUnit(1); // the action is not written while this unit gathers
        m_session->gatherInto(&m_unit);
    } else if (current != nullptr) {
        m_joined = true;
        m_session->noteJoinedUnit(1);
    } else {
        m_session->gatherInto(&m_unit);
    }
}

SaveUnit::SaveUnit(const TournamentFiles &files) : m_files(files)
{
    FileUnit *current = files.gathering();
    if (current != nullptr && current->isActionWide())
        takeOverAction(current);
    m_joined = current != nullptr && m_action == nullptr;
    if (!m_joined)
        m_files->gatherInto(&m_unit);
}

SaveUnit::~SaveUnit()
{
    const bool committed = !m_gathering;
    stop();
    // Dropped without a commit: what the action had gathered is its own again.
    if (!committed && m_action != nullptr)
        m_action->giveBack(std::move(m_taken));
}

void SaveUnit::takeOverAction(FileUnit *action)
{
    m_action = action;
    m_taken = action->takeGathered();
    m_unit = m_taken;
}

const TournamentFiles &SaveUnit::files() const
{
    return m_session ? m_session->files() : *m_files;
}

void SaveUnit::stop()
{
    if (m_gathering) {
        if (m_session && (m_joined || m_action != nullptr))
            m_session->noteJoinedUnit(-1);
        if (m_session && !m_joined)
            m_session->gatherInto(m_action != nullptr && m_session->isActionUnit(m_action) ? m_action : nullptr);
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
    FileUnit::Action *action = m_action != nullptr ? m_action->action() : nullptr;
    m_taken = FileUnit{};
    // An action whose files were refused once writes nothing more.
    if (action != nullptr && action->refusal() != nullptr)
        return *action->refusal();
    const bool withFiles = !m_unit.isEmpty();
    const Status written = m_session ? m_session->commitUnit(m_unit) : m_files->commit(m_unit);
    // What the action had saved before went with these files: the action
    // learns whether they reached the disk.
    if (action != nullptr)
        action->innerCommitted(written, withFiles);
    return written;
}

} // namespace scv
