/*
 * Lets the user choose a receipt folder, businesses and documents, and passes the choice on to be
 * printed, previewed or saved as PDF. Changes to the folder or the documents lead to RefreshList,
 * which rebuilds the list of businesses. The output buttons all go through Finish, which gathers
 * the controls into job_ and closes the dialog only when the choice is complete. Choose returns
 * that job, or nothing after a cancel, and PrintUploadReceipts starts the printing.
 */
#include "upload/ui/receipts/print_files_dialog.h"

#include <QDir>
#include <QFileInfo>

#include "common/log.h"
#include "common/settings_files.h"
#include "platform/prompter.h"
#include "upload/receipts/receipt_files.h"
#include "upload/ui/receipts/pdf_password_dialog.h"
#include "upload/ui/screens.h"
#include "widgets/dir_dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace upload {
namespace {

using widgets::Named;

constexpr QSize kSize(860, 640);
// Indexed by the position of the sort button, so the order must follow the labels of rgSort_.
// Position 1 is the number of the business in both.
constexpr std::array kSortColumns{ReceiptList::kUploadTime, ReceiptList::kBan, ReceiptList::kLosn};
constexpr int kSortByBan = 1;
constexpr int kReducedStyle = 1;

QString CaptionFor(bool receipts, bool notices, bool slips) {
    // Three names joined by the same word would repeat it, so this case has its own text. Receipts
    // and slips alone give "申報回執聯與繳款書列印".
    if (receipts && notices && slips) {
        return "申報回執聯、繳稅通知與繳款書列印";
    }
    QStringList names;
    if (receipts) {
        names << "申報回執聯";
    }
    if (notices) {
        names << "繳稅通知";
    }
    if (slips) {
        // The longer name is used when the slips stand alone, as no earlier name then says what
        // they belong to.
        names << (names.isEmpty() ? "申報繳款書" : "繳款書");
    }
    return names.join("與") + "列印";
}

}  // namespace

TfrmPrintFiles::TfrmPrintFiles()
    : Dialog("申報回執聯列印"),
      folder_(new widgets::FolderChoice("回執聯所在目錄", common::kUpLoadPathIndex,
                                        ReceiptFolder::DefaultPath())),
      rgStyle_(Named<widgets::RadioGroup>("rgStyle", "格式", QStringList{"正式版", "縮印版"})),
      rgSort_(Named<widgets::RadioGroup>("rgSort", "資料排序依",
                                         QStringList{"上傳時間", "統一編號", "稅籍編號"})),
      cbRTN_(Named<QCheckBox>("cbRTN", "列印回執聯")),
      cbBILL_(Named<QCheckBox>("cbBILL", "列印繳款書(建議使用雷射印表機列印)")),
      cbINFO_(Named<QCheckBox>("cbINFO", "列印繳稅通知書")),
      selectAll_(Named<QCheckBox>("CheckBox1", "全選")),
      clbSelectBAN_(Named<ReceiptList>("clbSelectBAN")) {
    LayOut();
    for (QCheckBox* box : {cbRTN_, cbBILL_, cbINFO_}) {
        // Ticked before the handler is attached, so the list is not read during construction.
        // Choose does that when the dialog is about to open.
        box->setChecked(true);
        widgets::OnClick(box, [this] { OnDocumentsChanged(); });
    }
    rgSort_->SetIndex(kSortByBan);
    rgSort_->onChanged = [this] { clbSelectBAN_->SortBy(kSortColumns.at(rgSort_->Index())); };
    folder_->onChanged = [this] { RefreshList(); };
    selectAll_->setToolTip("左邊方框打勾則為全選,取消打勾則為取消全選.");
    widgets::OnClick(selectAll_, [this] { clbSelectBAN_->TickAll(selectAll_->isChecked()); });

    // Clicks the check box instead of ticking the list directly, so box and list stay in step. A
    // second press therefore removes all the ticks.
    AddButton("全選", "BitBtn2", [this] { selectAll_->click(); });
    SplitButtonRow();
    AddButton("另存PDF", "BitBtn3", [this] { Finish(ReceiptOutput::Pdf); });
    AddButton("預覽", "btnOk", [this] { Finish(ReceiptOutput::Preview); })->setDefault(true);
    AddButton("列印", "BitBtn1", [this] { Finish(ReceiptOutput::Print); });
    AddRejectButton("取消");
    TabInLayoutOrder();
    resize(kSize);
}

void TfrmPrintFiles::LayOut() {
    QLabel* notes = widgets::PlainLabel(
        "如營業人網路申報退稅，需檢附證明文件者，應於申報繳納期限內，將相關證明資料送交主管稽徵機關審查，以維"
        "權益。\n"
        "貴公司(行號)申報之應納稅額請於繳款期限內，自行填具繳款書向公庫或代收稅款處繳納。",
        widgets::kAlertRed);
    notes->setWordWrap(true);
    Body().addWidget(notes);
    Body().addWidget(folder_);

    auto* documents = new QGroupBox("列印項目");
    auto* boxes = new QVBoxLayout(documents);
    for (QCheckBox* box : {cbRTN_, cbBILL_, cbINFO_}) {
        boxes->addWidget(box);
    }
    auto* choices = new QHBoxLayout;
    choices->addWidget(documents, 2);
    choices->addWidget(rgStyle_, 1);
    choices->addWidget(rgSort_, 1);
    Body().addLayout(choices);

    auto* instruction = new QHBoxLayout;
    instruction->addWidget(selectAll_);
    instruction->addStretch();
    instruction->addWidget(
        widgets::PlainLabel("請選擇營業人統一編號後，再執行[另存PDF]或[預覽]或[列印]。", widgets::kNavy));
    Body().addLayout(instruction);
    Body().addWidget(clbSelectBAN_, 1);
    Body().addWidget(widgets::PlainLabel("「營利事業暨扣繳單位名稱」空白者，請檢查營業人基本資料有無建立",
                                         widgets::kHintGrey));
}

std::optional<ReceiptJob> TfrmPrintFiles::Choose() {
    RefreshList();
    clbSelectBAN_->setFocus();
    const bool chosen = ShowModal();
    // The folder is remembered after a cancel too.
    folder_->Remember();
    return chosen ? std::optional(job_) : std::nullopt;
}

void TfrmPrintFiles::OnDocumentsChanged() {
    // At least one document must stay chosen. Unticking the receipts while the other two are off
    // ticks them again, and CaptionFor always has a name to show.
    if (!cbBILL_->isChecked() && !cbINFO_->isChecked()) {
        cbRTN_->setChecked(true);
    }
    setWindowTitle(CaptionFor(cbRTN_->isChecked(), cbINFO_->isChecked(), cbBILL_->isChecked()));
    RefreshList();
}

void TfrmPrintFiles::RefreshList() {
    const ReceiptFolder folder(folder_->Folder());
    // The rebuilt list is a new selection, so the box must not go on claiming that everything is
    // ticked.
    selectAll_->setChecked(false);
    if (!QFileInfo(folder_->Folder()).isDir()) {
        // The old entries are removed before the message, so that nothing from another folder can
        // be chosen.
        clbSelectBAN_->clear();
        platform::MsgError("目錄或磁碟片不存在, 無法讀取檔案列表, 請重新選擇.");
        return;
    }
    // The flag is true only when slips are the sole document chosen, because OnDocumentsChanged
    // never leaves all three off.
    clbSelectBAN_->Fill(folder.Bans(!cbRTN_->isChecked() && !cbINFO_->isChecked()),
                        [&](const QString& ban) { return folder.GetB64FLG_DATE(ban); });
}

bool TfrmPrintFiles::AskPdfTarget() {
    widgets::TDirDialog target{.Title = "選擇PDF存檔目錄", .Directory = QDir::homePath()};
    if (!target.Execute()) {
        return false;
    }
    common::WriteLog("QAV Step-PDF1");
    const std::optional<QString> password = TfmAskPdfPasswd::Ask();
    common::WriteLog("QAV Step-PDF2");
    job_.pdfFolder = target.Directory;
    job_.pdfPassword = password.value_or("");
    // An empty password means that none is wanted and still counts as an answer. Only a cancelled
    // password dialog gives false, and the main dialog then stays open.
    return password.has_value();
}

void TfrmPrintFiles::Finish(ReceiptOutput output) {
    // The whole job is replaced, so a PDF folder or password from an abandoned attempt does not
    // carry over into a later one.
    job_ = {.folder = folder_->Folder(),
            .bans = clbSelectBAN_->TickedBans(),
            .receipts = cbRTN_->isChecked(),
            .notices = cbINFO_->isChecked(),
            .slips = cbBILL_->isChecked(),
            .reduced = rgStyle_->Index() == kReducedStyle,
            .output = output};
    if (job_.bans.isEmpty()) {
        platform::ShowMessage("請選擇營業人統一編號!!");
    } else if (output != ReceiptOutput::Pdf || AskPdfTarget()) {
        accept();
    }
}

void PrintUploadReceipts() {
    // The job is a copy, and the temporary dialog is destroyed before the body runs, so printing
    // starts with the dialog gone.
    if (const std::optional<ReceiptJob> job = TfrmPrintFiles().Choose()) {
        PrintReceipts(*job);
    }
}

}  // namespace upload
