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

private:
    /// What RestoreWait brings back.
    struct SavedWait {
        std::optional<WaitWindowState> window;  ///< Empty: there was none.
        QPointer<QWidget> focus;
        QPointer<QWidget> active;
    };

    void HideWait();

    std::shared_ptr<TfrmWait> wait_;
    std::vector<SavedWait> saved_;
};

}  // namespace widgets
