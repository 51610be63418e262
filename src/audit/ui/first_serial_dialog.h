#pragma once

#include <QLineEdit>
#include <optional>

#include "widgets/dialog.h"

namespace audit {

/// Asks for the number from which an invoice file is to be renumbered.
class TBUYSALE_SERIAL : public widgets::Dialog {
public:
    TBUYSALE_SERIAL();

    /// 1 or more; nothing when the user cancels.
    std::optional<int> Ask();

private:
    void Confirm();

    QLineEdit* cedtSERIAL_;
};

}  // namespace audit
