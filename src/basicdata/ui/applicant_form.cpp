#include "basicdata/ui/applicant_form.h"

#include "basicdata/applicant_changes.h"
#include "basicdata/applicant_checks.h"
#include "common/audit_marks.h"
#include "common/work_period.h"
#include "database/data_module.h"
#include "database/invoice_search.h"
#include "platform/prompter.h"
#include "widgets/web_links.h"

namespace basicdata {

using namespace widgets;
using platform::ShowMessage;
using platform::SqlRow;

namespace {

constexpr char kTitle[] = "[QAVWS101]營業人基本資料登錄";
constexpr int kYearDigits = 3;

}  // namespace

TFrmQAVWS101B::TFrmQAVWS101B(LosnNoticeHandler showLosnNotice)
    : BasicDataForm(kTitle, {"Apply", "營業人基本資料檔說明檔"}), showLosnNotice_(std::move(showLosnNotice)) {
    AddBusinessFields();
    AddDeclarantFields();
    AddTools();
    AddRows();
    ConnectPanel();
    Panel().Open(database::dmQAV().dbQavMain, {.table = "QAVDB1_APPLYER", .order = {"BAN"}});
}

void TFrmQAVWS101B::ConnectPanel() {
    TRDXKernel& panel = Panel();
    panel.AfterResetData = [this] {
        FollowControls();
        losnLink_->setVisible(CheckHSN_LOSN2(county_->Text()));
    };
    panel.AfterClear = [this] {
        FollowControls();
        SelectAll(false);
    };
    panel.BeforeAppend = [this] { return MaySave(true); };
    panel.BeforeUpdate = [this] { return MaySave(Panel().IsEmpty()); };
    panel.BeforePost = [](SqlRow& row, bool) { row.Set("UPD_DATE", common::gRocToday); };
    panel.AfterUpdate = [this] { AfterSave(); };
    panel.AfterAppend = [this] {
        AfterSave();
        Panel().FocusFirst();
    };
    panel.OnActionSuccess = [this](TRDXStateType state) {
        ReportSuccess(state);
        ShowStatus(StatusKind::Error,
                   "修正此檔後,若存在已登錄完竣之進銷項與申報書資料,需再執行營業人基本資料轉換作業");
    };
    panel.ConfirmDelete = false;
    panel.DoDBDelete = [this] { return DeleteSelected(); };
    panel.AddShortCut(Qt::Key_F9, [this] {
        if (!Panel().IsEmpty()) {
            ToggleSelected(Panel().Rows().Current());
        }
    });
}

bool TFrmQAVWS101B::CloseQuery() {
    return platform::MsgOkCancel(kCloseQuestion);
}

void TFrmQAVWS101B::FollowControls() {
    setWindowTitle(name_->Text().isEmpty() ? kTitle : name_->Text());
    psToHead_->SetShown(paidMark_->Text() != kSingleEstablishment);
    headBan_->SetShown(paidMark_->Text() == kBranch);
    const bool filesItself = declarantMark_->Text() == kFilesItself;
    certificate_->SetEnabled(!filesItself);
    if (filesItself) {
        certificate_->Clear();
    }
}

void TFrmQAVWS101B::PaidMarkChanged() {
    FollowControls();
    const QString mark = paidMark_->Text();
    if (mark != kBranch) {
        headBan_->Clear();
    }
    ShowHeadOfficeNotice();
    if ((mark == kHeadOffice || mark == kBranch) &&
        !platform::MsgYesNo(
            "依營業稅法第３８條第２項規定，須經Orlet核准始得由總機構彙總報繳。貴公司(行號)是否業經Orlet核准？"
            "點選「否」者，請重新選擇「總繳代號」為「單一機構報繳」，以避免申報資料錯誤。"
            "另得前往Orlet稅務入口網下載申請書，填妥後逕向總機構稅籍登記所在地稽徵機關提出申請。")) {
        OpenLink(kHeadOfficeApprovalPage);
    }
}

void TFrmQAVWS101B::ShowHeadOfficeNotice() const {
    if (paidMark_->Text() == kHeadOffice && psToHead_->isChecked()) {
        ShowMessage(
            "營業人進銷項資料併總公司合併申報時，總機\r\n構須向所在地Venhal申請核准由總機構合併\r\n"
            "申報進銷媒體資料，始可辦理合併申報作業");
    }
}

void TFrmQAVWS101B::CopyContactToDeclarant() {
    for (const auto& [from, to] :
         {std::pair{"AGENT_NM_X30", "DECLNT"}, std::pair{"AGENT_TEL_AREA_NO", "DECLNT_TEL_AREA_NO"},
          std::pair{"AGENT_TEL_NO", "DECLNT_TEL_NO"}, std::pair{"AGENT_TEL_EXT_NO", "DECLNT_TEL_EXT_NO"}}) {
        Panel().Control(to).SetText(Panel().Control(from).Text());
    }
}

QString TFrmQAVWS101B::TakeOverHeadOffice(const QString& headBan) {
    const HeadOfficeCheck check = CheckHeadOffice(headBan);
    if (check.headOffice) {
        Panel().Control("VAT_FLG_MODE").SetText(check.headOffice->Text("VAT_FLG_MODE"));
        for (const char* mark : {"DCRD_MK", "PS_TO_HEAD_MK"}) {
            Panel().Control(mark).SetText(check.headOffice->Text(mark) == "Y" ? "Y" : "N");
        }
    }
    return check.message;
}

bool TFrmQAVWS101B::MaySave(bool isNew) {
    const SqlRow entered = Panel().EnteredRow();
    if (const std::optional<Finding> finding = CheckApplicantIsComplete(entered, isNew)) {
        return Passes({*finding});
    }
    if (!Passes(CheckApplicantNumbers(entered))) {
        return false;
    }
    oldRow_ = isNew ? std::nullopt : std::optional(Panel().Rows().Current());
    if (oldRow_) {
        common::DeleteUploadCrcKey();
        common::DeleteAuditCrcKey();
        WarnOfUpdate();
    }
    if (!psToHead_->IsShown()) {
        psToHead_->Clear();
    }
    OfferDirectRefund();
    return true;
}

void TFrmQAVWS101B::WarnOfUpdate() {
    if (oldRow_->Text("VAT_LOSN_X9") == losn_->Text()) {
        ShowMessage("注意:營業人基本資料已變更，已審核過的資料皆須重新審核才能上傳 !!");
    } else if (!HasRenumberedRows(oldRow_->Text("BAN"))) {
        ShowMessage(
            "\"稅籍編號\"已經變動，請依序執行以下步驟，調整營業相關檔案資料：\r"
            "  1‧『基本資料登錄』功能選單，選擇「營業人基本資料轉換」\r      程式。\r"
            "  2‧重新執行進銷與申報書轉檔作業。\r"
            "  3‧已審核資料皆須重新審核才能上傳申報資料。");
    }
}

void TFrmQAVWS101B::OfferDirectRefund() {
    if (!directRefund_->isChecked() &&
        platform::MsgYesNo(
            "本次申報或日後如有核定退稅款，建議您使用便利又快速之直撥退稅方式，"
            "可節省您前往金融機構提兌退稅支票寶貴時間及早日收到退稅款。\r請問您是否採用直撥退稅?")) {
        directRefund_->setChecked(true);
        OpenLink(kDirectRefundPage);
    }
}

void TFrmQAVWS101B::AfterSave() {
    ShowMessage("存檔成功!!");
    if (!oldRow_) {
        return;
    }
    const SqlRow saved = Panel().Rows().Current();
    const QString mark = saved.Text("PS_TO_HEAD_MK");
    const bool markChanged = oldRow_->Text("PS_TO_HEAD_MK") == (mark == "Y" ? "N" : "Y");
    if (saved.Text("TOTAL_PAID_MK") == kHeadOffice && markChanged &&
        platform::MsgOkCancelDestructive(
            "總機構之「進銷資料併總機構合併申報」選項已變更，\r是否同步更正所有分支機構與總機構一致?")) {
        const int64_t branches = SetBranchesPsToHead(saved.Text("BAN"), mark);
        Panel().Refresh();
        ShowMessage(QString("已更新%1筆資料").arg(branches));
    }
    const QString oldLosn = oldRow_->Text("VAT_LOSN_X9");
    if (!oldLosn.isEmpty() && oldLosn != saved.Text("VAT_LOSN_X9")) {
        const bool renumbered = HasRenumberedRows(saved.Text("BAN"));
        losnLink_->setVisible(renumbered);
        if (renumbered) {
            ShowHSN_LOSN(false);
        }
    }
}

bool TFrmQAVWS101B::HasRenumberedRows(const QString& ban) const {
    return CheckHSN_LOSN(county_->Text(), losn_->Text()) && database::CountBanDetailRows(ban) > 0;
}

void TFrmQAVWS101B::ShowHSN_LOSN(bool byLink) const {
    const SqlRow& row = Panel().Rows().Current();
    Raise(showLosnNotice_, byLink,
          LosnNotice{.ban = row.Text("BAN"),
                     .year = common::gWorkPeriod.left(kYearDigits),
                     .month = common::gWorkPeriod.mid(kYearDigits),
                     .county = row.Text("HSN_CD") + " " + CountyName(row.Text("HSN_CD")),
                     .losn = row.Text("VAT_LOSN_X9"),
                     .name = row.Text("BAN_NM_X30")});
}

void TFrmQAVWS101B::ToggleSelected(const SqlRow& row) {
    if (!chkBanList_.insert(row.Text("BAN")).second) {
        chkBanList_.erase(row.Text("BAN"));
        selectAll_->setChecked(false);
    }
    grid_->Repaint();
}

void TFrmQAVWS101B::SelectAll(bool all) {
    chkBanList_.clear();
    database::RowSource& rows = Panel().Rows();
    for (int index = 0; const SqlRow* row = all ? rows.At(index) : nullptr; ++index) {
        chkBanList_.insert(row->Text("BAN"));
    }
    selectAll_->setChecked(all);
    grid_->Repaint();
}

bool TFrmQAVWS101B::DeleteSelected() {
    if (chkBanList_.empty()) {
        ShowStatus(StatusKind::Error, "請先勾選要刪除的資料(F9 勾選目前這一筆)");
        return false;
    }
    if (!platform::MsgYesCancelDestructive(QString("將刪除 %1 筆資料，是否執行？").arg(chkBanList_.size()))) {
        return false;
    }
    const QStringList bans(chkBanList_.begin(), chkBanList_.end());
    SelectAll(false);
    DeleteApplicants(bans);
    return true;
}

}  // namespace basicdata
