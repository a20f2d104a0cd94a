#pragma once

// What the walks over the menus share: which items they leave out, the
// items below a menu, and the child windows shown.

#include "windows/core/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QStringList>

namespace scv::endtoend {

// The items that end the tournament or the program or begin another one, and
// those of the print menu that print without a window of their own.
inline bool leftOut(const QAction &item, const QSet<QAction *> &printing)
{
    using namespace Qt::StringLiterals;
    static const QStringList ending = {u"mnu_q"_s, u"mnu_exit"_s, u"Exit"_s, u"mnu_cnt"_s};
    // The print menu's items that open a window of their own first.
    static const QStringList windowFirst = {u"pmnu_ses"_s, u"pmnu_stanrange"_s};
    return ending.contains(item.objectName()) ||
           (printing.contains(const_cast<QAction *>(&item)) && !windowFirst.contains(item.objectName()));
}

// Every item below menu, those of its submenus too.
inline void collect(QMenu *menu, QSet<QAction *> &into)
{
    if (menu == nullptr)
        return;
    const auto items = menu->actions();
    for (QAction *item : items) {
        into.insert(item);
        collect(item->menu(), into);
    }
}

// The child windows shown, by object name.
inline QStringList shownForms(MainWindow &main)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QStringList names;
    const auto frames = main.mdiArea()->subWindowList();
    for (QMdiSubWindow *frame : frames) {
        if (frame->isVisible() && frame->widget() != nullptr && frame->widget()->isVisible())
            names << frame->widget()->objectName();
    }
    return names;
}

} // namespace scv::endtoend
