#include "declarations/entry_prompts.h"

#include "database/codes.h"
#include "platform/prompter.h"

namespace declarations {

void WarnOfCode(const QString& errorCode) {
    platform::MsgWarning(database::GetErrorText(errorCode), kErrorCaption);
}

bool ConfirmStoring(bool adding) {
    return platform::MsgYesNo(adding ? "您確定要新增資料嗎?" : "您確定要修改資料嗎?");
}

QString MismatchText(const QString& formula) {
    return formula + database::GetErrorText("WRM1100");
}

}  // namespace declarations
