/*
 * Collects the chosen documents of each business and previews, prints or saves them one by one.
 * PrintReceipts makes a ReceiptRun for the job; Run goes through the BANs, has PrintoutsOf read
 * the files and build the documents, then gives each one to Warn and PutOut. Errors in a
 * business's files are caught while its documents are built, whereas errors in putting out are
 * left to end the run. The flags for the barcode reminder and the last PDF last for the whole run.
 */
#include "upload/ui/receipts/receipt_printer.h"

#include "common/settings_files.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "platform/settings.h"
#include "reports/output.h"
#include "reports/pdf.h"
#include "rules/declaration/boxes.h"
#include "upload/receipts/receipt_files.h"
#include "upload/receipts/receipt_texts.h"
#include "upload/ui/receipts/receipt_reports.h"

namespace upload {
namespace {

using components::Record;
using components::RecordFile;

/// A document that is ready to go out.
struct Printout {
    reports::Document document;
    /// Its part of the PDF file's name.
    QString name;
    bool isSlip = false;
    // Set for payment slips only; the other printouts keep the default.
    bool overdue = false;
};

class ReceiptRun {
public:
    explicit ReceiptRun(const ReceiptJob& job) : job_(job), folder_(job.folder) {}

    void Run();

private:
    std::vector<Printout> PrintoutsOf(const QString& ban) const;
    void AddDeclarations(const QString& ban, const RecordFile& receipts,
                         std::vector<Printout>& printouts) const;
    void Warn(const Printout& printout);
    void PutOut(const QString& ban, Printout& printout);
    void SavePdf(const reports::Document& document, const QString& path);

    // A reference, so the job must outlive the run. PrintReceipts sees to that by running it
    // within one statement.
    const ReceiptJob& job_;
    ReceiptFolder folder_;
    bool remindedOfBarcodes_ = false;
    bool lastPdfSaved_ = false;
};

void ReceiptRun::Run() {
    bool cancelled = false;
    std::optional<platform::Progress> progress;
    if (job_.output != ReceiptOutput::Preview) {
        // Once the user has confirmed, the answer stands and the question is not asked again.
        progress.emplace(platform::WaitState{
            .text = job_.output == ReceiptOutput::Pdf ? "產生PDF及存檔中..." : "列印中...",
            .maximum = job_.bans.size(),
            .onCancel = [&] { cancelled = cancelled || platform::MsgYesNo("是否要中斷作業?"); }});
    }
    for (const QString& ban : job_.bans) {
        // Tested only between businesses: the documents of the one in hand are all put out before
        // the run stops, and the closing message is then left out.
        if (cancelled) {
            return;
        }
        for (Printout& printout : PrintoutsOf(ban)) {
            Warn(printout);
            PutOut(ban, printout);
        }
        if (progress) {
            progress->Advance();
        }
    }
    // The wait window goes away before the closing message appears.
    progress.reset();
    if (lastPdfSaved_) {
        platform::ShowMessage("PDF存檔完成!");
    }
}

std::vector<Printout> ReceiptRun::PrintoutsOf(const QString& ban) const {
    if (!folder_.HasReceipt(ban)) {
        platform::ShowMessage("回執聯不存在，無法產生繳款書！");
        return {};
    }
    // Declared outside the try block, so documents finished before an error are still returned. If
    // the payment file is damaged, for example, the declarations already built go out.
    std::vector<Printout> printouts;
    try {
        const std::optional<RecordFile> receipts = folder_.LoadReceipts(ban);
        if (!receipts) {
            return {};
        }
        AddDeclarations(ban, *receipts, printouts);
        if (const auto payment = job_.slips ? folder_.LoadPayment(ban) : std::nullopt) {
            // The slip pairs the last receipt with the first payment record: of three receipts it
            // takes index 2. There is at most one slip for a business, so its name needs no
            // suffix.
            const PaymentSlip slip = MakePaymentSlip((*receipts)[receipts->RecordCount() - 1], (*payment)[0]);
            const reports::Document document = PaymentSlipReport(slip);
            printouts.push_back({document, document.Title(), true, slip.overdue});
        }
    } catch (const platform::Error& error) {
        platform::MsgError("統編[" + ban + "]之回執聯或繳款書檔案有誤，無法列印：\n" + error.Message());
    }
    return printouts;
}

void ReceiptRun::AddDeclarations(const QString& ban, const RecordFile& receipts,
                                 std::vector<Printout>& printouts) const {
    for (int index = 0; index < receipts.RecordCount(); ++index) {
        const Record receipt = receipts[index];
        // Keeps the PDF names of one business apart. A single receipt adds nothing; two add _1 and
        // _2, which gives names ending in _1_.pdf and _2_.pdf.
        const QString suffix = receipts.RecordCount() == 1 ? "" : QString("_%1").arg(index + 1);
        const rules::FormKind form = rules::FormKindOf(receipt["DATA_TP"].PlainText());
        // Looked at only when receipts are wanted. The return drops this receipt and the later
        // ones, but printouts already collected stay and the caller still goes on to the slip.
        if (job_.receipts && HasWrongFilingMode(receipt)) {
            platform::ShowMessage(
                "本期應為按月申報，申報書內為按期申報，按期按月註記錯誤。\r\n請檢查營業人基本資料設定，更正申"
                "報後再列印！");
            return;
        }
        if (job_.receipts && form != rules::FormKind::Other) {
            reports::Document document = ReceiptCopyReport(ban, receipt);
            // Form 404 keeps its full size even when the job asks for reduced copies.
            document.reduced = job_.reduced && form != rules::FormKind::Form404;
            printouts.push_back(
                {document, "營業人銷售額與稅額申報書(" + rules::GetDeclFormName(form) + ")" + suffix});
        }
        if (job_.notices && NeedsTaxNotice(receipt)) {
            const reports::Document document = TaxNoticeReport(MakeTaxNotice(ban, receipt));
            printouts.push_back({document, document.Title() + suffix});
        }
    }
}

void ReceiptRun::Warn(const Printout& printout) {
    // The order of the two tests matters: the flag is set only by a slip, so the first slip of the
    // run shows the reminder and later ones do not.
    if (printout.isSlip && !std::exchange(remindedOfBarcodes_, true)) {
        // Without a number the sentence still reads whole.
        const QString telephone = platform::Setting("Contact", "Telephone");
        platform::ShowMessage("繳款書應有三段條碼，繳納前請檢查。若不足三條，請重新列印或撥客服專線" +
                              (telephone.isEmpty() ? "" : " " + telephone) + "，由專人為您解決！");
    }
    if (printout.overdue) {
        platform::ShowMessage("已逾繳款期限，請攜本繳款書至公庫銀行繳納。");
    }
}

void ReceiptRun::PutOut(const QString& ban, Printout& printout) {
    // Set here, on the one path that each document takes, so that it holds for preview, print and
    // PDF alike.
    printout.document.blackAndWhite = common::gPrintBlackWhite;
    switch (job_.output) {
        case ReceiptOutput::Preview:
            reports::Preview(printout.document);
            break;
        case ReceiptOutput::Print:
            reports::Print(printout.document);
            break;
        case ReceiptOutput::Pdf:
            SavePdf(printout.document, platform::JoinPath(job_.pdfFolder, common::gWorkPeriod + "_" + ban +
                                                                              "_" + printout.name + "_.pdf"));
            break;
    }
}

void ReceiptRun::SavePdf(const reports::Document& document, const QString& path) {
    // Rendered once, before the loop; another try only repeats the writing.
    const QByteArray pdf = reports::RenderPdf(document, job_.pdfPassword);
    lastPdfSaved_ = false;
    do {
        try {
            platform::WriteFile(path, pdf);
            lastPdfSaved_ = true;
        } catch (const platform::FileError& error) {
            // When writing fails and there is no such file, closing a viewer cannot help, so the
            // error ends the run. When the file exists, it may be open elsewhere, and the user can
            // close it and try again. Cancelling skips this file and the run goes on.
            if (!platform::FileExists(path)) {
                throw platform::FileError("無法產製PDF檔案:" + path + "\n" + error.Message());
            }
        }
    } while (!lastPdfSaved_ &&
             platform::MsgOkCancel("無法存取以下這個檔案:\r\n" + path +
                                   "\r\n提醒您！請先關閉前次開啟的PDF檔，關閉後再點選ok鍵，以利繼續作業。"));
}

}  // namespace

void PrintReceipts(const ReceiptJob& job) {
    ReceiptRun(job).Run();
}

}  // namespace upload
