#include "basicdata/ui/agent_form.h"

#include "basicdata/agent_checks.h"
#include "common/period.h"
#include "database/data_module.h"
#include "platform/prompter.h"

namespace basicdata {

using namespace widgets;

namespace {

constexpr int kNameLength = 50;
constexpr TextFilter kEmail{kAllTextTypes & ~ceftSpace, TRDXUseBig5Type::cubNo, kExportableSymbols};

}  // namespace

TfrmQAVWS171B::TfrmQAVWS171B()
    : BasicDataForm("[QAVWS171]代理人基本資料登錄", {"Agn", "代理人基本資料檔說明檔"}) {
    AddAgentFields();
    AddContactFields();
    AddGrid({{"AGENT_BAN_IDN"},
             {"AGENT_BAN_NM"},
             CountyColumn("AGENT_HSNCD", "縣市"),
             {"AGENT_BANADDR"},
             {"AGENT_BANTEL_AREA_NO"},
             {"AGENT_BANTEL_NO"},
             {"AGENT_BANTEL_EXT_NO"},
             {"AGENT_BANEMAIL"},
             {"AGENT_CONTACTNAME"},
             {"AGENT_CONTACTTEL_AREA_NO"},
             {"AGENT_CONTACTTEL_NO"},
             {"AGENT_CONTACTTEL_EXT_NO"},
             {"AGENT_CONTACTEMAIL"},
             {"UPD_DATE", "資料異動日"}});
    ConnectPanel();
    Panel().Open(database::dmQAV().dbQavMain, {.table = "QAVDB1_AGENTCONTACT", .order = {"AGENT_BAN_IDN"}});
}

void TfrmQAVWS171B::AddAgentFields() {
    FieldGrid& grid = AddGroup("代理人基本資料", 2);
    grid.Add<TRDXEdit>({.name = "cedtAGENT_BAN",
                        .column = "AGENT_BAN_IDN",
                        .label = "代理人統一編號",
                        .filter = kCapitalsAndDigits,
                        .required = true});
    grid.Add<TRDXEdit>({.name = "cedtAgent_Ban_NM",
                        .column = "AGENT_BAN_NM",
                        .label = "代理人名稱",
                        .maxLength = kNameLength,
                        .filter = kFullWidth,
                        .required = true});
    AddCounty(grid, {.name = "crdxAgent_HSNCD",
                     .column = "AGENT_HSNCD",
                     .label = "縣市別代號",
                     .caption = "營業地址",
                     .checkAlways = true,
                     .span = 2});
    grid.Join<TRDXEdit>({.name = "cedtAgent_BanAddr",
                         .column = "AGENT_BANADDR",
                         .label = "代理人地址",
                         .caption = kNoCaption,
                         .maxLength = kNameLength,
                         .filter = kFullWidth,
                         .required = true});
    AddPhone(grid, {{.name = "cedtAgent_BanTel_Area_No",
                     .column = "AGENT_BANTEL_AREA_NO",
                     .label = "代理人電話區域碼",
                     .caption = "代理人電話",
                     .checkAlways = true},
                    {.name = "cedtAgent_BanTel_No",
                     .column = "AGENT_BANTEL_NO",
                     .label = "代理人電話",
                     .checkAlways = true},
                    {.name = "cedtAgent_BanTel_Ext_No",
                     .column = "AGENT_BANTEL_EXT_NO",
                     .label = "代理人電話分機號碼"}});
    grid.Add<TRDXEdit>({.name = "cedtAgent_BanEMail",
                        .column = "AGENT_BANEMAIL",
                        .label = "電子郵件信箱",
                        .caption = "代理人電子郵箱",
                        .filter = kEmail});
}

void TfrmQAVWS171B::AddContactFields() {
    FieldGrid& grid = AddGroup("代理人聯絡資料", 2);
    grid.Add<TRDXEdit>({.name = "cedtAgent_ContactName",
                        .column = "AGENT_CONTACTNAME",
                        .label = "承辦聯絡人",
                        .caption = "聯絡人姓名",
                        .filter = kFullWidth,
                        .required = true});
    grid.NewRow();
    AddPhone(grid, {{.name = "cedtAgent_ContactTel_Area_No",
                     .column = "AGENT_CONTACTTEL_AREA_NO",
                     .label = "聯絡人電話區域碼",
                     .caption = "聯絡人電話",
                     .checkAlways = true},
                    {.name = "cedtAgent_ContactTel_No",
                     .column = "AGENT_CONTACTTEL_NO",
                     .label = "聯絡人電話",
                     .checkAlways = true},
                    {.name = "cedtAgent_ContactTel_Ext_No",
                     .column = "AGENT_CONTACTTEL_EXT_NO",
                     .label = "聯絡人電話分機號碼"}});
    grid.Add<TRDXEdit>({.name = "cedtAgent_ContactEmail",
                        .column = "AGENT_CONTACTEMAIL",
                        .label = "電子郵件信箱",
                        .filter = kEmail});
}

void TfrmQAVWS171B::ConnectPanel() {
    TRDXKernel& panel = Panel();
    panel.BeforeAppend = panel.BeforeUpdate = [this] { return Passes(CheckAgent(Panel().EnteredRow())); };
    panel.BeforePost = [](platform::SqlRow& row, bool) { row.Set("UPD_DATE", common::GetRocTodayText()); };
    panel.AfterUpdate = [this] {
        platform::ShowMessage("存檔成功!!");
        ShowStatus(StatusKind::Error, "資料已儲存");
    };
    panel.AfterAppend = [this] {
        Panel().AfterUpdate();
        Panel().FocusFirst();
    };
    panel.BeforeDelete = [] { return platform::MsgYesCancelDestructive("是否刪除此筆資料？"); };
}

}  // namespace basicdata
