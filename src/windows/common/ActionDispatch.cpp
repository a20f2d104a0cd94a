#include "windows/common/ActionDispatch.h"

#include "catalogue/MessageCatalogue.h"
#include "files/RecordsChange.h"
#include "files/WriteWatch.h"
#include "session/ActionUnit.h"
#include "session/TournamentSession.h"
#include "windows/common/ActionApplication.h"
#include "windows/common/FormBase.h"
#include "windows/common/Prompter.h"

#include <QApplication>
#include <optional>
#include <utility>

namespace scv {

ActionDispatch::ActionDispatch(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue)
    : m_session(&session), m_prompter(prompter), m_catalogue(catalogue)
{
    connect(&session, &TournamentSession::dataChanged, this, [this] { m_recordsChanged = true; });
    connect(&session, &TournamentSession::logWritten, this, [this] { m_logWritten = true; });
    // The windows of a tournament opened show its records as they are read.
    connect(&session, &TournamentSession::opened, this, [this] {
        if (!m_session.isNull())
            m_shown = m_session->data();
    });
    connect(&session, &TournamentSession::closed, this, [this] { m_shown.reset(); });
}

ActionDispatch::~ActionDispatch()
{
    if (!m_installed)
        return;
    m_prompter.setGate(nullptr);
    if (std::exchange(m_watching, false))
        WriteWatch::disarm();
    if (ActionApplication *application = ActionApplication::instance()) {
        application->setActionRunner({});
        application->setLetGoGate({});
        application->setAskingScope({});
    }
}

void ActionDispatch::install()
{
    m_installed = true;
    if (m_session)
        m_prompter.setGate(&m_session->promptGate());
    if (ActionApplication *application = ActionApplication::instance()) {
        // Every organiser action runs in a unit from here on: a write of a
        // tournament's files outside one is a fault, and is reported.
        if (!std::exchange(m_watching, true))
            WriteWatch::arm();
        application->setActionRunner(
            [dispatch = QPointer<ActionDispatch>(this)](const std::function<void()> &delivery) {
                if (dispatch.isNull())
                    delivery();
                else
                    dispatch->run(delivery);
            });
        application->setLetGoGate([dispatch = QPointer<ActionDispatch>(this)](QWidget *) {
            return dispatch.isNull() || dispatch->mayLetGo();
        });
        // A window asking before it closes is named by its questions and in
        // front while it asks.
        application->setAskingScope(
            [dispatch = QPointer<ActionDispatch>(this)](QWidget *window, const std::function<bool()> &ask) {
                if (dispatch.isNull())
                    return ask();
                const TournamentSession *session = dispatch->m_session;
                AskingWindow asking(dispatch->m_prompter, window,
                                    session != nullptr && session->isOpen() && session->hasUnfinishedSave());
                const bool agreed = ask();
                if (agreed)
                    asking.giveBackFront();
                return agreed;
            });
    }
}

bool ActionDispatch::mayLetGo()
{
    return m_session.isNull() || m_session->mayLetGo();
}

void ActionDispatch::run(const std::function<void()> &action)
{
    if (m_session.isNull()) {
        action();
        return;
    }
    const bool outermost = !std::exchange(m_running, true);
    if (outermost) {
        m_recordsChanged = false;
        m_logWritten = false;
        if (ActionApplication *application = ActionApplication::instance())
            application->countAction();
    }
    ActionUnit unit(*m_session);
    action();
    if (m_session.isNull())
        return; // the program ended inside the action
    const ActionUnit::Outcome outcome = unit.finish();
    // Records the action made (a player enrolled, a team formed) get their
    // identities before any window shows them or holds work for them.
    if (m_session->isOpen())
        m_session->identifyRecords();
    if (outermost)
        m_running = false;
    if (outcome.untold) {
        m_prompter.beep();
        if (outcome.untold->messageNumber != 0)
            m_prompter.message(outcome.untold->messageNumber, m_catalogue.message(outcome.untold->messageNumber),
                               Prompter::Icon::Exclamation);
        else
            m_prompter.message(0, outcome.text, Prompter::Icon::Critical);
    }
    if (!outcome.logNotWritten.isEmpty()) {
        m_prompter.beep();
        m_prompter.message(0, outcome.logNotWritten, Prompter::Icon::Exclamation);
    }
    // The records went back to what the files hold, or the action saved
    // something (a result kept in the round's journal too): every open
    // window shows the records as they are now, so that none goes on from a
    // copy another window's save made stale. A line the action wrote to
    // the log alone (a backup, an upload) shows in the windows listing it.
    const bool logWritten = outermost && std::exchange(m_logWritten, false);
    if (outcome.putBack || (outermost && std::exchange(m_recordsChanged, false)) || logWritten)
        showRecordsAgain(outcome.putBack, logWritten);
}

void ActionDispatch::showRecordsAgain(bool putBack, bool logWritten)
{
    if (m_session.isNull() || !m_session->isOpen()) {
        m_shown.reset();
        return;
    }
    const TournamentData &now = m_session->data();
    // Records put back after a refusal are shown whole: a window may have
    // shown its own work before the disk refused it.
    RecordsChange change = m_shown && !putBack ? RecordsChange::between(*m_shown, now) : RecordsChange::all();
    // Shares the records' tables: the next change to them gives the records
    // tables of their own, and no handler runs now that keeps a reference
    // into them across this copy. The records as shown before stay while
    // the windows are shown the change.
    const std::optional<TournamentData> before = std::exchange(m_shown, now);
    // Records put back may come while an action that began before is still
    // running with references into them: the copy takes tables of its own.
    if (putBack)
        m_shown->detach();
    change.before = before && !change.everything ? &*before : nullptr;
    change.log = logWritten;
    // The records are what the files hold: shown as they are, nothing written.
    m_session->showStatus();
    // Every form, the hidden ones included (they are shown again as they are).
    QList<QPointer<FormBase>> forms;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *form = qobject_cast<FormBase *>(window))
            forms.append(form);
        const auto children = window->findChildren<FormBase *>();
        for (FormBase *form : children)
            forms.append(form);
    }
    // A penalty entered, changed or deleted changes nothing but the
    // register, which only the penalty window shows: the other windows,
    // the views with their long lists among them, have nothing to follow
    // but a line of the log, as after an action that writes the log alone.
    RecordsChange beyondPenalties = change;
    beyondPenalties.penalties = false;
    const bool penaltiesOnly = change.penalties && beyondPenalties.isEmpty();
    for (const QPointer<FormBase> &form : forms) {
        if (form.isNull())
            continue;
        if (!penaltiesOnly || form->showsPenalties())
            form->showChange(change);
        else if (change.log)
            form->showChange(beyondPenalties);
    }
}

} // namespace scv
