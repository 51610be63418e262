#include "upload/version_check.h"

#include "common/exceptions.h"
#include "common/log.h"
#include "common/period.h"
#include "common/text.h"
#include "common/version_file.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/progress.h"
#include "platform/prompter.h"
#include "upload/protocol/replies.h"
#include "upload/sites.h"

namespace upload {
namespace {

constexpr int kLastUploadDay = 17;
/// Versions that agree in this many characters differ by a patch, which the updater can install.
constexpr int kReleaseLength = 5;

QString FetchVersionText() {
    const QString url = SiteUrl("Filing", "/qav2/qavversion");
    common::WriteLog("版本資訊URL:" + url);
    try {
        QString text =
            platform::FromUtf8OrCp950(platform::HttpClient(ServerOptions(true)).Get(RequireUrl(url)));
        common::WriteLog(text);
        return text;
    } catch (const platform::Error& error) {
        const QStringList lines{"取得版本資訊失敗 RUL:" + url, "錯誤訊息:" + error.Message()};
        for (const QString& line : lines) {
            common::WriteLog(line);
        }
        platform::ShowMessage(lines.join("\r\n"));
        return {};
    }
}

int Number(const QString& text, int start, int length) {
    return static_cast<int>(common::ToInt(text.mid(start, length)));
}

template <class Moment>
Moment Valid(const Moment& moment, const QString& text) {
    if (!moment.isValid()) {
        throw common::EConvertError("「" + text + "」不是有效的日期");
    }
    return moment;
}

QDateTime ParseServerDateTime(const QString& text) {
    if (text.isEmpty()) {
        return platform::Now();
    }
    const QDate date(Number(text, 0, 3) + common::kRocYearOffset, Number(text, 3, 2), Number(text, 5, 2));
    const QTime time(Number(text, 8, 2), Number(text, 10, 2), Number(text, 12, 2));
    return {Valid(date, text), Valid(time, text), Qt::UTC};
}

QDate ParseDueDate(const QString& text) {
    return text.isEmpty() ? platform::Now().date()
                          : Valid(QDate(Number(text, 0, 4), Number(text, 4, 2), Number(text, 6, 2)), text);
}

}  // namespace

VersionReply CheckVersion() {
    VersionReply reply = ParseVersionReply(FetchVersionText());
    common::WriteLog(LocalVersionText());
    common::WriteLog(OnlineVersionText(reply));
    return reply;
}

VersionReply CheckVersionWaiting() {
    const platform::Progress wait("版本檢查中，請稍候...");
    return CheckVersion();
}

VersionReply ParseVersionReply(const QString& reply) {
    const QStringList values =
        SplitReply(reply, {"result_id", "qav_dueday", "qav_id_dueday", "qav_ver", "qav_date", "anc_date",
                           "anc_url", "anc_title", "date_time", "year_mon"});
    return {values[0], values[1], values[3], values[4], values[5],
            values[6], values[7], values[8], values[9]};
}

bool RequireCurrentVersion(const VersionReply& reply) {
    const bool current = !reply.version.isEmpty() && reply.version == common::gVersion;
    if (!current) {
        platform::MsgWarning("版本過舊，請更新申報軟體版本(最新版為：" + reply.version + ")");
    }
    return current;
}

void CheckUploadPeriod(const VersionReply& reply, bool isBatch) {
    const QDateTime now = ParseServerDateTime(reply.serverDateTime);
    const QDate today = now.date();
    const QDate due = ParseDueDate(reply.dueDay);
    if (today.day() <= kLastUploadDay || today.year() != due.year() || today.month() != due.month()) {
        return;
    }
    const QString nowText = QString("[現在時間%1-%2]")
                                .arg(today.year() - common::kRocYearOffset, 2, 10, QChar('0'))
                                .arg(now.toString("MM-dd HH:mm:ss"));
    if (today > due) {
        platform::MsgInfo("現在非上傳期間，無法經由網路申報上傳[上傳期間 每月1日~17日] " + nowText,
                          "審核程式");
    } else if (!isBatch) {
        platform::MsgInfo("現在非上傳期間，「申報上傳」步驟僅能繳稅[上傳期間 每月1日~17日]" + nowText,
                          "審核程式");
    }
}

VersionState CompareVersion(const QString& localVersion, const QString& localDate,
                            const QString& onlineVersion, const QString& onlineDate) {
    if (localVersion == onlineVersion) {
        return localDate == onlineDate ? VersionState::Current : VersionState::UpdateAdvised;
    }
    const bool sameRelease = localVersion.left(kReleaseLength) == onlineVersion.left(kReleaseLength);
    return sameRelease ? VersionState::UpdateRequired : VersionState::Reinstall;
}

QString LocalVersionText() {
    return "目前使用版本：" + common::gVersion + "，版本日期：" + common::gVersionDate;
}

QString OnlineVersionText(const VersionReply& reply) {
    constexpr int kVersionWidth = 8;
    return "線上最新版本：" + common::PadLeft(reply.version, kVersionWidth) + "，版本日期：" +
           common::PadLeft(reply.versionDate, common::kRocDateLength);
}

void StartUpdater() {
    const QString updater = platform::ProgramFile("Update");
    if (!platform::StartDetached(updater)) {
        throw platform::Error("無法啟動更新程式：" + updater);
    }
}

}  // namespace upload
