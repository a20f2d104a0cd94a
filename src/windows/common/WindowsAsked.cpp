/*
 * Takes a group of MDI windows through their closing questions or closing checks, front window
 * first, and stops at the first that refuses. ask keeps a list of the forms that agreed, so that
 * keepOpen can take their agreement back, either on a later refusal or when the caller calls the
 * closing off. passChecks follows the same path but records nothing, so it leaves nothing to take
 * back.
 */
#include "windows/common/WindowsAsked.h"

#include "windows/common/ActionApplication.h"
#include "windows/common/FormBase.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv {

QList<QMdiSubWindow *> WindowsAsked::frontFirst(const QMdiArea &area, const QList<QMdiSubWindow *> &frames)
{
    QList<QMdiSubWindow *> ordered;
    const QList<QMdiSubWindow *> stack = area.subWindowList(QMdiArea::StackingOrder);
    // Qt lists the stacking order with the topmost window last, hence the walk from the back.
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (frames.contains(*it))
            ordered.append(*it);
    }
    // Frames the area does not list still get their turn, after the others and in the order given.
    for (QMdiSubWindow *frame : frames) {
        if (!ordered.contains(frame))
            ordered.append(frame);
    }
    return ordered;
}

void WindowsAsked::showInFront(QMdiArea &area, QMdiSubWindow *frame)
{
    if (frame == nullptr)
        return;
    if (frame->isMinimized())
        frame->showNormal();
    if (area.activeSubWindow() != frame)
        area.setActiveSubWindow(frame);
    QWidget *form = frame->widget();
    if (form == nullptr)
        return;
    // The form remembers its focus box even while another window is active. A hidden or disabled
    // box cannot take the keyboard, so the form gets it instead.
    QWidget *box = form->focusWidget();
    if (box == nullptr || !box->isVisible() || !box->isEnabled())
        box = form;
    box->setFocus();
}

bool WindowsAsked::ask(QMdiArea &area, const QList<QMdiSubWindow *> &frames)
{
    m_agreed.clear();
    const QList<QMdiSubWindow *> ordered = frontFirst(area, frames);
    // A form's answer can run a save that closes and deletes other frames. QPointers turn null
    // then, where plain pointers would dangle.
    const QList<QPointer<QMdiSubWindow>> asking(ordered.cbegin(), ordered.cend());
    for (const QPointer<QMdiSubWindow> &frame : asking) {
        // A window the save of another closed on the way asks nothing more.
        auto *form = frame != nullptr ? qobject_cast<FormBase *>(frame->widget()) : nullptr;
        if (form == nullptr || form->isClosed())
            continue;
        if (!form->mayClose()) {
            // The refusing form is not in m_agreed yet, so this reaches only the forms asked
            // before it.
            keepOpen();
            // The window that holds the closing comes to the front.
            if (frame)
                showInFront(area, frame);
            return false;
        }
        m_agreed.append(form);
    }
    return true;
}

bool WindowsAsked::passChecks(QMdiArea &area, const QList<QMdiSubWindow *> &frames)
{
    const QList<QMdiSubWindow *> ordered = frontFirst(area, frames);
    const QList<QPointer<QMdiSubWindow>> checking(ordered.cbegin(), ordered.cend());
    for (const QPointer<QMdiSubWindow> &frame : checking) {
        auto *form = frame != nullptr ? qobject_cast<FormBase *>(frame->widget()) : nullptr;
        if (form == nullptr || form->isClosed())
            continue;
        // The form counts as the asking window only for the length of this call, so a message from
        // its checks is shown with that form.
        if (!ActionApplication::askAs(form, [form] { return form->passesClosingChecks(); })) {
            if (frame)
                showInFront(area, frame);
            return false;
        }
    }
    return true;
}

void WindowsAsked::keepOpen()
{
    // A form deleted since it agreed is null here and skipped. Clearing the list afterwards makes
    // a second call do nothing.
    for (const QPointer<FormBase> &form : std::as_const(m_agreed)) {
        if (form)
            form->keepOpen();
    }
    m_agreed.clear();
}

} // namespace scv
