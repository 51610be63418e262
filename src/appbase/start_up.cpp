/*
 * Steps that programs share at start-up: changing the work period, installing the handlers that go
 * with open databases, and the notices about the filing deadline and the version. The two checks
 * return true when the program may go on and false when it should end. `SwitchPeriod` reports
 * failure by exception instead, after going back to the former period.
 */
#include "appbase/start_up.h"

#include "common/log.h"
#include "common/period.h"
#include "common/settings_files.h"
#include "common/work_period.h"
#include "database/exception_report.h"
#include "database/upgrade.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/system_info.h"
#include "startup/escaping_error.h"
#include "upload/ui/screens.h"
#include "widgets/guard.h"
#include "widgets/wait_window.h"

namespace appbase {
namespace {

constexpr int kLastFilingDay = 15;

}  // namespace

void SwitchPeriod(const QString& period) {
    // A copy, taken before `SetUpPeriod`, because the global is what the rollback has to restore.
    const QString former = common::gWorkPeriod;
    database::SetUpPeriod(period);
    try {
        database::dmQAV().ConnectPeriod();
    } catch (const std::exception&) {
        // The period must be set back before reconnecting, since `ConnectPeriod` takes no
        // argument. The caller still gets the first exception, unless the reconnection throws one
        // itself.
        common::SetWorkPeriod(former);
        database::dmQAV().ConnectPeriod();
        throw;
    }
}

OpenDatabases::OpenDatabases() {
    widgets::SetExceptionHandler(database::onQavExcept);
    // The switch is read whenever it is asked for, so a later change of the setting takes effect.
    widgets::SetShowWaitTimer([] { return common::gShowWaitTimer; });
}

OpenDatabases::~OpenDatabases() {
    widgets::SetExceptionHandler({});
}

QString DeadlineNotice() {
    const QDateTime now = platform::Now();
    // The 15th itself still gives no notice; it appears from the 16th to the end of the month.
    if (now.date().day() <= kLastFilingDay) {
        return {};
    }
    // The year is given in the ROC calendar, so 2024 appears as 113.
    return QString(
               "一、營業稅法定申報期限：\r 1、按月：每月１日～１５日。\r 2、按期：每單月１日～１５日。\r"
               "　（遇例假日順延至下一工作日）\r\r"
               "二、網路申報系統服務期間為每月１日～１７日。\r（自１８日起，無法經由網路申報上傳）\r"
               " [本機現在時間%1-%2]")
        .arg(now.date().year() - common::kRocYearOffset, 2, 10, QChar('0'))
        .arg(now.toString("MM-dd hh:mm:ss"));
}

bool ConfirmFilingPeriodNotice() {
    using platform::Button;
    const platform::Message notice{.text = DeadlineNotice(),
                                   .buttons = {Button::OK, Button::Cancel},
                                   .buttonCaptions = {"確定", "離開系統"}};
    // An empty text decides the matter before any box is shown. Otherwise only OK continues.
    return notice.text.isEmpty() || platform::MsgCustom(notice) == Button::OK;
}

bool CheckVersionWhenOnline(OfflineNote note) {
    if (!platform::IsInternetConnected()) {
        if (note == OfflineNote::Logged) {
            common::WriteLog("本機網路未連線");
        }
        // Being offline does not keep the user out: after the message the result is true.
        platform::ShowMessage("本機網路未連線，請確定連線後，再行檢查版本。");
        return true;
    }
    // Inverted, because `ShowVersionCheck` returns true when the program has to end.
    return !upload::ShowVersionCheck();
}

int RunProgram(const std::function<int()>& body) {
    return startup::RunReported(body, [](const std::exception& /*error*/, const std::exception& further) {
        widgets::ReportException(further);
    });
}

}  // namespace appbase
