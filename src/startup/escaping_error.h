#pragma once

#include <exception>
#include <functional>

namespace startup {

/// Where a program tells that an escaping error could not even be shown and logged: the terminal of a
/// console run, a dialog of a program with windows.
using TellUntold = std::function<void(const std::exception& error, const std::exception& further)>;

/// Runs a program's body. An exception that escapes it is shown and logged and makes the exit code 1; a
/// cancel ends the run well; a wait for the settings store that the user cancelled ends it with 1, quietly.
int RunReported(const std::function<int()>& body, const TellUntold& tellUntold);

}  // namespace startup
