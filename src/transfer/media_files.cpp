#include "transfer/media_files.h"

#include "common/failure_heading.h"
#include "common/identity.h"
#include "components/record_file.h"
#include "database/applicants.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace transfer {

QString MediaPath(const QString& folder, const QString& ban, const components::RecordLayout& layout) {
    if (!common::IsEightDigits(ban)) {
        throw platform::Error("統一編號[" + ban + "]不是8位數字，無法作為檔案名稱。");
    }
    return platform::JoinPath(folder, ban + layout.Extension());
}

QStringList FilingGroup(const QString& ban) {
    const std::optional<database::TBanRec> business = database::LoadBanRec(ban);
    return business && business->TOHEAD_MK == "Y" ? database::GetBranchBans(ban) : QStringList{ban};
}

void ReportFailure(const QString& headline, const std::exception& error) {
    if (dynamic_cast<const components::ERowRefused*>(&error)) {
        return;  // The loader has shown it, and a second box would only call it unknown.
    }
    // The number before the message is a help context, and no error has one.
    platform::MsgError(common::FailureHeading(error, headline) + "\r0: " + platform::MessageOf(error));
}

}  // namespace transfer
