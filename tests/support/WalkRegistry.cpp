/*
 * Compares the program's live menu tree and window registry with hand-written tables, and returns
 * the names nothing accounts for. One path flattens the menu tree into commands, drops those in
 * viewing menus, those the caller names as moves and those in the first table, and returns the
 * rest as text. The other does the same for window names, using the caller's list of holder forms
 * and the second table. Both tables are built once and shared read-only, so the checks keep no
 * state between calls and can run in any order.
 */
#include "support/WalkRegistry.h"

#include "app/ProgramAssembly.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MenuTree.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/listings/ListingProgram.h"

#include <QHash>

namespace scv::test {

// Works in two passes over the same tree: the first records each entry's parent, the second climbs
// from each item to the top. The map has to be complete before any climb starts, because a parent
// missing from it would end the climb early and report a submenu as the top-level menu.
QList<MenuCommand> menuCommands()
{
    QHash<QString, QString> parentOf;
    for (const MenuEntry &entry : mainMenuTree()) {
        // Entries without a parent are left out of the map on purpose: being absent as a key is
        // what marks a name as top level and stops the climb below.
        if (entry.parent != nullptr)
            parentOf.insert(QString::fromLatin1(entry.objectName), QString::fromLatin1(entry.parent));
    }
    QList<MenuCommand> commands;
    for (const MenuEntry &entry : mainMenuTree()) {
        if (entry.kind != MenuEntry::Kind::Item)
            continue;
        QString menu = QString::fromLatin1(entry.parent);
        // Climbs one level per turn. For an item under S, where S is under T and T has no parent,
        // menu starts as S, becomes T, and stops there because T is not a key. The loop ends only
        // if no entry is its own ancestor.
        while (parentOf.contains(menu))
            menu = parentOf.value(menu);
        commands.append({QString::fromLatin1(entry.objectName), menu});
    }
    return commands;
}

// Decides by the top-level menu, not by the command's own name, so an item added anywhere under
// one of these menus counts as viewing without a row in any table. The match is exact and
// case-sensitive.
bool isViewingCommand(const MenuCommand &command)
{
    static const QStringList viewing = {QStringLiteral("mnu_view"), QStringLiteral("mnu_pr"), QStringLiteral("readme"),
                                        QStringLiteral("mnuab")};
    return viewing.contains(command.menu);
}

// Returns a reference to one static list, which callers depend on: they call this once for the
// begin iterator and again for the end, and the two belong together only because both calls reach
// the same list. Returning by value would pair iterators of different temporaries.
const QList<NoMove> &commandsMovingNothing()
{
    // Rows are matched on the command name alone, by exact text, and their order has no effect.
    // The reason is there for the reader; the check below doesn't use it.
    static const QList<NoMove> table = {
        {"mnu_cnt", "creates another tournament, which closes this one: the walk's Close Tournament"},
        {"mnu_q", "Close Tournament: a way the walk applies the work held"},
        {"mnu_exit", "Exit: a way the walk applies the work held"},
        {"mnu_cop", "converts a membership number typed in it; changes no record"},
        {"mnu_klokke", "the round clock; changes no record"},
        {"mnu_kval", "computes a K-value typed in it; changes no record"},
        {"mnu_cstand", "standings over other tournaments; changes none of this one"},
        {"mnu_cnt2", "creates the tournaments of a pyramid beside this one; changes none of its records"},
        {"mnu_cftd", "copies the tournament's files where the organiser names; changes none"},
        {"mnu_clean", "removes other tournaments of the data folder; never the open one"},
        {"mnu_upr", "Update Pro Flags by File closes every window before it changes a flag: a way the pair walk "
                    "leaves every window"},
        {"mnu_copyc", "copies the window in front to the clipboard; changes no record"},
        {"mnu_sap", "Seat All Players shows and prints the seating; changes no record"},
        {"mnu_sat", "Seat All Teams shows and prints the seating; changes no record"},
        {"mnu_ssp", "draws a random player or table to show; changes no record"},
        {"mnu_csd", "writes the standings into a file the organiser names"},
        {"mnu_cpd", "writes the pairings into a file the organiser names"},
        {"mnu_crd", "writes the results into a file the organiser names"},
        {"mnu_mqmf", "writes a round's coverage files into a folder the organiser names"},
        {"mnu_pw", "takes the Special Editor's access code; changes no record (the Special Editor's save is a move)"},
        {"mnu_lcl", "Local Players enrols or pre-registers a row of the organiser's list at the end of the players, "
                    "as the players window's Enter does (the move 'the players window enrols a new player')"},
        {"mnu_kampres2", "pairing on enrollment enters results and enrols players at the end only; no window "
                         "holds work beside it at its stage but the players window (walked by the pair walk there)"},
        {"mnu_fp4", "Ordered Pod Pairing's pairs are dragged one player onto another; not yet driven as a move "
                    "(the pair walk opens and leaves it beside every window)"},
        {"mnu_fp5", "Ordered Team Pairing's matches are dragged one team onto another; not yet driven as a move "
                    "(the pair walk opens and leaves it beside every window)"},
    };
    return table;
}

// Checks in one direction, from the menu tree to the descriptions. A new menu item shows up here
// by itself, while a table row or move name that matches no menu item is not reported. An empty
// result means every command is accounted for.
QStringList undescribedCommands(const QStringList &moveCommands)
{
    QStringList undescribed;
    for (const MenuCommand &command : menuCommands()) {
        if (isViewingCommand(command) || moveCommands.contains(command.name))
            continue;
        const bool noMove =
            std::any_of(commandsMovingNothing().cbegin(), commandsMovingNothing().cend(),
                        [&command](const NoMove &n) { return command.name == QLatin1String(n.command); });
        // The menu is added so that the entry can be found: an undescribed item "a" under
        // top-level menu "b" is reported as "a (b)".
        if (!noMove)
            undescribed << QStringLiteral("%1 (%2)").arg(command.name, command.menu);
    }
    return undescribed;
}

// Asks the running program instead of keeping a list, so a newly registered window appears without
// an edit here. The program's assembly must already exist, as it is dereferenced unchecked.
QStringList registeredWindows(ListingProgram &program)
{
    return program.assembly->lifecycle().host().windowNames();
}

// Shared by reference for the same reason as the command table: the check takes its begin and end
// iterators from separate calls.
const QList<NoHolder> &windowsHoldingNoWork()
{
    static const QList<NoHolder> table = {
        {"hovedmenu", "the tournament list: opening another tournament closes this one"},
        {"frmCreate2", "Pyramid: holds the organiser's choice of other tournaments and their quotas, which no move "
                       "of this tournament reaches; a source Clean-up removes beside it is named at Make File and "
                       "the list follows the data folder (PyramidWindowTest)"},
        {"frmBackup", "copies the files; holds no work"},
        {"frmClean", "removes other tournaments' files"},
        {"Klokke", "the round clock: a time typed, for no one"},
        {"frmKValue", "a K-value typed, for no one"},
        {"frmOldPin", "a number typed to convert, for no one"},
        {"frmComposite", "standings over other tournaments"},
        {"frmSetup", "the event's settings, for no one (the pair walk walks it beside every window)"},
        {"frmTieOpt", "the tiebreaker settings, for no one (walked by the pair walk)"},
        {"multievent", "sanctioning numbers by round, for no one (walked by the pair walk)"},
        {"frmZRLFile", "the report's sanctioning number and password, for no one (walked by the pair walk)"},
        {"frmStilling", "a view of the standings"},
        {"frmStanRange", "a range of rounds typed for a view"},
        {"frmRepair", "a view of the re-pairings"},
        {"frmProgReport", "a name typed to find in a view"},
        {"frmREF", "result slips: the tables to print"},
        {"frmSeatall", "a view of the seating"},
        {"frmSelect", "a random draw shown; applies nothing to anyone"},
        {"search", "Player Data: a name typed to find; applies nothing"},
        {"frmInq", "Queries: a view"},
        {"frmClan", "the clan codes of the program, for no one of the tournament"},
        {"frmQuenmoor", "writes coverage files where the organiser names"},
        {"Help", "the history"},
        {"Help2", "the ReadMe"},
        {"frmLocal2", "the local players list, a file of the organiser's own; its Enroll enrols at the end"},
        {"frmPlayoff", "Playoff Pairing draws its bracket from the standings when it saves: nothing typed for "
                       "anyone (walked by the pair walk)"},
        {"frmPlayoff2", "the bracket: each winner clicked is saved as it is clicked"},
        {"frmRunde2", "the draft pods' pairing window: its Pair pairs the round as it then stands"},
        {"frmRunde3", "the single elimination's pairing window: its Pair pairs the round as it then stands"},
        {"frmPbyPod", "Pod Pairings Control: its Re-Pair pairs the pod as it then stands"},
        {"frmResult2", "results of pairing on enrollment: walked by the pair walk at its own stage"},
        {"frmResult3", "a table typed: the winner's button enters its result at once, nothing waits to be applied"},
        {"frmResult4", "a table typed: the winner's button enters its result at once, nothing waits to be applied"},
        {"freepair4", "Ordered Pod Pairing: each pair dragged is shown, and saved pod by pod; not yet driven as "
                      "holding work (the pair walk opens and leaves it beside every window)"},
        {"frmSpildisk", "a file of pre-registrations chosen at its save; nothing typed"},
        {"vis_sp", "a view of the players"},
        {"frmWR", "the round picker of the pairings views"},
        {"frmM1", "a view of the pairings"},
        {"frmMaster", "a view of the master list"},
        {"frmZRLreport", "a view of the tournament report"},
        {"tsummary", "a view of the tournament summary"},
    };
    return table;
}

// A form passes if it is in either list, so one that starts to hold work needs its row removed
// from the table as well as a holder added; a leftover row would still excuse it if the holder
// were later dropped.
QStringList undescribedWindows(const QStringList &forms, const QStringList &holderForms)
{
    QStringList undescribed;
    for (const QString &form : forms) {
        if (holderForms.contains(form))
            continue;
        const bool noHolder = std::any_of(windowsHoldingNoWork().cbegin(), windowsHoldingNoWork().cend(),
                                          [&form](const NoHolder &n) { return form == QLatin1String(n.form); });
        // Reports a repeated form once, in order of first appearance: forms "frmClan", "X", "X"
        // with no holders give just "X", since "frmClan" has a row in the table.
        if (!noHolder && !undescribed.contains(form))
            undescribed << form;
    }
    return undescribed;
}

} // namespace scv::test
