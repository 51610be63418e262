#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "platform/prompter.h"
#include "widgets/wait_window.h"

namespace widgets {

/// The Prompter of programs with windows.
class DialogPrompter : public platform::Prompter {
public:
    platform::Button Ask(const platform::Message& message) override;
    void ShowWait(const platform::WaitState& state) override;
    void CloseWait() override;
    void SaveWait() override;
    void RestoreWait() noexcept override;
    void ShowFile(const platform::ShownFile& file) override;
    bool IsWatched() const override { return true; }

private:
    /// Who had the keyboard.
    struct Keyboard {
        QPointer<QWidget> focus;
        QPointer<QWidget> active;
    };
    /// What RestoreWait brings back.
    struct SavedWait {
        std::optional<WaitWindowState> window;  ///< Empty: there was none.
        Keyboard keyboard;
    };

    void HideWait();
    static Keyboard KeyboardNow();
    static void GiveBack(const Keyboard& keyboard);

    std::shared_ptr<TfrmWait> wait_;
    Keyboard beforeWait_;  ///< Who had the keyboard when the wait window came.
    std::vector<SavedWait> saved_;
};

}  // namespace widgets
