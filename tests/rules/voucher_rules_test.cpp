/*
 * Checks used vehicle vouchers, auction vouchers and tourist refund records by the codes their
 * rules return, compared in order. The vouchers are structs, altered field by field through
 * Changed as the cases demand. The refund records map field names to text, and the summary rule
 * also writes into the record it is given, so that test looks at the record afterwards as well.
 */
#include "rules/voucher_rules.h"

#include "made_up_context.h"
#include "rules/tourist_refund_rules.h"
#include "support/printers.h"

namespace rules::test {
namespace {

// `Voucher` is deduced from `correct` alone, which is what allows the cases to be written as
// nested braces without naming their type.
template <typename Voucher, typename Rule>
void ExpectCodes(Rule rule, const Voucher& correct,
                 const std::vector<std::pair<Changes<Voucher>, TRtn>>& cases) {
    const RuleContext context = MadeUpContext();
    for (const auto& c : cases) {
        EXPECT_EQ(rule(Changed(correct, c.first), context.business, context), c.second)
            << "case " << &c - cases.data();
    }
}

TEST(VoucherRules, UsedVehicle) {
    using V = UsedVehicleVoucher;
    // The values are positional and must follow the order of the struct's members. The figures
    // depend on each other: 10000 is 5% of 200000, and 105000 is the sum of 100000 and 5000.
    // Changing one of them alone makes the voucher faulty.
    const V correct = {u"A",          u"12345675", u"123412345", u"11302",  u"AB",
                       u"00000010",   u"ABC-1234", u"1130115",   u"200000", u"10000",
                       u"A123456789", u"王小明",   u"1121201",   u"105000", u"100000",
                       u"5000",       u"5000",     u"1",         u"",       u"1"};
    // The purchase may not come after the invoice: 1130116 against 1130115 gives -36. In the last
    // case 99998 and 5002 still add up to 105000, yet the split is refused.
    ExpectCodes(CheckUsedVehicleVoucher, correct,
                {{{}, {}},
                 {{{&V::HSN_CD, u"B"}, {&V::VAT_LOSN, u"123412346"}}, {-48, -2}},
                 {{{&V::CAR_NO, u"abc-1234"}, {&V::O_C_OWNER_BAN, u"a123456789"}}, {-56, -57}},
                 {{{&V::CAR_NO, u"ABC"}, {&V::O_C_OWNER_NAME, u" "}}, {-37, -40}},
                 {{{&V::BUY_DATE, u"1130116"}}, {-36}},
                 {{{&V::BUY_DATE, u"1130116"}, {&V::INVO_DATE, u"1121231"}}, {-38}},
                 {{{&V::BUY_DATE, u"1120230"}}, {-41}},
                 {{{&V::VOUCH_TP, u"5"}, {&V::CAR_TYPE, u"7"}}, {-47, -58}},
                 {{{&V::SALE_AMT, u"1000000000000"}, {&V::PT_CRD_PURCHS, u"1"}}, {-28}},
                 {{{&V::PT_CRD_PURCHS, u"10000"}}, {-45}},
                 {{{&V::S_ITEM_TAX, u"10001"}}, {-49}},
                 {{{&V::PRS_AMT, u"100001"}}, {-50}},
                 {{{&V::PRS_AMT, u"99998"}, {&V::PRS_TAX, u"5002"}}, {-45, -51, -52}}});
}

TEST(VoucherRules, Auction) {
    using V = AuctionVoucher;
    // Two oddities here must be accepted: the blank after 123, whereas a blank before it is a
    // fault, and the leading zeros of 001050.
    const V correct = {u"A",      u"11302",   u"12345675", u"123412345", u"某地方法院", u"112",
                       u"司執",   u"123 ",    u"機器",     u"87654322",  u"某公司",     u"1130110",
                       u"001050", u"1130120", u"1000",     u"50"};
    // The price of 1050 has to equal amount plus tax. A tax of 51 passes with 999; with 1000 the
    // sum is 1051 and gives -42, and a tax of 52 makes it 1052 and gives -47.
    ExpectCodes(CheckAuctionVoucher, correct,
                {{{}, {}},
                 {{{&V::CB_NO_2, u"000"}, {&V::CB_NO_4, u" 123"}}, {-12, -13}},
                 {{{&V::AUC_DATE, u"1130301"}}, {-19, -48}},
                 {{{&V::AUC_DATE, u"113011"}, {&V::CERT_DATE, u"11301201"}}, {-17, -20}},
                 {{{&V::AUC_DATE, u"1011220"}, {&V::CERT_DATE, u"1011220"}}, {-21}},
                 {{{&V::PRS_TAX, u"51"}, {&V::PRS_AMT, u"999"}}, {}},
                 {{{&V::PRS_TAX, u"51"}}, {-42}},
                 {{{&V::PRS_TAX, u"52"}}, {-47}},
                 {{{&V::AUC_AMT, u"10X0"}}, {-40, -47}}});
}

TEST(TouristRefundRules, SummaryStarsEachWrongFieldOnce) {
    // APP_TOTAL is a zoned number whose last character holds both digit and sign: { is a positive
    // 0, so the text means 900, which is the debit of 1000 less the payment of 100.
    TouristRefundRecord record = {{"DATA_YY", "113"},
                                  {"DATA_MM", "02"},
                                  {"HSN_CD", "A"},
                                  {"SBAN", kOwn},
                                  {"BAN", kOwn},
                                  {"VAT_LOSN_X9", kOwnLosn},
                                  {"TOTAL_PAID_MK", "0"},
                                  {"P_S_SUMY_FLG_MK", "0"},
                                  {"PAY_AMT", "0100"},
                                  {"DEBIT_AMT", "0000001000"},
                                  {"APP_TOTAL", "000000090{"}};
    EXPECT_EQ(CheckTouristRefundSummary(record, MadeUpContext()), TRtn());

    // This insert replaces the values already there, on which the codes below depend. The total
    // becomes 910 and no longer matches 1000 less 100.
    record.insert({{"DATA_MM", "03"}, {"TOTAL_PAID_MK", "1"}, {"APP_TOTAL", "000000091{"}});
    // Three changed fields lead to six codes, -2 twice among them, yet the fields read below carry
    // a single star.
    EXPECT_EQ(CheckTouristRefundSummary(record, MadeUpContext()), (TRtn{-2, -1, -2, -6, -7, -11}));
    EXPECT_EQ(record["DATA_MM"], "*03");
    // The marked total is rewritten as a plain number, without padding or sign character.
    EXPECT_EQ(record["APP_TOTAL"], "*910");
}

TEST(TouristRefundRules, DetailsTellNoticesFromErrors) {
    // 0229 is a real day, since year 113 is the leap year 2024; the 0230 in the payment below is
    // not.
    const TouristRefundRecord shared = {
        {"HSN_CD", "A"},         {"BAN", kOwn},         {"VAT_LOSN_X9", kOwnLosn}, {"REFUND_YY", "113"},
        {"REFUND_MMDD", "0229"}, {"PROD_PR", "021011"}, {"PRDO_AMT", "021010"}};
    TouristRefundRecord debit = {{"RDDATA_YY", "113"},
                                 {"RDDATA_MM", "02"},
                                 {"DEBT_SERIAL_NO", "123456"},
                                 {"APPR_NUM", QString(20, 'A')},
                                 {"DEB_AMT", "0001001"}};
    debit.insert(shared);
    // Notices are positive and errors negative, so this record has one notice and two errors,
    // while the payment below gets notices alone.
    EXPECT_EQ(CheckTouristRefundDebit(debit, MadeUpContext()), (TRtn{6, -16, -18}));

    TouristRefundRecord pay = {{"RPDATA_YY", "113"}, {"RPDATA_MM", "02"}, {"PAY_SERIAL_NO", "1234567"},
                               {"RPAY_AMT", "5000"}, {"RPAY_YY", "113"},  {"RPAY_MMDD", "0230"}};
    pay.insert(shared);
    EXPECT_EQ(CheckTouristRefundPay(pay, MadeUpContext()), (TRtn{7, 20, 21}));
}

}  // namespace
}  // namespace rules::test
