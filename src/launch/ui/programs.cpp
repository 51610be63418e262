#include "launch/ui/programs.h"

#include <QLabel>

#include "appbase/main_window_parts.h"
#include "appbase/start_up.h"
#include "common/period.h"
#include "common/program_registry.h"
#include "launch/send/send_command.h"
#include "launch/setup/set_up.h"
#include "launch/ui/proxy_dialog.h"
#include "launch/ui/update_window.h"
#include "platform/instance_lock.h"
#include "platform/prompter.h"
#include "startup/program_start.h"
#include "upload/engine.h"
#include "upload/ui/engine_dialogs.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace launch {
namespace {

constexpr int kSplashMargin = 32;

/// The notice page that ends a batch belongs to the audit program alone.
class SendDialogs : public upload::EngineDialogs {
public:
    void ShowPage(const QString& /*htmlFile*/, const QString& /*caption*/) override {}
};

int ExitCode(bool succeeded) {
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// False for a second instance, which brings the first one to the front.
bool IsOnlyInstance(platform::InstanceLock& instance) {
    instance.OnActivation(appbase::ActivateOwnWindows);
    if (!instance.IsHeld()) {
        instance.ActivateHolder();
    }
    return instance.IsHeld();
}

/// The upload engine's handler of escaping errors, until the databases' handler takes over, and none once
/// the run has ended.
class EngineHandler {
public:
    EngineHandler() { widgets::SetExceptionHandler(upload::onUpLoadExcept); }
    ~EngineHandler() { widgets::SetExceptionHandler({}); }
    Q_DISABLE_COPY_MOVE(EngineHandler)
};

void StartRunLog(std::optional<EngineHandler>& handler) {
    StartSendLog();
    WriteSendLog("Step-1");
    WriteSendLog("Step-2");
    handler.emplace();
    WriteSendLog("Step-3");
}

void Register(const QStringList& arguments) {
    WriteSendLog("Step-4 -- Check Exec -> ParamCount = 0 Begin");
    RunRegistration(arguments);
    WriteSendLog("Step-4 -- Self Exec -> ParamCount = 0 End");
    WriteSendLog("Step-21E Upload Terminate");
}

/// The period of the filing that the upload step prepared last.
QString PreparedPeriod() {
    WriteSendLog("Step-5 -- Menu Call In -> ParamCount > 0 Begin");
    const QString period = common::ReadQavSetting("DataYM");
    if (!common::IsValidPeriod(period)) {
        throw platform::Error("尚未產生上傳資料，請先由審核程式執行申報上傳。");
    }
    return period;
}

upload::UploadOutcome Upload(const QStringList& arguments) {
    WriteSendLog("Step-5-1 Begin");
    upload::UploadInit();
    WriteSendLog("Step-5-1 End");
    WriteSendLog("Step-5-2 Begin");
    std::optional<upload::UploadRequest> request = GetMimeBan(arguments);
    WriteSendLog("Step-5-2 End");
    if (!request) {
        WriteSendLog("統一編號或憑證種類不正確，不上傳");
        return upload::UploadOutcome::Failed;
    }
    request->onStep = WriteSendLog;
    SendDialogs dialogs;
    return upload::TDMQAVWD240(dialogs).RunQAV240(*request);
}

int RunUpload(const QStringList& arguments) {
    const upload::UploadOutcome outcome = Upload(arguments);
    if (outcome == upload::UploadOutcome::Abandoned) {
        return EXIT_FAILURE;  // the run ends at once
    }
    WriteSendLog("Step-5 -- Check Call In -> ParamCount > 0 End");
    WriteSendLog("Step-21E Upload Terminate");
    return ExitCode(outcome == upload::UploadOutcome::Succeeded);
}

/// The lock ends with the window, so that the second stage finds it free.
UpdateOutcome ShowUpdateWindow(const UpdateCommandLine& commandLine) {
    platform::InstanceLock instance("Update");
    return IsOnlyInstance(instance) ? TfrmUpdateMain(commandLine).Execute() : UpdateOutcome::NotBegun;
}

}  // namespace

int RunQavSend(const QStringList& arguments) {
    std::optional<EngineHandler> handler;
    QString period;
    return startup::Start({
        .lockName = "PREVINST:QavSend",
        .whenRunning =
            [](const platform::InstanceLock& holder) {
                holder.ActivateHolder();
                return EXIT_FAILURE;
            },
        .onActivation = appbase::ActivateOwnWindows,
        // Its part in the work files keeps what QavDesk prepared while it runs: the browser starts this
        // program beside it.
        .prepare = [&]() -> startup::Ending {
            StartRunLog(handler);
            if (IsRegistration(arguments)) {
                Register(arguments);
                return EXIT_SUCCESS;
            }
            period = PreparedPeriod();
            return std::nullopt;
        },
        .choosePeriod = [&] { return startup::PeriodChoice::Chosen(period); },
        .openDatabases = appbase::OpenDatabases::Open,
        .run = [&] { return RunUpload(arguments); },
    });
}

int RunUpdate(const QStringList& arguments) {
    const UpdateCommandLine commandLine{arguments.value(0), arguments.value(1)};
    const UpdateOutcome outcome = ShowUpdateWindow(commandLine);
    if (outcome == UpdateOutcome::HandOver) {
        platform::ShowMessage("將更新\"新版更新程式\"，新版程式即將關閉重新啟動！");
        StartSecondStage(commandLine);
    }
    return ExitCode(outcome != UpdateOutcome::Failed && outcome != UpdateOutcome::NotBegun);
}

int RunPrepAid() {
    QLabel splash("正在更新系統資訊........", nullptr, Qt::FramelessWindowHint);
    splash.setObjectName("TfrmSetupMain");
    splash.setFont(widgets::HeadingFont());
    splash.setFrameShape(QFrame::StyledPanel);
    splash.setMargin(kSplashMargin);
    splash.adjustSize();
    splash.move(splash.screen()->availableGeometry().center() - splash.rect().center());
    splash.show();
    QCoreApplication::processEvents();

    const bool prepared = widgets::RunGuarded(PrepareFolders);
    TfrmProxySetup().ShowModal();
    return ExitCode(prepared);
}

}  // namespace launch
