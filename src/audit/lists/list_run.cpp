/*
 * Runs an audit over the lists of many businesses and supplies the verdicts, messages and keys
 * that such audits need. ForEachBusiness sorts each outcome into successes or failures and writes
 * the failures to the run log. EndRun is the common way to give up: it sets the global stop flag
 * and returns Blocked for the business in hand.
 */
#include "audit/lists/list_run.h"

#include "platform/prompter.h"

namespace audit {

void ListRun::ForEachBusiness(const QStringList& bans, const std::function<Verdict(const QString&)>& audit) {
    const QString failure = subject_ + "[%1]審核失敗";
    run_.ForEachBusiness(bans, {.waiting = WaitText("%1"), .exception = failure}, [&](const QString& ban) {
        // Warnings are counted as a failure here, although the list may have received its mark.
        if (audit(ban) == Verdict::Clean) {
            run_.successes << ban;
        } else {
            run_.failures << failure.arg(ban);
        }
    });
    run_.WriteRunLog(run_.failures);
}

std::optional<Filing> ListRun::OpenFiling(const QString& ban) const {
    std::optional<database::TBanRec> business = database::LoadBanRec(ban);
    if (!business) {
        platform::ShowMessage(UnknownBusinessText(ban));
        return std::nullopt;
    }
    return Filing(folder_, std::move(*business));
}

Verdict ListRun::RefuseUnauditedInvoices(const QString& ban) const {
    platform::ShowMessage(
        QString("統編[%1]之進銷項檔執行「%2審核」失敗，其原因可能： \r"
                " (1)進銷項資料檔已被異動，請重新執行「進銷項資料審核」。 \r"
                " (2)進銷項資料審核後有重大異常，請釐正進銷項資料後重新轉出，再執行「進銷項資料審核」， \r"
                "    「進銷項資料審核」成功後，再執行「%2審核」。 ")
            .arg(ban, subject_));
    return EndRun();
}

Verdict EndRun() {
    platform::gStopFlag = true;
    return Verdict::Blocked;
}

void ListVerdict::Refuse(const QString& message) {
    Block();
    platform::ShowMessage(message);
}

QString OtherBanText(QStringView found, const QString& fileName, const QString& ban) {
    // One call of arg fills in all three texts, so a percent sign and digit in the file's own data
    // are not taken for a placeholder.
    return QString(
               "統一編號 %1\r 與%2統一編號 %3 有不一致情形，請檢查 !!\r"
               " 或請檢查您的檔案內是否有空白行，若有空白行請刪除空白行再審核 !! ")
        .arg(found, fileName, ban);
}

QString NotAsRegisteredText(const QString& label, QStringView found, const QString& registered) {
    return QString("%1 %2\r與申報之營業人基本資料%1 %3 有不一致情形，請檢查 ！")
        .arg(label, found, registered);
}

QString IndexKey(std::initializer_list<QStringView> parts) {
    QString key;
    for (const QStringView part : parts) {
        // The line break after each part keeps the borders apart: "AB", "C" and "A", "BC" give
        // different keys. Whoever stores and whoever looks up must pass the parts in the same
        // order.
        key.append(part).append(u'\n');
    }
    return key;
}

}  // namespace audit
