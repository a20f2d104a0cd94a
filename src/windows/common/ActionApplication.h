#pragma once

#include <QApplication>
#include <functional>

namespace scv {

// The program's application object. Every click, key and close that reaches
// a window is one organiser action: the action runner set here (the main
// window's ActionDispatch) runs its delivery, so that whatever the handlers
// save is written as one unit when the delivery returns, without each handler
// having to open one. Events inside an action (a question's own event loop,
// events a handler sends) are part of it. Without a runner, events are
// delivered as by QApplication. The let-go gate set here is asked by every
// form before it closes or hides (FormBase), and the asking scope is where
// every form asks its questions before it closes.
class ActionApplication : public QApplication
{
    Q_OBJECT

public:
    using ActionRunner = std::function<void(const std::function<void()> &delivery)>;
    using LetGoGate = std::function<bool(QWidget *window)>;
    using AskingScope = std::function<bool(QWidget *window, const std::function<bool()> &ask)>;

    ActionApplication(int &argc, char **argv);

    // The application object when it is one, else null (a test program of
    // its own).
    static ActionApplication *instance();
    void setActionRunner(ActionRunner runner) { m_runner = std::move(runner); }
    void setLetGoGate(LetGoGate gate) { m_letGoGate = std::move(gate); }
    // Whether window may close or hide now: what the running action saved is
    // written first, and a window whose save the disk refused stays. True
    // without a gate or an application object of this kind.
    static bool mayLetGo(QWidget *window);
    void setAskingScope(AskingScope scope) { m_askingScope = std::move(scope); }
    // Runs ask, the questions a window asks before it closes, with window
    // known as the one that asks (Questions::Asker); returns its answer.
    // Without a scope or an application object of this kind, ask alone.
    static bool askAs(QWidget *window, const std::function<bool()> &ask);

    bool notify(QObject *receiver, QEvent *event) override;

    // Whether the event is the organiser's doing: a mouse button, a key,
    // the wheel, a shortcut, a close asked of a window.
    static bool isOrganiserInput(const QEvent &event);

    // The organiser's action being run: a number that changes as each
    // begins (the action runner counts them), the same for everything one
    // action does, its questions included; 0 without an application object
    // of this kind.
    static quint64 actionNumber();
    void countAction() { ++m_actions; }

private:
    // Brings the MDI window holding pressed in front (see notify()).
    static void comeForward(QWidget *pressed);

    ActionRunner m_runner;
    LetGoGate m_letGoGate;
    AskingScope m_askingScope;
    quint64 m_actions = 0;
};

} // namespace scv
