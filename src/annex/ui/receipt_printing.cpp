/*
 * Lets the user tick businesses and pick preview or print, then reads, builds and puts out one
 * receipt after another. The dialog stores the output as a plain function pointer and gives it
 * out, with the ticked numbers, after it has been accepted. PrintAttachReceipts therefore keeps
 * the dialog as a named object until the loop is over.
 */
#include <QCheckBox>
#include <QFileInfo>

#include "annex/ui/receipt_report.h"
#include "annex/ui/screen_parts.h"
#include "annex/ui/screens.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "reports/output.h"
#include "upload/ui/receipts/receipt_list.h"
#include "widgets/guard.h"
#include "widgets/look.h"
#include "widgets/radio_group.h"

namespace annex {
namespace {

using upload::ReceiptList;
using widgets::Named;
using widgets::PlainLabel;
using Output = void (*)(const reports::Document&);

// The order must match the captions of the radio group, whose index picks the column: 0 is 統一編號, 1
// is 稅籍編號 and 2 is 上傳時間.
constexpr std::array kSortColumns{ReceiptList::kBan, ReceiptList::kLosn, ReceiptList::kUploadTime};

QString ReceiptTime(const QString& ban) {
    // The time shown is the last modification of the receipt file. A file that does not exist
    // gives an invalid time and so an empty text.
    return QFileInfo(platform::ResolveFile(AttachReceiptFile(ban)))
        .lastModified()
        .toString("yyyy-MM-dd hh:mm:ss");
}

/// Asks whose attachment receipts to preview or print.
class TfrmPrintFiles : public ModalScreen {
public:
    TfrmPrintFiles() : ModalScreen("附件上傳收執聯列印") {
        auto* order = Named<widgets::RadioGroup>(
            "rgSort", "資料排序依", QStringList{"統一編號", "稅籍編號", "上傳時間"}, Qt::Horizontal);
        order->onChanged = [this, order] { list_->SortBy(kSortColumns.at(order->Index())); };
        auto* all = Named<QCheckBox>("cbAll", "全選");
        widgets::OnClick(all, [this, all] { list_->TickAll(all->isChecked()); });

        Body().addWidget(order);
        Body().addLayout(
            Row({all, nullptr,
                 PlainLabel("請選擇營業人統一編號後，再執行[預覽]或[列印]。", widgets::kAlertRed)}));
        Body().addWidget(list_, 1);
        Body().addWidget(
            PlainLabel("「營利事業暨扣繳單位名稱」空白者，請檢查營業人基本資料有無建立", widgets::kHintGrey));
        // The button clicks the check box instead of ticking the list itself, so the two stay in
        // step. A second press unticks again.
        AddButton("全選", "btnAll", [all] { all->click(); });
        SplitButtonRow();
        AddButton("預覽", "btnPreview", [this] { Finish(reports::Preview); })->setDefault(true);
        AddButton("列印", "btnPrint", [this] { Finish(reports::Print); });
        AddRejectButton("取消");
        resize(820, 520);
        list_->Fill(BusinessesWithReceipts(), ReceiptTime);
        list_->setFocus();
    }

    QStringList Bans() const { return list_->TickedBans(); }
    Output ChosenOutput() const { return output_; }

private:
    void Finish(Output output) {
        // Without a tick the dialog stays open, so an accepted dialog has at least one business.
        if (Bans().isEmpty()) {
            platform::ShowMessage("請選擇營業人統一編號!!");
            return;
        }
        output_ = output;
        accept();
    }

    ReceiptList* list_ = Named<ReceiptList>("clbSelectBAN");
    Output output_ = reports::Preview;
};

}  // namespace

void PrintAttachReceipts() {
    TfrmPrintFiles chooser;
    if (!chooser.ShowModal()) {
        return;
    }
    for (const QString& ban : chooser.Bans()) {
        AttachQueryList list;
        // Only errors in reading are caught here; those from building or output go on to the
        // caller.
        try {
            list = ReadAttachReceipt(ban);
        } catch (const platform::Error& error) {
            platform::ShowMessage("統編：" + ban + " 收執聯檔案解密失敗!\r" + error.Message());
            // One unreadable receipt ends the run. If the third of five fails, the first two have
            // already been put out and the last two are not tried.
            return;
        }
        chooser.ChosenOutput()(BuildAttachReceipt(list));
    }
}

}  // namespace annex
