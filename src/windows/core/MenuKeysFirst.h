#pragma once

#include <QObject>

class QMainWindow;

namespace scv {

// The main window's menu keys come before a box's own editing keys: a text
// box takes Ctrl+E, Ctrl+Z, Ctrl+U or Ctrl+K as keys of its own (end of line,
// undo, delete the line), and the menu item of that shortcut (Close
// Tournament, Round Clock, ...) would never be reached while the keyboard is
// in a box. The clipboard keys (copy, cut, paste, select all) stay the box's.
// Installed on the application by the main window, which owns it; it acts
// only on keys pressed in that window, for a menu item that is shown and
// enabled.
class MenuKeysFirst : public QObject
{
    Q_OBJECT

public:
    explicit MenuKeysFirst(QMainWindow &mainWindow);
    ~MenuKeysFirst() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMainWindow &m_main;
};

} // namespace scv
