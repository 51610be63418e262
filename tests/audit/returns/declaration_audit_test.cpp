/*
 * Tests the audit of a return file and of the deduction schedule (.T01) and adjustment file (.T07)
 * that can come with it. The tests start from a filing that passes, change a field or the raw
 * bytes, and look at the result of Audit and at what was reported. WriteReturn and WriteAdjustment
 * restore good files between cases. Wrong boxes and fields arrive in the fixture's reportedBoxes
 * and reportedFields, faults of an adjustment record in an error list on disk. Audit handles one
 * business, AuditDeclarationFiles a list of them with counts and a log.
 */
#include "audit/error_list.h"
#include "audit/returns/return_steps.h"
#include "common/audit_marks.h"
#include "common/layouts/adjustment.h"
#include "common/layouts/deduction.h"
#include "common/work_period.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "returns_fixture.h"

namespace audit {
namespace {

using common::AuditedFile;
using common::kAdjustmentLayout;
using common::kDeductionLayout;
using platform::Button;
using support::kBan;
using testing::ElementsAre;
using testing::IsEmpty;
using enum rules::FormKind;

using DeclarationAudit = ReturnsTest;

TEST_F(DeclarationAudit, RefusesAWrongField) {
    struct Case {
        const char* field;
        // Raw characters as they go into the field. The last character of a signed amount carries
        // both its digit and its sign: 000000000E reads as 5, as the message for box 109 shows.
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"ZSP_ACU_DTN_CREDIT", "0000000000", "第 95 欄位資料格式不符"},
        {"IM_EXE", "0000X000000{", "非數值資料型態"},
        {"VAT_PFN_X8", "0", "第1列第2欄的長度不正確"},
        {"DATA_YYMM_X5", "11212", "所屬年月份:11212非本期資料"},
        {"NO_CREDIT_RATE", "00{", "不得扣抵比例欄位值錯誤"},
        {"DATA_TP", "2", "申報書資料別有誤！"},
        {"BAN", "87654322", "內含統編與申報書檔名不符！"},
        {"FLG_TMS", "5", "申報次數設定與總繳代號設定不符！"},
        {"TOTAL_PAID_MK", "2", "單一機構報繳"},
        {"VAT_FLG_MODE", "2", "與申報書之申報種類不一致"},
        {"VAT_LOSN_X9", "123412346", "稅籍編號與營業人基本資料設定不符！"},
        {"HSN_CD", "B", "縣市別與營業人基本資料設定不符！"},
        {"USE_INVO_COPY_N10", "0000000000", "發票份數不應為0"},
        {"SH_REF", "000000000E",
         "申報書[12345675.TET_U]401申報書[109欄]金額應為零！\r\n審核出申報書媒體檔[109欄]金額為 "
         "5。\r請釐正後再行審核。"},
        {"TOT_S10", "000000000E", "401申報書[106欄]金額應為零！"},
    };
    Make(Form401).WriteAudited();
    for (const Case& c : cases) {
        // Writes a good return again, so that each case has a single fault.
        made->WriteReturn();
        Declare(c.field, c.text);
        EXPECT_FALSE(Audit()) << c.field;
        EXPECT_TRUE(Told(c.message));
    }
}

TEST_F(DeclarationAudit, ChecksTheDeclarantAndOffersToCopyIt) {
    const std::array<const char*, 3> cases[] = {
        {"DECL_MK", " ", "申辦方式註記有誤！"},
        {"DECL_MK", "2", "代理申報人證書(登錄)字號空白！"},
        {"DECLNT_IDN", "A123456788", "身分證統一編號有誤！"},
        {"DECLNT", "", "姓名空白！"},
        {"DECLNT_TEL", "０００１", "不可為全形字！"},
    };
    Make(Form401).WriteAudited();
    for (const auto& [field, text, message] : cases) {
        made->WriteReturn();
        Declare(field, text);
        // No turns down the offer to copy, and the audit fails.
        prompter.Answer(Button::No);
        EXPECT_FALSE(Audit()) << field;
        EXPECT_TRUE(Told(message));
    }

    made->WriteReturn();
    // An extension that the basic data lack is a difference rather than a fault: the message sets
    // both sides next to each other, and Yes settles it.
    Declare("DECLNT_TEL_E", "77");
    prompter.Answer(Button::Yes);
    EXPECT_TRUE(Audit());
    EXPECT_TRUE(
        Told("資料：\r\n　電話：02  00000002   77\r\n\r\n營業人基本資料：\r\n　電話：02  00000002\r\n"));
    // Nothing is left to ask the second time, so the copying has made the two sides agree.
    EXPECT_TRUE(Audit());
    EXPECT_THAT(prompter.Texts(), IsEmpty());
}

TEST_F(DeclarationAudit, ReportsWrongBoxesAndFailsOnAMessageAlone) {
    Make(Form401).WriteAudited();
    Declare("TXL_S_AMT_TOT", 100'001);
    Declare("FA_PRS_T_AMT", -1);
    EXPECT_FALSE(Audit());
    // Both wrong boxes come in a single report.
    EXPECT_THAT(reportedBoxes, ElementsAre(ElementsAre(21, 25)));

    support::MadeUpFiling special(*this, Form404, support::MadeUpBan(1));
    special.WriteAudited();
    // Declare works on `made`, so the second filing is changed directly.
    special.Change(common::kDeclarationLayout, "NO_CREDIT_RATE", "050");
    EXPECT_FALSE(AuditDeclaration(Open(special.Ban()), Reports()));
    EXPECT_TRUE(Told("404申報書[50欄]金額應=0或100！"));
    // Still the one report from above: a rate of 50 is refused by a message without any box, and
    // that alone has to fail the audit.
    EXPECT_EQ(reportedBoxes.size(), 1);
}

TEST_F(DeclarationAudit, AHeadOfficeFilesOneReturnOfEachKind) {
    Make(Form401, {{"TOTAL_PAID_MK", "1"}}).WriteAudited();
    // A head office's file holds two records, its own return first and the consolidated one
    // second.
    const QByteArrayList lines = platform::ReadFile(made->Path(".TET_U")).split('\n');
    // In turn: no record, the own return alone, and the consolidated return twice without the own
    // one.
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "總機構應填寫本身與彙總兩張申報書"},
        {lines[0], "總機構應填寫本身與彙總兩張申報書"},
        {lines[1] + lines[1], "【彙總報繳申報書】資料筆數有誤！"},
    };
    for (const auto& [content, message] : cases) {
        platform::WriteFile(made->Path(".TET_U"), content);
        EXPECT_FALSE(Audit());
        EXPECT_TRUE(Told(message));
    }
}

TEST_F(DeclarationAudit, ConvertsAnOldFileOnlyWithConsent) {
    Make(Form401).WriteAudited();
    Declare("FRN_OTH_TAX", QString(10, ' '));
    // Read after the blanks are put in, so the last check holds that the file on disk stays as it
    // was even when the conversion is agreed to.
    const QByteArray before = platform::ReadFile(made->Path(".TET_U"));
    prompter.Answer({Button::Cancel, Button::Yes});
    EXPECT_FALSE(Audit());
    EXPECT_TRUE(Audit());
    EXPECT_EQ(platform::ReadFile(made->Path(".TET_U")), before);
}

TEST_F(DeclarationAudit, TheStepLogsEveryBusinessAndEndsAtAnUnreadableFile) {
    // The tax on 4,000 is 200, the highest refund for which the message about 200 or less still
    // appears.
    Make(Form401).invoices = {{.format = "21", .amount = 4000, .deduction = "2"}};
    made->WriteAudited();
    const QString unknown = support::MadeUpBan(1);
    const QString noisy = support::MadeUpBan(2);
    AddBusiness(noisy);
    Write("media/" + noisy + ".TET_U", "\xFF\xFE\x01");

    // The unknown business fails but the step goes on; the unreadable file ends it. The second
    // kBan is not reached, so the count is 3 and not 4, with 1 passed and 2 failed.
    AuditDeclarationFiles(made->Folder(), {unknown, kBan, noisy, kBan}, Reports());

    EXPECT_TRUE(prompter.Saw("本期申報應退金額在200元（含）以下"));
    EXPECT_TRUE(prompter.Saw("申報書資料[" + noisy + ".TET_U]"));
    EXPECT_TRUE(Told("申報書資料審核件數有3家\r\n成功件數1家\r\n異常件數2家"));
    EXPECT_EQ(QString::fromUtf8(platform::ReadFile(common::gLogPath + "2024-03-10-09-30-00.err")),
              "12345675\r\n統編：" + unknown +
                  "\r營業人基本資料檔找不到此營業人資料,請先設定好基本資料再行審核\r\n" + "申報書資料審核[" +
                  noisy + "]出現Exception\r\n");
}

using ScheduleAudit = ReturnsTest;

TEST_F(ScheduleAudit, MarksTheFieldsOfEachBrokenRule) {
    struct Case {
        std::map<QString, int64_t> changes;
        QSet<QString> marked;
    };
    // Opposite amounts such as 81 and -81 cancel out in a sum over both fields, so that the rule
    // between an amount and its tax is what breaks. With the tax field untouched, 80 still passes
    // and 81 does not.
    const Case cases[] = {
        {{{"MJTXL_CS_COLL_FA_TAX", 1}},
         {"CS_COLL_FA_TAX", "MJTXL_CS_COLL_FA_TAX", "SJXMP_CS_COLL_FA_TOT", "MJXMP_CS_COLL_FA_N_TAX"}},
        {{{"SJXMP_INV_PE_TAX", 1501}, {"SJXMP_INV_PE_N_TAX", 499}}, {"SJXMP_INV_PE_TOT", "SJXMP_INV_PE_TAX"}},
        {{{"MJXMP_IM_SRV_B_AMT", 100}, {"MJTXL_IM_SRV_AMT", -100}},
         {"MJXMP_IM_SRV_B_AMT", "MJXMP_IM_SRV_H_TAX"}},
        {{{"SJXMP_IM_SRV_F_AMT", 81}, {"MJTXL_IM_SRV_AMT", -81}},
         {"SJXMP_IM_SRV_F_AMT", "SJXMP_IM_SRV_L_TAX"}},
        {{{"SJXMP_IM_SRV_F_AMT", 80}, {"MJTXL_IM_SRV_AMT", -80}, {"MJTXL_PE_TAX", 7}}, {}},
        {{{"PT_CRD_PURCHS", 1}}, {"PT_CRD_PURCHS"}},
    };
    Make(Form403, {{"DCRD_MK", "Y"}}).WriteAudited();
    for (const Case& c : cases) {
        made->WriteReturn();
        // The fixture overwrites this set only when a report comes, so a case without one would
        // otherwise see the fields of the case before.
        reportedFields.clear();
        for (const auto& [field, amount] : c.changes) {
            made->Change(kDeductionLayout, field, amount);
        }
        // The audit must pass exactly when the case expects no marked field.
        EXPECT_EQ(Audit(), c.marked.isEmpty()) << &c - cases;
        EXPECT_EQ(reportedFields, c.marked) << &c - cases;
    }
    // Box reports pile up over the whole loop, so there was just one in all six cases.
    EXPECT_THAT(reportedBoxes, ElementsAre(ElementsAre(51)));
}

TEST_F(ScheduleAudit, RefusesAScheduleThatIsNotTheReturns) {
    const std::array<const char*, 3> cases[] = {
        {"FLG_TMS", "5", "附表檔[12345675.T01]申報次數有誤！\r請釐正附表檔，再行審核。"},
        {"DATA_YYMM_X5", "11212", "非本期資料"},
        {"NO_CREDIT_RATE", " 25", "含有非數字或空白的資料:\" 25\""},
        {"PE_TAX_TOT", "0000002000", "第 52 欄位資料格式不符"},
        {"MJTXL_PE_TAX", "00000X000{", "附表檔[12345675.T01]資料內含"},
        {"SPACE", "", "資料長度不符"},
    };
    Make(Form403, {{"DCRD_MK", "Y"}}).WriteAudited();
    for (const auto& [field, text, message] : cases) {
        made->WriteReturn();
        made->Change(kDeductionLayout, field, text);
        EXPECT_FALSE(Audit()) << field;
        EXPECT_TRUE(Told(message));
    }
    // The business still has DCRD_MK set to Y, which makes the schedule compulsory.
    platform::RemoveFile(made->Path(".T01"));
    EXPECT_FALSE(Audit());
    EXPECT_TRUE(Told("找不到直接扣抵附表檔"));
}

TEST_F(ScheduleAudit, AFaultInTheFirstOfTwoSchedulesStands) {
    Make(Form403, {{"DCRD_MK", "Y"}, {"TOTAL_PAID_MK", "1"}}).WriteAudited();
    // This hits the first schedule. The second one is correct and must not turn the result back
    // into a pass.
    made->Change(kDeductionLayout, "MJTXL_INV_PE_TAX", 1);
    EXPECT_FALSE(Audit());
}

class AdjustmentAudit : public ReturnsTest {
protected:
    // Box 105 is entered before the return is written, so that it agrees with the adjustment file
    // that follows.
    AdjustmentAudit() {
        Make(Form403).enteredBoxes = {{105, support::MadeUpFiling::kAdjustmentTax}};
        made->WriteAudited();
        made->WriteAdjustment();
    }

    // Needs a failed audit before it, which writes the list. The file is in CP950, and the tests
    // find the first listed record in row 9.
    static QStringList ErrorListLines() {
        return platform::FromCp950(platform::ReadFile(ErrorListPath(kBan))).split("\r\n");
    }
};

TEST_F(AdjustmentAudit, AWrongRecordIsListedAndCostsBothMarks) {
    // The passing audit leaves a mark for the adjustment file, so the empty marks at the end show
    // that the failure took them away.
    ASSERT_TRUE(Audit());
    ASSERT_NE(common::ReadAuditCrc(kBan, AuditedFile::Adjustment), "");

    made->Change(kAdjustmentLayout, "ADJ_TAX", -19, 1);
    EXPECT_FALSE(Audit());
    const QStringList lines = ErrorListLines();
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[9].left(135),
              "  112    12    113    02    113    02    12345675   A       123412345   1     1000101   "
              "        029              *-19                71");
    EXPECT_EQ(lines[9].mid(342), "  2       ");
    EXPECT_EQ(lines[11], "【*****錯誤總筆數*****】：           1 筆");
    EXPECT_THAT(prompter.shownFiles, ElementsAre(ErrorListPath(kBan)));
    // The joined text is empty only if both marks are.
    EXPECT_EQ(common::ReadAuditCrc(kBan, AuditedFile::Adjustment) +
                  common::ReadAuditCrc(kBan, AuditedFile::Invoice),
              "");
}

// A wrong first or last month stars its year as well, as in *112 *11, while the other fields are
// starred alone.
TEST_F(AdjustmentAudit, StarsEachWrongField) {
    const std::array<const char*, 3> cases[] = {
        {"DATA_BG_MM", "11", "*112 *11"},
        {"DATA_ED_MM", "04", "*113 *04"},
        {"DATA_MM", "00", "*00"},
        {"BAN", "87654322", "*87654322"},
        {"HSN_CD", "B", "*B"},
        {"DCRD_MK", "0", "*0"},
        {"BEGIN_DATE", "1000102", "*1000102"},
        {"NO_CREDIT_RATE", "028", "*028"},
        {"SJXMP_FAX", "000000000000X{", "*000000000000X{"},
    };
    for (const auto& [field, text, starred] : cases) {
        made->WriteAdjustment();
        made->Change(kAdjustmentLayout, field, text, 1);
        EXPECT_FALSE(Audit()) << field;
        // Splitting at blanks and keeping the pieces with a star leaves just what the list marks
        // as wrong, whatever the column widths.
        EXPECT_EQ(ErrorListLines().at(9).split(' ').filter("*").join(' '), starred);
    }
}

TEST_F(AdjustmentAudit, HoldsBox105AndTheMonthsAgainstTheFile) {
    // One record is 228 bytes long, and this first one holds 9 of adjusted tax.
    const QByteArray month = platform::ReadFile(made->Path(".T07")).left(228);
    const auto auditWith = [this](const QByteArray& content, int64_t box105) {
        platform::WriteFile(made->Path(".T07"), content);
        // Box 105 is set along with the content, so that a case can keep the two in agreement and
        // break another rule.
        made->enteredBoxes[105] = box105;
        made->WriteReturn();
        EXPECT_FALSE(Audit());
    };
    auditWith(month, 18);
    EXPECT_TRUE(Told("[105欄]金額(18) 應等於\"稅額調整表\"之調整稅額值( 9 )。"));
    auditWith(month.left(200), 0);
    EXPECT_TRUE(Told("的內容格式有誤"));
    auditWith({}, 0);
    EXPECT_TRUE(Told("至少要有一筆申報資料"));
    // 22 x 9 = 198 agrees with the box, so the sum is not what fails.
    auditWith(month.repeated(22), 22 * 9);
    EXPECT_TRUE(Told("不可超過 21 筆"));
    // The sum of 18 agrees again, but the same month occurs twice, and its year and month are
    // starred.
    auditWith(month.repeated(2), 18);
    EXPECT_EQ(ErrorListLines().at(9).split(' ').filter("*").join(' '), "*112 *12");
}

TEST_F(AdjustmentAudit, AFileOfAnotherPeriodIsRenamedAndNeverLost) {
    // With box 105 cleared the return no longer rests on the adjustment file, and the audit can
    // pass without it.
    made->enteredBoxes.clear();
    made->WriteReturn();
    made->Change(kAdjustmentLayout, "DATA_ED_YR", "112");
    // Read after the change, as these are the bytes that must turn up under the new name.
    const QByteArray stale = platform::ReadFile(made->Path(".T07"));
    // Takes the first choice of name, so the stale file has to move on to .old2 and neither is
    // overwritten.
    platform::WriteFile(made->Path(".T07.old"), "older");

    EXPECT_TRUE(Audit());
    EXPECT_FALSE(platform::FileExists(made->Path(".T07")));
    EXPECT_EQ(platform::ReadFile(made->Path(".T07.old")), "older");
    EXPECT_EQ(platform::ReadFile(made->Path(".T07.old2")), stale);
}

}  // namespace
}  // namespace audit
