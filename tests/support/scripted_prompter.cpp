/*
 * Stands in for the screen: it records each box, answers questions from a queue in order, and
 * reduces the wait window to a flag and a list of texts. A mismatch between script and questions
 * is recorded as a test failure, not thrown, so the calling code runs on.
 */
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace support {

ScriptedPrompter::~ScriptedPrompter() {
    EXPECT_TRUE(answers_.empty()) << "an expected question was never asked";
}

void ScriptedPrompter::Answer(std::initializer_list<platform::Button> buttons) {
    answers_.insert(answers_.end(), buttons);
}

QStringList ScriptedPrompter::Texts() const {
    QStringList texts;
    for (const platform::Message& message : messages) {
        texts << message.text;
    }
    return texts;
}

QStringList ScriptedPrompter::TakeTexts() {
    QStringList texts = Texts();
    messages.clear();
    return texts;
}

bool ScriptedPrompter::Saw(const QString& piece) const {
    return !Texts().filter(piece).isEmpty();
}

bool ScriptedPrompter::AskedAsDestructive(const QString& piece) const {
    return std::ranges::any_of(messages, [&piece](const platform::Message& message) {
        return message.destructive && message.text.contains(piece);
    });
}

platform::Button ScriptedPrompter::Ask(const platform::Message& message) {
    messages.push_back(message);
    // Runs before the queue is read, so the hook can still queue the answer to this very question.
    if (onAsk) {
        onAsk(message);
    }
    if (message.buttons.size() == 1) {
        return message.buttons.front();
    }
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question: " << message.text.toStdString();
        return platform::Button::Cancel;
    }
    const platform::Button answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedPrompter::RestoreWait() noexcept {
    // Saved states nest, the last one coming back first; with none saved, nothing changes.
    if (!savedWaiting_.empty()) {
        waiting = savedWaiting_.back();
        savedWaiting_.pop_back();
    }
}

void ScriptedPrompter::ShowWait(const platform::WaitState& state) {
    waiting = true;
    waitTexts << state.text;
    // An update that offers no cancelling leaves the press pending. It is cleared before the
    // callback runs, so an update from inside the callback does not cancel twice.
    if (state.onCancel && std::exchange(cancelPressed_, false)) {
        state.onCancel();
    }
}

}  // namespace support
