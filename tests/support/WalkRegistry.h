#pragma once

// The program's own registries the walk over moves is derived from: the
// main window's command table (mainMenuTree), the windows the assembly
// registers with its command host, and the record kinds of the files
// (ReferencesByWho). The walk cannot derive how a move is driven or how work
// is typed into a window; what it cannot derive is described in small
// tables (the moves, the work held, and here the commands that are no move
// and the windows that hold no work for anyone, each with why), and the
// checks below name whatever a registry holds that none of them describes,
// so that a command, window or record kind added later fails the walk until
// it joins it.

#include <QString>
#include <QStringList>

namespace scv::test {

struct ListingProgram;

// A command of the main window's menus: its object name and the top-level
// menu it is found under.
struct MenuCommand
{
    QString name;
    QString menu;
};

// Every command item of the menu tree (not the menus, not the separators).
QList<MenuCommand> menuCommands();

// Whether a command is one of the menus that show, print or explain the
// records and change none (View, Print, ReadMe, About): the pair walk finds
// every window they open writes nothing when nothing was changed in it.
bool isViewingCommand(const MenuCommand &command);

// The commands of the other menus that the walk over moves does not make,
// each with why: a command the walk makes differently (a way the work is
// applied), one that changes no record of the tournament, or one that works
// on other tournaments or files the organiser names.
struct NoMove
{
    const char *command;
    const char *why;
};
const QList<NoMove> &commandsMovingNothing();

// The commands of the table that are neither viewing nor described: not the
// command of any move (moveCommands) nor in commandsMovingNothing.
QStringList undescribedCommands(const QStringList &moveCommands);

// The windows the assembly registers with its command host, by the name a
// command opens them by.
QStringList registeredWindows(ListingProgram &program);

// The windows that hold no work for anyone a move could take from under
// it, each with why (a view, a search typed, a window that works on other
// tournaments).
struct NoHolder
{
    const char *form;
    const char *why;
};
const QList<NoHolder> &windowsHoldingNoWork();

// The windows of forms that are neither the window of a held work
// (holderForms) nor in windowsHoldingNoWork.
QStringList undescribedWindows(const QStringList &forms, const QStringList &holderForms);

} // namespace scv::test
