#pragma once

#include <QString>

// What the returns and their schedules tell and ask the user in the same words.
namespace declarations {

inline constexpr char kErrorCaption[] = "錯誤訊息";
inline constexpr char kWarningCaption[] = "警告訊息";
inline constexpr char kConfirmCaption[] = "確認訊息";
inline constexpr char kDeletedText[] = "資料已經刪除!";

/// The work period as "YYY年MM月".
QString WorkPeriodText();

/// Shows the catalogue's text of `errorCode`.
void WarnOfCode(const QString& errorCode);

/// Adding and changing both store the one row there is of `what` (e.g. "申報書"); only the question differs.
/// An append while that row is stored replaces it, so its question says so and has No focused.
bool ConfirmStoring(const QString& what, bool adding, bool alreadyStored);

/// The formula that does not hold, followed by the question whether to go back to its box.
QString MismatchText(const QString& formula);

}  // namespace declarations
