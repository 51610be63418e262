#include "deskapp/desk_main.h"

#include <QApplication>

#include "appbase/splash.h"
#include "appbase/start_up.h"
#include "common/audit_marks.h"
#include "common/log.h"
#include "common/program_names.h"
#include "common/program_registry.h"
#include "common/settings_files.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "database/upgrade.h"
#include "deskapp/main_window.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "startup/program_start.h"
#include "upload/work_files.h"
#include "widgets/period_dialog.h"

namespace deskapp {
namespace {

using common::WriteLog;
using startup::PeriodChoice;

constexpr char kAlreadyRunning[] =
    "程式已在執行中..., 本系統於同一時間, 僅能執行一支建檔程式或審核程式, 以維護系統安全.";

/// The log of what happens before there is a period, and with it a program log.
QString StartEarlyLog() {
    platform::MakeFolder(platform::ProgramFile("UpLoad"));
    QString log = platform::ProgramFile("UpLoad/qav.log");
    common::CreateLogFile(log);
    WriteLog(log, "QavDesk.exe - Start");
    return log;
}

/// Brings a running QavAudit to the front; true when there is one.
bool ActivateRunningInstance() {
    const platform::InstanceLock audit(common::kAuditInstanceName);
    if (!audit.IsHeld()) {
        audit.ActivateHolder();
    }
    return !audit.IsHeld();
}

bool CheckFilingDate(const QString& log) {
    WriteLog(log, "檢核日期");
    const QString notice = appbase::DeadlineNotice();
    WriteLog(log, notice.isEmpty() ? "檢核日期通過" : "檢核日期:\r" + notice);
    return appbase::ConfirmFilingPeriodNotice();
}

/// The splash, the deadline notice and the period dialog.
PeriodChoice AskFilingPeriod(const QString& earlyLog) {
    WriteLog(earlyLog, common::gVersionDateText);
    if (!appbase::ShowSplash(appbase::SplashMode::Welcome)) {
        return PeriodChoice::EndWith(EXIT_FAILURE);
    }
    if (!CheckFilingDate(earlyLog)) {
        return PeriodChoice::EndWith(EXIT_SUCCESS);
    }
    common::ClearBanSets();
    const std::optional<QString> period = widgets::AskPeriod();
    return period ? PeriodChoice::Chosen(*period) : PeriodChoice::EndWith(EXIT_SUCCESS);
}

void LogPeriod(const QString& period, bool created) {
    WriteLog("申報所屬年月份:" + period);
    if (created) {
        WriteLog("建立DB:" + common::gPeriodDbFile);
    }
}

startup::Ending CheckVersionAndLogPeriod() {
    common::SaveSslHost();
    if (!appbase::CheckVersionWhenOnline(appbase::OfflineNote::Logged)) {
        return EXIT_SUCCESS;
    }
    // The period's lines of the log come before the databases are opened and brought up to date.
    WriteLog("資料庫路徑為->" + DatabaseFolderText());
    WriteLog(PeriodStatusText());
    return std::nullopt;
}

int RunMainWindow() {
    WriteLog("DB連線成功,開始更新DB");
    database::UpdateTaoyuanName();
    database::ApplyPeriodCorrections();
    WriteLog("DB更新成功");
    common::SetCurrBan({});

    TQAVMainFormU8 window;
    WriteLog("< 建檔程式 > 啟動");
    window.showMaximized();
    return QApplication::exec();  // 1 where a wait for the settings store was cancelled
}

}  // namespace

int QavDeskMain() {
    QString earlyLog;
    return startup::Start({
        .lockName = common::kDeskInstanceName,
        .whenRunning =
            [](const platform::InstanceLock&) {
                platform::MsgInfo(kAlreadyRunning);
                return EXIT_FAILURE;
            },
        .admit = [&]() -> startup::Ending {
            earlyLog = StartEarlyLog();
            if (ActivateRunningInstance()) {
                platform::MsgInfo(kAlreadyRunning);
                WriteLog(earlyLog, "程式已在執行中...結束程式");
                return EXIT_FAILURE;
            }
            return std::nullopt;
        },
        .auditRuns = common::AuditRuns::Own,
        // QavSend may send what the upload step prepared until QavDesk ends; then the packages, their
        // checksums and the other work files go, however it ends.
        .workFilesAtEnd = upload::WorkFileClaim::AtEnd::Sweep,
        .beforeSweep = common::DeleteUploadCrcKey,
        .choosePeriod = [&] { return AskFilingPeriod(earlyLog); },
        .periodSetUp = LogPeriod,
        .beforeDatabases = CheckVersionAndLogPeriod,
        .openDatabases = appbase::OpenDatabases::Open,
        .run = RunMainWindow,
    });
}

}  // namespace deskapp
