/*
 * Tests how books of invoice numbers are accepted and how their unused numbers become blank
 * invoices. CheckBook gives a verdict on a range, and CreateBlankInvoices compares stored books
 * with stored vouchers and writes rows for the gaps. AddBook and AddVoucher insert straight into
 * the tables, without passing those checks, while Said and BlankRows turn the outcome into text
 * that can be compared. The sandbox's prompter collects messages and supplies answers, which have
 * to be queued before the call that asks.
 */
#include <gmock/gmock.h>

#include "invoices/blank_invoices.h"
#include "invoices/invoice_books.h"
#include "invoices/voucher.h"
#include "support/database_sandbox.h"

namespace invoices {
namespace {

using platform::Button;
using support::kAgentBan;
using support::kBan;
using testing::ElementsAre;

class Books : public testing::Test {
protected:
    Books() {
        sandbox.AddBusiness();
        sandbox.AddTrack("AB", {"31", "32", "35"});
    }

    // The key of a book is its track and first number written with eight digits, so 50 is stored
    // as 00000050.
    void AddBook(int64_t first, int64_t last, const QString& ban = kBan) {
        sandbox.Period().Insert(kBookTable, {{"BAN", ban},
                                             {"FORMAT_CD", "31"},
                                             {"INVO_TRACK", "AB"},
                                             {"INVO_B_NO", InvoiceNumber(first)},
                                             {"INVO_E_NO", InvoiceNumber(last)}});
    }

    // Without `last` the end number stays empty and the voucher covers the single number `first`.
    void AddVoucher(const QString& format, int64_t first, std::optional<int64_t> last = {},
                    const QString& ban = kBan) {
        sandbox.Period().Insert(kVoucherTable, {{"BAN", ban},
                                                {"SERIAL_NO_N7", serial++},
                                                {"FORMAT_CD", format},
                                                {"DATA_YYMM_X5", "11301"},
                                                {"LEVY_TP", "1"},
                                                {"INVO_TRACK", "AB"},
                                                {"INVO_B_NO", InvoiceNumber(first)},
                                                {"INVO_E_NO", last ? InvoiceNumber(*last) : QString()}});
    }

    /// What is said about a book; `entry` counts in the list 31, 32, 32 roll, 35, 35 roll, 37.
    QString Said(int entry, int64_t first, int64_t last, const QString& overMonth, const QString& count,
                 const std::optional<BookKey>& replaces = {}) {
        // The entry is a position in the list for the current period. In period 11112 a second
        // format 31 moves the others up by one, so the numbers used here hold for the sandbox's
        // starting period.
        const Verdict verdict = CheckBook({kBan, BookFormats().at(entry), "AB", InvoiceNumber(first),
                                           InvoiceNumber(last), overMonth, count, replaces});
        const QStringList texts = sandbox.prompter.TakeTexts();
        // Questions answered on the way are dropped and the last text is the reason for the
        // refusal. A refusal must therefore have said something, as last() needs a list that is
        // not empty.
        return verdict.allowed ? "" : texts.last();
    }

    // Each row reads as first~last, a space, then year-month and mark, as in "00000000~00000049
    // 11302A".
    QStringList BlankRows() {
        return sandbox.Period().Texts(
            "SELECT INVO_B_NO || '~' || INVO_E_NO || ' ' || DATA_YYMM_X5 || SUMY_MK FROM QAVDB1_BUYSALE"
            " WHERE LEVY_TP = 'D' ORDER BY SERIAL_NO_N7");
    }

    support::DatabaseSandbox sandbox;
    int serial = 0;
};

TEST_F(Books, ComputerInvoicesLeaveTheListsIn112) {
    const auto entries = [] {
        QStringList texts;
        for (const VoucherFormat& format : BookFormats()) {
            texts << format.code + "/" + format.invoiceType;
        }
        return texts.join(' ');
    };
    EXPECT_EQ(entries(), "31/1 32/2 32/3 35/7 35/6 37/4");
    sandbox.ChangePeriod("11112");
    EXPECT_EQ(entries(), "31/1 31/5 32/2 32/3 35/7 35/6 37/4");
}

TEST_F(Books, RangeMustFitTheBinding) {
    // With "0" the range must consist of whole books: 0 to 99 makes two of 50, while 10 to 59
    // below also holds 50 numbers but crosses a boundary.
    EXPECT_EQ(Said(0, 0, 99, "0", "50"), "");
    // With "2" the range may start inside a book but must run to its end: 30 to 49 passes, and the
    // full 0 to 49 is refused below.
    EXPECT_EQ(Said(0, 30, 49, "2", "50"), "");
    // With "1" it is the other way round: 50 starts a book and 60 may lie inside it, while a start
    // at 10 is refused.
    EXPECT_EQ(Said(0, 50, 60, "1", "50"), "");
    EXPECT_EQ(Said(1, 250, 499, "0", "250"), "");
    EXPECT_EQ(Said(0, 49, 49, "2", "50"), "發票訖號不可以小於起號!");
    EXPECT_EQ(Said(0, 10, 59, "0", "50"), "發票訖號範圍輸入有誤!");
    EXPECT_EQ(Said(0, 0, 49, "2", "50"), "發票訖號範圍輸入有誤!");
    EXPECT_EQ(Said(0, 10, 20, "1", "50"), "發票起號範圍輸入有誤!");
    EXPECT_EQ(Said(0, 0, 49, "", "50"), "跨月使用不可為空白");
    EXPECT_EQ(Said(0, 0, 49, "0", ""), "格式，字軌，裝訂數為必要輸入條件");
    EXPECT_EQ(Said(0, 0, 49, "0", "0"), "需50個發票號碼為一本");
    EXPECT_EQ(Said(1, 0, 49, "0", "25"), "需50或250個發票號碼為一本");
    sandbox.prompter.Answer(Button::Yes);  // The track is one of electronic invoices.
    EXPECT_EQ(Said(4, 0, 49, "0", "50"), "需250個發票號碼為一捲");
}

TEST_F(Books, NoNumberIsBoughtTwice) {
    AddBook(50, 99);
    AddBook(150, 199, kAgentBan);
    AddBook(0, 49, kAgentBan);  // Stored last: the book of the first number is named, whatever the order.
    const QString ofAgent = "發票號碼重覆輸入，已存在於統編 87654322 的發票資料中．";
    // Also in a table that could not get its key, and so lacks an index that the search plans with.
    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "keyed" : "without key");
        if (!keyed) {
            sandbox.Period().Execute("ALTER TABLE QAVDB1_BUY_INVO DROP CONSTRAINT PK_QAVDB1_BUY_INVO");
        }
        // This range meets the business's own book 50 to 99 and stops short of the agent's at 150.
        EXPECT_EQ(Said(0, 50, 149, "0", "50"), "發票號碼重覆輸入");
        // Here both owners' books are hit, and the agent's is named because it holds the lower
        // number 0.
        EXPECT_EQ(Said(0, 0, 99, "0", "50"), ofAgent);
        // The book being replaced does not count as a repetition, so 50 to 149 becomes free, but
        // 50 to 249 still runs into the agent's 150 to 199.
        const BookKey own{"AB", "00000050"};
        sandbox.prompter.Answer({Button::Yes, Button::Yes});
        EXPECT_EQ(Said(0, 50, 149, "0", "50", own), "");
        EXPECT_EQ(Said(0, 50, 249, "0", "50", own), ofAgent);
    }
}

TEST_F(Books, BlankInvoicesFillExactlyTheGaps) {
    for (const int first : {0, 50, 100, 150, 200}) {
        AddBook(first, first + 49);
    }
    AddBook(250, 299, kAgentBan);
    AddVoucher("31", 50);
    AddVoucher("35", 52, 60);
    AddVoucher("31", 55);
    AddVoucher("31", 58, 70);
    AddVoucher("31", 140, 210);  // Runs through one book into the next.
    // Format 21 and the agent's voucher below use up nothing in these books, so 0 to 49 stays one
    // whole gap.
    AddVoucher("21", 10);
    AddVoucher("31", 20, {}, kAgentBan);

    const database::TBanRec business = *database::LoadBanRec(kBan);
    // The second run finds the rows of the first and must end with the same five, neither doubled
    // nor split.
    for (int run = 0; run < 2; ++run) {
        CreateBlankInvoices(business);
        // In the book from 50, the vouchers cover 50, 52 to 60 and 58 to 70, which leaves 51
        // alone, without end number or mark, and 71 to 99. The voucher 140 to 210 leaves 100 to
        // 139 and 211 to 249 and nothing between. The two gaps that close a partly used book carry
        // the vouchers' month 11301, the other three 11302.
        EXPECT_THAT(BlankRows(),
                    ElementsAre("00000000~00000049 11302A", "00000051~ 11302", "00000071~00000099 11301A",
                                "00000100~00000139 11302A", "00000211~00000249 11301A"));
    }
    for (const platform::SqlRow& row :
         sandbox.Period().Query("SELECT * FROM QAVDB1_BUYSALE WHERE LEVY_TP = 'D'")) {
        // Rows made by the program must themselves pass the voucher checks.
        EXPECT_THAT(FindCheckCodes({row}, rules::LoadRuleContext(business)), testing::IsEmpty());
        EXPECT_EQ(row.Text("SP_TAX_RATE") + row.Text("PCTS_MODE"), "  ");
    }
}

TEST_F(Books, ABusinessWithoutBooksIsToldWhereToRegisterThem) {
    AddVoucher("31", 10);
    CreateBlankInvoices(*database::LoadBanRec(kBan));
    ASSERT_EQ(sandbox.prompter.Texts().size(), 1);
    EXPECT_TRUE(sandbox.prompter.Texts()[0].contains("尚未登錄營業人購買發票資料"));
    EXPECT_THAT(BlankRows(), testing::IsEmpty());
}

TEST_F(Books, FailedBookIsLeftWholeAndTheOthersAreDone) {
    AddBook(0, 49);
    AddBook(50, 99);
    AddVoucher("31", 10);
    // Voucher 10 splits the first book into 0 to 9 and 11 to 49, and the constraint rejects the
    // second part. The first part must then be missing as well, while the book from 50 is still
    // filled.
    sandbox.Period().Execute("ALTER TABLE QAVDB1_BUYSALE ADD CHECK (INVO_B_NO <> '00000011')");
    CreateBlankInvoices(*database::LoadBanRec(kBan));
    EXPECT_THAT(sandbox.prompter.Texts(), ElementsAre("發票產製過程有誤"));
    EXPECT_THAT(BlankRows(), ElementsAre("00000050~00000099 11302A"));
}

}  // namespace
}  // namespace invoices
