/*
 * Runs the audit of fixed asset lists on made-up claims and checks its outcome, messages, error
 * list and mark. The fixture's constructor puts an invoice file in place and marks it as audited;
 * the tests then write lists of their own and audit them against it. A run leaves its texts in
 * `messages_` and `summary_` and its error list with the prompter, so `Arrows`, `Entries` and
 * `List` tell of the last run only.
 */
#include "lists_fixture.h"
#include "platform/clock.h"

namespace audit {
namespace {

using support::FixedAssetClaim;
using support::InvoiceNo;
using support::kBan;
using testing::ElementsAre;
using testing::IsEmpty;
using Claims = std::vector<FixedAssetClaim>;

class FixedAssetAudit : public ListsFixture {
protected:
    // The first two invoices share the default number, so that a claim on it shows which one
    // counts: the first, with 1,000 and 50, not the one with 9,000 and 450. The last lacks the
    // deduction "2" of the others, and a claim on it must fail.
    FixedAssetAudit() : ListsFixture(AuditFixedAssetLists, common::AuditedFile::FixedAsset, ".T08_U") {
        PutAuditedInvoices(
            {{.deduction = "2"},
             {.amount = 9000, .tax = 450, .deduction = "2"},
             {.format = "22", .number = InvoiceNo(2), .amount = 10'500, .tax = 0, .deduction = "2"},
             {.format = "28", .number = "B123456789", .partner = "    AABC", .deduction = "2"},
             {.number = InvoiceNo(3)}});
        Write(QString(kBan) + ".T09_U", support::AuctionLine("2").replace("機器", "車床~甲").toUtf8());
    }

    std::string Audit(const Claims& claims) { return AuditContent(support::ListFileContent(claims)); }
    /// The values that the arrows point at.
    QString Arrows() const {
        // Closing the gap before an arrow makes value and arrow one word, as in "20,000<--". An
        // arrow behind an empty column thus sticks to the value before it: a claim without a
        // number gives "113/02/15<--", the date.
        return Entries()
            .join("")
            .replace(QRegularExpression(" +<--"), "<--")
            .split(' ')
            .filter("<--")
            .join(' ');
    }
};

TEST_F(FixedAssetAudit, ComparesTheClaimsOfEachInvoiceWithItsFirstPurchase) {
    // Claims on one invoice are added up: 600 + 400 passes against 1,000, while 600 + 500 puts an
    // arrow at both amounts. For the invoice of 10,500 without tax, the amount and tax of the
    // claim count together, so 10,000 + 500 passes and 10,000 + 501 does not.
    const struct {
        Claims claims;
        const char* arrows;
        const char* outcome;
    } cases[] = {
        {{{.amount = 600, .tax = 30}, {.amount = 400, .tax = 20}}, "", "passed"},
        {{{.amount = 600, .tax = 30}, {.amount = 500, .tax = 20}}, "600<-- 500<--", "warned"},
        {{{.tax = 51}}, "51<--", "warned"},
        {{{InvoiceNo(2), 10'000, 500}}, "", "passed"},
        {{{InvoiceNo(2), 10'000, 501}}, "10,000<-- 501<--", "warned"},
        {{{.number = "AABCB123456789", .date = "1110101"}}, "", "passed"},
        {{{.number = "123", .name = "車床~甲"}}, "", "passed"},
        {{{.number = "123", .amount = 1001, .name = "車床~甲"}}, "1,001<--", "warned"},
        {{{.number = "123"}}, "123<--", "failed"},
        {{{.date = "1130115"}}, "AB00000001<--", "failed"},
        {{{InvoiceNo(3)}}, "AB00000003<--", "failed"},
        {{{""}}, "113/02/15<--", "failed"},
        {{{.amount = -5}}, "-5<--", "failed"},
        {{{.quantity = "1.5"}}, "0000000001.5<--", "failed"},
        {{{.use = ""}}, "", "failed"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.claims.back().Line().toStdString());
        EXPECT_EQ(Audit(each.claims), each.outcome);
        EXPECT_EQ(Arrows(), each.arrows);
        EXPECT_THAT(messages_, IsEmpty());
    }
}

TEST_F(FixedAssetAudit, ListsTheLinesInFileOrderAndInTheirColumns) {
    // The claim in the middle is right and stays out of the list, yet the third keeps its number
    // 0003 from the file.
    Audit({{.number = InvoiceNo(9), .name = "", .quantity = "1200", .use = ""}, {}, {InvoiceNo(2), 20'000}});
    // clang-format off
    EXPECT_THAT(Entries(), ElementsAre(
        "    + 0001   113/02/15      AB00000009    <--                 1,200                   1,000                      50          [內容摘要名稱]不可為空白！、[用途]不可為空白！",
        "    + 0003   113/02/15      AB00000002                            1                  20,000<--                   50<--       (略)"));
    // clang-format on
    EXPECT_EQ(List().size(), 23);
    EXPECT_EQ(List().at(3), "      統一編號：　12345675" + QString(98, u' ') + "頁次：1");
    EXPECT_TRUE(summary_.startsWith("1.固定資產退稅資料審核件數有1家\r\n　成功件數0家\r\n　異常件數1家\r\n"));
}

TEST_F(FixedAssetAudit, ADamagedOrForeignFileGetsAMessageAndLosesItsMark) {
    const auto with = [](int column, const QString& text) {
        QStringList values = FixedAssetClaim().Line().split('|');
        values[column - 1] = text;
        return values.join('|').toUtf8();
    };
    // Two businesses are given to each run. One failure in the summary means that the run ended at
    // the first, two that it went on to the second, which fails as well.
    const struct {
        QByteArray content;
        const char* message;
        bool endsRun;
    } cases[] = {
        {with(12, "a|b"), "欄位數量不正確", true},
        {with(9, "1"), "第9欄的長度不正確", true},
        {QByteArray(99, '\xFF'), "UTF-8", true},
        {with(9, "00000000000A"), "檔案 [12345675.T08_U] [內容摘要數量] 欄位資料格式不符", true},
        {with(10, "000000001000"), "[內容摘要金額] 欄位資料格式不符", true},
        {with(11, "0000000050"), "[內容摘要稅額] 欄位資料格式不符", true},
        {with(10, "0000XY00100{"), "非數值", true},
        {with(7, "AB00000001　"), "發票字軌中含有中文(或全形空白)", true},
        {with(2, "04"), "第 < 1 > 筆，資料所屬年月( 11304 )與進入系統時所屬年月( 11302 )不一致", false},
        {with(3, "B"), "縣市代碼 B", false},
        {with(4, support::kAgentBan), "與檔名之統一編號 12345675", false},
        {with(5, "999999999"), "稅籍編號 999999999", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message);
        // A run that passes sets the mark first; otherwise an empty checksum below would not show
        // that the damaged file lost it.
        ASSERT_EQ(Audit({{}}), "passed");
        AuditContent(each.content, {kBan, support::kAgentBan});
        EXPECT_THAT(messages_.filter(each.message), testing::Not(IsEmpty()));
        EXPECT_TRUE(summary_.contains(each.endsRun ? "異常件數1家" : "異常件數2家"));
        EXPECT_EQ(common::ReadAuditCrc(kBan, common::AuditedFile::FixedAsset), "");
        EXPECT_EQ(platform::ReadFile(Path(listName_)), each.content);
    }
}

TEST_F(FixedAssetAudit, ChangedOrMissingInvoicesAreAFailureExceptForAMergedBranch) {
    ASSERT_EQ(Audit({{}}), "passed");
    Write(invoiceName_, "changed");
    EXPECT_EQ(Audit({{}}), "failed");
    EXPECT_TRUE(messages_.at(0).contains("執行「固定資產退稅資料審核」失敗"));

    platform::RemoveFile(Path(invoiceName_));
    EXPECT_EQ(Audit({{}}), "failed");
    EXPECT_TRUE(messages_.at(0).contains("找到進銷項資料檔"));

    // The invoice file is still gone here, so these two columns alone turn the failure into a
    // pass.
    Main().Execute("UPDATE QAVDB1_APPLYER SET TOTAL_PAID_MK = '2', PS_TO_HEAD_MK = 'Y'");
    EXPECT_EQ(Audit({{}}), "passed");
}

TEST_F(FixedAssetAudit, AnEmptyFileFailsUnlessTheUserSetsItAside) {
    platform::FixClock(QDateTime({2024, 3, 5}, {9, 0}));
    // The answers are used up in order: Cancel leaves the empty file where it is, Yes moves it to
    // a name that ends in the fixed date.
    prompter.Answer({platform::Button::Cancel, platform::Button::Yes});
    EXPECT_EQ(Audit({}), "failed");
    EXPECT_TRUE(platform::FileExists(Path(listName_)));
    EXPECT_EQ(Audit({}), "passed without a mark");
    EXPECT_FALSE(platform::FileExists(Path(listName_)));
    EXPECT_TRUE(platform::FileExists(Path(listName_ + ".20240305")));
}

}  // namespace
}  // namespace audit
