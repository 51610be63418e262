#pragma once

#include "platform/prompter.h"

namespace platform {

/// The Prompter of runs that nobody watches: every text goes to a log, and no question is agreed to.
class LogPrompter : public Prompter {
public:
    explicit LogPrompter(std::function<void(const QString&)> log) : log_(std::move(log)) {}

    Button Ask(const Message& message) override {
        log_(message.text);
        return message.buttons.size() == 1 ? message.buttons.front() : Button::Cancel;
    }
    void ShowWait(const WaitState&) override {}
    void CloseWait() override {}
    void ShowFile(const ShownFile&) override {}

private:
    std::function<void(const QString&)> log_;
};

}  // namespace platform
