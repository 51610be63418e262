#include "upload/work_files.h"

#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <span>

#include "common/audit_marks.h"
#include "common/log.h"
#include "common/media_lines.h"
#include "common/program_registry.h"
#include "common/work_period.h"
#include "components/archive.h"
#include "components/crc32.h"
#include "components/record_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "platform/registry.h"
#include "upload/messages.h"

namespace upload {
namespace {

components::Record FirstRecord(const QString& path, const components::RecordLayout& layout) {
    const QStringList lines = common::LoadUtf8Lines(path);
    if (lines.isEmpty()) {
        throw platform::FileError("檔案沒有內容：" + path);
    }
    return {layout, lines.front()};
}

/// What an upload writes into the temporary folder, after the BAN: the exchange with the server, and the
/// preparation for it.
constexpr const char* kExchangedEndings[] = {".arc", ".Cert", ".De64",   ".En64",
                                             ".rpt", "b.rpt", ".Unseal", ".zip"};
constexpr const char* kPreparedEndings[] = {".BAN", ".CSV",   ".lst", ".PAID", ".PAY",
                                            ".PKT", ".PKT_U", ".PZF", ".RGD",  ".UTET"};

void RemoveEndings(const QString& ban, std::span<const char* const> endings) {
    for (const char* ending : endings) {
        platform::RemoveFile(WorkFile(ban, ending));
    }
}

/// The program log may be on a full disk; the work files leave all the same.
void TryToLog(const QString& text) {
    try {
        common::WriteLog(text);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(text), qUtf8Printable(platform::MessageOf(error)));
    }
}

/// Every file of `folder` with one of these endings, whichever BAN or ID names it.
void DeleteEveryFileEndingIn(const QString& folder, std::span<const char* const> endings) {
    for (const char* ending : endings) {
        for (const QString& name : platform::ListFiles(folder, QString("*") + ending)) {
            const QString path = platform::JoinPath(folder, name);
            TryToLog((platform::RemoveFile(path) ? "刪除:" : "刪除失敗:") + path);
        }
    }
}

/// A file that cannot be removed is logged and left, and a log that cannot be written does not stop the
/// removal. The folder is the user's own, which the work period need not have named yet.
void DeleteUploadTempFiles() {
    TryToLog("刪除上傳之暫存紀錄Start:");
    const QString folder = platform::UserTempFolder();
    DeleteEveryFileEndingIn(folder, kExchangedEndings);
    DeleteEveryFileEndingIn(folder, kPreparedEndings);
}

/// What an earlier run left, as the next program that finds itself alone starts. The work period, which
/// reads the debug switch, is not set yet.
void SweepLeftovers() {
    if (common::ReadQavSetting("DebugMode") != "1") {
        DeleteUploadTempFiles();
    }
}

/// The claim covers what the programs of this user share as well as the temporary folder: the package
/// checksums in the settings store. So it is held per store, in the lock folder, which does not follow
/// TMPDIR: a program started with another temporary folder is not alone beside one that runs.
QString ClaimFile() {
    return platform::UserLockFile("work-files", platform::UserConfigFolder()) + ".lock";
}

/// On one core, packing at the archive's level takes a fifth of a second for a mebibyte of invoices.
constexpr int64_t kPackingShownFrom = int64_t{1} << 20;
constexpr char kPackingText[] = "申報資料壓縮中，請稍候...";
constexpr int64_t kPackingSteps = 20;

QString WithSize(const QString& path) {
    return QString("%1(Size:%2)").arg(path).arg(QFileInfo(path).size());
}

}  // namespace

QString WorkFile(const QString& ban, const QString& ending) {
    return common::gTempPath + ban + ending;
}

void WriteWorkFile(const QString& ban, const QString& ending, const QStringList& lines) {
    platform::WriteFile(WorkFile(ban, ending), components::EncodeRecordLines(lines));
}

void RemoveWorkFiles(const QString& ban, WorkFiles which) {
    RemoveEndings(ban, kExchangedEndings);
    if (which == WorkFiles::All) {
        RemoveEndings(ban, kPreparedEndings);
    }
}

WorkFileSweep::~WorkFileSweep() {
    for (const QString& ban : bans_) {
        RemoveWorkFiles(ban, WorkFiles::Exchanged);
    }
}

WorkFileClaim::WorkFileClaim(AtEnd atEnd, std::function<void()> first)
    : atEnd_(atEnd), first_(std::move(first)), claim_(ClaimFile(), SweepLeftovers) {}

WorkFileClaim::~WorkFileClaim() {
    // A program that gave up the settings store ends writing nothing; the next start that finds itself
    // alone sweeps instead.
    if (atEnd_ == AtEnd::Keep || common::gDebugMode || platform::gSettingsGivenUp) {
        return;  // the system lets go of the claim with the program
    }
    claim_.Leave([this] {
        if (first_) {
            try {
                first_();
            } catch (const std::exception& error) {
                TryToLog(platform::MessageOf(error));
            } catch (const platform::SettingsWaitCancelled&) {
                return;  // as above: the next start that finds itself alone sweeps
            }
        }
        DeleteUploadTempFiles();
    });
}

components::Record LoadApplyRec(const QString& ban) {
    return FirstRecord(WorkFile(ban, ".PKT_U"), common::kApplyRecLayout);
}

QString GetPayMode(const QString& ban) {
    const QString path = WorkFile(ban, ".PAY");
    return platform::FileExists(path) ? FirstRecord(path, common::kPayRecordLayout)["PAY_MODE"].AsString()
                                      : "";
}

bool IsSamePack(const QString& ban, const QString& crcFileName) {
    return common::ReadUploadCRC(ban, common::UploadPackage::Small) ==
           components::TCRC32::CalcFileByName(crcFileName);
}

void ZipPackage(const QString& source, const QString& archive) {
    Trace("Zip File Start:" + source + " => " + archive);
    try {
        platform::RemoveFile(archive);
        components::TZLBArchive zip;
        zip.CompressionLevel = components::TFileCompressionLevel::fcMaximum;
        zip.CheckCRC = true;
        std::optional<platform::Progress> progress;
        int64_t shownSteps = 0;
        if (const int64_t size = common::GetFileSizeByName(source); size >= kPackingShownFrom) {
            progress.emplace(kPackingText, size);
            // Each step is shown, however quickly the cores pack, so that the bar never leaps far.
            zip.OnPacking = [&](int64_t done, int64_t total) {
                if (const int64_t steps = done * kPackingSteps / std::max<int64_t>(total, 1);
                    steps > shownSteps) {
                    shownSteps = steps;
                    progress->ShowPosition(done);
                } else {
                    progress->SetPosition(done);
                }
            };
        }
        zip.CreateArchive(archive);
        zip.AddFile(source);
    } catch (const platform::Error& error) {
        platform::RemoveFile(archive);
        Trace(error.Message());
        throw UploadError("申報資料壓縮失敗。");
    }
    Trace("Zip File End:" + WithSize(source) + " => " + WithSize(archive));
}

}  // namespace upload
