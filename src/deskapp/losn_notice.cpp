/*
 * Leads the user through a change of a business's tax registration number. ShowLosnChangeNotice
 * first asks whether to convert the data already entered, then converts it, and then offers to
 * repeat the exports. A refusal ends it before any conversion.
 */
#include "deskapp/losn_notice.h"

#include <QCommandLinkButton>

#include "appbase/losn_notice_page.h"
#include "basicdata/conversion.h"
#include "platform/prompter.h"
#include "transfer/ui/screens.h"
#include "widgets/guard.h"

namespace deskapp {
namespace {

using appbase::TfrmMsgForm1;

// byLink changes only the wording of the first line.
bool AskToConvert(bool byLink, const basicdata::LosnNotice& notice) {
    TfrmMsgForm1 page;
    page.AddStatus(QString("※修改「基本資料」之稅籍編號：") + (byLink ? "請先完成" : "完成"));
    page.AddLines({"如要申報上傳，請依序再修改下列資料之稅籍編號：",
                   "1.(順序1)已建檔「各項登錄(含進銷項、申報書) 」", "2.(順序2)已轉出檔案",
                   "以免無法申報上傳或申報之稅籍編號不正確。", "(尚「未」建檔、轉出，省略順序1、順序2)"});
    page.AddRule();
    page.AddStatus("※(順序1)是否修改「各項登錄(含進銷項、申報書)」\n之稅籍編號?");
    page.AddLines({"統一編號:" + notice.ban, "所屬年月:" + notice.year + "年" + notice.month + "月",
                   "營業地址縣市:" + notice.county + "　稅籍編號:" + notice.losn,
                   "(如帶出之稅籍編號不正確，請先修改基本資料之稅籍編號)", "營業人名稱:" + notice.name});
    page.AddAcceptButton("是(&Y)");
    page.AddRejectButton("否(&N)");
    // The second question appears only after a yes to the first, and both must be agreed to.
    return page.ShowModal() && platform::MsgOkCancelDestructive("請確認是否進行修改？");
}

void OfferExports(const basicdata::LosnNotice& notice) {
    TfrmMsgForm1 page;
    // The links' closures refer to the caller's notice. That holds because ShowModal keeps this
    // function running for as long as the page can be clicked.
    const auto addLink = [&](const QString& name, const QString& caption, const std::function<void()>& open) {
        auto* link = widgets::Named<QCommandLinkButton>(name, caption);
        widgets::OnClick(link, open);
        page.Body().addWidget(link);
    };
    page.AddLines({"所屬年月:" + notice.year + "年" + notice.month + "月　統一編號:" + notice.ban});
    page.AddStatus("※(順序1-完成)已修改「各項登錄(含進銷項、申報書)」之稅籍編號。");
    page.AddRule();
    page.AddLines(
        {"※(順序2)已「轉出」檔案皆須重新轉出：", "　請點選下列連結後，「接續至轉出程式完成轉出」作業。"});
    addLink("lbStep4", "重新轉出「進銷項」等(步驟4)",
            [&] { transfer::ShowInvoiceExport(common::kUpLoadPathIndex, notice.ban); });
    addLink("lbStep9", "重新轉出「申報書」(步驟9)", [&] { transfer::ShowDeclarationExport(notice.ban); });
    page.AddLines({"　（未轉出省略順序2）", "※(順序3)已「審核」資料皆須重新審核，才能上傳申報資料。"});
    page.AddAcceptButton("關閉視窗");
    page.ShowModal();
}

}  // namespace

bool ShowLosnChangeNotice(bool byLink, const basicdata::LosnNotice& notice) {
    if (!AskToConvert(byLink, notice)) {
        return false;
    }
    if (basicdata::ProcData(notice.ban, notice.ban)) {
        OfferExports(notice);
    }
    // True means that the user agreed, not that the conversion worked: when ProcData returns
    // false, only the page of exports is left out.
    return true;
}

}  // namespace deskapp
