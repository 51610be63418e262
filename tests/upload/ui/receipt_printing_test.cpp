/*
 * Runs receipt printing against a sandboxed database and collects the resulting documents instead
 * of showing or printing them. Tests store made-up receipt and slip files in the default receipt
 * folder, adjust the shared job, call PrintReceipts and inspect what was caught, in the order it
 * was produced. Two tests go through the print dialog by calling PrintUploadReceipts, and the last
 * one drives the password dialog on its own. Handlers for dialogs are queued before the call or
 * click that opens them, since that call does not return until the dialog is closed.
 */
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>

#include "common/amounts.h"
#include "common/settings_files.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "reports/preview_window.h"
#include "rules/declaration/boxes.h"
#include "support/caught_reports.h"
#include "support/database_sandbox.h"
#include "support/windows.h"
#include "upload/receipts/receipt_files.h"
#include "upload/ui/made_up_receipts.h"
#include "upload/ui/receipts/pdf_password_dialog.h"
#include "upload/ui/receipts/print_files_dialog.h"
#include "upload/ui/screens.h"

namespace upload {
namespace {

using support::kBan;
using support::Shows;
using testing::ElementsAre;

class ReceiptPrinting : public testing::Test {
protected:
    // Both office names are looked for in the printed texts: CityA's on the forms and the notice
    // of the default receipt, Central's on the slip of a receipt whose HSN_CD is L.
    ReceiptPrinting() {
        sandbox.AddBusiness();
        platform::WriteSetting("TaxOffices", "CityA", "虛構國稅局");
        platform::WriteSetting("TaxOffices", "Central", "虛構中區國稅局");
    }

    support::DatabaseSandbox sandbox;
    // Documents pile up here over repeated PrintReceipts calls. A test that prints in a loop
    // therefore reads the last entry, counts the entries from the start, or clears the list first.
    support::CaughtReports caught;
    // Declared after the sandbox, so that DefaultPath() is evaluated when the sandbox already
    // exists. Fields not set here keep ReceiptJob's defaults, under which receipts, notices and
    // slips all go to the preview.
    ReceiptJob job{.folder = ReceiptFolder::DefaultPath(), .bans = {kBan}};
};

// Crosses the three form types with both layouts and searches the text extracted from the PDF, so
// a value that is computed but not drawn fails the test.
TEST_F(ReceiptPrinting, EveryValueStandsBesideItsCodeInBothLayouts) {
    // A notice would be previewed after its receipt, and previewed.back() below would then return
    // the notice instead of the form.
    job.notices = false;
    for (const QString type : {"1", "3", "4"}) {
        StoreReceipt(ReceiptLine({{"DATA_TP", type}}));
        for (const bool reduced : {false, true}) {
            job.reduced = reduced;
            PrintReceipts(job);
            const reports::Document& document = caught.previewed.back();
            support::Snapshot(document, "receipt40" + type + (reduced ? "_reduced" : ""));
            ASSERT_EQ(document.PageCount(), 1);
            // Type 4 has a single layout: asking for the reduced one still gives a document whose
            // reduced flag is false.
            EXPECT_EQ(document.reduced, reduced && type != "4");
            if (!reduced) {
                EXPECT_TRUE(support::IsReadable(document, 0, support::Wrapping::Allowed)) << type;
            }
            // simplified() turns each run of blanks and line breaks into one blank, so a piece is
            // found even where the form wraps it or pads it.
            const QString text = support::PdfText(document).simplified();
            QStringList pieces{"營業人銷售額與稅額申報書(40" + type + ")",
                               "113 年 01 － 02 月",
                               "臺北市虛構區測試路1號",
                               "1,234 份",
                               "A1234567511302ABCDE",
                               "113年03月09日 14:15:16",
                               "113.03.09",
                               "虛構國稅局",
                               "4,321 筆",
                               "A12345****",
                               "虛構字第9＊號"};
            for (const rules::Box& box : rules::BoxesOf(rules::FormKindOf(type))) {
                const QString line = box.line == 0 ? "" : QString("(%1) ").arg(box.line);
                pieces << QString::number(box.PrintedNumber()) + " " + line +
                              common::FormatAmount(AmountOfBox(box.number));
            }
            for (const QString& piece : pieces) {
                EXPECT_TRUE(text.contains(piece)) << piece << " in " << text;
            }
        }
    }
}

TEST_F(ReceiptPrinting, EachFormPrintsItsOwnFilingFactsBesideTheirCaptions) {
    const Fields facts{{"AUC_APLY_NUMS", "11"}, {"ZTX_S_ITEM_NUM", "12"}, {"FAR_APLY_NUMS", "13"},
                       {"DCRD_NUMS", "4"},      {"ADJU_TAX_NUMS", "15"},  {"PAID_TAX_N10", "00000000678I"}};
    // The paid amount in the file is the same each time, yet the three pairings print it
    // differently: type 1 with B shows 6,789, type 3 with c a sentence in place of a figure, and
    // type 4 with W shows 0.
    for (const auto& [type, way] : {std::pair{"1", "B"}, {"3", "c"}, {"4", "W"}}) {
        Fields fields = facts;
        fields.insert(fields.end(), {{"DATA_TP", type}, {"ID_TP", way}});
        StoreReceipt(ReceiptLine(fields));
        job.notices = false;
        PrintReceipts(job);
    }
    // One list per form, in printing order. The time is followed by a blank on the first and third
    // form but not on the second, and the literals keep that difference.
    const std::vector<QStringList> expected{
        {"次數：|001 次|", "拍賣進項資料筆數：|11 筆|", "退稅清單筆數：|13 筆|", "已納稅額：|6,789 元|",
         "最後異動日期：|113年03月09日 14:15:16 |"},
        {"次數：|1 次|", "附件表件數：|4 件|", "計算表筆數：|15 筆|", "已納稅額：|依實際繳款金額為準|",
         "最後異動日期：|113年03月09日 14:15:16|"},
        {"零稅率銷售額筆數：|12 筆|", "直接扣抵件數：|4 件|", "已納稅額：|0 元|", "|蓋\n章\n處|",
         "最後異動日期：|113年03月09日 14:15:16 |"}};
    // The index of a form is also its index in previewed, because each run above added exactly one
    // document: notices were off and no slip was stored.
    for (size_t form = 0; form < expected.size(); ++form) {
        for (const QString& piece : expected[form]) {
            EXPECT_TRUE(Shows(caught.previewed.at(form), piece));
        }
    }
}

// The receipt is the taxpayer's copy of the filed declaration, not the list of the declaration that is
// printed for checking: its preview's title and the PDF name proposed there say so, as the others name
// theirs.
TEST_F(ReceiptPrinting, EachPreviewAndItsProposedPdfNameWhatItShows) {
    for (const auto& [type, form] : {std::pair{"1", "401"}, {"3", "403"}, {"4", "404"}}) {
        StoreReceipt(ReceiptLine({{"DATA_TP", type}}));
        StoreSlip();
        // The size check and the indexes below count from zero for each form type.
        caught.previewed.clear();
        PrintReceipts(job);
        // Also fixes the order of a full run: receipt, notice, payment slip.
        const QStringList titles{QString("營業人銷售額與稅額申報書(%1)收執聯").arg(form),
                                 "營業稅Lumivane通知", QString("營業稅繳款書(%1)").arg(form)};
        ASSERT_EQ(caught.previewed.size(), titles.size()) << type;
        for (qsizetype index = 0; index < titles.size(); ++index) {
            reports::PreviewWindow preview(caught.previewed.at(index));
            QString proposed;
            // Runs inside preview.exec(), so the captured locals are still alive. The inner
            // handler has to be queued before Ctrl+S, because that key opens the file dialog and
            // waits for it. The file dialog is rejected, so no PDF is written, and Escape then
            // closes the preview and lets exec() return.
            support::OnNextDialog([&](QWidget& window) {
                EXPECT_EQ(window.windowTitle(), "預覽列印 - " + titles[index]);
                support::Snapshot(window, "receipt_preview_" + titles[index]);
                support::OnNextDialog([&](QWidget& dialog) {
                    proposed =
                        QFileInfo(dynamic_cast<QFileDialog&>(dialog).selectedFiles().value(0)).fileName();
                    dynamic_cast<QDialog&>(dialog).reject();
                });
                support::PressInWindow(window, Qt::Key_S, Qt::ControlModifier);
                support::PressInWindow(window, Qt::Key_Escape);
            });
            preview.exec();
            EXPECT_EQ(proposed, titles[index] + ".pdf");
        }
    }
}

// Four declarations in one file give two notices: the one with ID_TP C and the one whose tax is
// zero get none, while TOTAL_PAID_MK alone does not suppress it. Period 10912 rolls over into the
// next year and is due on 110/01/15; period 11004 is due on 110/05/31, so the day is not the same
// for every period.
TEST_F(ReceiptPrinting, TheNoticeIsForUnpaidTaxAndIsDueInTheNextMonth) {
    sandbox.AddAgent(support::kAgentBan, {{"AGENT_BAN_NM", "虛構記帳士"}});
    // Without a WHERE clause this links every applicant in the sandbox to the agent, whose name
    // the notice then has to show.
    sandbox.Main().Execute("UPDATE QAVDB1_APPLYER SET AGENT_BAN_IDN = ?", {support::kAgentBan});
    StoreReceipt(ReceiptLine({{"ID_TP", "C"}}) + ReceiptLine({{"FLG_TAX_S10", "000000000{"}}) +
                 ReceiptLine({{"DATA_YYMM_X5", "10912"}, {"TOTAL_PAID_MK", "1"}}) +
                 ReceiptLine({{"DATA_YYMM_X5", "11004"}}));
    job.receipts = false;
    PrintReceipts(job);
    ASSERT_EQ(caught.previewed.size(), 2);
    for (const char* piece : {"110 年 01 月 15 日", "A1234567510912VWXYZ", "12,345,111", "虛構記帳士",
                              "虛構國稅局    分局 / 稽徵所"}) {
        EXPECT_TRUE(Shows(caught.previewed[0], piece));
    }
    EXPECT_TRUE(Shows(caught.previewed[1], "110 年 05 月 31 日"));
    support::Snapshot(caught.previewed[0], "notice");
}

// Turns the slip into a PDF, then into a 300 dpi grey image, and lets a real decoder read it,
// which proves the bars themselves and not just the text beside them. The tools pdftoppm and
// zbarimg must be installed.
TEST_F(ReceiptPrinting, AScannerReadsTheSlipsThreeBarcodesAsPrinted) {
    StoreReceipt(ReceiptLine());
    StoreSlip();
    job.receipts = job.notices = false;
    PrintReceipts(job);
    const reports::Document& slip = caught.previewed.at(0);
    support::Snapshot(slip, "slip");
    EXPECT_TRUE(support::IsReadable(slip));

    const QString pdf = sandbox.Write("slip.pdf", reports::RenderPdf(slip));
    // With -singlefile the image is named slip.pgm, without a page number, which is the name the
    // next step opens.
    support::RunTool("pdftoppm", {"-r", "300", "-gray", "-singlefile", pdf, sandbox.Path("slip")});
    const QStringList scanned =
        QString(support::RunTool("zbarimg", {"-q", "--raw", sandbox.Path("slip.pgm")}).output)
            .split('\n', Qt::SkipEmptyParts);
    // The decoder's order of results is not part of the check, but a missing, extra or repeated
    // barcode is an error.
    EXPECT_THAT(scanned,
                testing::UnorderedElementsAre("1303186AE", "A120012345675130200", "4011B0000012345"));
    // Each decoded value must also stand on the slip as readable text, next to the date, amount
    // and period.
    for (const QString& piece : scanned + QStringList{"113年03月15日", "12,345", "113 年 01－02 月"}) {
        EXPECT_TRUE(Shows(slip, "|" + piece + "|"));
    }
    EXPECT_TRUE(sandbox.prompter.Saw("若不足三條，請重新列印或撥客服專線，由專人為您解決！"));
}

TEST_F(ReceiptPrinting, TheSlipKnowsMergedCountiesTheExtendedPeriodAndOverdueTax) {
    StoreReceipt(ReceiptLine({{"HSN_CD", "L"}, {"DATA_YYMM_X5", "11003"}}));
    StoreSlip("11004", "1100515D");
    // With a telephone set, the hint about the barcodes quotes it. The scanner test above sets
    // none and expects the general wording 客服專線 instead.
    platform::WriteSetting("Contact", "Telephone", "0800-000-000");
    common::gPrintBlackWhite = true;
    job.output = ReceiptOutput::Print;
    PrintReceipts(job);
    // The flag is global, so it would carry over into tests that run later in the same process.
    common::gPrintBlackWhite = false;

    ASSERT_EQ(caught.printed.size(), 1) << "an odd month of a two-monthly filer prints the slip alone";
    EXPECT_TRUE(caught.printed[0].blackAndWhite);
    for (const char* piece :
         {"|1006026AE|", "110年05月31日", "台中縣虛構區", "Orlet虛構中區國稅局", "L123412345"}) {
        EXPECT_TRUE(Shows(caught.printed[0], piece));
    }
    EXPECT_TRUE(sandbox.prompter.Saw("按期按月註記錯誤") &&
                sandbox.prompter.Saw("專線 0800-000-000，由專人") && sandbox.prompter.Saw("已逾繳款期限"));
}

// Five damaged businesses precede the intact one, so the single preview shows that the run went on
// after each failure. They have, in order, a file that is not Base64, a record cut to 600
// characters, a letter inside an amount, an empty file, and a slip with no receipt stored beside
// it.
TEST_F(ReceiptPrinting, DamagedFilesAreReportedAndTheOthersStillPrint) {
    job.bans = {"00000001", "00000002", "00000003", "00000004", "00000005", kBan};
    platform::WriteFile(job.folder + "0000000111303.b64", "not Base64!");
    StoreReceipt(ReceiptLine().left(600), "00000002");
    StoreReceipt(ReceiptLine({{"TXL_TAX_TOT", "12x4567890"}}), "00000003");
    StoreReceipt("", "00000004");
    StoreSlip("11302", "1130315 ", "00000005");
    StoreReceipt(ReceiptLine());
    job.notices = false;
    PrintReceipts(job);
    EXPECT_EQ(caught.previewed.size(), 1);
    EXPECT_EQ(sandbox.prompter.Texts().filter("無法列印").size(), 4);
    EXPECT_TRUE(sandbox.prompter.Saw("回執聯不存在"));
}

// Five dialogs open in the order their handlers are queued: the print dialog, then folder and
// password for an attempt that is cancelled, then folder and password for the one that succeeds.
TEST_F(ReceiptPrinting, SavedPdfsNeedTheirPasswordAndNothingElseIsLeft) {
    // Two declarations in one file lead to the _1_ and _2_ names below, whereas the single slip
    // gets no number.
    StoreReceipt(ReceiptLine() + ReceiptLine({{"TOTAL_PAID_MK", "1"}}));
    StoreSlip();
    // The user's own file makes the target folder exist and must still be there, alone with the
    // PDFs, at the end.
    const QString target = QFileInfo(sandbox.Write("PDF/mine.txt", "kept")).path();
    const auto chooseFolder = [&](QWidget& window) {
        dynamic_cast<QFileDialog&>(window).setDirectory(target);
        dynamic_cast<QDialog&>(window).accept();
    };
    support::OnNextDialog([](QWidget& window) {
        support::Press(Qt::Key_Space);
        support::Click(window, "另存PDF");
        ASSERT_TRUE(window.isVisible()) << "cancelling the password abandons the PDF files";
        support::Click(window, "另存PDF");
    });
    support::OnNextDialog(chooseFolder);
    // Switches the password off and then cancels: this must abandon the files, not save them
    // unprotected.
    support::OnNextDialog([](QWidget& window) {
        support::Click(window, "設定密碼");
        support::Click(window, "取消");
    });
    support::OnNextDialog(chooseFolder);
    support::OnNextDialog([](QWidget&) { support::Type("secret123\tsecret123\n"); });
    PrintUploadReceipts();

    const QString stem = "11302_12345675_";
    const QStringList pdfs{stem + "營業人銷售額與稅額申報書(401)_1_.pdf",
                           stem + "營業人銷售額與稅額申報書(401)_2_.pdf", stem + "營業稅Lumivane通知_1_.pdf",
                           stem + "營業稅Lumivane通知_2_.pdf", stem + "營業稅繳款書(401)_.pdf"};
    EXPECT_THAT(platform::ListFiles(target, "*"),
                testing::UnorderedElementsAreArray(pdfs + QStringList{"mine.txt"}));
    // The receipt folder still holds just the stored receipt and slip, so no intermediate file
    // stayed behind.
    EXPECT_EQ(platform::ListFiles(job.folder, "*").size(), 2);
    for (const QString& name : pdfs) {
        const QByteArray pdf = platform::ReadFile(target + "/" + name);
        // No text comes out without the password, and the business name does with it, so each file
        // is encrypted and still readable.
        EXPECT_EQ(support::PdfText(pdf), "");
        EXPECT_TRUE(support::PdfText(pdf, "secret123").contains("虛構測試股份有限公司"));
    }
    EXPECT_EQ(sandbox.prompter.Texts().last(), "PDF存檔完成!");
}

// First the target folder does not exist and the error reaches the caller; then the user cancels
// and confirms it. Neither run may announce completion, and waiting must be false once both have
// ended.
TEST_F(ReceiptPrinting, AFailedOrCancelledRunDoesNotClaimSuccess) {
    StoreReceipt(ReceiptLine());
    job.output = ReceiptOutput::Pdf;
    job.pdfFolder = sandbox.Path("missing");
    EXPECT_THROW(PrintReceipts(job), platform::FileError);
    sandbox.prompter.PressCancel();
    sandbox.prompter.Answer(platform::Button::Yes);
    PrintReceipts(job);
    EXPECT_FALSE(sandbox.prompter.Saw("PDF存檔完成!") || sandbox.prompter.waiting);
}

// Business 12345675 has a receipt and a slip but takes one line. The name ending in 11302 and the
// one with an X in the business number are left out; files of this period carry the following
// month, 11303.
TEST_F(ReceiptPrinting, TheDialogListsEachBusinessOfThisPeriodOnce) {
    StoreReceipt(ReceiptLine());
    StoreSlip();
    StoreSlip("11302", "1130315 ", "00000005");
    StoreReceipt(ReceiptLine(), "99999999");
    Store("2222222211302.b64", ReceiptLine());
    Store("2222222X11303.b64", ReceiptLine());
    support::OnNextDialog([&](QWidget& window) {
        const auto& list = support::Child<ReceiptList>(window, "clbSelectBAN");
        support::Click(window, "預覽");
        EXPECT_THAT(sandbox.prompter.TakeTexts(), ElementsAre("請選擇營業人統一編號!!"));
        support::Click(window, "全選");
        EXPECT_THAT(list.TickedBans(), ElementsAre("00000005", kBan, "99999999"));
        // This business has a slip but no receipt, and so no upload time to show.
        EXPECT_EQ(list.topLevelItem(0)->text(ReceiptList::kUploadTime), "");
        EXPECT_EQ(list.topLevelItem(1)->text(ReceiptList::kUploadTime), "113年03月09日 14:15:16 ");
        support::Snapshot(window, "print_files");

        // The click on the header reverses the order. Switching off receipts and notices leaves
        // the slips, so 99999999, which has a receipt alone, drops out while the other ticks
        // survive.
        QTest::mouseClick(list.header()->viewport(), Qt::LeftButton);
        support::Child<QCheckBox>(window, "cbRTN").click();
        support::Child<QCheckBox>(window, "cbINFO").click();
        EXPECT_EQ(window.windowTitle(), "申報繳款書列印");
        EXPECT_THAT(list.TickedBans(), ElementsAre(kBan, "00000005"));
        window.close();
    });
    PrintUploadReceipts();
    EXPECT_TRUE(caught.previewed.empty());
}

// Seven characters typed twice fail on length, and 12345678 against 12345679 fails as a mismatch.
// Once the password is shown, typing it once is enough, and the eleventh letter of abcdefghijk is
// not taken.
TEST(PdfPassword, NeedsEightToTenCharactersTypedTwiceOrShown) {
    support::Sandbox sandbox;
    support::OnNextDialog([&](QWidget& window) {
        support::Snapshot(window, "pdf_password");
        const auto labels = window.findChildren<QLabel*>();
        EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
            return label->text() == "若設定密碼，請輸入8至10位之文數字。";
        }));
        support::Type("1234567\t1234567\n12345678\t12345679\n");
        EXPECT_TRUE(sandbox.prompter.Saw("長度8至10位") && sandbox.prompter.Saw("不一致"));
        support::Click(window, "顯示密碼");
        support::Type("abcdefghijk\n");
    });
    EXPECT_EQ(TfmAskPdfPasswd::Ask(), "abcdefghij");

    // Switching the password off wins over text already typed: the answer is empty, which means no
    // password.
    support::OnNextDialog([](QWidget& window) {
        support::Type("12345678");
        support::Click(window, "設定密碼");
        support::Click(window, "確認");
    });
    EXPECT_EQ(TfmAskPdfPasswd::Ask(), "");
}

}  // namespace
}  // namespace upload
