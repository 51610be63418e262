#pragma once

#include <optional>

#include "rules/declaration/boxes.h"
#include "widgets/dialog.h"

namespace declarations {

/// Asks which of the three returns is to be keyed. In the year's last period it reminds of the adjustment.
class TWS131 : public widgets::Dialog {
public:
    TWS131();

    /// Nothing when the user leaves.
    std::optional<rules::FormKind> Ask();

private:
    void AddChoice(rules::FormKind kind, Qt::Key key);

    std::optional<rules::FormKind> chosen_;
};

}  // namespace declarations
