// Every kind of printout, saved as PDF, against what was drawn on it: its text copies out as the characters
// drawn, and it keeps to the part of the paper that office printers reach.
#include <QImage>
#include <QPlainTextEdit>

#include "audit/ui/screens.h"
#include "common/layouts/deduction.h"
#include "declarations/ui/printouts/screens.h"
#include "declarations/ui/printouts_fixture.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "reports/printer.h"
#include "rules/declaration/boxes.h"
#include "upload/ui/made_up_receipts.h"
#include "upload/ui/receipts/receipt_printer.h"
#include "widgets/text_view.h"

namespace declarations {
namespace {

using support::kBan;

const QString kName = "虛構‧文具股份有限公司";

/// The nearest that a printout may come to an edge of the paper.
constexpr double kMarginMillimetres = 6;
constexpr int kDotsPerInch = 100;

/// The characters of a text without its blanks, in order of code, so that neither the order in which
/// pdftotext reads the lines nor the blanks by which it parts words count.
QString Characters(QString text) {
    text.removeIf([](QChar character) { return character.isSpace(); });
    std::ranges::sort(text);
    return text;
}

/// The characters by which the text maps of the PDF's fonts name their glyphs, read in the form in which
/// qpdf writes every stream plain. pdftotext reads every blank alike, but a viewer copies out these.
QString NamedCharacters(const QString& pdf) {
    const QString plain = pdf + ".qdf";
    support::RunTool("qpdf", {"--qdf", "--object-streams=disable", pdf, plain});
    static const QRegularExpression kSection(R"(begin(bfchar|bfrange)(.*?)end\1)",
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kToken(R"(<([0-9A-Fa-f]*)>|\[|\])");
    QString named;
    const auto name = [&named](const QString& hex) {
        for (qsizetype unit = 0; unit + 4 <= hex.size(); unit += 4) {
            named += QChar(static_cast<char16_t>(hex.mid(unit, 4).toUInt(nullptr, 16)));
        }
    };
    for (const QRegularExpressionMatch& section :
         kSection.globalMatch(QString::fromLatin1(platform::ReadFile(plain)))) {
        const int entry = section.captured(1) == "bfrange" ? 3 : 2;  // the destination comes last
        int place = 0;
        bool inList = false;
        for (const QRegularExpressionMatch& token : kToken.globalMatch(section.captured(2))) {
            if (token.captured() == "[" || token.captured() == "]") {
                inList = token.captured() == "[";
                place = 0;
            } else if (inList || ++place % entry == 0) {
                name(token.captured(1));
            }
        }
    }
    return named;
}

/// What one text holds that the other lacks, for a failure to show.
QString Difference(const QString& drawn, const QString& read) {
    QString missing;
    QString extra;
    std::ranges::set_difference(drawn, read, std::back_inserter(missing));
    std::ranges::set_difference(read, drawn, std::back_inserter(extra));
    return "drawn, not read: \"" + missing + "\"; read, not drawn: \"" + extra + "\"";
}

/// Whether pdftotext reads the PDF as the text that was drawn, and no glyph copies out as a control
/// character such as a TAB.
testing::AssertionResult ReadsAsDrawn(const QString& pdf, const QString& drawn) {
    const support::ToolResult read = support::RunTool("pdftotext", {"-raw", pdf, "-"});
    const QString readCharacters = Characters(QString::fromUtf8(read.output));
    const QString drawnCharacters = Characters(drawn);
    if (read.exitCode != 0 || readCharacters != drawnCharacters) {
        return testing::AssertionFailure()
               << pdf << ": " << read.errors.toStdString() << Difference(drawnCharacters, readCharacters);
    }
    static const QRegularExpression kControl("[\\x{1}-\\x{1F}]");
    if (const QRegularExpressionMatch control = kControl.match(NamedCharacters(pdf)); control.hasMatch()) {
        return testing::AssertionFailure() << pdf << ": a glyph copies out as U+"
                                           << QString::number(control.captured().front().unicode(), 16);
    }
    return testing::AssertionSuccess();
}

/// Whether every word of the PDF stands at least 7 points high, as pdftotext measures it, which for a
/// text of 7 points is some more.
testing::AssertionResult HasNoTinyText(const QString& pdf) {
    constexpr double kSmallestPoints = 7;
    static const QRegularExpression kWord(R"re(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<)re");
    const QString words = QString::fromUtf8(support::RunTool("pdftotext", {"-bbox", pdf, "-"}).output);
    QStringList tiny;
    for (const QRegularExpressionMatch& word : kWord.globalMatch(words)) {
        if (word.captured(2).toDouble() - word.captured(1).toDouble() < kSmallestPoints) {
            tiny << word.captured(3);
        }
    }
    return testing::AssertionResult(tiny.isEmpty()) << pdf << ": " << tiny.join(" ").left(200).toStdString();
}

/// How near to each edge the page, rendered at 100 dpi, comes to having anything drawn.
struct Border {
    double left = 0, top = 0, right = 0, bottom = 0;
};

Border BorderOf(const QImage& page) {
    constexpr int kWhite = 250;
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < kWhite) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    constexpr double kMillimetresPerDot = 25.4 / kDotsPerInch;
    return {left * kMillimetresPerDot, top * kMillimetresPerDot,
            (page.width() - 1 - right) * kMillimetresPerDot,
            (page.height() - 1 - bottom) * kMillimetresPerDot};
}

/// Whether every page of the PDF leaves the margin blank; a failure names the pages and their borders.
testing::AssertionResult KeepsToThePaper(const QString& pdf) {
    const QString stem = pdf.chopped(4);
    support::RunTool("pdftoppm", {"-r", QString::number(kDotsPerInch), "-png", pdf, stem});
    QStringList faults;
    const QString folder = QFileInfo(pdf).path();
    for (const QString& name : platform::ListFiles(folder, QFileInfo(stem).fileName() + "-*.png")) {
        const Border border = BorderOf(QImage(folder + "/" + name));
        if (std::min({border.left, border.top, border.right, border.bottom}) < kMarginMillimetres) {
            faults << QString("%1: %2 %3 %4 %5 mm")
                          .arg(name)
                          .arg(border.left, 0, 'f', 1)
                          .arg(border.top, 0, 'f', 1)
                          .arg(border.right, 0, 'f', 1)
                          .arg(border.bottom, 0, 'f', 1);
        }
    }
    return testing::AssertionResult(faults.isEmpty()) << faults.join(", ").toStdString();
}

class PrintedText : public Printouts {
protected:
    PrintedText() {
        platform::WriteSetting("TaxOffices", "CityA", "虛構國稅局");
        // A name with the dot of Taiwanese names, which the fonts draw as they draw the middle dot.
        sandbox.Main().Execute(QString("UPDATE QAVDB1_APPLYER SET BAN_NM_X30 = '%1'").arg(kName));
        platform::MakeFolder(sandbox.Path("pdf"));
    }

    QString PdfPath(const QString& name) const { return sandbox.Path("pdf/" + name + ".pdf"); }

    /// Saves each caught document as the preview's 另存PDF does, and proves it.
    void ExpectEachCaughtPrintedWell() {
        for (size_t index = 0; index < caught.previewed.size(); ++index) {
            const reports::Document& document = caught.previewed[index];
            const QString name = QString("%1_%2").arg(index).arg(document.Title());
            const QString pdf = PdfPath(name);
            ASSERT_TRUE(reports::SavePdfFile(document, pdf));
            QString drawn;
            for (int page = 0; page < document.PageCount(); ++page) {
                drawn += support::PageText(document, page).remove('|');
                EXPECT_TRUE(support::IsReadable(document, page, support::Wrapping::Allowed)) << name;
            }
            EXPECT_TRUE(ReadsAsDrawn(pdf, drawn));
            EXPECT_TRUE(KeepsToThePaper(pdf));
        }
    }

    /// Prints the file through the viewer's 列印, to a PDF file chosen in the print dialog; a `kind` shows
    /// it as a document that wraps its lines, as notices and help are shown.
    void PrintThroughTheViewer(const QString& file, const QString& pdf, const QString& kind = {}) {
        widgets::TfrmTextView viewer;
        viewer.GetFile(file, kind);
        support::ShowActive(viewer);
        support::PrintToPdfInTheNextDialog(pdf);
        support::Press(Qt::Key_P, Qt::ControlModifier);
        viewer.close();
    }
};

/// The amounts of a return and its schedules: made up, or the widest that each field holds.
constexpr std::array kAmounts{upload::MadeUpAmountOf, upload::WidestAmountOf};

TEST_F(PrintedText, EveryPrintoutCopiesOutAsDrawnAndKeepsToThePaper) {
    // The receipts of the three forms at both sizes, the notice of unpaid tax and the payment slip.
    upload::ReceiptJob job{.folder = upload::ReceiptFolder::DefaultPath(), .bans = {kBan}};
    for (const upload::AmountOf amountOf : kAmounts) {
        for (const QString type : {"1", "3", "4"}) {
            upload::StoreReceipt(upload::ReceiptLine({{"DATA_TP", type}}, amountOf));
            upload::StoreSlip();
            for (const bool reduced : {false, true}) {
                job.reduced = reduced;
                job.notices = job.slips = type == "1" && !reduced && amountOf == kAmounts[0];
                upload::PrintReceipts(job);
            }
        }
    }

    // The statistics of an audit.
    for (const auto& [format, levy, amount] : {std::tuple{"21", "1", 5000}, {"31", "1", 100000}}) {
        Add("QAVDB2_STAT", {{"DATA_YYMM_X5", support::kPeriod},
                            {"FORMAT_CD", format},
                            {"LEVY_TP", levy},
                            {"CREDIT_DED_CD", "1"},
                            {"PCTS_MODE", ""},
                            {"SP_TAX_RATE", ""},
                            {"INCLUDE_TAX", "0"},
                            {"P_S_ITEM_NUMS", 2},
                            {"INVO_NUMS", 2},
                            {"TXL_S_AMT", amount},
                            {"TXL_TAX", amount / 20},
                            {"ZTX_AMT", 0},
                            {"XMP_AMT", 0}});
    }
    support::OnNextDialog([](QWidget&) { support::Press(Qt::Key_Return); });
    audit::ShowStatistics();

    // The returns of the three forms in both styles, their schedules and adjustment, and the lists.
    using enum rules::FormKind;
    for (const rules::FormKind form : {Form401, Form403, Form404}) {
        for (const upload::AmountOf amountOf : kAmounts) {
            platform::SqlRow declaration{{"DATA_TP", rules::DataTpOf(form)},
                                         {"DATA_YYMM_X5", "11302"},
                                         {"HSN_CD", "A"},
                                         {"FLG_TMS", 1},
                                         {"USE_INVO_COPY_N10", 1}};
            for (const rules::Box& box : rules::BoxesOf(form)) {
                declaration.Set(box.column, amountOf(box));
            }
            sandbox.Period().Execute("DELETE FROM QAVDB1_TAX_RTN");
            Add("QAVDB1_TAX_RTN", declaration);
            for (const char* style : {"正常版", "縮印版"}) {
                Choose({style});
                ShowDeclarationPrint(DeclarationPrintout::Declaration);
            }
        }
    }
    AddInvoices("31", 3);
    AddInvoices("22", 2, {{"INVO_TRACK", ""}, {"INVO_B_NO", ""}, {"OTH_VOUCH_NO", "X2"}});
    Choose();
    ShowVoucherListPrint(VoucherList::Sales);
    Choose();
    ShowVoucherListPrint(VoucherList::Purchases);
    AddZeroTaxSales("1", "1", 1);
    Choose({"人工申報"});
    ShowRefundListPrint();
    Add("QAVDB1_FIXED_ASSETS_REFUND", {{"FIXED_ASSETS_NM", "車床"},
                                       {"FIXED_ASSETS_QTY", 1},
                                       {"FIXED_ASSETS_AMT", 100000},
                                       {"FIXED_ASSETS_TAX", 5000},
                                       {"FIXED_ASSETS_USE", "生產用"},
                                       {"INVO_YMD", "1130201"}});
    Choose({"固定資產"});
    ShowRefundListPrint();
    Add("QAVDB1_DEDUCT", {{"FLG_TMS", 1}, {"PT_CRD_PURCHS", 5500}, {"IM_SERV_PRS_AMT", 20000}});
    platform::SqlRow widestSchedule{{"FLG_TMS", 5}};
    for (const components::TParsingFieldDef& field : common::kDeductionLayout.FieldDefs()) {
        if (common::IsZoned(field)) {
            widestSchedule.Set(field.Name(), upload::WidestAmount(field.Size));
        }
    }
    Add("QAVDB1_DEDUCT", widestSchedule);
    Choose();
    ShowDeclarationPrint(DeclarationPrintout::Schedules);
    AddAdjustmentMonths({"11301", "11302"});
    Choose();
    ShowAdjustmentPrint();
    sandbox.AddAgent();
    for (const QStringList& choices : {QStringList(), QStringList{"營業人基本資料"}}) {
        Choose(choices);
        ShowBasicDataPrint();
    }
    ExpectEachCaughtPrintedWell();

    // A printout printed from its preview to a PDF file, which the printer writes itself.
    const reports::Document& receipt = caught.previewed.front();
    support::PrintToPdfInTheNextDialog(PdfPath("printed"));
    reports::PrintWithDialog(receipt, nullptr);
    EXPECT_TRUE(ReadsAsDrawn(PdfPath("printed"), support::PageText(receipt, 0).remove('|')));

    // Both error lists of the audit, printed by the viewer.
    for (const char* list : {"12345675.ERR", "12345675_T09.ERR"}) {
        const QString file = QString(QAV_AUDIT_OUTPUTS) + "/findings/" + list;
        const QString pdf = PdfPath(list);
        PrintThroughTheViewer(file, pdf);
        EXPECT_TRUE(ReadsAsDrawn(pdf, QString::fromUtf8(platform::ReadFile(file)).remove(u'\uFEFF')));
        EXPECT_TRUE(KeepsToThePaper(pdf));
        EXPECT_TRUE(HasNoTinyText(pdf));
    }

    // A list of lines with an ellipsis, whose glyph the font's character map does not lead to.
    const QString lines = "版本日期：113年03月10日\n統一編號 12345675 " + kName + "\n明細見 12345675.ERR…";
    const QString list = sandbox.Write("lines.txt", lines.toUtf8());
    PrintThroughTheViewer(list, PdfPath("lines"));
    EXPECT_TRUE(ReadsAsDrawn(PdfPath("lines"), lines));

    // A notice, which the viewer shows, and prints, as a document.
    const QString notice = "版本日期：113年03月10日\n統一編號 12345675 " + kName + "\n明細見 12345675.ERR…";
    const QString file = sandbox.Write("notice.txt", notice.toUtf8());
    PrintThroughTheViewer(file, PdfPath("notice"), "login");
    EXPECT_TRUE(ReadsAsDrawn(PdfPath("notice"), notice + "1"));  // and the number of its page
    EXPECT_TRUE(KeepsToThePaper(PdfPath("notice")));
    EXPECT_TRUE(HasNoTinyText(PdfPath("notice")));
}

}  // namespace
}  // namespace declarations
