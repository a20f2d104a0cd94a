#pragma once

#include "files/TournamentData.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace scv {

class MessageCatalogue;
class Prompter;
class TournamentSession;

// Runs each organiser action in its save unit (ActionUnit) and acts on how
// it ended: a refusal nobody has told yet is told once, and so are the lines
// of the log the disk refused; when the records went back to what the files
// hold, or once an action saved something (a result kept in the round's
// journal included), the status panel is rebuilt and every open window
// shows what changed since the windows last showed the records
// (FormBase::showChange, worked out once for all of them), keeping what was
// typed; showing them writes nothing. install() makes it the program's: the application object runs
// every click, key and close through it (ActionApplication), every prompt
// passes the session's gate first (Questions::setGate), every form asks it
// before it lets go, every form's questions before it closes name it and
// show it in front (AskingWindow), and a write of a tournament's files outside an action
// is reported (WriteWatch). The main window owns the program's; a window
// test installs one of its own around the windows it builds.
class ActionDispatch : public QObject
{
    Q_OBJECT

public:
    ActionDispatch(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue);
    // Uninstalls what install() set.
    ~ActionDispatch() override;

    void install();
    // Runs one action: action() is the handler (a delivered event, a menu
    // command). An action begun inside another is part of it.
    void run(const std::function<void()> &action);
    // Whether a form may close or hide now (see TournamentSession::mayLetGo).
    bool mayLetGo();

private:
    // putBack: the records went back to what the files hold.
    // logWritten: the log took lines.
    void showRecordsAgain(bool putBack, bool logWritten);

    QPointer<TournamentSession> m_session;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    bool m_installed = false;
    bool m_watching = false;       // armed the watch over writes outside actions (WriteWatch)
    bool m_running = false;        // an action is being dispatched
    bool m_recordsChanged = false; // the running action changed the records (TournamentSession::dataChanged)
    bool m_logWritten = false;     // the running action wrote the log (TournamentSession::logWritten)
    // The records as the windows last showed them: the change is worked out
    // against them once an action that saved returns, whatever changed
    // them since. Shares the records' tables until they change.
    std::optional<TournamentData> m_shown;
};

} // namespace scv
