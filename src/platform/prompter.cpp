/*
 * Routes messages, questions, shown files and the wait window from free functions to one current
 * prompter. PrompterScope swaps the pointer to it and later puts the earlier one back, so scopes
 * must end in the reverse order of their creation. The message functions only build a Message and
 * meet in MsgCustom, as those that show a wait meet in ShowWaitProgress; the prompter is looked up
 * at each call.
 */
#include "platform/prompter.h"

#include <QDebug>
#include <utility>

#include "platform/log_prompter.h"

namespace platform {
namespace {

// Null outside any scope. Not owned: a prompter must outlive its scope.
Prompter* current = nullptr;

void Tell(MessageKind kind, const QString& text, const QString& caption) {
    MsgCustom({.text = text, .kind = kind, .caption = caption});
}

bool Confirm(Button accept, Button refuse, const QString& text, const QString& caption,
             bool destructive = false) {
    const Message question{.text = text,
                           .kind = MessageKind::Confirmation,
                           .buttons = {accept, refuse},
                           .caption = caption,
                           .destructive = destructive};
    // Whatever is not the accepting button refuses, so a closed box, which gives Cancel, is a
    // refusal even where only Yes and No are offered.
    return MsgCustom(question) == accept;
}

}  // namespace

PrompterScope::PrompterScope(Prompter& prompter) : previous_(std::exchange(current, &prompter)) {}

PrompterScope::~PrompterScope() {
    current = previous_;
}

Prompter& CurrentPrompter() {
    // Made at the first call and kept until the program exits, so the returned reference stays
    // valid.
    static LogPrompter standardError([](const QString& text) { qWarning().noquote() << text; });
    return current ? *current : standardError;
}

void ShowMessage(const QString& text) {
    Tell(MessageKind::Custom, text, {});
}

void MsgInfo(const QString& text, const QString& caption) {
    Tell(MessageKind::Information, text, caption);
}

void MsgWarning(const QString& text, const QString& caption) {
    Tell(MessageKind::Warning, text, caption);
}

void MsgError(const QString& text, const QString& caption) {
    Tell(MessageKind::Error, text, caption);
}

bool MsgYesNo(const QString& text, const QString& caption) {
    return Confirm(Button::Yes, Button::No, text, caption);
}

bool MsgYesCancel(const QString& text, const QString& caption) {
    return Confirm(Button::Yes, Button::Cancel, text, caption);
}

bool MsgOkCancel(const QString& text, const QString& caption) {
    return Confirm(Button::OK, Button::Cancel, text, caption);
}

bool MsgYesNoDestructive(const QString& text, const QString& caption) {
    return Confirm(Button::Yes, Button::No, text, caption, true);
}

bool MsgYesCancelDestructive(const QString& text, const QString& caption) {
    return Confirm(Button::Yes, Button::Cancel, text, caption, true);
}

bool MsgOkCancelDestructive(const QString& text, const QString& caption) {
    return Confirm(Button::OK, Button::Cancel, text, caption, true);
}

Button MsgCustom(const Message& message) {
    return CurrentPrompter().Ask(message);
}

void ShowFile(const QString& path, const QString& caption) {
    ShowFile({.path = path, .caption = caption});
}

void ShowFile(const ShownFile& file) {
    CurrentPrompter().ShowFile(file);
}

void ShowWait(const QString& text) {
    // Without a maximum the window shows as busy, and without a handler it has no cancel button.
    ShowWaitProgress({.text = text});
}

void ShowWaitCopy(const QString& text, const CancelHandler& onCancel) {
    ShowWaitProgress({.text = text, .onCancel = onCancel});
}

void ShowWaitProgress(const WaitState& state) {
    CurrentPrompter().ShowWait(state);
}

void CloseWait() {
    CurrentPrompter().CloseWait();
}

}  // namespace platform
