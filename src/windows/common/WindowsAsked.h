#pragma once

#include <QList>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

namespace scv {

class FormBase;

// The windows one closing takes (Close Tournament, Exit, the main window's
// close box, a command that must close windows first), asked before any of
// them closes, in one order for every closing: the window in front first,
// then down the stack as the organiser sees them. Each asks what it asks in
// front and named (FormBase::mayClose). The first that stays ends the
// asking: the windows asked before it stay as well, and the one that stays
// is in front with the keyboard at the box it put the focus in.
class WindowsAsked
{
public:
    // Asks the forms of frames that are still open; true when every one
    // agreed, whose yes then holds for the close that follows.
    bool ask(QMdiArea &area, const QList<QMdiSubWindow *> &frames);
    // The windows that agreed stay after all (the closing did not come).
    void keepOpen();
    // Runs the closing checks of the forms of frames (FormBase::
    // passesClosingChecks), in the same order, each in front and named as it
    // tells what stops it: false at the first that stops, that window left
    // in front with the keyboard at what to mend.
    static bool passChecks(QMdiArea &area, const QList<QMdiSubWindow *> &frames);

    // frames in the order they are asked: the one in front first.
    static QList<QMdiSubWindow *> frontFirst(const QMdiArea &area, const QList<QMdiSubWindow *> &frames);
    // Brings frame in front with the keyboard at the box its form last had
    // the focus in (the one a check put it in), else at the form.
    static void showInFront(QMdiArea &area, QMdiSubWindow *frame);

private:
    QList<QPointer<FormBase>> m_agreed;
};

} // namespace scv
