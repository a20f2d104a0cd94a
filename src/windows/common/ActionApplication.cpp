#include "windows/common/ActionApplication.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv {

ActionApplication::ActionApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

ActionApplication *ActionApplication::instance()
{
    return qobject_cast<ActionApplication *>(QCoreApplication::instance());
}

bool ActionApplication::mayLetGo(QWidget *window)
{
    ActionApplication *application = instance();
    if (application == nullptr || !application->m_letGoGate)
        return true;
    // A copy: the gate may be replaced while it writes.
    const LetGoGate gate = application->m_letGoGate;
    return gate(window);
}

bool ActionApplication::askAs(QWidget *window, const std::function<bool()> &ask)
{
    ActionApplication *application = instance();
    if (application == nullptr || !application->m_askingScope)
        return ask();
    const AskingScope scope = application->m_askingScope;
    return scope(window, ask);
}

quint64 ActionApplication::actionNumber()
{
    const ActionApplication *application = instance();
    return application != nullptr ? application->m_actions : 0;
}

bool ActionApplication::isOrganiserInput(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

bool ActionApplication::notify(QObject *receiver, QEvent *event)
{
    if (!m_runner || event == nullptr || !isOrganiserInput(*event))
        return QApplication::notify(receiver, event);
    // A press in a window behind another brings that window in front before
    // the press acts, whether or not what was pressed takes the focus: what
    // the press then asks or tells is asked in front of the organiser.
    if (event->type() == QEvent::MouseButtonPress)
        comeForward(qobject_cast<QWidget *>(receiver));
    bool delivered = false;
    // A copy: the action may replace the runner (the program ending).
    const ActionRunner runner = m_runner;
    runner([&] { delivered = QApplication::notify(receiver, event); });
    return delivered;
}

void ActionApplication::comeForward(QWidget *pressed)
{
    for (QWidget *widget = pressed; widget != nullptr; widget = widget->parentWidget()) {
        auto *frame = qobject_cast<QMdiSubWindow *>(widget);
        if (frame == nullptr)
            continue;
        QMdiArea *area = frame->mdiArea();
        if (area != nullptr && area->activeSubWindow() != frame && frame->isVisible())
            area->setActiveSubWindow(frame);
        return;
    }
}

} // namespace scv
