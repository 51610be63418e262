/*
 * Shows the warning about abolished tax offices in two steps, first the message with the
 * businesses concerned and then the announcement page, and neither of them for an empty list.
 */
#include "audit/ui/notices.h"

#include "audit/audit_run.h"
#include "platform/paths.h"
#include "widgets/notice_forms.h"

namespace audit {

void ShowAbolishedOfficeNotice(const QStringList& bans) {
    constexpr int kPageWidth = 740;
    constexpr int kPageHeight = 320;
    if (!bans.isEmpty()) {
        widgets::TfrmMsgForm5::PdShowDescription(AbolishedOfficeNotice(bans), "注意",
                                                 widgets::NoticeButton::OK);
        widgets::ShowWebMsg(platform::ProgramFile("Msg/msg-11212-Later.html"), "公告", kPageWidth,
                            kPageHeight);
    }
}

}  // namespace audit
