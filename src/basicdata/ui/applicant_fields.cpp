// What the screen of businesses shows; what it does is in applicant_form.cpp.
#include "basicdata/applicant_checks.h"
#include "basicdata/ui/applicant_form.h"
#include "platform/prompter.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"
#include "widgets/web_links.h"

namespace basicdata {

using namespace widgets;

namespace {

constexpr int kCellsPerRow = 3;
constexpr int kAddressLength = 50;
constexpr TextFilter kBusinessName{kAllTextTypes & ~ceftSymbol, TRDXUseBig5Type::cubOnly};

}  // namespace

void TFrmQAVWS101B::AddBusinessFields() {
    FieldGrid& grid = AddGroup("基本資料", kCellsPerRow);
    grid.Add<TRDXEdit>({.name = "cedtBAN",
                        .column = "BAN",
                        .label = "*營利事業統一編號",
                        .filter = kDigits,
                        .required = true,
                        .checkAlways = true,
                        .hint = "請輸入 8 位數字的統一編號",
                        .check = CheckApplicantBan});
    name_ = grid.Add<TRDXEdit>({.name = "cedtBAN_NM_X30",
                                .column = "BAN_NM_X30",
                                .label = "*營業人名稱",
                                .filter = kBusinessName,
                                .span = 2});
    name_->OnChange = [this] { FollowControls(); };
    losn_ = grid.Add<TRDXEdit>({.name = "cedtVAT_LOSN_X9",
                                .column = "VAT_LOSN_X9",
                                .label = "*營利事業稅籍編號",
                                .filter = kDigits,
                                .required = true,
                                .checkAlways = true,
                                .hint = "請輸入 9 位數字的稅籍編號"});
    grid.Add<TRDXEdit>(
        {.name = "cedtRESP_NM_X30", .column = "RESP_NM_X30", .label = "*負責人姓名", .filter = kFullWidth});
    county_ = AddCounty(
        grid, {.name = "crdxHSN_CD", .column = "HSN_CD", .label = "*營業地址", .span = kCellsPerRow});
    county_->OnExit = [this] {
        losnLink_->setVisible(!losnLink_->isHidden() && CheckHSN_LOSN2(county_->Text()));
    };
    grid.Join<TRDXEdit>({.name = "cedtBAN_ADDR_X100",
                         .column = "BAN_ADDR_X100",
                         .label = "*營業地址",
                         .caption = kNoCaption,
                         .maxLength = kAddressLength,
                         .filter = kFullWidth});
    grid.Add<TRDXEdit>(
        {.name = "cedtAGENT_NM_X30", .column = "AGENT_NM_X30", .label = "*聯絡人姓名", .filter = kFullWidth});
    AddPhone(grid, {{.name = "cedtAgent_ContactTel_Area_No",
                     .column = "AGENT_TEL_AREA_NO",
                     .label = "*聯絡人電話區域碼",
                     .caption = "*聯絡人電話",
                     .span = 2},
                    {.name = "cedtAGENT_TEL_NO_X12", .column = "AGENT_TEL_NO", .label = "*聯絡人電話"},
                    {.name = "cedtAgent_ContactTel_Ext_No",
                     .column = "AGENT_TEL_EXT_NO",
                     .label = "聯絡人電話分機號碼"}});
    AddFilingFields(grid);
}

void TFrmQAVWS101B::AddFilingFields(FieldGrid& grid) {
    paidMark_ =
        grid.Add<TRDXCodeComboBox>({.name = "crdxTOTAL_PAID_MK",
                                    .column = "TOTAL_PAID_MK",
                                    .label = "*總繳代號",
                                    .filter = kDigits,
                                    .codes = {{kSingleEstablishment, "單一機構報繳"},
                                              {kHeadOffice, "總機構彙總報繳"},
                                              {kBranch, "各單位(分支機構)分別申報"}},
                                    .required = true,
                                    .hint = "0 單一機構報繳，1 總機構彙總報繳，2 各單位(分支機構)分別申報"});
    paidMark_->OnChange = [this] { PaidMarkChanged(); };
    grid.Add<TRDXCodeComboBox>({.name = "crdxVAT_FLG_MODE",
                                .column = "VAT_FLG_MODE",
                                .label = "*申報種類",
                                .filter = kDigits,
                                .codes = {{"1", "按期申報"}, {"2", "按月申報"}},
                                .required = true,
                                .hint = "1 按期申報，2 按月申報"});
    grid.Add<TRDXCheckBox>({.name = "cckbDCRD_MK",
                            .column = "DCRD_MK",
                            .label = "直接扣抵法",
                            .uncheckedValue = "N",
                            .grayedValue = " "});

    headBan_ = grid.Add<TRDXEdit>({.name = "cedtHEAD_BAN",
                                   .column = "HEAD_BAN",
                                   .label = "*總機構統編",
                                   .filter = kDigits,
                                   .checkAlways = true,
                                   .hint = "總機構須先建立基本資料",
                                   .check = [this](const QString& ban) { return TakeOverHeadOffice(ban); }});
    psToHead_ = grid.Add<TRDXCheckBox>({.name = "ckbPS_TO_HEAD_MK",
                                        .column = "PS_TO_HEAD_MK",
                                        .label = "進銷資料併總公司合併申報",
                                        .uncheckedValue = "N",
                                        .span = 2});
    psToHead_->OnChange = [this] { ShowHeadOfficeNotice(); };
    // The code of the paid mark shows and hides these two while it is being keyed in.
    headBan_->KeepRoomWhenHidden();
    psToHead_->KeepRoomWhenHidden();

    grid.Add<TRDXEdit>({.name = "cedtAGENT_BAN",
                        .column = "AGENT_BAN_IDN",
                        .label = "代理人統一編號",
                        .filter = kCapitalsAndDigits,
                        .checkAlways = true,
                        .check = CheckAgentId});
    directRefund_ = new TRDXCheckBox({.name = "RDXChBox_REFU_ACC",
                                      .column = "REFU_ACC_MK",
                                      .label = "直撥退稅註記",
                                      .caption = "已申請",
                                      .uncheckedValue = "N"});
    grid.Add(directRefund_, "直接劃撥退稅");
    auto* apply = Named<QPushButton>("btnApplyOnline", "線上申辦");
    grid.Join(apply);
    OnClick(apply, [] {
        if (platform::MsgYesNo("將開啟稅務入口網線上申辦頁面")) {
            OpenLink(kDirectRefundPage);
        }
    });
}

void TFrmQAVWS101B::AddDeclarantFields() {
    FieldGrid& grid = AddGroup("申辦情形", kCellsPerRow);
    declarantMark_ =
        grid.Add<TRDXCodeComboBox>({.name = "crdxDECL_MK",
                                    .column = "DECL_MK",
                                    .label = "*自行或委託辦理申報註記",
                                    .filter = kDigits,
                                    .codes = {{kFilesItself, "自行申報"}, {kFilesThroughAgent, "委託申報"}},
                                    .required = true,
                                    .hint = "1 自行申報，2 委託申報"});
    declarantMark_->OnChange = [this] { FollowControls(); };
    auto* copy = Named<QPushButton>("btnSameAsContact", "同聯絡人");
    grid.Join(copy);
    OnClick(copy, [this] { CopyContactToDeclarant(); });
    grid.Add<TRDXEdit>({.name = "cedtDECLNT",
                        .column = "DECLNT",
                        .label = "*姓名",
                        .filter = kExportableText,
                        .required = true});
    grid.Add<TRDXEdit>({.name = "cedtDECLNT_IDN",
                        .column = "DECLNT_IDN",
                        .label = "*身分證統一編號",
                        .filter = kCapitalsAndDigits,
                        .checkAlways = true,
                        .check = CheckDeclarantId});
    AddPhone(grid, {{.name = "cedtDECLNT_TEL_AREA_NO",
                     .column = "DECLNT_TEL_AREA_NO",
                     .label = "*電話區碼",
                     .caption = "*電話"},
                    {.name = "cedtDECLNT_TEL_NO", .column = "DECLNT_TEL_NO", .label = "*電話"},
                    {.name = "cedtDECLNT_TEL_EXT_NO", .column = "DECLNT_TEL_EXT_NO", .label = "電話分機"}});
    certificate_ = grid.Add<TRDXEdit>(
        {.name = "cedtDECLNT_CER",
         .column = "DECLNT_CER",
         .label = "*證書(登錄)字號",
         .filter = kExportableText,
         .checkAlways = true,
         .span = 2,
         .hint = "委託申報者必須填寫",
         .check = [this](const QString& text) { return CheckCertificate(text, declarantMark_->Text()); }});
}

void TFrmQAVWS101B::AddTools() {
    auto* link = Named<QPushButton>("lbLosnLink", "修改蘆竹、大園、七堵及暖暖區「各項登錄」之稅籍編號");
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet("QPushButton { color: " + kNavy.name() + "; text-decoration: underline; }");
    OnClick(link, [this] { ShowHSN_LOSN(true); });
    AddTool(link);
    losnLink_ = link;

    selectAll_ = Named<QCheckBox>("chkSelectAll", "全選");
    OnClick(selectAll_, [this] { SelectAll(selectAll_->isChecked()); });
    AddTool(selectAll_);
}

void TFrmQAVWS101B::AddRows() {
    grid_ = &AddGrid(
        {{.title = "勾選",
          .checked = [this](const platform::SqlRow& row) { return chkBanList_.contains(row.Text("BAN")); },
          .toggle = [this](const platform::SqlRow& row) { ToggleSelected(row); }},
         {"BAN"},
         {"BAN_NM_X30"},
         {"VAT_LOSN_X9"},
         {"RESP_NM_X30"},
         CountyColumn("HSN_CD", "*縣市"),
         {"BAN_ADDR_X100"},
         {"VAT_FLG_MODE"},
         {"TOTAL_PAID_MK"},
         {"DCRD_MK"},
         {"HEAD_BAN"},
         {"AGENT_NM_X30"},
         {"AGENT_TEL_AREA_NO"},
         {"AGENT_TEL_NO"},
         {"AGENT_TEL_EXT_NO"},
         {"PS_TO_HEAD_MK"},
         {"AGENT_BAN_IDN"},
         {"DECL_MK"},
         {"DECLNT_IDN"},
         {"DECLNT"},
         {"DECLNT_TEL_AREA_NO"},
         {"DECLNT_CER"},
         {"DECLNT_TEL_NO"},
         {"DECLNT_TEL_EXT_NO"},
         {"REFU_ACC_MK"}});
}

}  // namespace basicdata
