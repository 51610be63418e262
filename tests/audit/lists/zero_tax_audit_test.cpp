/*
 * Runs the audit of zero-rated sales lists and checks outcome, statistics, messages and the
 * printed error list. Most tests first derive an audited invoice file from sales, then audit a
 * list that agrees with it or departs from it in one respect. The invoices must be put in place
 * before the list is audited, and what `Entries`, `List`, `messages_` and `summary_` give belongs
 * to the last run.
 */
#include "audit/invoice_audit.h"
#include "lists_fixture.h"
#include "platform/clock.h"

namespace audit {
namespace {

using support::InvoiceNo;
using support::kBan;
using support::ZeroTaxSale;
using testing::ElementsAre;
using testing::IsEmpty;
using Sales = std::vector<ZeroTaxSale>;

const ZeroTaxSale kThroughCustoms = {.number = InvoiceNo(2),
                                     .amount = 1'234'567,
                                     .customsMode = "2",
                                     .declarationType = "G5",
                                     .declarationNo = "AA  1312345678"};

class ZeroTaxAudit : public ListsFixture {
protected:
    ZeroTaxAudit() : ListsFixture(AuditZeroTaxLists, common::AuditedFile::ZeroTax, ".T02") {}

    // Makes the invoices out of the sales themselves, so that a list of the same sales finds its
    // counterparts. The file is marked as audited too, without which the list audit fails.
    void PutInvoicesOf(const Sales& sales) {
        std::vector<support::Invoice> invoices;
        std::ranges::transform(sales, std::back_inserter(invoices), &ZeroTaxSale::ToInvoice);
        PutAuditedInvoices(invoices);
    }
    std::string Audit(const Sales& sales, const QStringList& bans = {kBan}) {
        return AuditContent(support::ListFileContent(sales), bans);
    }
    std::string AuditWithInvoices(const Sales& sales) {
        PutInvoicesOf(sales);
        return Audit(sales);
    }
    // Gives each row as levy, customs mode and amount, such as "22 1234567", in sorted order.
    QStringList Statistics() {
        return Period().Texts(
            "SELECT LEVY_TP || PCTS_MODE || ' ' || ZTX_AMT FROM QAVDB2_STAT WHERE FORMAT_CD = 'ZT' ORDER BY "
            "1");
    }
};

TEST_F(ZeroTaxAudit, ARightListFollowsTheInvoiceAuditAndReplacesOnlyItsOwnStatistics) {
    // The first and third sale share a row of the statistics, 1,000 + 5 = 1,005, though the third
    // has no number.
    const Sales sales = {{}, kThroughCustoms, {.number = "", .amount = 5, .month = ""}};
    PutInvoicesOf(sales);
    ASSERT_TRUE(RunQav210InConsole(Path("."), kBan).passed);
    const QString otherRows = "SELECT FORMAT_CD FROM QAVDB2_STAT WHERE FORMAT_CD <> 'ZT'";
    const QStringList before = Period().Texts(otherRows);

    // The second run must replace the rows of the first: added to them, they would show up twice
    // or with doubled amounts.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Audit(sales), "passed");
        EXPECT_THAT(Statistics(), ElementsAre("21 1005", "22 1234567"));
    }
    EXPECT_EQ(Period().Texts(otherRows), before);
    EXPECT_THAT(messages_ + prompter.shownFiles, IsEmpty());
    EXPECT_TRUE(summary_.startsWith("零稅率資料審核件數有1家\r\n成功件數1家\r\n異常件數0家\r\n記錄檔存放在"));
}

TEST_F(ZeroTaxAudit, StarsWrongFieldsAndBlocksOnlyForTheGraveOnes) {
    // The same fault can weigh differently: an empty date passes with ground "4", warns with "8"
    // and fails with the default ground.
    const struct {
        ZeroTaxSale sale;
        const char* starred;
        const char* outcome;
    } cases[] = {
        {{.ground = "4", .buyer = support::kAgentBan, .date = ""}, "", "passed"},
        {{.ground = "8", .date = ""}, "*", "warned"},
        {{.date = ""}, "*", "failed"},
        {{.date = "1130230"}, "*113/02/30", "failed"},
        {{.date = "1121215"}, "*112/12/15", "failed"},
        {{.buyer = support::kAgentBan}, "*87654322", "warned"},
        {{.month = "11212"}, "*112/12", "warned"},
        {{.number = "ab00000001"}, "*ab00000001", "failed"},
        {{.number = "", .ground = "5", .month = ""}, "* *", "warned"},
        {{.ground = "0"}, "*0", "failed"},
        {{.customsMode = "3"}, "*3", "failed"},
        {{.customsMode = "2", .ground = "9"}, "*2", "failed"},
        {{.customsMode = "2", .declarationNo = "AA  1312345678"}, "*", "failed"},
        {{.declarationNo = "X1"}, "*X1", "failed"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sale.Line().toStdString());
        EXPECT_EQ(AuditWithInvoices({each.sale}), each.outcome);
        // An empty field leaves its star standing alone, hence "*" or "* *". Entries can be joined
        // without a separator because each begins with blanks.
        EXPECT_EQ(Entries().join("").split(' ').filter("*").join(' '), each.starred);
    }
}

TEST_F(ZeroTaxAudit, ASaleMissingFromTheInvoicesWarnsAndAnUnknownTrackHidesNoOtherFault) {
    PutInvoicesOf({{}});
    EXPECT_EQ(Audit({{.number = InvoiceNo(7)}}), "warned");
    EXPECT_TRUE(Entries().at(0).startsWith("    + 00001  113/02   AB00000007"));
    EXPECT_THAT(Statistics(), ElementsAre("21 1000"));

    EXPECT_EQ(Audit({{.number = "QQ00000001"}}), "warned");
    EXPECT_TRUE(Entries().at(0).startsWith("    + 00001 *113/02  *QQ00000001"));
    // The unknown track alone only warned, so the failure here comes from the impossible date
    // beside it.
    EXPECT_EQ(Audit({{.number = "QQ00000001", .date = "1139999"}}), "failed");
    EXPECT_EQ(common::ReadAuditCrc(kBan, common::AuditedFile::ZeroTax), "");
    EXPECT_EQ(Audit({{.number = "QQ00000001", .period = "11212"}}), "failed");
}

TEST_F(ZeroTaxAudit, ADifferenceInTheTotalsListsEveryRecordInItsColumns) {
    platform::FixClock(QDateTime({2024, 3, 5}, {9, 0}));
    ZeroTaxSale larger = kThroughCustoms;
    // One dollar more in the invoices, 1,234,568 against 1,234,567, is enough to fail the list.
    // The "+" then stands at the record and at the customs total, while the sale that agrees is
    // printed without one.
    ++larger.amount;
    PutInvoicesOf({{}, larger});
    EXPECT_EQ(Audit({{}, kThroughCustoms}), "failed");
    EXPECT_THAT(Statistics(), IsEmpty());
    EXPECT_THAT(prompter.shownFiles, ElementsAre(common::gDefaultPath + kBan + ".er2"));

    const QStringList list = List();
    const auto blanks = [](int count) { return QString(count, u' '); };
    ASSERT_EQ(list.size(), 21);
    EXPECT_EQ(list[1], "      資料所屬年月:113年02月");
    EXPECT_EQ(list[4], "      營業人名稱：虛構測試股份有限公司" + blanks(79) + "製表日期：113年03月05日");
    // clang-format off
    EXPECT_THAT(Entries(), ElementsAre(
        "      00001  113/02   AB00000001                              1       1                                                 1,000       113/02/15",
        "    + 00002  113/02   AB00000002                              1       2         G5     AA  1312345678               1,234,567       113/02/15"));
    EXPECT_THAT(list.mid(13, 4), ElementsAre(
        blanks(40) + "零稅率銷售額合計         經海關            1 件                 1,234,567 元+",
        blanks(63) + "非經海關            1 件                     1,000 元 ",
        blanks(44) + "銷項資料合計         經海關            1 件                 1,234,568 元+",
        blanks(63) + "非經海關            1 件                     1,000 元 "));
    // clang-format on
    EXPECT_THAT(common::LoadUtf8Lines(summary_.section("記錄檔存放在", 1)),
                ElementsAre("零稅率資料[12345675]審核失敗"));
}

TEST_F(ZeroTaxAudit, LaterPagesRepeatTheHeaderAndNoRecord) {
    PutInvoicesOf({{}});
    // A single invoice against so many sales makes the totals differ, which gets every record
    // listed. 40 records already need a second page, yet 4000 take 98 pages and not 103, as they
    // would at 39 each: pages before the last hold more.
    for (const auto& [count, pages] : {std::pair(39, 1), {40, 2}, {78, 2}, {100, 3}, {4000, 98}}) {
        Audit(Sales(count));
        const QStringList list = List();
        EXPECT_EQ(Entries().size(), count);
        ASSERT_EQ(list.filter("頁次：").size(), pages) << count;
        // A page takes 50 lines, so the third begins at index 100. The first has no form feed
        // before it.
        const int lastPage = 50 * (pages - 1);
        EXPECT_EQ(list[lastPage].startsWith('\f'), pages > 1);
        EXPECT_TRUE(list[lastPage + 3].endsWith(QString("頁次：%1").arg(pages, 12)));
    }
}

TEST_F(ZeroTaxAudit, RecordsOfAnotherBusinessAreToldLastFirstAndAWrongCountyOnce) {
    // County B of the first record gets no message, since C of the third, met earlier from the
    // end, has already been told.
    EXPECT_EQ(AuditWithInvoices(
                  {{.county = "B"}, {.number = "", .month = "", .losn = "999999999"}, {.county = "C"}}),
              "failed");
    EXPECT_THAT(messages_, ElementsAre("檢查出零稅率檔案第 < 3 > 筆，銷售人縣市代碼 C\r"
                                       "與申報之營業人基本資料縣市代碼 A 有不一致情形，請檢查 ！",
                                       "檢查出零稅率檔案第 < 2 > 筆，銷售人稅籍編號 999999999\r"
                                       "與申報之營業人基本資料稅籍編號 123412345 有不一致情形，請檢查 ！"));
}

TEST_F(ZeroTaxAudit, ADamagedFileGetsAMessageAndNeitherStatisticsNorMark) {
    PutInvoicesOf({{}});
    // Overwrites as many characters as `text` has, counted from position 1, so the line keeps its
    // length in characters: "X" at 65 turns 000000001000 into X00000001000.
    const auto with = [](int position, const QString& text) {
        return ZeroTaxSale().Line().replace(position - 1, text.size(), text).toUtf8();
    };
    const struct {
        QByteArray content;
        const char* message;
        bool endsRun;
    } cases[] = {
        {with(1, "").chopped(1), "資料長度不符", true},
        {QByteArray(83, '\xFF'), "UTF-8", true},
        {with(29, "中"), "發票字軌中含有中文", true},
        {with(19, "11212"), "所屬年月不一致", true},
        {with(1, support::kAgentBan), "檔名統一編號 12345675", false},
        {with(39, "1234"), "不正確買受人統編", false},
        {with(24, "000"), "開立年資料型態有誤", false},
        {with(27, "x"), "開立年月長度或資料型態有誤", false},
        {with(65, " "), "資料含有空白", false},
        {with(65, "0000001000.0"), "不可有小數點", false},
        {with(65, "X"), "* X00000001000", false},
        {"", "為空檔", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message);
        EXPECT_EQ(AuditContent(each.content, {kBan, support::kAgentBan}), "failed");
        // Some faults are told in a message and others in the error list, so both are searched
        // together, and the fault must turn up once.
        EXPECT_THAT((messages_ + Entries()).filter(each.message), testing::SizeIs(1));
        EXPECT_TRUE(summary_.contains(each.endsRun ? "異常件數1家" : "異常件數2家"));
        EXPECT_THAT(Statistics(), IsEmpty());
        EXPECT_EQ(platform::ReadFile(Path(listName_)), each.content);
    }
}

TEST_F(ZeroTaxAudit, MissingOrUnauditedInvoicesAreAFailureExceptForAMergedBranch) {
    EXPECT_EQ(Audit({{}}), "failed");
    EXPECT_THAT(messages_, ElementsAre("12345675進銷項資料檔不存在！"));

    for (const QString& changed : {invoiceName_, QString(kBan) + ".T03_U"}) {
        // Puts the invoices right and marks them anew, so that in the second round only the .T03_U
        // file is at fault.
        PutInvoicesOf({{}});
        Write(changed, "changed");
        EXPECT_EQ(Audit({{}}, {kBan, support::kAgentBan}), "failed");
        ASSERT_EQ(messages_.size(), 1);
        EXPECT_TRUE(messages_[0].startsWith("統編[12345675]之進銷項檔執行「零稅率資料審核」失敗"));
    }

    Main().Execute("UPDATE QAVDB1_APPLYER SET TOTAL_PAID_MK = '2', PS_TO_HEAD_MK = 'Y'");
    // The invoices hold neither of these sales as listed, and the .T03_U file is still changed;
    // the pass shows that a merged branch is not held against them.
    EXPECT_EQ(Audit({{.ground = "9"}, kThroughCustoms}), "passed");
}

TEST_F(ZeroTaxAudit, StoppingFailsTheBusiness) {
    // Both must be set up beforehand, as the audit runs to its end within the call: the press
    // stops it and Yes answers the question that follows.
    prompter.PressCancel();
    prompter.Answer(platform::Button::Yes);
    EXPECT_EQ(AuditWithInvoices({{}}), "failed");
    EXPECT_THAT(Statistics(), IsEmpty());
}

}  // namespace
}  // namespace audit
