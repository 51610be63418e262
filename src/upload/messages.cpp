/*
 * Turns error codes, server results and failed requests into dialogs, and writes the upload's
 * trace lines. ShowUpLoadError and ShowRequestError trace what they show, and because Trace
 * swallows file errors, a log that cannot be written does not interrupt them.
 */
#include "upload/messages.h"

#include "common/log.h"
#include "common/text.h"
#include "common/work_period.h"
#include "database/codes.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "upload/protocol/replies.h"

namespace upload {

void Trace(const QString& text) {
    try {
        common::WriteLog(common::gUploadLogFileName, text);
    } catch (const platform::FileError&) {
        // A full disk under the log must not come between an accepted filing and its message.
    }
}

QString WithRunTime(const QString& text) {
    return text + "  →→《RunTime》" + platform::Now().toString("yyyy/MM/dd HH:mm:ss");
}

QString GetErrCodeDesc(const QString& code) {
    const QString label = '(' + code + ')';
    const QString text = database::GetErrorText(code);
    // Catalogue texts may already begin with the label; testing for it keeps "(ERR2209)" from
    // appearing twice.
    return text.startsWith(label) ? text : label + text;
}

void ShowErrCodes(const QString& codes) {
    constexpr int kCodeLength = 4;
    // The codes come run together and without their prefix: "22092210" shows ERR2209 and then
    // ERR2210, one dialog each.
    for (const QString& code : SplitRecords(codes, kCodeLength)) {
        platform::ShowMessage(GetErrCodeDesc("ERR" + code));
    }
}

void ShowUpLoadError(int code, const QString& text) {
    // A blank text leaves just the code in the dialog, so the user still has something to quote.
    platform::ShowMessage((common::IsBlank(text) ? QString() : text) + QString("(錯誤碼:%1)").arg(code));
    Trace("ShowUpLoadError:" + QString::number(code));
}

void ShowRequestError(const platform::HttpError& error) {
    Trace("網路發生異常: Http Request Error: " + error.Message());
    platform::MsgError("網路發生異常: Http Request Error:" + error.Message());
}

}  // namespace upload
