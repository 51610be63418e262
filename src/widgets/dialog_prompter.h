#pragma once

#include <memory>

#include "platform/prompter.h"

namespace widgets {

class TfrmWait;

/// The Prompter of programs with windows.
class DialogPrompter : public platform::Prompter {
public:
    platform::Button Ask(const platform::Message& message) override;
    void ShowWait(const platform::WaitState& state) override;
    void CloseWait() override;
    void ShowFile(const QString& path, const QString& caption) override;

private:
    void HideWait();

    std::shared_ptr<TfrmWait> wait_;
};

}  // namespace widgets
