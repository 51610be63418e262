/*
 * Runs the checks for sales and purchase vouchers on small variations of one good voucher. With
 * lays a case's changes over the good row, and Run queues the answers, calls the check and
 * compares the texts, the verdict and the column it points to. Store puts rows into the period's
 * table beforehand, so that repeated numbers can be met. Rows are numbered from 0 in the order
 * they are stored, and the tests rely on this when they pass a row's own serial number.
 */
#include <gmock/gmock.h>

#include "invoices/purchase_checks.h"
#include "invoices/sales_checks.h"
#include "support/database_sandbox.h"

namespace invoices {
namespace {

using platform::Button;
using platform::SqlRow;
using support::kAgentBan;
using support::kBan;

/// A voucher that differs from a good one by `changes`, and what the user then sees and answers.
struct Case {
    SqlRow changes;
    // The expected texts stand in the order in which they appear, questions and refusals alike.
    QStringList texts;
    std::vector<Button> answers;
    // A case expects refusal unless it says otherwise.
    bool allowed = false;
    // The column at fault as the verdict names it; it stays empty when the voucher is allowed.
    QString column;
};

// The row is taken by value, so the good voucher stays untouched. A column that is not there yet
// is added, which is how a sale gets its FORMAT_CD.
SqlRow With(SqlRow row, const SqlRow& changes) {
    for (const QString& column : changes.Names()) {
        row.Set(column, changes.Value(column));
    }
    return row;
}

class VoucherChecks : public testing::Test {
protected:
    VoucherChecks() {
        sandbox.AddBusiness();
        // Format 34 is left out on purpose of the case that expects a question about its track.
        sandbox.AddTrack("AB", {"21", "23", "25", "31", "32", "33"});
        // This one book covers 0 to 49, so 00000050 is the first number outside it.
        sandbox.Period().Insert("QAVDB1_BUY_INVO", {{"BAN", kBan},
                                                    {"FORMAT_CD", "31"},
                                                    {"INVO_TRACK", "AB"},
                                                    {"INVO_B_NO", "00000000"},
                                                    {"INVO_E_NO", "00000049"}});
    }

    void Store(const SqlRow& row) {
        // The serial number is laid over the row last and counts up, so the same voucher can be
        // stored repeatedly under different keys.
        sandbox.Period().Insert(kVoucherTable, With(row, {{"SERIAL_NO_N7", serial++}}));
    }

    // CheckSale and CheckPurchase share one signature, so either can be passed. An empty
    // `ownSerial` stands for a new voucher, a number for a stored one that is being changed.
    void Run(decltype(CheckSale) check, const SqlRow& good, const std::vector<Case>& cases,
             std::optional<int64_t> ownSerial = {}) {
        for (const Case& test : cases) {
            // The cases share the expectations below, so a failure is told apart by the names of
            // its changed columns.
            SCOPED_TRACE(test.changes.Names().join(' ').toStdString());
            for (const Button answer : test.answers) {
                sandbox.prompter.Answer(answer);
            }
            const Verdict verdict =
                check({With(good, test.changes), ownSerial}, rules::LoadRuleContext(kBan));
            // Taking the texts also empties the list for the next case, and comparing the full
            // list catches a message too many as well as one too few.
            EXPECT_EQ(sandbox.prompter.TakeTexts(), test.texts);
            EXPECT_EQ(verdict.allowed, test.allowed);
            EXPECT_EQ(verdict.column, test.column);
        }
    }

    support::DatabaseSandbox sandbox;
    int serial = 0;
    // The tax of 50 is 5 percent of 1000; cases that set it to 70 or 55 are off by 20 and 5. This
    // row must be declared before `sale` and `purchase`, which are built from it in order of
    // declaration.
    const SqlRow invoice{
        {"BAN", kBan},    {"VAT_LOSN_X9", support::kLosn}, {"INVO_TRACK", "AB"},   {"INVO_B_NO", "00000001"},
        {"LEVY_TP", "1"}, {"DATA_YYMM_X5", "11302"},       {"SALE_AMT_N12", 1000}, {"BUSI_TAX_N10", 50}};
    const SqlRow sale = With(invoice, {{"FORMAT_CD", "31"}, {"SELLER_BAN", kBan}, {"BUYER_BAN", kAgentBan}});
    const SqlRow purchase =
        With(invoice,
             {{"FORMAT_CD", "21"}, {"SELLER_BAN", kAgentBan}, {"BUYER_BAN", kBan}, {"CREDIT_DED_CD", "1"}});
};

// Exactly one of invoice and other voucher must be given: both or neither yields ERR2114. A track
// without a number gives ERR2322, a number of three digits ERR2321.
TEST(SaleNumbering, NeedsAnInvoiceOrAnotherVoucher) {
    EXPECT_EQ(CheckSaleNumbering("AB", "12345678", ""), "");
    EXPECT_EQ(CheckSaleNumbering("", "", "x1"), "");
    EXPECT_EQ(CheckSaleNumbering("AB", "", "x1"), "ERR2322");
    EXPECT_EQ(CheckSaleNumbering("AB", "123", ""), "ERR2321");
    EXPECT_EQ(CheckSaleNumbering("AB", "12345678", "x1"), "ERR2114");
    EXPECT_EQ(CheckSaleNumbering("", "", ""), "ERR2114");
}

TEST_F(VoucherChecks, SalesAreRefusedOrQuestioned) {
    // With the amounts at zero the check gets past the tax rule and reaches the buyer, who must be
    // blank. The case that changes just LEVY_TP keeps the tax of 50 and stops earlier.
    const SqlRow voided{{"LEVY_TP", "F"}, {"SALE_AMT_N12", 0}, {"BUSI_TAX_N10", 0}};
    const QString buyerQuestion = "[買受人統編]輸入資料有誤,是否強迫存檔?";
    // An end number of 00000050 makes the range 1 to 50, one beyond the book. A buyer of 123 is
    // refused outright, while 11111111 can be forced: No ends the check there, and Yes leads on to
    // the question about the tax of 70.
    Run(CheckSale, sale,
        {{.allowed = true},
         {{{"INVO_E_NO", "00000050"}}, {"發票號碼不存在營業人購買發票登錄內"}, {}, false, "INVO_B_NO"},
         {{{"BUYER_BAN", "123"}}, {"[買受人統編]輸入資料有誤，請重新輸入。"}, {}, false, "BUYER_BAN"},
         {{{"BUYER_BAN", "00000000"}},
          {"[買受人統編]輸入資料有誤，應為空白，請修改。"},
          {},
          false,
          "BUYER_BAN"},
         {{{"LEVY_TP", "F"}}, {"作廢與空白發票的營業稅額不得大於零。"}, {}, false, "BUSI_TAX_N10"},
         {voided, {"作廢或空白發票的買受人統編應為空白。"}, {}, false, "BUYER_BAN"},
         {{{"BUYER_BAN", "11111111"}, {"BUSI_TAX_N10", 70}},
          {buyerQuestion},
          {Button::No},
          false,
          "BUYER_BAN"},
         {{{"BUYER_BAN", "11111111"}, {"BUSI_TAX_N10", 70}},
          {buyerQuestion, "[營業稅額]輸入資料有誤,是否強迫存檔?"},
          {Button::Yes, Button::Yes},
          true},
         // A track of format 32 satisfies the rule, but was never assigned to format 34.
         {{{"FORMAT_CD", "34"}}, {"[發票字軌]輸入資料有誤,是否強迫存檔?"}, {Button::Yes}, true},
         // A code beyond the ordinary ones must not drop the save without a word.
         {{{"FORMAT_CD", "33"}, {"BUSI_TAX_N10", 0}},
          {"[營業稅額] 輸入資料有誤"},
          {},
          false,
          "BUSI_TAX_N10"}});
}

TEST_F(VoucherChecks, SaleOnABlankNumberIsRefusedAndOnAUsedOneQuestioned) {
    // This row gets serial 0, the number the last Run passes as the voucher's own.
    Store(sale);
    Store(With(sale, {{"INVO_B_NO", "00000010"}, {"INVO_E_NO", "00000049"}, {"LEVY_TP", "D"}}));
    // Number 20 lies inside the blank range 10 to 49 and is refused without a question. The
    // entered voucher has no end number, so nothing follows its tilde.
    const Case onBlank{{{"INVO_B_NO", "00000020"}},
                       {"您輸入的發票字軌號碼（AB00000020~）有誤，與已經輸入的發票字軌號碼（AB00000010~"
                        "00000049）重覆，請修改。"},
                       {},
                       false,
                       "INVO_B_NO"};
    const QString question =
        "您輸入的發票字軌號碼（AB00000001~）有誤，與已經輸入的發票字軌號碼（AB00000001~"
        "）重覆，是否強迫存檔？";
    Run(CheckSale, sale,
        {onBlank, {{}, {question}, {Button::No}, false, "INVO_B_NO"}, {{}, {question}, {Button::Yes}, true}});
    // As row 0 itself, the unchanged sale no longer counts as a repetition and passes silently.
    // The blank range and the limit of the book at 49 still apply.
    Run(CheckSale, sale,
        {{.allowed = true},
         onBlank,
         {{{"INVO_B_NO", "00000050"}}, {"發票號碼不在已購買發票設定檔之範圍內"}, {}, false, "INVO_B_NO"}},
        0);
}

TEST_F(VoucherChecks, PurchasesAreRefusedOrQuestioned) {
    // A tax of 70 is questioned first, and after Yes the empty deduction code still refuses the
    // voucher. For format 28 a tax of 55 differs by 5, within the 10 that its own question speaks
    // of.
    Run(CheckPurchase, purchase,
        {{.allowed = true},
         {{{"SELLER_BAN", "00000000"}}, {"[銷售人統編]輸入資料有誤"}, {}, false, "SELLER_BAN"},
         {{{"SELLER_BAN", "11111111"}}, {"[銷售人統編]輸入資料有誤,是否強迫存檔?"}, {Button::Yes}, true},
         {{{"INVO_TRACK", ""}}, {"[發票字軌]輸入資料有誤"}, {}, false, "INVO_TRACK"},
         {{{"BUSI_TAX_N10", 70}, {"CREDIT_DED_CD", ""}},
          {"[營業稅額]輸入資料有誤,是否強迫存檔?", "[扣抵代號]輸入資料有誤"},
          {Button::Yes},
          false,
          "CREDIT_DED_CD"},
         {{{"DATA_YYMM_X5", "10001"}},
          {"[開立年月份]輸入資料有誤．\r\r請確認該進項憑證是否已超過提出申報扣抵年限。("
           "營業稅法施行細則29條)"},
          {},
          false,
          "DATA_YYMM_X5"},
         {{{"FORMAT_CD", "28"}, {"CS_COLL_VAT_NO", "AAI12345678901"}, {"BUSI_TAX_N10", 55}},
          {"[稅額誤差在10元以內]請檢視輸入資料,是否強迫存檔?"},
          {Button::No},
          false,
          "BUSI_TAX_N10"}});
}

TEST_F(VoucherChecks, RepeatedPurchaseNumbersAreQuestionedExceptOnTheRowItself) {
    const SqlRow noInvoice{{"INVO_TRACK", ""}, {"INVO_B_NO", ""}};
    const SqlRow customs = With(noInvoice, {{"FORMAT_CD", "28"}, {"CS_COLL_VAT_NO", "AAI12345678901"}});
    const SqlRow carrier = With(noInvoice, {{"FORMAT_CD", "25"}, {"OTH_VOUCH_NO", "BB12345678"}});
    // The order fixes the serial numbers: customs 0, carrier 1 and, through the empty changes, the
    // plain purchase 2.
    for (const SqlRow& changes : {customs, carrier, SqlRow()}) {
        Store(With(purchase, changes));
    }
    // Unlike in the sales case, No to the repeated number does not end the check: the tax question
    // still follows, and its Yes does not lift the refusal at INVO_B_NO. The same number under
    // format 23 is no repetition.
    Run(CheckPurchase, purchase,
        {{customs,
          {"輸入資料有誤:海關代徵營業稅繳納證號碼已有輸入!是否強迫存檔?"},
          {Button::No},
          false,
          "CS_COLL_VAT_NO"},
         {carrier, {"輸入資料有誤:公用事業載具流水號已有輸入!是否強迫存檔?"}, {Button::Yes}, true},
         {{{"BUSI_TAX_N10", 70}},
          {"輸入資料有誤:發票號碼已有輸入!是否強迫存檔?", "[營業稅額]輸入資料有誤,是否強迫存檔?"},
          {Button::No, Button::Yes},
          false,
          "INVO_B_NO"},
         {.changes = {{"FORMAT_CD", "23"}}, .allowed = true}});
    // Serial 0 is the stored customs row, so its own number must not be questioned.
    Run(CheckPurchase, purchase, {{.changes = customs, .allowed = true}}, 0);
}

}  // namespace
}  // namespace invoices
