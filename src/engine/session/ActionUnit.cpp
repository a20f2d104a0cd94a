#include "session/ActionUnit.h"

#include "files/AtomicFileWriter.h"
#include "files/SaveMessages.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"

#include <QLoggingCategory>

namespace scv {

namespace {

Q_LOGGING_CATEGORY(lcAction, "scv.action")

// The system's reason of a failure: its first line.
QString reasonOf(const Failure &failure)
{
    return failure.detail.section(QLatin1Char('\r'), 0, 0).trimmed();
}

} // namespace

ActionUnit::ActionUnit(TournamentSession &session) : m_session(session)
{
    if (!session.isOpen() || session.gathering() != nullptr || session.hasUnfinishedSave())
        return;
    // Shares the records' tables until either side changes them.
    m_before = session.data();
    m_unit.markActionWide(this);
    m_session.gatherInto(&m_unit);
    m_session.m_action = this;
    m_gathering = true;
}

ActionUnit::~ActionUnit()
{
    // The dispatcher finishes the unit and tells a refusal; one left open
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

void ActionUnit::writeHeldLines()
{
    const auto lines = std::exchange(m_heldLines, {});
    for (const auto &[path, line] : lines) {
        if (const Status written = LineAppender::appendLine(path, line, m_session.context().codec); !written)
            qCWarning(lcAction) << "log line not written:" << written.failure().detail;
    }
}

void ActionUnit::committed(bool actionGoesOn)
{
    m_partlyWritten = true;
    writeHeldLines();
    if (!actionGoesOn) {
        m_before.reset();
        return;
    }
    // A later refusal puts the records back to what the disk holds now. The
    // copy gets tables of its own: a handler may still change the records
    // through references it took before.
    m_before = m_session.data();
    m_before->detach();
}

void ActionUnit::refuse(const Failure &failure)
{
    if (!m_refusal)
        m_refusal = failure;
    m_heldLines.clear();
    m_unit = FileUnit{};
    m_unit.markActionWide(this);
}

void ActionUnit::putBack()
{
    if (m_putBack || !m_before)
        return;
    m_putBack = true;
    m_session.mutableData() = *std::exchange(m_before, std::nullopt);
    // Journal lines are written at once: a result the action entered stands
    // in its journal whatever became of the action's other files.
    m_session.readJournalsInto(m_session.mutableData());
    emit m_session.dataChanged();
}

Status ActionUnit::settle()
{
    if (m_refusal)
        return *m_refusal;
    // A unit begun inside the action writes what it took over itself.
    if (!m_gathering || m_session.m_joinedUnits > 0)
        return Status::success();
    if (m_unit.isEmpty()) {
        writeHeldLines();
        return Status::success();
    }
    const Status written = m_session.commitUnit(m_unit);
    if (written)
        committed(true);
    else
        refuse(written.failure());
    return written;
}

void ActionUnit::innerCommitted(const Status &written)
{
    if (written)
        committed(true);
    else
        refuse(written.failure());
}

QString ActionUnit::refusalText() const
{
    const bool japanese = m_session.context().language == 2;
    if (!m_refusal)
        return {};
    if (m_partlyWritten && !m_refusal->unfinishedSave)
        return SaveMessages::notSavedAfterPart(*m_refusal, japanese);
    return SaveMessages::notSaved(*m_refusal, japanese);
}

bool ActionUnit::mentionsRefusal(int number, const QString &text) const
{
    if (!m_refusal)
        return false;
    if (m_refusal->messageNumber != 0 && number == m_refusal->messageNumber)
        return true;
    const QString reason = reasonOf(*m_refusal);
    return !reason.isEmpty() && text.contains(reason);
}

PromptGate::Verdict ActionUnit::beforePrompt(int number, const QString &text)
{
    if (!m_gathering)
        return {};
    if (!m_refusal) {
        if (settle())
            return {};
        // What the handler is about to tell or ask rests on files the disk
        // refused: the refusal is told in its place, and the rest of the
        // action goes on unseen.
        m_muted = true;
        m_told = true;
        return {PromptGate::Pass::Refused, refusalText()};
    }
    if (m_muted)
        return {PromptGate::Pass::Quiet, {}};
    if (!mentionsRefusal(number, text))
        return {};
    if (m_told)
        return {PromptGate::Pass::Quiet, {}};
    m_told = true;
    // The bare reason says neither what was not done nor what changed.
    if (m_refusal->messageNumber == 0 && text.trimmed() == reasonOf(*m_refusal))
        return {PromptGate::Pass::ShowInstead, refusalText()};
    return {};
}

bool ActionUnit::mayLetGo()
{
    if (!m_gathering)
        return true;
    if (m_refusal)
        return !m_muted;
    if (settle())
        return true;
    // The window's save did not reach the disk: it stays with what was
    // typed, and the dispatcher tells why when the action returns.
    m_muted = true;
    return false;
}

Status ActionUnit::holdLogLine(const QString &path, const QString &line)
{
    if (m_refusal)
        return *m_refusal;
    m_heldLines.append({path, line});
    return Status::success();
}

Status ActionUnit::release()
{
    if (!m_gathering || m_session.m_joinedUnits > 0)
        return Status::success();
    m_released = true;
    if (m_refusal) {
        stop();
        putBack();
        return *m_refusal;
    }
    const Status written = settle();
    stop();
    if (written) {
        // From here on the action writes at once: nothing to put back.
        m_before.reset();
        return written;
    }
    // The caller tells it (closing asks whether to close anyway).
    m_told = true;
    putBack();
    return written;
}

ActionUnit::Outcome ActionUnit::finish()
{
    Outcome outcome;
    if (m_finished)
        return outcome;
    m_finished = true;
    if (m_gathering) {
        stop();
        if (!m_refusal) {
            const Status written = m_unit.isEmpty() ? Status::success() : m_session.commitUnit(m_unit);
            if (written) {
                committed(false);
                return outcome;
            }
            refuse(written.failure());
        }
        putBack();
    }
    outcome.putBack = m_putBack;
    if (!m_refusal)
        return outcome;
    if (!m_told) {
        m_told = true;
        outcome.untold = *m_refusal;
        outcome.text = refusalText();
    }
    return outcome;
}

void ActionUnit::abandon()
{
    if (!m_gathering)
        return;
    // The caller met the failure that made it give up, and tells it.
    m_released = true;
    m_told = true;
    stop();
    m_unit = FileUnit{};
    m_heldLines.clear();
    putBack();
}

} // namespace scv
