#include "widgets/dialog_prompter.h"

#include "widgets/message_form.h"
#include "widgets/text_view.h"
#include "widgets/wait_window.h"

namespace widgets {

platform::Button DialogPrompter::Ask(const platform::Message& message) {
    HideWait();
    return TMessageForm(message).Ask();
}

void DialogPrompter::ShowWait(const platform::WaitState& state) {
    if (!wait_) {
        wait_ = std::make_shared<TfrmWait>();
    }
    const std::shared_ptr<TfrmWait> window = wait_;  // a cancel handler may call CloseWait
    window->Update(state);
}

void DialogPrompter::CloseWait() {
    HideWait();
    wait_.reset();
}

void DialogPrompter::ShowFile(const QString& path, const QString& caption) {
    HideWait();
    TfrmTextView viewer;
    viewer.GetFile(path);
    if (!caption.isEmpty()) {
        viewer.setWindowTitle(caption);
    }
    viewer.ShowModal();
}

/// While the user is being asked, nothing is working. The next update shows the window again.
void DialogPrompter::HideWait() {
    if (wait_) {
        wait_->hide();
    }
}

}  // namespace widgets
