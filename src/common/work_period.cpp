/*
 * Derives the paths and names of a run from its period and publishes them as read-only globals.
 * `VariablesFor` computes a full set without touching the current one; `SetWorkPeriod` puts such a
 * set in place and then prepares the log and the folders, while `ProvisionPeriodDatabase` uses a
 * set of its own to create a period's database. The globals are references into the one object
 * `run`, so assigning to it updates them together.
 */
#include "common/work_period.h"

#include <QDir>

#include "common/exceptions.h"
#include "common/log.h"
#include "common/period.h"
#include "common/program_registry.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace common {
namespace {

struct RunVariables {
    QString workPeriod;
    QString nextPeriod;
    QString pathSelectedKey;
    QString rocToday;
    QString homePath;
    QString upLoadPath;
    QString defaultPath;
    QString backUpPath;
    QString applyTetPath;
    QString logPath;
    QString dbTxtPath;
    QString helpPath;
    QString tempPath;
    QString dbPath;
    QString periodDbFile;
    QString logFileName;
    bool debugMode = false;
};

// Must stay this one object, assigned to but never replaced, because the public references below
// are bound to its members.
RunVariables run;

// Folder values differ in their ending: most end in "/", but `homePath`, `dbTxtPath` and
// `helpPath` do not, so code that appends a name to those must add it. `debugMode` keeps its
// default, false, until `SetWorkPeriod` reads the setting.
RunVariables VariablesFor(const QString& period) {
    const QString home = platform::ProgramFolder();
    return {.workPeriod = period,
            .nextPeriod = AddMonths(period, 1),
            .pathSelectedKey = "PathSelected" + period,
            .rocToday = GetRocToday(),
            .homePath = home,
            .upLoadPath = home + "/UpLoad/",
            .defaultPath = home + "/UpLoad/Default/" + period + '/',
            .backUpPath = home + "/UpLoad/BackUp/" + period + '/',
            .applyTetPath = home + "/UpLoad/ApplyTET/",
            .logPath = home + "/Log/",
            .dbTxtPath = home + "/DbTxt",
            .helpPath = home + "/Help",
            .tempPath = platform::UserTempFolder() + '/',
            .dbPath = home + "/DB/",
            .periodDbFile = home + "/DB/" + period + '/' + kPeriodDbFileName,
            .logFileName = home + "/qav.log"};
}

}  // namespace

void RequireValidPeriod(const QString& period) {
    if (!IsValidPeriod(period)) {
        throw EConvertError(
            QString("年期「%1」錯誤：須為五位數字（民國年三碼、月份 01 至 12）。").arg(period));
    }
}

const QString& gWorkPeriod = run.workPeriod;
const QString& gNextPeriod = run.nextPeriod;
const QString& gPathSelectedKey = run.pathSelectedKey;
const QString& gRocToday = run.rocToday;
const QString& gHomePath = run.homePath;
const QString& gAppPath = run.homePath;
const QString& gUpLoadPath = run.upLoadPath;
const QString& gDefaultPath = run.defaultPath;
const QString& gBackUpPath = run.backUpPath;
const QString& gApplyTETPath = run.applyTetPath;
const QString& gLogPath = run.logPath;
const QString& gDbTxtPath = run.dbTxtPath;
const QString& gHelpPath = run.helpPath;
const QString& gTempPath = run.tempPath;
const QString& gDBPath = run.dbPath;
const QString& gPeriodDbFile = run.periodDbFile;
const QString& gLogFileName = run.logFileName;
const bool& gDebugMode = run.debugMode;

void SetWorkPeriod(const QString& period) {
    // Comes before anything else, so that a refused period changes nothing.
    RequireValidPeriod(period);
    RunVariables next = VariablesFor(period);
    WriteRegistryDefaults(next.homePath, next.dbPath);
    next.debugMode = ReadQavSetting("DebugMode") == "1";
    // The registry work above uses `next`, so an exception there leaves the old variables in
    // force. From here on the globals show the new period.
    run = std::move(next);
    // Cuts the final "/", and drops a folder picked earlier in the run.
    gSelectedDir = gUpLoadPath.chopped(1);

    // Needs the new `gLogFileName`, and must precede the first `WriteLog` of the period. A name
    // set by `RedirectProgramLog` went with the old variables.
    CreateLogFile(gLogFileName);
    WriteLog("gDBPath=" + gDBPath);
    // A folder that cannot be created is reported by whatever later writes into it.
    for (const QString& folder :
         {gDefaultPath, gBackUpPath, gLogPath, gApplyTETPath + period, gDbTxtPath, gDBPath + period}) {
        QDir().mkpath(folder);
    }
}

void RedirectProgramLog(const QString& fileName) {
    run.logFileName = fileName;
}

bool ProvisionPeriodDatabase(const QString& period) {
    RequireValidPeriod(period);
    // A local set, since the globals may still be empty or belong to another period.
    const RunVariables paths = VariablesFor(period);
    const QString periodFolder = paths.dbPath + period;
    if (platform::FileExists(paths.periodDbFile)) {
        // One made before its files were kept private is made private now.
        platform::MakePrivate(periodFolder);
        platform::MakePrivate(paths.periodDbFile);
        return false;
    }
    const QString templateFile = paths.dbPath + kPeriodDbFileName;
    // Checked before the period's folder is made, so a missing template leaves no empty folder
    // behind.
    if (!platform::FileExists(templateFile)) {
        WriteLog("找到到檔案可建立DB:" + templateFile);
        throw platform::FileError("系統找不到檔案可建立DB:" + templateFile);
    }
    platform::MakeFolder(periodFolder);
    // The folder is made private before the database is copied into it, so the copy is not exposed
    // in the moment before its own call.
    platform::MakePrivate(periodFolder);
    platform::CopyFile(templateFile, paths.periodDbFile);
    platform::MakePrivate(paths.periodDbFile);
    return true;
}

}  // namespace common
