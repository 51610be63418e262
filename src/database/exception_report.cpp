/*
 * Turns an exception that nobody caught into a message for the user and a line in the log.
 * onQavExcept is the entry point and takes its wording from UnhandledExceptionText, where the
 * first matching case wins: message texts are tested before exception types.
 */
#include "database/exception_report.h"

#include "common/exceptions.h"
#include "common/failure_heading.h"
#include "common/log.h"
#include "platform/prompter.h"
#include "platform/sql_error.h"

namespace database {

QString UnhandledExceptionText(const std::exception& error) {
    const QString message = platform::MessageOf(error);
    if (message.contains("Access violation")) {
        return "系統錯誤：記憶體存取違規\r原錯誤訊息為：" + message;
    }
    if (message == "Invalid input value.  Use escape key to abandon changes") {
        return "輸入格式有誤，請按Escape放棄改變";
    }
    if (dynamic_cast<const platform::DuplicateKey*>(&error) != nullptr) {
        return "重複資料，請確認後重新輸入。";
    }
    if (dynamic_cast<const platform::SetupMissing*>(&error) != nullptr ||
        dynamic_cast<const platform::ConnectionLost*>(&error) != nullptr) {
        return message;  // a known cause, which says itself where it is mended
    }
    return common::FailureHeading(error, "系統錯誤：不明原因之系統錯誤") + "\r原錯誤訊息為：" + message;
}

void onQavExcept(const std::exception& error) {
    // Must come first, or a cancel would be shown and logged as a system error.
    if (dynamic_cast<const common::EQavCancel*>(&error) != nullptr) {
        return;
    }
    platform::ShowMessage(UnhandledExceptionText(error));
    // The user has already seen the message, so a log that cannot be written costs only the log
    // line.
    try {
        common::WriteLog(platform::ClassNameOf(error) + ":" + platform::MessageOf(error));
    } catch (const platform::Error& logError) {
        qWarning("%s", logError.what());  // There is no handler above this one.
    }
}

}  // namespace database
