#pragma once

#include "platform/prompter.h"
#include "widgets/dialog.h"

namespace widgets {

/// The message box. Code shows it through the functions of platform/prompter.h.
class TMessageForm : public Dialog {
public:
    explicit TMessageForm(const platform::Message& message);

    /// Shows the box; Cancel when it is closed without a button.
    platform::Button Ask();

private:
    void AddText(const platform::Message& message);
    void AddButtons(const platform::Message& message);

    platform::Button answer_ = platform::Button::Cancel;
};

}  // namespace widgets
