#pragma once

#include <vector>

#include "deskapp/actions.h"

namespace deskapp {

struct MenuItem {
    const char* menu;  ///< The menu's caption; a submenu's follows after "/".
    const char* caption;
    Action action;
    const char* shortcut = "";
};

/// The main menu, in order.
const std::vector<MenuItem>& MainMenuItems();

struct MenuShortcut {
    const char* menu;  ///< The caption of a menu of the bar.
    const char* shortcut;
};

/// Keys that open a menu of the bar itself.
const std::vector<MenuShortcut>& MenuShortcuts();

}  // namespace deskapp
