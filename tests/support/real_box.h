#pragma once

#include "platform/prompter.h"
#include "widgets/dialog_prompter.h"

namespace support {

/// Shows the questions that contain `piece` in the real message box, so that a test answers them with keys,
/// and leaves all else to `rest`.
class RealBoxFor : public platform::Prompter {
public:
    RealBoxFor(QString piece, platform::Prompter& rest) : piece_(std::move(piece)), rest_(rest) {}

    platform::Button Ask(const platform::Message& message) override {
        return message.text.contains(piece_) ? boxes_.Ask(message) : rest_.Ask(message);
    }
    void ShowWait(const platform::WaitState& state) override { rest_.ShowWait(state); }
    void CloseWait() override { rest_.CloseWait(); }
    void ShowFile(const QString& path, const QString& caption) override { rest_.ShowFile(path, caption); }

private:
    QString piece_;
    platform::Prompter& rest_;
    widgets::DialogPrompter boxes_;
    platform::PrompterScope scope_{*this};
};

}  // namespace support
