/*
 * Swallows the ShortcutOverride event that Qt sends before it tries a shortcut, so that the
 * focused widget gets no chance to claim a key the menu has. As an application filter it sees the
 * events of all widgets, so the cheap tests come first and the menu tree is walked last.
 */
#include "windows/core/MenuKeysFirst.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>

namespace scv {

namespace {

// Whether action, or a menu item below it, is shown, enabled and has shortcut.
bool menuHas(const QList<QAction *> &actions, const QKeySequence &shortcut)
{
    for (const QAction *action : actions) {
        // A hidden or disabled menu takes everything below it out of the search.
        if (!action->isVisible() || !action->isEnabled())
            continue;
        if (action->shortcut() == shortcut)
            return true;
        if (const QMenu *menu = action->menu(); menu != nullptr && menuHas(menu->actions(), shortcut))
            return true;
    }
    return false;
}

} // namespace

MenuKeysFirst::MenuKeysFirst(QMainWindow &mainWindow) : QObject(&mainWindow), m_main(mainWindow)
{
    QCoreApplication::instance()->installEventFilter(this);
}

MenuKeysFirst::~MenuKeysFirst()
{
    // The application object may be destroyed first; instance() is then null and no filter is left
    // to remove.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool MenuKeysFirst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto *widget = static_cast<QWidget *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (widget->window() != &m_main || !(key->modifiers() & Qt::ControlModifier))
        return QObject::eventFilter(watched, event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste) ||
        key->matches(QKeySequence::SelectAll))
        return QObject::eventFilter(watched, event);
    // Key and modifiers must both agree: Ctrl+Shift+E does not find an item on Ctrl+E.
    const QKeySequence pressed(key->keyCombination());
    if (!menuHas(m_main.menuBar()->actions(), pressed))
        return QObject::eventFilter(watched, event);
    // Not taken by the box: the shortcut goes to the menu item.
    event->ignore();
    return true;
}

} // namespace scv
