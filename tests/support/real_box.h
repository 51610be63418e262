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
    void SaveWait() override { rest_.SaveWait(); }
    void RestoreWait() noexcept override { rest_.RestoreWait(); }
    void ShowFile(const QString& path, const QString& caption) override { rest_.ShowFile(path, caption); }

private:
    QString piece_;
    platform::Prompter& rest_;
    widgets::DialogPrompter boxes_;
    platform::PrompterScope scope_{*this};
};

/// The wait window and the text viewer for real, so that they take real keys; every box goes to `boxes`.
class RealWaitWindow : public platform::Prompter {
public:
    explicit RealWaitWindow(platform::Prompter& boxes) : boxes_(boxes) {}

    platform::Button Ask(const platform::Message& message) override { return boxes_.Ask(message); }
    void ShowWait(const platform::WaitState& state) override { windows_.ShowWait(state); }
    void CloseWait() override { windows_.CloseWait(); }
    void SaveWait() override { windows_.SaveWait(); }
    void RestoreWait() noexcept override { windows_.RestoreWait(); }
    void ShowFile(const QString& path, const QString& caption) override { windows_.ShowFile(path, caption); }

private:
    platform::Prompter& boxes_;
    widgets::DialogPrompter windows_;
    platform::PrompterScope scope_{*this};
};

}  // namespace support
