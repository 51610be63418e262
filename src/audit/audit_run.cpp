/*
 * Runs an audit step over a list of businesses and reports on it. `ForEachBusiness` calls the
 * step's function for one BAN after another, and that function adds its lines to `successes` and
 * `failures`, from which `Summary` takes its counts. Stopping works through the global
 * `platform::gStopFlag`, which `StopCheck` sets from the wait window and the loop tests between
 * businesses.
 */
#include "audit/audit_run.h"

#include "common/log.h"
#include "common/work_period.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/progress.h"

namespace audit {

// The name is fixed here, so `WriteRunLog` and `Summary` agree on it however long the run lasts.
AuditRun::AuditRun()
    : runLogName_(common::gLogPath + platform::Now().toString("yyyy-MM-dd-HH-mm-ss") + ".err") {}

bool AuditRun::ForEachBusiness(const QStringList& bans, const RunTexts& texts,
                               const std::function<void(const QString&)>& audit) {
    // The flag is global: left set by an earlier run, it would end this one before its first
    // business.
    platform::gStopFlag = false;
    for (qsizetype i = 0; i < bans.size() && !platform::gStopFlag; ++i) {
        try {
            platform::WaitState wait = {.text = texts.waiting.arg(bans[i])};
            if (texts.stoppable) {
                // Only a stoppable step gets a count and a cancel handler. For the second of three
                // businesses it shows position 2 of 3.
                wait = {.text = wait.text, .maximum = bans.size(), .position = i + 1, .onCancel = StopCheck};
            }
            const platform::Progress progress(wait);
            // Tested again, as a stop may have come since the loop condition was evaluated.
            if (!platform::gStopFlag) {
                audit(bans[i]);
            }
        } catch (const std::exception& error) {
            // Without such a text the business ends up in neither list, and `Summary` does not
            // count it.
            if (!texts.exception.isEmpty()) {
                failures << texts.exception.arg(bans[i]);
            }
            common::WriteLog(platform::MessageOf(error));
            if (!texts.console) {
                platform::ShowMessage(platform::MessageOf(error));
            }
            return false;
        }
    }
    // Also reached after a stop, so a caller that must tell the two apart has to look at
    // `gStopFlag`.
    return true;
}

void AuditRun::WriteRunLog(const QStringList& lines) const {
    if (!lines.isEmpty()) {
        platform::WriteFile(runLogName_,
                            QByteArray(platform::kUtf8Bom + lines.join("\r\n").toUtf8() + "\r\n"));
    }
}

QString AuditRun::Summary(const QString& subject, const QString& indent) const {
    const QStringList lines = {subject + QString("件數有%1家").arg(successes.size() + failures.size()),
                               QString("成功件數%1家").arg(successes.size()),
                               QString("異常件數%1家").arg(failures.size()), "記錄檔存放在" + runLogName_};
    return lines.join("\r\n" + indent);
}

QString UnknownBusinessText(const QString& ban) {
    return "查無統編：" + ban + "\r營業人基本資料,請先設定好營業人基本資料再行審核!!";
}

void StopCheck() {
    if (platform::MsgYesNo("是否要中斷作業?")) {
        platform::gStopFlag = true;
    }
}

bool IsAbolishedOffice(QStringView county, QStringView losn) {
    // The first four characters of the number name the office. In county H, "3935" lies between
    // the bounds and counts as abolished, while "3938" does not; comparing as text works because
    // both sides have four digits.
    const QStringView office = losn.left(4);
    const bool abolished = (county == u"C" && office.startsWith(u"02")) ||
                           (county == u"H" && office >= u"3933" && office <= u"3937");
    // Also a comparison of text, which holds for periods of five digits: "11210" is before the
    // change, "11302" after it.
    return abolished && common::gWorkPeriod >= u"11212";
}

QString AbolishedOfficeNotice(const QStringList& bans) {
    return "稅籍編號為「舊」稽徵機關，自113年1月1日起，請依調整後「新」稽徵機關之稅籍編號(調整前4碼)"
           "申報。\r\n\r\n"
           "【稅籍編號異常】統一編號列表：\r\n\r\n" +
           bans.join("\r\n");
}

}  // namespace audit
