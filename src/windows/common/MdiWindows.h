#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>

namespace scv {

// The frame of a window that lists or reports: a title, a minimise and a
// close button (which the title bar draws only with the system menu).
constexpr Qt::WindowFlags ListingFrameFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// Activates the child window of area whose form is named objectName; false
// when none is open. A frame that closed is hidden until it is deleted: it
// counts as closed.
inline bool raiseMdiWindow(QMdiArea *area, const QString &objectName)
{
    const auto subs = area->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() && sub->widget()->objectName() == objectName && !sub->isHidden()) {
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

// Makes form at least width pixels wide, never wider than its MDI area:
// its frame grows with it and moves left as far as needed to stay inside the
// area. A form of fixed width gets the new width as its fixed width; one
// with a smaller maximum width gets a larger maximum.
inline void widenMdiWindow(QWidget *form, int width)
{
    if (form->width() >= width)
        return;
    auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    const int decoration = frame != nullptr ? frame->width() - form->width() : 0;
    const int areaWidth =
        frame != nullptr && frame->mdiArea() != nullptr ? frame->mdiArea()->viewport()->width() : QWIDGETSIZE_MAX;
    width = std::min(width, areaWidth - decoration);
    if (form->width() >= width)
        return;
    if (form->minimumWidth() == form->maximumWidth())
        form->setFixedWidth(width);
    else if (form->maximumWidth() < width)
        form->setMaximumWidth(width);
    if (frame == nullptr) {
        form->resize(width, form->height());
        return;
    }
    if (frame->maximumWidth() < width + decoration)
        frame->setMaximumWidth(width + decoration);
    frame->resize(width + decoration, frame->height());
    if (frame->x() + frame->width() > areaWidth)
        frame->move(std::max(areaWidth - frame->width(), 0), frame->y());
}

} // namespace scv
