/*
 * Keeps the first refusing fault and the first one open to question, and turns them into a single
 * verdict in which a refusal goes before a question.
 */
#include "invoices/lists/list_findings.h"

#include "platform/prompter.h"

namespace invoices {

void ListFindings::Refuse(const QString& column, const QString& message) {
    // Callers pass on each rule's message unchecked; an empty one leaves the slot free for the
    // next.
    if (!Refuses()) {
        refusing_ = {column, message};
    }
}

void ListFindings::Ask(const QString& column, const QString& message) {
    if (asking_.message.isEmpty()) {
        asking_ = {column, message};
    }
}

void ListFindings::RefuseSeparator(const QString& column, const QString& label, const QString& text) {
    if (text.contains(u'|')) {
        Refuse(column, "[" + label + "]不可含有「|」符號！");
    }
}

Verdict ListFindings::Report() const {
    if (Refuses()) {
        // The namespace is needed because the member Refuse hides the free function.
        return invoices::Refuse(refusing_.message + "\n\r請回原欄位修改", refusing_.column);
    }
    if (!asking_.message.isEmpty() && !platform::MsgYesNoDestructive(asking_.message + "\n\r是否強迫存檔?")) {
        return Refused(asking_.column);
    }
    return {};
}

}  // namespace invoices
