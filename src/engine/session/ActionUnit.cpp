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

ActionUnit::ActionUnit(TournamentSession &session) : m_session(session), m_sessionAlive(&session)
{
    // Log lines refused outside the gathering are this action's to tell.
    m_outer = std::exchange(session.m_runningAction, this);
    if (!session.isOpen() || session.gathering() != nullptr || session.hasUnfinishedSave())
        return;
    // Shares the records' tables until either side changes them.
    session.identifyRecords();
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

Status ActionUnit::writeHeldLines()
{
    const auto lines = std::exchange(m_heldLines, {});
    Status logged = Status::success();
    bool anyWritten = false;
    for (const auto &[path, line] : lines) {
        if (const Status written = LineAppender::appendLine(path, line, m_session.context().codec); !written)
            logged = logLineRefused(line, written.failure());
        else
            anyWritten = true;
    }
    if (anyWritten)
        emit m_session.logWritten();
    return logged;
}

Status ActionUnit::logLineRefused(const QString &line, const Failure &failure)
{
    qCWarning(lcAction) << "log line not written:" << failure.detail;
    const bool japanese = m_session.context().language == 2;
    // A line refused after the first ones were told is the caller's alone.
    if (m_logTold)
        return Failure{0, SaveMessages::logNotWritten(failure, {line}, japanese)};
    if (!m_logRefusal)
        m_logRefusal = failure;
    m_linesNotWritten << line;
    return Failure{0, logRefusalText()};
}

QString ActionUnit::logRefusalText() const
{
    if (!m_logRefusal)
        return {};
    return SaveMessages::logNotWritten(*m_logRefusal, m_linesNotWritten, m_session.context().language == 2);
}

void ActionUnit::committed(bool actionGoesOn, bool withFiles)
{
    m_partlyWritten = m_partlyWritten || withFiles;
    // Whatever wrote them (the session's savers or a flow's own files), the
    // records on disk changed: the open windows show them once the action
    // returns. They are held as a reopening reads them (a player stored
    // without a country takes the organiser's default one).
    (void)m_session.fillPlayersAsRead();
    m_session.identifyRecords();
    if (withFiles)
        emit m_session.dataChanged();
    (void)writeHeldLines();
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
    // Left unfinished, a save that the next opening completes as it meant
    // stands from now on: the lines that wait for its files tell what will
    // be so. Otherwise they tell what did not happen.
    if (failure.unfinishedSave && failure.endsAsSaved.value_or(false))
        (void)writeHeldLines();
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
    // As the files read now: the organiser's default country may have been
    // set since the copy was taken (the event information saved on the way).
    (void)m_session.fillPlayersAsRead();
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
        (void)writeHeldLines();
        return Status::success();
    }
    const Status written = m_session.commitUnit(m_unit);
    if (written)
        committed(true);
    else
        refuse(written.failure());
    return written;
}

void ActionUnit::innerCommitted(const Status &written, bool withFiles)
{
    if (written)
        committed(true, withFiles);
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

QString ActionUnit::refusalAccount()
{
    QString text = refusalText();
    if (!m_logRefusal || m_logTold)
        return text;
    // The log lines refused before are told with it, once, their reason too
    // when it is another.
    m_logTold = true;
    const bool japanese = m_session.context().language == 2;
    const bool sameReason = reasonOf(*m_refusal) == reasonOf(*m_logRefusal);
    return text + QLatin1Char('\r') +
           (sameReason ? SaveMessages::logNotWritten(Failure{}, m_linesNotWritten, japanese) : logRefusalText());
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
    // The handler tells the log lines the disk refused, as appendLog gave them.
    if (m_logRefusal && !m_logTold && text.contains(reasonOf(*m_logRefusal)) &&
        text.contains(m_linesNotWritten.value(0)))
        m_logTold = true;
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
        return {PromptGate::Pass::Refused, refusalAccount()};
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
        return {PromptGate::Pass::ShowInstead, refusalAccount()};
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
    // The line waits for what the action (or a unit begun inside it) has
    // gathered; otherwise its files are on disk already and it goes now.
    if (m_session.m_joinedUnits > 0 || !m_unit.isEmpty())
        return Status::success();
    return writeHeldLines();
}

Status ActionUnit::release()
{
    if (!m_gathering || m_session.m_joinedUnits > 0)
        return Status::success();
    m_released = true;
    if (m_refusal) {
        // The caller tells it, as below.
        m_told = true;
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
    if (m_finished || m_sessionAlive.isNull()) {
        m_inside.reset();
        return outcome;
    }
    m_finished = true;
    if (m_session.m_runningAction == this)
        m_session.m_runningAction = m_outer;
    if (m_gathering) {
        stop();
        if (!m_refusal) {
            const bool withFiles = !m_unit.isEmpty();
            const Status written = withFiles ? m_session.commitUnit(m_unit) : Status::success();
            if (written)
                committed(false, withFiles);
            else
                refuse(written.failure());
        }
        if (m_refusal)
            putBack();
    }
    m_inside.reset();
    outcome.putBack = m_putBack;
    if (m_refusal && !m_told) {
        m_told = true;
        outcome.untold = *m_refusal;
        outcome.text = refusalAccount();
    }
    if (m_logRefusal && !m_logTold) {
        m_logTold = true;
        // A refusal of the same cause, told already, said that what it did
        // not save is lost.
        if (!m_refusal || reasonOf(*m_refusal) != reasonOf(*m_logRefusal))
            outcome.logNotWritten = logRefusalText();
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
