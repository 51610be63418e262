/*
 * Defines the one table of steps that both the main window and the command line work from, along
 * with small functions that its entries call. A step's `run` serves both ways in. Where the button
 * has to warn, check or log first, the entry has a runFromButton as well, which then goes on to
 * the same work.
 */
#include "auditapp/ui/steps.h"

#include <QFileDialog>

#include "appbase/losn_notice_page.h"
#include "audit/ui/screens.h"
#include "basicdata/invoice_tracks.h"
#include "basicdata/ui/screens.h"
#include "common/log.h"
#include "database/old_windows.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "upload/ui/screens.h"

namespace auditapp {
namespace {

void UploadFromCommandLine() {
    upload::RunQav250(upload::StartedFrom::CommandLine);
}

void CrossCheckFromButton() {
    platform::ShowMessage("進行勾稽審核作業前，\r請先確認欲勾稽之相關媒體檔案需存放於相同路徑之下。");
    audit::RunQav230();
}

void RegisterPaymentMethod() {
    upload::ShowPaymentMethodForm(
        "繳稅方式登錄說明：\r\r1.無應納稅額及網際網路繳納稅款之營業人請按取消略過此步驟。\r\r"
        "2.已赴金融機構繳納稅額之營業人應登入相關繳納資料。\r\r"
        "3.尚未繳納稅額之營業人應勾選[尚未繳納]，並應於繳款期限內赴金融機構繳納。");
}

void UploadBatchFromButton() {
    // A true result ends the step with no message from here; QAV280 on the command line goes
    // without this check.
    if (!database::FnChkOSandIfOverDay20180820AM08()) {
        upload::RunQav280();
    }
}

void UploadFromButton() {
    if (database::FnChkOSandIfOverDay20180820AM08()) {
        return;
    }
    common::WriteLog("Upload step-Start");
    upload::RunQav250(upload::StartedFrom::AuditProgram);
    // Written in one go once the upload has returned. If it throws, they are missing, and the log
    // keeps a Start with no End.
    for (const char* stage : {"1", "2", "End"}) {
        common::WriteLog(QString("Upload step-") + stage);
    }
}

/// Only QavDesk holds the data that would have to change, so this program just says what to do there.
void ExplainLosnChange(bool, const basicdata::LosnNotice&) {
    appbase::TfrmMsgForm1 page;
    page.AddStatus("※修改「基本資料」之稅籍編號：完成");
    page.AddLines({"如要申報上傳，請至「建檔程式」依序完成下列作業：", "1.(順序1)於營業人基本資料畫面執行",
                   "　「修改蘆竹、大園、七堵及暖暖區「各項登錄」之稅籍編號」",
                   "2.(順序2)重新轉出檔案(步驟4、步驟9)", "以免無法申報上傳或申報之稅籍編號不正確。",
                   "(尚「未」建檔、轉出，省略順序1、順序2)"});
    page.AddAcceptButton("關閉視窗");
    page.ShowModal();
}

void ImportTracks() {
    const QString path = QFileDialog::getOpenFileName(nullptr, "發票字軌匯入", platform::ProgramFolder());
    if (path.isEmpty()) {
        return;
    }
    // A platform::Error is shown here, and anything else goes on to the caller of the step.
    try {
        const qsizetype stored = basicdata::ImportInvoiceTracks(path);
        platform::ShowMessage(QString("完成\r共匯入%1筆字軌資料。").arg(stored));
    } catch (const platform::Error& error) {
        platform::MsgError(error.Message());
    }
}

void ExportTracks() {
    const QString path = platform::ProgramFile("INVO.txt");
    const QString renameNote = basicdata::ExportInvoiceTracks(path);
    platform::ShowMessage("已轉出至" + path + (renameNote.isEmpty() ? "" : "\r" + renameNote));
}

}  // namespace

// Filled at the first call and constant from then on; the main window relies on this, as it keeps
// the addresses of the entries.
const std::vector<Step>& Steps() {
    using enum ButtonGroup;
    // Positional entries follow the members of Step up to run or runFromButton. One that skips a
    // member names its fields instead: QAV212R has a hint but neither runFromButton nor
    // isAvailable. QAV270 keeps the group None, for which the window makes no buttons, so it runs
    // from the command line alone.
    static const std::vector<Step> steps{
        {"QAV210", Filing, "GradBtn1", "步驟一、進銷項資料審核", audit::RunQav210},
        {.code = "QAV212R",
         .group = Filing,
         .button = "GradBtn4",
         .caption = "步驟二、進銷資料統計表",
         .run = audit::ShowStatistics,
         .hint = "需進銷項審核成功始可產生統計資料"},
        {"QAV220", Filing, "GradBtn2", "步驟三、申報書資料審核", audit::RunQav220},
        {"QAV230", Filing, "GradBtn3", "步驟四、勾    稽    審    核", audit::RunQav230,
         CrossCheckFromButton},
        {"", Filing, "GradBtn12", "   步驟五、繳 稅 方 式 登 錄   ", RegisterPaymentMethod},
        {"QAV250", Filing, "GradBtn6", "步驟六、申    報    上   傳", UploadFromCommandLine,
         UploadFromButton},
        {"", Filing, "GradBtn10", "步驟七、列印申報收執聯/繳款書", upload::PrintUploadReceipts},
        {"", Data, "GradBtn7", "營業人基本資料建檔",
         [] { basicdata::ShowApplicantFormModal(ExplainLosnChange); }},
        {"QAV290", Data, "GradBtn11", "零稅率 / 固定資產退稅資料審核", audit::RunQav290},
        {"", Batch, "GradBtn8", "整批申報代理人資料建檔", basicdata::ShowAgentFormModal},
        {"QAV280", Batch, "GradBtn9", "整批申報上傳", [] { upload::RunQav280(); }, UploadBatchFromButton},
        {.code = "WS004",
         .group = Batch,
         .button = "sb004",
         .caption = "補發申報回執聯",
         .run = upload::ShowReissueForm,
         .isAvailable = upload::HasReissuableUpload},
        {"", Tracks, "Button1", "發票字軌匯入", ImportTracks},
        {"", Tracks, "Button2", "發票字軌轉出", ExportTracks},
        {.code = "QAV270", .run = audit::RunQav270},
    };
    return steps;
}

}  // namespace auditapp
