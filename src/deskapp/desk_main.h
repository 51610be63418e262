#pragma once

namespace deskapp {

/// QavDesk from its instance check to the clean-up after the main window. Gives the exit code.
int QavDeskMain();

}  // namespace deskapp
