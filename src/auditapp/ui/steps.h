#pragma once

#include <functional>
#include <vector>

namespace auditapp {

/// Where a step's button stands in the main window.
enum class ButtonGroup { None, Filing, Data, Batch, Tracks };

/// Something that QavAudit does, from a button of its main window, from its command line, or both.
struct Step {
    const char* code = "";  ///< On the command line; empty when it has none.
    ButtonGroup group = ButtonGroup::None;
    const char* button = "";  ///< The button's object name.
    const char* caption = "";
    std::function<void()> run;
    /// What the button does instead, when it has more to say or to check than the command line.
    std::function<void()> runFromButton;
    /// Whether the button is offered just now; empty means always.
    std::function<bool()> isAvailable;
    const char* hint = "";
};

/// In the order of the buttons.
const std::vector<Step>& Steps();

}  // namespace auditapp
