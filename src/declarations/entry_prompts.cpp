/*
 * Builds the shared wording of messages and questions, taking error texts from the code catalogue.
 */
#include "declarations/entry_prompts.h"

#include "common/work_period.h"
#include "database/codes.h"
#include "platform/prompter.h"

namespace declarations {

QString WorkPeriodText() {
    // The last two characters are the month and the rest is the year: "11304" gives "113年04月".
    return common::gWorkPeriod.chopped(2) + "年" + common::gWorkPeriod.right(2) + "月";
}

void WarnOfCode(const QString& errorCode) {
    platform::MsgWarning(database::GetErrorText(errorCode), kErrorCaption);
}

bool ConfirmStoring(const QString& what, bool adding, bool alreadyStored) {
    // When changing, `alreadyStored` plays no part.
    if (!adding) {
        return platform::MsgYesNo("您確定要修改資料嗎?");
    }
    if (!alreadyStored) {
        return platform::MsgYesNo("您確定要新增資料嗎?");
    }
    return platform::MsgYesNoDestructive(WorkPeriodText() + "已有存檔的" + what + "，新增將取代原" + what +
                                         "。\r您確定要新增資料嗎?");
}

QString MismatchText(const QString& formula) {
    // Formula texts such as "公式:(1)=(2)+(3) " bring their own space; others get one here, and an
    // empty formula gets none.
    const bool needsGap = !formula.isEmpty() && !formula.endsWith(u' ');
    return formula + (needsGap ? " " : "") + database::GetErrorText("WRM1100");
}

}  // namespace declarations
