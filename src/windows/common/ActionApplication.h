#pragma once

#include <QApplication>
#include <functional>

namespace scv {

// The program's application object. Every click, key and close that reaches
// a window is one organiser action: the action runner set here (the main
// window's runAction) runs its delivery, so that whatever the handlers save
// is written as one unit when the delivery returns, without each handler
// having to open one. Events inside an action (a question's own event loop,
// events a handler sends) are part of it. Without a runner, events are
// delivered as by QApplication.
class ActionApplication : public QApplication
{
    Q_OBJECT

public:
    using ActionRunner = std::function<void(const std::function<void()> &delivery)>;

    ActionApplication(int &argc, char **argv);

    // The application object when it is one, else null (a test program of
    // its own).
    static ActionApplication *instance();
    void setActionRunner(ActionRunner runner) { m_runner = std::move(runner); }

    bool notify(QObject *receiver, QEvent *event) override;

    // Whether the event is the organiser's doing: a mouse button, a key,
    // the wheel, a shortcut, a close asked of a window.
    static bool isOrganiserInput(const QEvent &event);

private:
    ActionRunner m_runner;
};

} // namespace scv
