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

}  // namespace deskapp
