/*
 * Looks up the business for an entry screen and words its headings; a failed lookup is reported
 * here, in the status bar and in a message, so a caller need only stop on the empty result.
 */
#include "invoices/ui/business.h"

#include "platform/prompter.h"
#include "widgets/shell.h"

namespace invoices {

std::optional<database::TBanRec> FindBusiness(const QString& ban) {
    std::optional<database::TBanRec> business = database::LoadBanRec(ban);
    if (!business) {
        const QString message = "找不到營業人建檔資料";
        widgets::ShowStatusMsg(widgets::StatusKind::Error, message);
        platform::ShowMessage(message);
    }
    return business;
}

QString BusinessHeading(const database::TBanRec& business) {
    return "統一編號:" + business.BAN + " 營業人名稱:" + business.Name.trimmed();
}

QString HeadingWithLosn(const database::TBanRec& business) {
    return BusinessHeading(business) + "  稅籍編號:" + business.LOSN;
}

}  // namespace invoices
