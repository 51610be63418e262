/*
 * Asks for a business number and lets the business through to the annual adjustment only if it
 * files alone or is a head office, and uses the method this dialog was opened for. Ask() shows the
 * dialog, Continue() runs the checks in turn, and each failure goes through Refuse(), which leaves
 * the dialog open for another number.
 */
#include "declarations/ui/adjustment_launcher.h"

#include <QFormLayout>

#include "common/identity.h"
#include "common/settings_files.h"
#include "platform/prompter.h"
#include "widgets/look.h"
#include "widgets/shell.h"

namespace declarations {

using rules::AdjustmentMethod;

TFrmQAVWS143::TFrmQAVWS143(AdjustmentMethod method)
    : Dialog("(QAVWS143)年底調整表資料登錄"), method_(method) {
    auto* fields = new QFormLayout;
    fields->addRow("統一編號", ban_);
    Body().addWidget(widgets::HeadingLabel(method == AdjustmentMethod::Direct
                                               ? "年底調整表資料登錄(直接扣抵法)"
                                               : "年底調整表資料登錄(比例扣抵法)"));
    Body().addLayout(fields);
    AddButton("繼續", "btnRUN", [this] { Continue(); })->setDefault(true);
    AddRejectButton("離開");
    ban_->setFocus();
}

std::optional<database::TBanRec> TFrmQAVWS143::Ask() {
    // The result must be tested, since business_ may still hold a business that was refused before
    // the user left.
    return ShowModal() ? business_ : std::nullopt;
}

void TFrmQAVWS143::Continue() {
    if (!common::CheckBan(ban_->Ban())) {
        return Refuse(ban_->Ban().isEmpty() ? "統一編號必須登打" : "統一編號登打錯誤");
    }
    common::SetCurrBan(ban_->Ban());
    business_ = database::LoadBanRec(ban_->Ban());
    if (!business_) {
        return Refuse("找不到營業人建檔資料");
    }
    // Mark 1 counts as a head office only while HEAD_BAN is blank; with a number there the
    // business is refused. Mark 0 passes without this test.
    const bool isHeadOffice = business_->PAID_MK == "1" && common::IsBlank(business_->HEAD_BAN);
    if (business_->PAID_MK != "0" && !isHeadOffice) {
        return Refuse("無法繼續, 請確認該營業人基本資料之總繳代號是否為總機構或單一機構");
    }
    const std::optional<AdjustmentMethod> own = rules::MethodOfMark(business_->DCRD_MK);
    if (own && own != method_) {
        return Refuse(own == AdjustmentMethod::Direct
                          ? "該營業人基本資料之扣抵註記為直接扣抵法，請改以直接扣抵法調整方式進入!"
                          : "該營業人基本資料之扣抵註記非為直接扣抵法，請改以比例法稅額調整方式進入!");
    }
    // A business without a method gets no message: the dialog closes as rejected and Ask() returns
    // nothing.
    done(own ? Accepted : Rejected);
}

void TFrmQAVWS143::Refuse(const QString& reason) {
    widgets::ShowStatusMsg(widgets::StatusKind::Error, reason);
    platform::MsgError(reason);
    ban_->setFocus();
    ban_->selectAll();
}

}  // namespace declarations
