#pragma once

#include <QString>
#include <optional>

namespace widgets {

/// Asks for the period to work on, offering last month. A valid YYYMM, or nothing when the user cancels.
std::optional<QString> AskPeriod();

}  // namespace widgets
