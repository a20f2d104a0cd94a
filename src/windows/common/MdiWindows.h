#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv {

// Activates the child window of area whose form is named objectName; false
// when none is open.
inline bool raiseMdiWindow(QMdiArea *area, const QString &objectName)
{
    const auto subs = area->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() && sub->widget()->objectName() == objectName) {
            area->setActiveSubWindow(sub);
            return true;
        }
    }
    return false;
}

// Puts form into area as a child window deleted when closed, and shows it.
inline QMdiSubWindow *showMdiWindow(QMdiArea *area, QWidget *form)
{
    QMdiSubWindow *sub = area->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    sub->show();
    return sub;
}

} // namespace scv
