#pragma once

#include "platform/prompter.h"
#include "widgets/dialog_prompter.h"

namespace support {

/// Sends every question to `boxes`, and the wait window and the text viewer to `windows`.
class SplitPrompter : public platform::Prompter {
public:
    SplitPrompter(platform::Prompter& boxes, platform::Prompter& windows)
        : boxes_(boxes), windows_(windows) {}

    platform::Button Ask(const platform::Message& message) override { return boxes_.Ask(message); }
    void ShowWait(const platform::WaitState& state) override { windows_.ShowWait(state); }
    void CloseWait() override { windows_.CloseWait(); }
    void SaveWait() override { windows_.SaveWait(); }
    void RestoreWait() noexcept override { windows_.RestoreWait(); }
    void ShowFile(const platform::ShownFile& file) override { windows_.ShowFile(file); }
    bool IsWatched() const override { return windows_.IsWatched(); }

private:
    platform::Prompter& boxes_;
    platform::Prompter& windows_;
};

/// Shows the questions that contain `piece` in the real message box, so that a test answers them with keys,
/// and leaves all else to `rest`.
class RealBoxFor : public SplitPrompter {
public:
    RealBoxFor(QString piece, platform::Prompter& rest)
        : SplitPrompter(rest, rest), piece_(std::move(piece)) {}

    platform::Button Ask(const platform::Message& message) override {
        return message.text.contains(piece_) ? boxes_.Ask(message) : SplitPrompter::Ask(message);
    }

private:
    QString piece_;
    widgets::DialogPrompter boxes_;
    platform::PrompterScope scope_{*this};
};

/// The wait window and the text viewer for real, so that they take real keys; every box goes to `boxes`.
class RealWaitWindow : public SplitPrompter {
public:
    // The base keeps only a reference to `windows_`, which it does not use before the body runs.
    explicit RealWaitWindow(platform::Prompter& boxes) : SplitPrompter(boxes, windows_) {}

private:
    widgets::DialogPrompter windows_;
    platform::PrompterScope scope_{*this};
};

}  // namespace support
