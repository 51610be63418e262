/*
 * Puts single field values through the rules for zero-tax rows, fixed assets and auctions and
 * compares the message that comes back, where an empty string means the value was accepted. The
 * zero-tax and fixed asset tables pair a field and its text with the row around it, because many
 * rules judge one field by another, such as the format code. The contexts come from MadeUpContext,
 * so dates have to be read against work period 11302. A doubtful fixed asset tax also involves the
 * user, so that test scripts the answers through the sandbox's prompter.
 */
#include "made_up_context.h"
#include "rules/auction_fields.h"
#include "rules/fixed_asset_fields.h"
#include "rules/zero_tax_fields.h"
#include "support/sandbox.h"

namespace rules::test {
namespace {

TEST(ZeroTaxFields, GiveTheMessageOfTheFirstFailingRule) {
    using enum ZeroTaxField;
    const ZeroTaxRow exported = {"11302", "31", "1", "2"};
    const ZeroTaxRow proven = {"11302", "32", "8", "1"};
    // Several cases sit on a boundary. The amount 0999999999999 between blanks passes because
    // twelve digits remain without the blanks and the leading zero, while 1000000000000 has
    // thirteen. AA  1312345678 fills fourteen places; without its last digit it is reported for
    // the missing fourteenth character, not for its length.
    const struct {
        ZeroTaxField field;
        QString value;
        ZeroTaxRow row;
        QString expected;
    } cases[] = {
        {INVO_YM_X, "11301", exported, ""},
        {INVO_YM_X, "11212", exported, "[開立年月份]錯誤,請回原欄位修改"},
        {INVO_YM_X, "11302", {.Format_CD = "36"}, "\"開立年月\"應為空白！"},
        {INVO_TRACK, "XY", exported, "發票字軌有誤！"},
        {INVO_NO_X, "AB1234567", exported, "(ERR2321) \"發票號碼\"需為 8 位數字!"},
        {BUYER_BAN, kPartner, exported, "\"買受人統一編號\"應為空白!"},
        {EXPORT_MODE, "8", proven, "\"適用零稅率規定\"發票格式代號錯誤,請重新輸入！"},
        {EXPORT_MODE, "8", {.Format_CD = "36"}, ""},
        {EXPORT_MODE, "6", {.Format_CD = "36"}, "\"適用零稅率規定\"資料錯誤,請重新輸入！"},
        {BILL_OF_SIGHT_TP, "GG", exported, "\"報單類別\" 第二位必須是數字"},
        {BILL_OF_SIGHT_NO, "AA  1312345678", exported, ""},
        {BILL_OF_SIGHT_NO, "AA  131234567", exported, "\"報單號碼\"第十四位必須是大寫英文或數字"},
        {BILL_OF_SIGHT_NO, "AA  X312345678", exported, "\"\"報單號碼\"第五位，報單年度\"必須是數字"},
        {CERT_DOCU_NO, "123456789012345", proven, "\"證明文件號碼\"長度不可大於14！"},
        {FGN_EXCH_DATE_X, "", proven, ""},
        {FGN_EXCH_DATE_X, "11302X1", exported, "\"輸出或結匯日\"資料錯誤,請重新輸入！"},
        {FGN_EXCH_DATE_X, "1130301", exported, "\"輸出或結匯日\"不在所屬年月之範圍！"},
        {ZTX_S_AMT_X, " 0999999999999 ", exported, ""},
        {ZTX_S_AMT_X, "1000000000000", exported, "\"金額\"長度不可大於12！"},
        {ZTX_S_AMT_X, "1E5", exported, "\"金額\"資料含有不是數字型態的資料！"},
        {ZTX_S_AMT_X, "5.0", exported, "\"金額\"須為整數，不可有小數點！"},
    };
    for (const auto& c : cases) {
        // The value is streamed because the cases share this one line, which alone would not tell
        // which of them failed.
        EXPECT_EQ(Validate(c.field, c.value, c.row, MadeUpContext()), c.expected) << c.value.toStdString();
    }
}

TEST(ZeroTaxFields, TheMonthDependsOnHowTheBusinessFiles) {
    RuleContext context = MadeUpContext();
    // With APPY_MK "1" the table above accepts 11301 beside work period 11302; with "2" the same
    // month is refused.
    context.business.APPY_MK = "2";
    EXPECT_FALSE(Check_YYY_MM(u"11301", context));
    context.hasBasicData = false;
    EXPECT_EQ(Validate(ZeroTaxField::INVO_YM_X, u"113XX", {"", "31", "1", "2"}, context),
              "[開立年月]資料錯誤,請重新輸入");
}

TEST(FixedAssetFields, GiveTheMessageOfTheFirstFailingRule) {
    using enum FixedAssetField;
    const struct {
        FixedAssetField field;
        // The CS_COLL_VAT_NO_X and OTH_VOUCH_NO_X cases leave this empty and still expect a
        // complaint about the number, because those rules read it from the row.
        QString value;
        FixedAssetRow row;
        QString expected;
    } cases[] = {
        {CROSS_FIELD_1_X, "", {.Format_CD = "22"}, "[發票號碼],[其他憑證] 請擇一輸入！"},
        {INVO_YMD_X, "1130230", {}, "[開立年月日]的內容錯誤!"},
        {INVO_YMD_X, "1021231", {}, "[開立年月日]錯誤! 因為超過10年期限. "},
        {INVO_TRACK, "XY", {.Format_CD = "21"}, "[發票字軌]有誤！"},
        {INVO_TRACK, "", {.Format_CD = "22"}, ""},
        {INVO_NO_X,
         "1",
         {.Format_CD = "21", .OTH_VOUCH_NO = "7"},
         "若已輸入發票字軌號碼,則[其他憑證]須為空白!"},
        {CS_COLL_VAT_NO_X,
         "",
         {.Format_CD = "28", .CS_COLL_VAT_NO = "AA112345678901"},
         "[海關代徵營業稅繳納證號碼]第三位不可為1!"},
        {OTH_VOUCH_NO_X,
         "",
         {.Format_CD = "27", .OTH_VOUCH_NO = "AB1"},
         "[其他憑證號碼]只能為半形之英文或數字!"},
        {FIXED_ASSETS_AMT_X, "1000000000000", {}, "[內容摘要金額]長度不可大於12！"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixAssetsValidate(c.field, c.value, c.row, MadeUpContext()), c.expected);
    }
}

TEST(FixedAssetFields, AWrongTaxIsSavedOnlyWhenTheUserInsists) {
    using platform::Button;
    support::Sandbox sandbox;
    const auto check = [](FixedAssetField field) {
        // At 5% an amount of 1000 carries a tax of 50, so 60 is wrong enough to raise the
        // question.
        return FixAssetsValidate(field, {},
                                 {.Format_CD = "22", .FIXED_ASSETS_AMT = "1000", .FIXED_ASSETS_TAX = "60"},
                                 MadeUpContext());
    };
    // The first two checks are identical and differ just in the answer they meet: Yes lets the row
    // be saved, No yields canNotSave.
    sandbox.prompter.Answer({Button::Yes, Button::No});
    EXPECT_EQ(check(FixedAssetField::FIXED_AMT_TAX_X), "");
    EXPECT_EQ(check(FixedAssetField::FIXED_AMT_TAX_X), "canNotSave");
    EXPECT_EQ(check(FixedAssetField::FIXED_AMT_TAX_C), "canNotSave");
    EXPECT_FALSE(AskForceSave(-906));
    const QString question = "[營業稅額]輸入資料有誤,是否強迫存檔?";
    EXPECT_EQ(sandbox.prompter.Texts(), (QStringList{question, question, "輸入資料有誤"}));
}

TEST(AuctionFields, TestDatesAndSplitThePrice) {
    using enum AuctionField;
    const RuleContext context = MadeUpContext();
    EXPECT_EQ(AUCValidate(CB_NO_2_X, u"114", context), "[年度]不得大於資料所屬年月!");
    EXPECT_EQ(AUCValidate(AUC_DATE_X, u"1130301", context), "[拍定或承受日期]不得大於資料所屬年月!");
    EXPECT_EQ(AUCValidate(CERT_DATE_X, u"1020101", context), "[證(明)書發文日期]已超過10年請求權期間!");
    EXPECT_EQ(AUCValidate(AUC_AND_CERT_DATE_X, u"1130105,1130105", context), "");
    // The value joins two dates with a comma, the auction's first and the certificate's second.
    // Equal dates pass, and a certificate one day earlier is refused.
    EXPECT_EQ(AUCValidate(AUC_AND_CERT_DATE_X, u"1130106,1130105", context),
              "[證(明)書發文日期]不得小於[拍定或承受日期]!");
    // 1281 is 1220 plus 5%, and that 5% is 61.
    EXPECT_EQ(CalcTaxFromGross(u"1281"), "61");
    EXPECT_EQ(NonNegativeDifference(u"5", u"7"), "0");

    int64_t amount = 1050;
    int64_t tax = 0;
    SplitTaxIncludedAmount(amount, tax, u"21");
    EXPECT_EQ(tax, 0);
    // Both arguments are changed in place. Format 21 must have left the amount at 1050, or format
    // 27 could not split it into 1000 and 50 here.
    SplitTaxIncludedAmount(amount, tax, u"27");
    EXPECT_EQ(std::pair(amount, tax), (std::pair<int64_t, int64_t>(1000, 50)));
}

}  // namespace
}  // namespace rules::test
