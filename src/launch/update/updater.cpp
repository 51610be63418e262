#include "launch/update/updater.h"

#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "common/exceptions.h"
#include "common/version_file.h"
#include "launch/update/file_transaction.h"
#include "launch/update/installation.h"
#include "launch/update/system_services.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "upload/sites.h"

namespace launch {
namespace {

using platform::ProgramFile;

constexpr char kConfigFile[] = "config.xml";
constexpr char kVersionKey[] = R"(Software\iVra\OWK)";

QString LoadConfig() {
    return platform::FromUtf8OrCp950(platform::ReadFile(ProgramFile(kConfigFile)));
}

void SaveConfig(QString text) {
    text.replace(QRegularExpression("\r?\n"), "\r\n");
    platform::WriteFile(ProgramFile(kConfigFile), platform::kUtf8Bom + text.toUtf8());
}

common::TaxReplyXml BindUpdateList(const QString& text) {
    common::TaxReplyXml list = common::BindTaxReplyXml(text);
    list.Version = list.Version.trimmed();
    list.VersionDate = list.VersionDate.trimmed();
    if (list.Version.isEmpty()) {
        throw platform::Error("更新清單沒有版本。");
    }
    return list;
}

/// The reason in "<result_id=...><result_data=...><date_time=...>".
QString RefusalText(const QString& answer) {
    const QString reason = answer.section("><result_data=", 1).section("><date_time=", 0, 0).trimmed();
    return reason.isEmpty() ? answer.trimmed() : reason;
}

void OfferDownloadPage() {
    if (platform::MsgYesNo("是否至最新版本下載之網頁?") &&
        !platform::OpenExternally(QUrl(upload::DownloadPageUrl()))) {
        platform::MsgError("無法開啟下載網頁。" + upload::DownloadPageUrl());
    }
}

}  // namespace

UpdateOutcome Updater::Run() {
    log.Clear();
    const auto cleanUp = qScopeGuard([] { ClearFolder(ProgramFile(kDownloadFolder)); });
    try {
        return PrepareAndUpdate();
    } catch (const common::EQavCancel& cancel) {
        log.WriteLog(cancel.Message());
    } catch (const std::exception& error) {
        log.WriteLog(platform::MessageOf(error));
        platform::ShowMessage(platform::MessageOf(error));
    }
    return UpdateOutcome::Failed;
}

UpdateOutcome Updater::PrepareAndUpdate() {
    FileTransaction::Recover();
    if (!ReadCurrentVersion()) {
        log.WriteLog("版本訊息來源異常，無法更新，請下載最新版程式後重新安裝！");
        OfferDownloadPage();
        return UpdateOutcome::NotBegun;
    }
    platform::MakeFolder(ProgramFile(kDownloadFolder));
    downloader.Prepare();
    if (secondStage_) {
        return CompareVersions(BindUpdateList(LoadConfig()));
    }
    platform::RemoveFile(ProgramFile(kConfigFile));
    return FetchUpdateConfig();
}

bool Updater::ReadCurrentVersion() {
    const bool read =
        common::ReadVersionFile(ProgramFile(common::kVersionFileName), installed_.version, installed_.date);
    onNowVersion(installed_.Text());
    return read;
}

UpdateOutcome Updater::FetchUpdateConfig() {
    const QString url = upload::FilingUrl(platform::WithQuery(
        "/qav2/servletqavupdate",
        {{"ver", installed_.version}, {"verdate", installed_.date}, {"encoding", "utf-8"}}));
    log.WriteLog("下載線上版本資訊中，請稍候... 謝謝！");
    QString answer;
    try {
        answer = platform::FromUtf8OrCp950(downloader.Get(url));
        SaveConfig(answer);
    } catch (const common::EQavCancel&) {
        throw;
    } catch (const platform::Error& error) {
        log.WriteLog("下載 Config 資料失敗！" + error.Message());
        return UpdateOutcome::NotBegun;
    }
    if (answer.isEmpty()) {
        log.WriteLog("下載 Config 資料失敗，請確認網路連線狀態！");
        return UpdateOutcome::NotBegun;
    }
    return HandleAnswer(answer);
}

UpdateOutcome Updater::HandleAnswer(const QString& answer) {
    if (answer.contains("<result_id=")) {
        log.WriteLog(RefusalText(answer));
        return UpdateOutcome::Failed;
    }
    common::TaxReplyXml list;
    try {
        list = BindUpdateList(answer);
    } catch (const platform::Error&) {
        log.WriteLog("Config 資料異常！(Format ERROR)");
        return UpdateOutcome::Failed;
    }
    log.WriteLog("下載線上版本資訊完成！");
    return CompareVersions(list);
}

UpdateOutcome Updater::CompareVersions(const common::TaxReplyXml& list) {
    const Release newest{list.Version, list.VersionDate};
    onNewVersion(newest.Text());
    log.WriteLog("執行更新中！請稍候... 謝謝！");
    if (const int order = CompareReleases(installed_, newest); order >= 0) {
        log.WriteLog(order == 0 ? "目前版本與最新版本相同！" : "目前版本比最新版本還要新！");
        return UpdateOutcome::Current;
    }
    try {
        return DoUpdate(list);
    } catch (const InstallError& error) {
        log.WriteLog(error.Message());
    } catch (const platform::HttpError& error) {
        log.WriteLog(error.Message() + "無法比較版本，config異常或登入檔Version異常");
    }
    return UpdateOutcome::Failed;
}

UpdateOutcome Updater::DoUpdate(const common::TaxReplyXml& list) {
    if (list.UpdateList.isEmpty()) {
        log.WriteLog("此版程式需重新下載安裝！");
        log.WriteLog("請至報稅網站下載並安裝最新版程式（網址：" + upload::DownloadPageUrl() + "）");
        return UpdateOutcome::Failed;
    }
    Installation installation(list, installed_, downloader, log);
    if (secondStage_) {
        installation.ReplaceUpdater();
    } else if (installation.CheckSelfUpdate()) {
        SaveConfig(WithUpdaterDone(LoadConfig()));
        log.WriteLog("改變 Active 狀態值 U => X");
        return UpdateOutcome::HandOver;
    }
    installation.DownloadFiles();
    installation.InstallFiles();
    ReadCurrentVersion();

    const bool registered = installation.RegisterLibraries();
    const platform::RegistryLock whole;  // the version and its date are recorded together or not at all
    if (!WriteRegistryString(kVersionKey, "Version", list.Version) ||
        !WriteRegistryString(kVersionKey, "Date", list.VersionDate)) {
        log.WriteLog("修正版本資訊失敗！");
        return UpdateOutcome::Failed;
    }
    log.WriteLog(registered ? "已經完成更新流程！" : "新版檔案已安裝，但有檔案註冊失敗！");
    return registered ? UpdateOutcome::Installed : UpdateOutcome::Failed;
}

void StartSecondStage(const UpdateCommandLine& commandLine) {
    if (!platform::StartDetached(ProgramFile(kNewUpdaterName), {"U", commandLine.caller})) {
        throw InstallError(kNewUpdaterName, "無法啟動");
    }
}

void StartCaller(const UpdateCommandLine& commandLine) {
    const QStringList words = QProcess::splitCommand(commandLine.caller);
    const QString sibling = ProgramFile(words.value(0));
    const QString program = platform::FileExists(sibling) ? sibling : words.value(0);
    if (!QProcess::startDetached(program, words.mid(1), platform::ProgramFolder())) {
        throw platform::Error("無法啟動：" + commandLine.caller);
    }
}

}  // namespace launch
