#pragma once

#include <deque>
#include <functional>

#include "platform/prompter.h"

namespace support {

/// The Prompter of tests, current for as long as it lives. It records what is shown and answers questions
/// from a script. A question without an answer, or an answer left over, fails the test.
class ScriptedPrompter : public platform::Prompter {
public:
    ScriptedPrompter() = default;
    ~ScriptedPrompter() override;

    /// Queues answers for the next questions. Boxes with a single button need none.
    void Answer(std::initializer_list<platform::Button> buttons);
    void Answer(platform::Button button) { Answer({button}); }
    /// Presses the wait window's cancel button at the next update that offers one.
    void PressCancel() { cancelPressed_ = true; }

    /// The texts of all boxes since the last TakeTexts, in order.
    QStringList Texts() const;
    QStringList TakeTexts();
    /// True when one of the texts contains `piece`.
    bool Saw(const QString& piece) const;
    /// True when a question that contains `piece` was asked as one whose Yes destroys data, with No focused.
    bool AskedAsDestructive(const QString& piece) const;

    platform::Button Ask(const platform::Message& message) override;
    void ShowWait(const platform::WaitState& state) override;
    void CloseWait() override { waiting = false; }
    void SaveWait() override { savedWaiting_.push_back(waiting); }
    void RestoreWait() noexcept override;
    void ShowFile(const platform::ShownFile& file) override { shownFiles << file.path; }
    bool IsWatched() const override { return watched; }

    /// Looks at the screen while a box is up, before it is answered.
    std::function<void(const platform::Message&)> onAsk;
    std::vector<platform::Message> messages;
    QStringList shownFiles;
    QStringList waitTexts;
    bool waiting = false;
    /// As a user who watches the wait window: work that would otherwise give up waits for PressCancel.
    bool watched = false;

private:
    std::deque<platform::Button> answers_;
    bool cancelPressed_ = false;
    std::vector<bool> savedWaiting_;
    platform::PrompterScope scope_{*this};
};

}  // namespace support
