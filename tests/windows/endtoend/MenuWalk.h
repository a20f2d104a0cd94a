#pragma once

// What the walks over the menus share: which items they leave out, the
// items below a menu, and the child windows shown.

#include "TournamentDay.h"
#include "windows/core/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QStringList>
#include <QTest>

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

// Ticks a check box of form, unless it is ticked already, with a click on its box.
inline void tick(QWidget &form, const char *name)
{
    auto *box = form.findChild<QCheckBox *>(QString::fromLatin1(name));
    QVERIFY2(box != nullptr, name);
    if (!box->isChecked())
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY2(box->isChecked(), name);
}

// Creates a tournament of three rounds named name, of kind: "teams" (teams
// of two), "pods" (draft pods) or "knock-out" (single elimination); any
// other kind makes a Swiss.
inline void createOfKind(Day &day, const QString &kind, const QString &name)
{
    using namespace Qt::StringLiterals;
    if (kind == u"teams"_s) {
        day.create(name, 3,
                   [](QWidget &creation) {
                       tick(creation, "Check5");
                       auto *size = creation.findChild<QLineEdit *>(u"Text9"_s);
                       size->selectAll();
                       QTest::keyClicks(size, u"2"_s);
                   },
                   {1409});
    } else if (kind == u"pods"_s) {
        day.create(name, 3, [](QWidget &creation) { tick(creation, "Check4"); });
    } else if (kind == u"knock-out"_s) {
        day.create(name, 3,
                   [](QWidget &creation) {
                       tick(creation, "Check7");
                       tick(creation, "Check2");
                   },
                   {1440});
    } else {
        day.create(name, 3);
    }
}

} // namespace scv::endtoend
