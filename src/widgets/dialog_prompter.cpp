#include "widgets/dialog_prompter.h"

#include <QApplication>

#include "widgets/message_form.h"
#include "widgets/text_view.h"

namespace widgets {

platform::Button DialogPrompter::Ask(const platform::Message& message) {
    HideWait();
    return TMessageForm(message).Ask();
}

void DialogPrompter::ShowWait(const platform::WaitState& state) {
    if (!wait_) {
        beforeWait_ = KeyboardNow();
        wait_ = std::make_shared<TfrmWait>();
    }
    const std::shared_ptr<TfrmWait> window = wait_;  // a cancel handler may call CloseWait
    window->Update(state);
}

// Without a window manager, no window takes the keyboard back when the wait window goes.
void DialogPrompter::CloseWait() {
    const bool hadWindow = wait_ != nullptr;
    HideWait();
    wait_.reset();
    if (hadWindow) {
        GiveBack(std::exchange(beforeWait_, {}));
    }
}

void DialogPrompter::SaveWait() {
    saved_.push_back(
        {.window = wait_ ? std::optional(wait_->Save()) : std::nullopt, .keyboard = KeyboardNow()});
}

void DialogPrompter::RestoreWait() noexcept {
    if (saved_.empty()) {
        return;
    }
    const SavedWait saved = std::move(saved_.back());
    saved_.pop_back();
    if (!saved.window) {
        CloseWait();
        return;
    }
    if (!wait_) {
        wait_ = std::make_shared<TfrmWait>();
    }
    wait_->Restore(*saved.window);
    GiveBack(saved.keyboard);
}

void DialogPrompter::ShowFile(const platform::ShownFile& file) {
    HideWait();
    TfrmTextView viewer;
    viewer.GetFile(file.path);
    if (!file.caption.isEmpty()) {
        viewer.setWindowTitle(file.caption);
        viewer.SetPrintName(file.caption);
    }
    if (!file.printName.isEmpty()) {
        viewer.SetPrintName(file.printName);
    }
    viewer.ShowModal();
}

// Just after a dialog closed, as the print dialog before a print, no window may be active yet: the work then
// belongs to the modal window in use, and the keyboard to the control of it that had it last.
DialogPrompter::Keyboard DialogPrompter::KeyboardNow() {
    QWidget* active =
        QApplication::activeWindow() ? QApplication::activeWindow() : QApplication::activeModalWidget();
    return {.focus = active ? active->focusWidget() : nullptr, .active = active};
}

void DialogPrompter::GiveBack(const Keyboard& keyboard) {
    if (keyboard.active && keyboard.active->isVisible()) {
        keyboard.active->activateWindow();
    }
    if (keyboard.focus && keyboard.focus->isVisible()) {
        keyboard.focus->setFocus(Qt::OtherFocusReason);
    }
}

/// While the user is being asked, nothing is working. The next update shows the window again.
void DialogPrompter::HideWait() {
    if (wait_) {
        wait_->hide();
    }
}

}  // namespace widgets
