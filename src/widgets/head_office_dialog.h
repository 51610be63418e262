#pragma once

#include <QRadioButton>

#include "widgets/dialog.h"

namespace widgets {

/// Asks whether a head office files for all its units or each unit for itself.
class TfmAskTotHead : public Dialog {
public:
    /// True for "彙總報繳"; the other choice and closing the window are false. The choice is offered again
    /// the next time.
    static bool Ask();

private:
    explicit TfmAskTotHead(bool consolidated);

    QRadioButton* consolidated_ = new QRadioButton("彙總報繳");
};

}  // namespace widgets
