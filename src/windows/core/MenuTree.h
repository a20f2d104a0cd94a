#pragma once

#include <span>

namespace scv {

// One entry of the main window's menu bar as designed: a top-level menu, a
// submenu, a command item or a separator. Entries are listed in menu order;
// each names the menu that holds it, so the bar is built in one pass. Object
// names are the ones every handler and test looks items up by; items of a
// control array are named "array(index)".
struct MenuEntry
{
    enum class Kind { Menu, Submenu, Item, Separator };

    Kind kind;
    const char *objectName;
    const char *parent;   // object name of the holding menu; nullptr for a top-level menu
    const char *caption;  // the designed caption, shown until catalogue captions are applied
    const char *shortcut; // QKeySequence text ("Ctrl+N", "F2"); empty when none
};

// The main window's whole menu tree in menu order.
std::span<const MenuEntry> mainMenuTree();

} // namespace scv
