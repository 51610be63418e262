/*
 * Checks whole invoice records, and the tax rule beneath them, by the fault codes they return. A
 * case starts from the faultless record that Correct builds for its format, overwrites a few
 * fields through Changed and hands the result to CheckInvoiceRecord. The codes are compared as a
 * list, so their order and repetitions count, and an empty list means no fault. Tracks are
 * answered by MadeUpTracks, which knows AB alone and throws for ZZ; the last test covers how such
 * answers are remembered.
 */
#include "rules/invoice_rules.h"

#include "made_up_context.h"
#include "rules/tax_checks.h"
#include "support/sandbox.h"

namespace rules::test {
namespace {

// The distance from the exact tax picks the code. For format 21, 5% of 1010 is 50.5: 50 and 51
// pass, 49 and 52 give -35, 48 and 53 give -12. Format 28 accepts 50 for 1019, although the exact
// tax is 50.95. An amount of 10 without tax passes for 23 and 31 but gives -12 for 21 and -29 for
// 35.
TEST(TaxByFormat, AppliesEachFormatsTolerance) {
    const struct {
        QStringView format, levy;
        int64_t amount, tax;
        int expected;
    } cases[] = {
        {u"21", u"1", 1010, 50, 0},   {u"21", u"1", 1010, 51, 0},   {u"21", u"1", 1010, 52, -35},
        {u"21", u"1", 1010, 53, -12}, {u"21", u"1", 1010, 49, -35}, {u"21", u"1", 1010, 48, -12},
        {u"21", u"1", 10, 0, -12},    {u"23", u"1", 10, 0, 0},      {u"24", u"1", 11, 0, -906},
        {u"31", u"1", 10, 0, 0},      {u"35", u"1", 10, 0, -29},    {u"28", u"1", 1019, 50, 0},
        {u"28", u"1", 1000, 45, -39}, {u"28", u"1", 1000, 39, -39}, {u"28", u"1", 1000, 30, -12},
        {u"28", u"1", 1000, 61, -12}, {u"21", u"2", 1000, 0, 0},    {u"31", u"F", 0, 5, -29},
        {u"30", u"1", 1000, 50, -12}, {u"21", u"9", 0, 0, -12},
    };
    for (const auto& c : cases) {
        // The braces take the rate, the tax and then the amount, whereas the table lists the
        // amount before the tax.
        EXPECT_EQ(CheckTaxByFormat(c.format, c.levy, false, {5, c.tax, c.amount}), c.expected)
            << c.format.toInt() << " " << c.amount << " " << c.tax;
    }
}

using R = InvoiceRecord;
// Pointers to members let a case name the field it changes as plain data. P_FIELD1 is the buyer
// and P_FIELD2 the seller for purchases and sales alike; what changes between the two is which
// side holds the own number.
constexpr auto kAmount = &R::SALE_AMT_N12, kTax = &R::BUSI_TAX_N10, kLevy = &R::LEVY_TP, kMark = &R::SUMY_MK,
               kBuyer = &R::P_FIELD1, kSeller = &R::P_FIELD2, kTrack = &R::InvoiceTrack, kNo = &R::InvoiceNo,
               kOther = &R::OtherDocNo, kCount = &R::SummaryCount, kPeriod = &R::DATA_YYMM_X5,
               kEnd = &R::InvoiceEndNo, kRate = &R::SP_TAX_RATE;

/// A record of the format without any fault.
InvoiceRecord Correct(QStringView format) {
    // A leading 2 marks a purchase, and any other first digit counts as a sale. The format must
    // not be empty, since front() needs a character.
    const bool purchase = format.front() == u'2';
    const int number = format.toInt();
    // The fields that cases change are QStringViews and own no text. Whatever stands behind the
    // format and the changes must therefore outlive the check; the literals do.
    InvoiceRecord record = {.FORMAT_CD = format,
                            .VAT_LOSN_X9 = u"123412345",
                            .DATA_YYMM_X5 = u"11301",
                            .P_FIELD1 = purchase ? u"12345675" : u"87654322",
                            .P_FIELD2 = purchase ? u"87654322" : u"12345675",
                            .InvoiceTrack = u"AB",
                            .InvoiceNo = u"00000010",
                            .CustomsNo = u"AAB12345678901",
                            .SALE_AMT_N12 = u"1000",
                            .LEVY_TP = u"1",
                            .BUSI_TAX_N10 = QList{22, 27, 32, 37, 38}.contains(number) ? u"00" : u"50",
                            .CREDIT_DED_CD = u"1",
                            .LenientTax = number != 23 && number != 24};
    // Formats 26 and 27 become correct as summaries, with mark A, a count and no seller. The count
    // of 10 bounds the amount: for 26, 100000 passes and 100020 gives -23. Format 27 states its
    // amount with tax, so there 105000 passes and 105021, which is 100020 plus 5001, fails.
    if (number == 26 || number == 27) {
        return Changed(record, {{kMark, u"A"}, {kCount, u"0010"}, {kSeller, u""}});
    }
    return number >= 37 ? Changed(record, {{kRate, u"1"}}) : record;
}

struct Case {
    QStringView format;
    Changes<InvoiceRecord> changes;
    TRtn expected;
};

void ExpectCodes(const std::vector<Case>& cases) {
    const support::Sandbox sandbox;
    const RuleContext context = MadeUpContext();
    // Taking the cases by reference is what makes the index in the failure text work, as it is the
    // distance of `c` from the start of the vector.
    for (const Case& c : cases) {
        EXPECT_EQ(CheckInvoiceRecord(Changed(Correct(c.format), c.changes), context), c.expected)
            << "case " << &c - cases.data() << ", format " << c.format.toInt();
    }
}

TEST(InvoiceRules, EveryFormatPassesACorrectRecordAndTestsItsUnit) {
    // Changing the last digit of VAT_LOSN_X9 must give -2 and nothing else, which also shows that
    // the base record has no other fault. The list returned by split lives until the loop ends, so
    // the views into `format` stay valid.
    for (const QString& format : QString("21 22 23 24 25 26 27 28 29 31 32 33 34 35 36 37 38").split(' ')) {
        ExpectCodes({{format, {}, {}}, {format, {{&R::VAT_LOSN_X9, u"123412346"}}, {-2}}});
    }
}

TEST(InvoiceRules, Purchases) {
    // Replaces track and number by another document number, since a record carrying both is
    // faulty: format 22 answers -21 to that.
    const auto voucher = [](QStringView number, QStringView period = u"11301") {
        return Changes<R>{{kTrack, u""}, {kNo, u""}, {kOther, number}, {kPeriod, period}};
    };
    // Repeated codes are intended, because each failing test adds its own: format 22 with a tax of
    // 5 gives -12 twice. With work period 11302, format 21 still takes an invoice of 10301, but
    // one of 10212 gives -4 and -9.
    ExpectCodes({
        {u"21", {{kPeriod, u"10301"}}, {}},
        {u"21", {{kPeriod, u"10212"}}, {-4, -9}},
        {u"21", {{kBuyer, u"87654322"}}, {-2, -25, -7}},
        {u"21", {{kMark, u"A"}}, {-30}},
        {u"21", {{kCount, u"0002"}}, {-8}},
        {u"21", {{kTrack, u"XY"}, {kNo, u"1234567X"}}, {-9}},
        {u"21", {{kNo, u"1234567X"}}, {-10}},
        {u"21", {{kLevy, u"2"}}, {-29, -13, -15}},
        {u"21",
         {{kLevy, u""}, {&R::CREDIT_DED_CD, u"5"}, {kRate, u"1"}, {&R::PCTS_MODE, u"1"}},
         {-13, -14, -15, -16, -18}},
        {u"22", {{kTax, u"5"}}, {-12, -12}},
        {u"22", {{kOther, u"123"}}, {-21}},
        {u"22", {{kMark, u"A"}, {kCount, u"2"}}, {-22, -17, -17}},
        {u"22", voucher(u"AB1234567"), {-11}},
        {u"22", voucher(u"車票1"), {-40}},
        {u"23", {{kPeriod, u"11212"}}, {-4, -9}},
        {u"23", voucher(u"BB1234567X", u"10412"), {-9, -11}},
        {u"23", voucher(u"BB1234567X", u"10502"), {}},
        {u"23", voucher(u"BX12345678"), {-41}},
        {u"24", {{kTrack, u"ab"}}, {-9, -9}},
        {u"25", {{kMark, u"B"}}, {}},
        {u"25", {{kOther, u"BB12345678"}}, {-42}},
        {u"25", voucher(u"BB12345678", u"11303"), {-4}},
        {u"25", {{kMark, u"A"}, {kCount, u"0000"}}, {-8, -17}},
        {u"26", {{kAmount, u"100000"}, {kTax, u"5000"}}, {}},
        {u"26", {{kAmount, u"100020"}, {kTax, u"5001"}}, {-23}},
        {u"26", {{&R::SummaryRest, u"12"}}, {-32}},
        {u"27", {{kAmount, u"105000"}}, {}},
        {u"27", {{kAmount, u"105021"}}, {-23}},
        {u"27", {{kCount, u""}}, {-8, -17, -8, -23}},
        {u"28", {{kTax, u"45"}}, {-39}},
        {u"28", {{kLevy, u"2"}, {&R::CREDIT_DED_CD, u"3"}}, {-26}},
        {u"28", {{&R::CustomsNo, u"AB"}}, {-20}},
        {u"29", {{&R::CustomsNo, u"AB"}}, {-20, -36}},
        {u"29", {{&R::CustomsNo, u"AA112345678901"}}, {-20}},
    });
}

TEST(InvoiceRules, Sales) {
    // A format 31 summary needs an end number above its first: 00000011 after 00000010 passes once
    // the tax is 0 as well. For format 35 without tax the limit lies between 10, which passes, and
    // 11, which gives -29.
    ExpectCodes({
        {u"31", {{kTax, u"49"}}, {-35}},
        {u"31", {{kPeriod, u"11303"}}, {-4, -9}},
        {u"31", {{kMark, u"A"}, {kBuyer, u""}, {kEnd, u"00000010"}}, {-6, -12}},
        {u"31", {{kMark, u"A"}, {kBuyer, u""}, {kEnd, u"00000011"}, {kTax, u"0"}}, {}},
        {u"31", {{kLevy, u"F"}}, {-5, -70}},
        {u"31", {{kBuyer, u"00000000"}, {kTax, u"0"}}, {-37}},
        {u"31", {{kLevy, u"2"}, {kTax, u"0"}}, {-18}},
        {u"31", {{kSeller, u"87654322"}}, {-2, -5, -27}},
        {u"32", {{kLevy, u"3"}, {kTax, u"5"}}, {-13, -29, -12}},
        {u"33", {{kPeriod, u"11211"}}, {}},
        {u"33", {{kPeriod, u"11210"}, {kTrack, u"XY"}}, {-4, -9, -9}},
        {u"34", {{kOther, u"123"}}, {-21, -11}},
        {u"35", {{kTax, u"0"}, {kAmount, u"11"}}, {-29}},
        {u"35", {{kTax, u"0"}, {kAmount, u"10"}}, {}},
        {u"35", {{kBuyer, u""}}, {-5}},
        {u"36", {{kMark, u"A"}, {kTax, u"0"}}, {}},
        {u"36", {{kPeriod, u"11212"}, {kOther, u"1-2"}}, {-4, -11}},
        {u"37", {{kRate, u"7"}}, {-16}},
        {u"37", {{kRate, u" "}, {kTax, u"3"}}, {-16, -29}},
        {u"37", {{kTrack, u""}, {kNo, u""}, {kOther, u"XY12345678"}}, {-9}},
        {u"38", {{kRate, u"7"}}, {}},
        {u"38", {{kLevy, u"2"}}, {-13, -14, -13, -29, -16}},
    });
}

TEST(InvoiceRules, ATestThatFailsAddsItsGuardAndTheRuleGoesOn) {
    // Looking up ZZ throws. The rule has to turn that into codes and carry on, as the closing -12
    // for a tax of 99 on 1000 shows.
    ExpectCodes({{u"23", {{kTrack, u"ZZ"}, {kTax, u"99"}}, {-9, -10, -11, -12}},
                 {u"31", {{kPeriod, u"113XX"}}, {-4}}});
    // The first occurrence keeps its place and nothing is sorted, so -9 stays ahead of -7.
    EXPECT_EQ(UniqueRtn({-4, -9, -4, -7}), (TRtn{-4, -9, -7}));
}

TEST(TrackTable, AsksEachQuestionOnce) {
    MadeUpTracks tracks;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(tracks.IsInvoiceTrackValid(u"AB", u"11301", u"21"));
        // Joined without a separator, A and B11301 would read the same as AB and 11301 above. The
        // expected false therefore also proves that remembered answers are kept apart.
        EXPECT_FALSE(tracks.IsInvoiceTrackValid(u"A", u"B11301", u"21"));
        EXPECT_TRUE(tracks.IsInvoiceTrackKnown(u"AB", u"22,24"));
    }
    // Six questions lead to three lookups, so the second round is answered from memory, including
    // the refusal. LookUpValid passes through LookUpKnown, hence each lookup is counted once.
    EXPECT_EQ(tracks.lookUps, 3);
}

}  // namespace
}  // namespace rules::test
