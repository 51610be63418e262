/*
 * Holds the table of steps that ties codes, buttons and captions to the functions they run,
 * together with the small functions that only this table uses. A step with an empty code has only
 * its button, while one without a button is reached by its code.
 */
#include "auditapp/steps.h"

#include <QFileDialog>

#include "appbase/losn_notice_page.h"
#include "appbase/main_window_parts.h"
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

// The button's way into the cross-check: it first reminds the user to keep the media files in one
// folder. A command line runs `RunQav230` directly and shows no reminder.
void CrossCheckFromButton() {
    platform::ShowMessage("進行勾稽審核作業前，\r請先確認欲勾稽之相關媒體檔案需存放於相同路徑之下。");
    audit::RunQav230();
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
    // A cancelled file dialog gives an empty path, and nothing is imported.
    if (path.isEmpty()) {
        return;
    }
    // The message of completion follows the import inside the `try`, so a failed import shows its
    // error instead. Errors of other types pass on to the caller.
    try {
        basicdata::ImportInvoiceTracks(path);
        platform::ShowMessage("完成");
    } catch (const platform::Error& error) {
        platform::MsgError(error.Message());
    }
}

// The target is always INVO.txt among the program's files; the user is not asked. An error from
// the export leaves this function before the message is shown.
void ExportTracks() {
    const QString path = platform::ProgramFile("INVO.txt");
    basicdata::ExportInvoiceTracks(path);
    platform::ShowMessage("已轉出至" + path);
}

}  // namespace

// The table is built at the first call and kept until the program ends, so references and
// iterators into it stay valid, and two calls give iterators of the same vector.
const std::vector<Step>& Steps() {
    using enum ButtonGroup;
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
        {"", Filing, "GradBtn10", "步驟七、列印申報收執聯/繳款書", upload::PrintUploadReceipts},
        {"", Data, "GradBtn7", "營業人基本資料建檔",
         [] { basicdata::ShowApplicantFormModal(ExplainLosnChange); }},
        {"QAV290", Data, "GradBtn11", "零稅率 / 固定資產退稅資料審核", audit::RunQav290},
        {"", Batch, "GradBtn8", "整批申報代理人資料建檔", basicdata::ShowAgentFormModal},
        {"", Tracks, "Button1", "發票字軌匯入", ImportTracks},
        {"", Tracks, "Button2", "發票字軌轉出", ExportTracks},
        {.code = "QAV270", .run = audit::RunQav270},
    };
    return steps;
}

}  // namespace auditapp
