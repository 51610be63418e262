/*
 * Works the installed programs through their screens, from the import of tracks to the saved
 * receipts, and compares the result with what a filing server recorded. A test calls Begin,
 * imports and audits invoices, fills and audits returns, records the payment, uploads, saves the
 * receipts and leaves; ExpectFiled then reads the server's list and the PDFs. The steps share one
 * sandbox, one server and one user, and later steps build on the files and records of earlier
 * ones. Screens are found by text they show, so each action also waits for its screen.
 */
#include "e2e/filing_road.h"

#include <filesystem>

#include "platform/files.h"
#include "support/tools.h"

namespace e2e {
namespace {

using testing::HasSubstr;

// Typed at the start of a program, but also the name of the folder in Provide and the beginning of
// each PDF's name in SavedText, so all three change together.
constexpr char kPeriod[] = "11302";
// Set on the PDFs in SaveReceipts and needed again by SavedText to open them.
constexpr char kPdfPassword[] = "Receipt401";

QString Example(const QString& name) {
    return platform::JoinPath(QAV_EXAMPLES, name);
}

}  // namespace

// The programs go by the real date. The server goes by the sandbox's, on which the period is open for filing.
FilingRoad::FilingRoad() {
    // Without an overwrite option the copy throws on a file that already exists, so it comes
    // before anything else writes into the home folder.
    std::filesystem::copy(QAV_INSTALLATION, sandbox.Home().toStdString(),
                          std::filesystem::copy_options::recursive);
    server.ConfigureClient();
}

void FilingRoad::Start(const QString& program) {
    user.Start(platform::JoinPath(sandbox.Home(), program));
    // Which notices appear depends on the real date and on the machine's network, so each is
    // listed with the key that dismisses it and none is required.
    user.PassTo("輸入所屬年月",
                {{"訊息公告", "Esc"}, {"請按任意鍵繼續", "Esc"}, {"營業稅法定申報期限", "Return"}});
    user.Type("輸入所屬年月", kPeriod + QString("\n"));
    user.PassTo("提醒您先備妥", {{"目前已使用最新版本", "Return"}, {"本機網路未連線", "Return"}});
    user.Confirm("提醒您先備妥");
}

void FilingRoad::Begin() {
    Start("QavAudit");
    user.Push("審核軟體", "發票字軌匯入");
    user.Type("fileNameEdit=", Example("INVO.txt") + '\n');
    user.Confirm("共匯入8筆字軌資料。");
    user.Push("審核軟體", "結束");
    user.Confirm("您確定要離開系統嗎？");
    // QavDesk refuses to start while QavAudit runs, so the first program must have ended before
    // the second one starts.
    user.AwaitEnd();
    Start("QavDesk");
}

void FilingRoad::Leave() {
    user.Push(kGuide, "離開系統");
    user.Push("您確定要離開系統嗎？", "Yes");  // the audits' marks would go: Enter keeps them
    user.AwaitEnd();
}

void FilingRoad::Provide(const QStringList& examples) const {
    for (const QString& name : examples) {
        // For 12345675.TXT the target is UpLoad/Default/11302/12345675.TXT below the home folder.
        platform::WriteFile(QString("%1/UpLoad/Default/%2/%3").arg(sandbox.Home(), kPeriod, name),
                            platform::ReadFile(Example(name)));
    }
}

// Checks that each business is offered, but then selects everything in the list. A file left over
// from another business would therefore be taken too.
void FilingRoad::Choose(const QString& chooser, const QStringList& bans) {
    for (const QString& ban : bans) {
        EXPECT_THAT(user.See(chooser).toStdString(), HasSubstr(ban.toStdString()));
    }
    user.Push(chooser, "全選");
    user.Push(chooser, "確定");
}

void FilingRoad::ImportBasicData(const QString& choice) {
    const QString dialog = "基本資料轉入作業";
    // Alt+E drops a menu, and the letter typed next picks the entry in it.
    user.Press(kGuide, "Alt+E");
    user.Type("", "a");
    user.Push(dialog, choice);
    user.Push(dialog, "執行");
    user.Confirm("基本資料轉入成功");
    user.Push(dialog, "離開");
}

void FilingRoad::ImportInvoices(const QStringList& bans) {
    // The files have to be in place before the menu entry opens the chooser, which lists what it
    // finds.
    for (const QString& ban : bans) {
        Provide({ban + ".TXT"});
    }
    user.Press(kGuide, "Alt+D");
    user.Type("", "a");
    Choose("進銷項資料匯入", bans);
    user.Confirm("進銷項資料匯入作業結束");
}

/// Without a BAN, all businesses are exported.
void FilingRoad::Export(const QString& area, const QString& dialog) {
    user.Push(kGuide, area);
    user.Press(dialog, "Del");
    user.Push(dialog, "BtnRUN");
    // The question about overwriting comes up when an earlier export left its file, as when a test
    // exports the invoices twice.
    user.PassTo("轉檔作業結束", {}, {{"檔案已存在，是否覆蓋？", "Yes"}});
    user.Confirm("轉檔作業結束");
}

void FilingRoad::Audit(const QString& area, const QString& chooser, const QStringList& bans) {
    // Waits for the guide before counting, so that the count is taken with the previous step's
    // screens out of the way.
    user.See(kGuide);
    const qsizetype processes = user.ProcessCount();
    user.Push(kGuide, area);
    Choose(chooser + '\n' + "系統預設目錄", bans);
    EXPECT_EQ(user.ProcessCount(), processes + 1) << "the step runs in a process of its own";
    // Blanks are dropped so that the padding of the number does not matter: two businesses must
    // give 成功件數2家. The text is read before Confirm closes the message.
    const QString counts = user.See("成功件數").remove(' ');
    EXPECT_THAT(counts.toStdString(), HasSubstr("成功件數" + std::to_string(bans.size()) + "家"));
    user.Confirm("成功件數");
}

void FilingRoad::ExportAndAuditInvoices(const QStringList& bans) {
    Export("sb141", "(QAVWS141)");
    Audit("sb210", "進銷項資料審核", bans);
    user.Confirm("請執行零稅率、固定資產退稅資料審核");
}

void FilingRoad::OpenReturn(const QString& key) {
    user.Push(kGuide, "sb131");
    user.Press("401 [F1]", key);
}

void FilingRoad::FillReturn(int invoicesUsed) {
    user.Confirm("是否由進銷資料統計帶回？");
    user.Confirm("請按新增或修改");
    // The count is checked in the message first and then typed into the return, so a wrong
    // statistic stops here and not at the tax.
    user.Confirm(QString("目前使用的發票份數為 %1 份").arg(invoicesUsed));
    user.Type("使用發票份數", QString("\n%1\n").arg(invoicesUsed));
}

void FilingRoad::Save(const QString& shown, const QString& key) {
    user.Press(shown, key);
    user.Confirm("您確定要");
    user.Confirm("存檔成功");
}

void FilingRoad::Close(const QString& shown) {
    user.Press(shown, "F12");
    user.Confirm("是否確認離開？");
}

void FilingRoad::ExportAndAuditReturns(const QStringList& bans) {
    Export("sb142", "(QAVWS142)");
    Audit("sb220", "申報書資料審核", bans);
    Audit("sb230", "勾稽審核", bans);
}

void FilingRoad::RecordNotYetPaid(const QStringList& bans) {
    const QString form = "請選擇欲修改繳稅方式";
    user.Push(kGuide, "sb310");
    user.Confirm("繳稅方式登錄說明");
    for (const QString& ban : bans) {
        user.Type(form, ban);
        user.Push(form, "尚未繳納");
        user.Push(form, "更新");
        // The message names the business, so that of the previous one cannot be taken for it, and
        // the next number is not typed before this update is done.
        user.See('[' + ban + "] 已經更新完成");
    }
    user.Push(form, "離開");
}

void FilingRoad::LogIn(const QString& account) {
    user.Confirm("選擇憑證種類");
    // Fields show as name=value, so this finds the one that already holds the account, and the
    // password is typed there.
    user.Type('=' + account, support::kAccountPassword + QString("\n"));
}

void FilingRoad::Upload(const QString& ban) {
    user.Push(kGuide, "sb250");
    user.Confirm("申報上傳作業前");
    Choose("若使用活期(儲蓄)帳戶繳稅", {ban});
    LogIn(ban);
    user.Confirm("申報成功，煩請列印並保留收執聯");
    user.Confirm(ban + "|尚未繳納|申報完成");
}

void FilingRoad::SaveReceipts(const QStringList& bans) {
    const QString list = "回執聯所在目錄";
    platform::MakeFolder(sandbox.Path("pdf"));
    user.Push(kGuide, "lbPrint");
    // Waiting for the last business makes sure that the list is filled before all of it is
    // selected. bans must not be empty, since last() needs an element.
    user.Push(bans.last(), "全選");
    user.Push(list, "另存PDF");
    user.Type("選擇PDF存檔目錄", sandbox.Path("pdf") + '\n');
    // Both %1 are replaced, so the password is typed, repeated after a Tab and confirmed with
    // Enter.
    user.Type("密碼設定視窗", QString("%1\t%1\n").arg(kPdfPassword));
    user.Confirm("繳款書應有三段條碼");
    user.Confirm("PDF存檔完成!");
}

QString FilingRoad::SavedText(const QString& ban, const QString& title) const {
    const QString pdf = sandbox.Path(QString("pdf/%1_%2_%3_.pdf").arg(kPeriod, ban, title));
    // The final dash sends the text to standard output, where the result picks it up.
    const support::ToolResult result =
        support::RunTool("pdftotext", {"-layout", "-upw", kPdfPassword, pdf, "-"});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    return QString::fromUtf8(result.output).simplified();
}

void FilingRoad::ExpectFiled(const QString& ban, const QString& form, const QString& tax) const {
    SCOPED_TRACE(ban.toStdString());
    EXPECT_THAT(server.Complaints(), testing::IsEmpty());
    // Exactly one, so a business that was filed twice fails as well.
    EXPECT_EQ(std::ranges::count(server.Filings(), ban, &support::RecordedFiling::ban), 1);

    const std::string receipt = SavedText(ban, "營業人銷售額與稅額申報書(" + form + ")").toStdString();
    EXPECT_THAT(receipt, HasSubstr(ban.toStdString()));
    // The blanks on both sides keep 5,000 from matching inside 15,000. They can be relied on
    // because SavedText turns each run of white space into one blank.
    EXPECT_THAT(receipt, HasSubstr(" 111 " + tax.toStdString() + " "));

    const QString slip = SavedText(ban, "營業稅繳款書(" + form + ")").remove(' ');
    // The barcode holds the tax as ten digits without a comma: 5,000 becomes 0000005000 and 10,500
    // becomes 0000010500.
    const QString taxInBarcode = QString(tax).remove(',').rightJustified(10, '0');
    for (const QString& text : QStringList{"統一編號：" + ban, "應納稅額合計" + tax, taxInBarcode}) {
        EXPECT_THAT(slip.toStdString(), HasSubstr(text.toStdString()));
    }
}

}  // namespace e2e
