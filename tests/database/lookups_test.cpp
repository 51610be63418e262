/*
 * Asks the look-up functions for error texts, codes, tax rates, tax offices, invoice tracks and
 * businesses, and compares the answers with fixed ones. The fixture inherits a DatabaseSandbox,
 * whose Codes() database and Add helpers give the tests their rows. Several tests ask, write a row
 * and ask again, so an answer kept from before the write would fail them.
 */
#include "common/identity.h"
#include "database/applicants.h"
#include "database/codes.h"
#include "support/database_sandbox.h"

namespace database {
namespace {

using support::kBan;
using support::kLosn;
using support::MadeUpBan;

class LookupsTest : public testing::Test, protected support::DatabaseSandbox {};

// Other tests here use kBan and kLosn as valid input, so a failure here explains failures
// elsewhere.
TEST_F(LookupsTest, TheMadeUpNumbersOfTheFixtureAreValid) {
    EXPECT_TRUE(common::CheckBan(QString(kBan)));
    EXPECT_TRUE(common::CheckBan(QString(support::kAgentBan)));
    EXPECT_TRUE(IsValidVatLosn("A", kLosn));
}

TEST_F(LookupsTest, CodesAnswerWithTheirRowOrAPlaceholder) {
    EXPECT_EQ(GetErrorText("ERR2208"), "查無符合條件的資料。");
    EXPECT_EQ(GetErrorText("ERR0000"), "(ERR0000)錯誤代碼尚未建立");
    EXPECT_EQ(GetCodeDescription("CT", "Z"), "連江縣");
    EXPECT_EQ(GetCodeDescription("PI", "32"), "銷項二聯式");
    // The quotes must stay part of the value looked for. The placeholder names the kind, whereas
    // the one for an unknown error names the code itself.
    EXPECT_EQ(GetCodeDescription("CT", "' OR ''='"), "(縣市別)錯誤代碼尚未建立");
    EXPECT_EQ(GetCodeReference("M5", "8"), "null");
    EXPECT_EQ(GetCodeList("CT").size(), 22U);
}

TEST_F(LookupsTest, TaxRatesFollowLevyTypeAndSpecialCode) {
    // loaded is the answer of GetTaxRate and stored that of GetTaxRateFromCode. They part on some
    // special codes: levy 1 with X gives 5 from the first and -1 from the second.
    const struct {
        QString levy, code;
        int loaded, stored;
    } cases[] = {{"1", "", 5, 5},     {"1", " ", 5, 5}, {"1", "1", 25, 25}, {"1", "2", 15, 15},
                 {"1", "7", 6, 6},    {"1", "9", 2, 2}, {"1", "8", 0, -1},  {"1", "X", 5, -1},
                 {"1", "10", -1, -1}, {"2", "", 0, 0},  {"3", "1", 0, -1},  {"4", "", 5, -1},
                 {"D", "1", -1, -1}};
    for (const auto& [levy, code, loaded, stored] : cases) {
        SCOPED_TRACE(qPrintable(levy + "/" + code));
        EXPECT_EQ(GetTaxRate(levy, code), loaded);
        EXPECT_EQ(GetTaxRateFromCode(levy, code), stored);
    }
}

TEST_F(LookupsTest, OfficesAreLookedUpOnceTheirListIsFilled) {
    // The first is one character short of nine and the third holds a letter. The other two are
    // nine digits long and still refused, so the shape alone does not decide.
    for (const QString losn : {"12341234", "123452345", "1234X2345", "053412345"}) {
        EXPECT_FALSE(IsValidVatLosn("A", losn)) << qPrintable(losn);
    }
    EXPECT_TRUE(IsValidVatLosn("A", "993442345"));

    // One listed office is enough to switch the check to the list. A and the digits 12 make the
    // listed A12, so 123402345 passes, while 993442345, accepted a moment ago, would need A99.
    Codes().Insert("QAVDB1_CODE", {{"KIND", "OR"}, {"ID", "A12"}, {"SERIAL", 0}});
    EXPECT_FALSE(IsValidVatLosn("A", "993442345"));
    EXPECT_TRUE(IsValidVatLosn("A", "123402345"));
}

TEST_F(LookupsTest, TheTrackWindowDependsOnTheFormat) {
    const struct {
        QString format, first, last, before, after;
    } cases[] = {{"21", "10903", "10906", "10902", "10907"},
                 {"23", "10504", "10906", "10503", "10907"},
                 {"33", "10504", "10904", "10503", "10905"}};
    for (const auto& [format, first, last, before, after] : cases) {
        for (const QString& month : {first, last, before, after}) {
            // The table is emptied for each month, so that just the one row inserted next can make
            // the track valid.
            Codes().Execute("DELETE FROM QAVDB1_INVOWORD");
            Codes().Execute(
                "INSERT INTO QAVDB1_INVOWORD (INVO_YYMM, INVO_TRACK, INVO_KIND, FORMAT_CD, INVO_TYPE)"
                " VALUES (?, 'AB', 'A', ?, '1')",
                {month, format});
            EXPECT_EQ(IsInvoiceTrackValid("AB", "10903", format), month == first || month == last)
                << qPrintable(format + " " + month);
        }
    }
    // The loop leaves one AB row, for 10905 and format 33. The sizes expected below count on it.
    AddTrack("CD", {"31"});
    EXPECT_TRUE(IsInvoiceTrackValid("CD", "", ""));
    EXPECT_FALSE(IsInvoiceTrackValid("CD", "", "32"));
    EXPECT_FALSE(IsInvoiceTrackValid("", "", ""));
    EXPECT_EQ(CopyINVO2mem().current.size(), 2U);
    EXPECT_EQ(CopyINVO2mem().old.size(), 1U);
}

TEST_F(LookupsTest, ANewBranchIsSeenAtOnceAndTheHeadOfficeCountsOnce) {
    AddBusiness(kBan, {{"TOTAL_PAID_MK", "1"}, {"HEAD_BAN", kBan}, {"DECLNT_TEL_EXT_NO", "7"}});
    EXPECT_EQ(GetBranchBans(kBan), QStringList{kBan});
    // The branches go in with the second one first, so the order expected below cannot come from
    // the order of insertion.
    AddBranch(kBan, MadeUpBan(2), "222222222");
    AddBranch(kBan, MadeUpBan(1), "111111111");

    const ChildBanList list = GetChildBanList(kBan);
    EXPECT_EQ(list.bans, (QStringList{kBan, MadeUpBan(1), MadeUpBan(2)}));
    EXPECT_EQ(list.losns, (QStringList{kLosn, "111111111", "222222222"}));
    EXPECT_TRUE(IsTotalPaidBan(kBan));
    EXPECT_FALSE(IsTotalPaidBan(MadeUpBan(1)));
    // The extension 7 stands after the number in a text filled with blanks to 20 characters.
    EXPECT_EQ(LoadBanRec(kBan).value().TEL, "02  00000002   7    ");
    EXPECT_FALSE(LoadBanRec(MadeUpBan(3)));
}

}  // namespace
}  // namespace database
