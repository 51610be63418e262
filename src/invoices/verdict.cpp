/*
 * Turns a failed check into the Verdict that a save acts on: silently, after an error message, or
 * after a question that lets the user override the refusal.
 */
#include "invoices/verdict.h"

#include "platform/prompter.h"

namespace invoices {

using platform::Button;

Verdict Refused(const QString& column) {
    return {.allowed = false, .column = column};
}

Verdict Refuse(const QString& message, const QString& column) {
    platform::MsgError(message);
    return Refused(column);
}

Verdict AskToForce(const QString& question, const QString& column) {
    const Button answer = platform::MsgCustom({.text = question,
                                               .kind = platform::MessageKind::Error,
                                               .buttons = {Button::Yes, Button::No},
                                               .destructive = true});
    // Yes yields a default Verdict, which allows the save and names no field; any other answer
    // refuses and keeps the column.
    return answer == Button::Yes ? Verdict() : Refused(column);
}

bool ConfirmUpdate() {
    return platform::MsgYesNo("您確定要修改資料嗎?");
}

}  // namespace invoices
