/*
 * Tests the rules behind the invoice lists without opening a window: which rows may be saved, what
 * is copied from stored vouchers, and how a list is renumbered and surveyed. Row checks run as
 * tables of cases that lay changed columns over one acceptable row. Answers are queued on a
 * scripted prompter before a check runs, and the texts it showed are compared afterwards. The
 * other tests store rows in a sandbox database, call the function and read the result back, often
 * with rows of a second business alongside to show that they are left alone.
 */
#include "invoices/lists/auction_list.h"
#include "invoices/lists/fixed_asset_list.h"
#include "invoices/lists/used_vehicle_list.h"
#include "invoices/lists/zero_tax_list.h"
#include "support/database_sandbox.h"

namespace invoices {
namespace {

using platform::Button;
using platform::SqlRow;
using support::kBan;
using testing::ElementsAre;
using testing::IsEmpty;

// No business is set up under this number here. It marks rows that belong to somebody else, and
// serves as the owner or buyer in good rows.
constexpr char kOtherBan[] = "87654322";

// The row is taken by value, so the caller's good row is unchanged for the next case. A column
// that the row lacks is added, which AddInvoice relies on for BUYER_BAN and BUSI_TAX_N10.
SqlRow With(SqlRow row, const SqlRow& changes) {
    for (const QString& column : changes.Names()) {
        row.Set(column, changes.Value(column));
    }
    return row;
}

// The ending sends the user back to the field, so a text built here belongs to a fault that no
// answer can override.
QString Refusal(const QString& fault) {
    return fault + "\n\r請回原欄位修改";
}

// The ending asks whether to save regardless, so a text built here needs a queued answer: Yes lets
// the row pass, No refuses it.
QString Question(const QString& fault) {
    return fault + "\n\r是否強迫存檔?";
}

/// A good row with `changes`, and what the user is told and answers.
struct Case {
    // Columns to overwrite in the good row. An empty set tests the good row itself, which must
    // pass without any text.
    SqlRow changes;
    QStringList texts;
    QString refusedAt;  ///< Empty when the row is saved.
    // Given in the order in which the check asks. Left empty where the check is expected to refuse
    // outright or to say nothing.
    std::vector<Button> answers;
};

class ListsTest : public testing::Test {
protected:
    // The business and its track are stored before the context is loaded, so that they are in the
    // database by then. Track AB is set up for the formats listed; the cases use ZZ as a track
    // that is unknown.
    ListsTest() {
        sandbox.AddBusiness();
        sandbox.AddTrack("AB", {"21", "22", "31", "32"});
        context = rules::LoadRuleContext(kBan);
    }

    // Runs the check once per case, starting from the good row again, so changes do not add up
    // from one case to the next. The texts must match exactly and in order, which means that an
    // extra prompt fails the case just as a missing one does.
    void ExpectCases(const SqlRow& good, const std::function<Verdict(const SqlRow&)>& check,
                     const std::vector<Case>& cases) {
        for (const Case& tried : cases) {
            SCOPED_TRACE(tried.changes.Names().join(' ').toStdString());
            // The check prompts while it runs, so the answers have to be waiting beforehand.
            for (const Button answer : tried.answers) {
                prompter.Answer(answer);
            }
            const Verdict verdict = check(With(good, tried.changes));
            EXPECT_EQ(prompter.TakeTexts(), tried.texts);
            EXPECT_EQ(verdict.allowed, tried.refusedAt.isEmpty());
            // A verdict that allows the row names no column, so the empty refusedAt is the right
            // expectation there too.
            EXPECT_EQ(verdict.column, tried.refusedAt);
        }
    }

    void AddInvoice(const SqlRow& changes) {
        // The defaults describe a zero-rated sale of 1050 with number AB 00000001 in month 11301.
        // The running serial gives each row its own SERIAL_NO_N7, in the order of the calls.
        const SqlRow invoice{{"BAN", kBan},       {"SERIAL_NO_N7", serial++}, {"DATA_YYMM_X5", "11301"},
                             {"FORMAT_CD", "31"}, {"INVO_TRACK", "AB"},       {"INVO_B_NO", "00000001"},
                             {"LEVY_TP", "2"},    {"SALE_AMT_N12", 1050},     {"CREATE_DATE", "1130301"}};
        db.Insert("QAVDB1_BUYSALE", With(invoice, changes));
    }

    /// The business's rows in the order of their numbers, with "/" between the columns.
    QStringList Listed(const QString& table, const QString& columns, const QString& ban = kBan) {
        // A null column comes out as empty text, so a row with ITEM_NO 7 and no BL_YM reads "7/".
        QStringList lines;
        for (const SqlRow& row :
             db.Query("SELECT " + columns + " FROM " + table + " WHERE BAN = ? ORDER BY ITEM_NO", {ban})) {
            QStringList texts;
            for (const platform::SqlValue& value : row.Values()) {
                texts << value.Text();
            }
            lines << texts.join('/');
        }
        return lines;
    }

    // Has to stay the first member: prompter and db are references obtained from it, and members
    // are initialised in the order of their declaration.
    support::DatabaseSandbox sandbox;
    support::ScriptedPrompter& prompter = sandbox.prompter;
    platform::SqlConnection& db = sandbox.Period();
    rules::RuleContext context;
    int serial = 0;
};

// Two of the cases carry two faults at once, and in both the text and the column of just one are
// expected.
TEST_F(ListsTest, AnAuctionVoucherShowsOnlyItsFirstFault) {
    // The amount of 10500 includes 5% tax, so the calculated tax is 500. The good row states 501,
    // one off and still accepted; 502 in the cases below is two off and refused.
    const SqlRow good{{"CB_NO_2", "112"},       {"OWNER_BAN", kOtherBan}, {"AUC_DATE", "1130105"},
                      {"CERT_DATE", "1130120"}, {"AUC_AMT", "10500"},     {"PRS_TAX", "501"},
                      {"GOODS_NAME", "車床"}};
    // In the second case both the year 000 and the owner number are wrong, and the year is
    // reported. In the third the auction date 1130121 falls after the certificate date 1130120,
    // and that is reported ahead of the tax of 1.
    ExpectCases(good, [&](const SqlRow& row) { return CheckAuctionRow(row, context); },
                {{},
                 {{{"CB_NO_2", "000"}, {"OWNER_BAN", "12345678"}}, {Refusal("[年度]的內容錯誤!")}, "CB_NO_2"},
                 {{{"AUC_DATE", "1130121"}, {"PRS_TAX", "1"}},
                  {Refusal("[證(明)書發文日期]不得小於[拍定或承受日期]!")},
                  "CERT_DATE"},
                 {{{"PRS_TAX", "502"}},
                  {Refusal("輸入的[得扣抵進項稅額]有誤!\r與實際按公式計算出的金額,誤差不可大於1元!")},
                  "PRS_TAX"},
                 {{{"GOODS_NAME", "車|床"}}, {Refusal("[應稅貨物品名]不可含有「|」符號！")}, "GOODS_NAME"}});
}

TEST_F(ListsTest, ZeroTaxFaultsRefuseOrAsk) {
    // The number is taken by a row of another business. The case with 00000009 is still refused,
    // so the search for duplicates is not limited to the business in the context.
    db.Insert(kZeroTaxTable,
              {{"BAN", kOtherBan}, {"ITEM_NO", 1}, {"INVO_TRACK", "AB"}, {"INVO_NO", "00000009"}});
    const SqlRow good{{"FORMAT_CD", "31"},     {"INVO_YM", "11301"},     {"INVO_TRACK", "AB"},
                      {"INVO_NO", "00000001"}, {"BUYER_BAN", ""},        {"EXPORT_MODE", "1"},
                      {"PCTS_MODE", "1"},      {"BILL_OF_SIGHT_TP", ""}, {"BILL_OF_SIGHT_NO", ""},
                      {"CERT_DOCU_NO", "1"},   {"CERT_DOCU_NM", "水單"}, {"FGN_EXCH_DATE", "1130210"},
                      {"ZTX_S_AMT", "100"}};
    const QString wrongClearance = "\"通關方式\"資料錯誤,請重新輸入！";
    const QString noDocument = "\"證明文件名稱\" 不可為空白！";
    // An unknown track alone is a question, but together with a missing amount the refusal is the
    // sole text, so the user is not asked to force a row that cannot be saved. The export mode
    // decides how hard a fault is: a missing document name is refused under mode 9 and may be
    // forced under mode 1.
    ExpectCases(good, [&](const SqlRow& row) { return CheckZeroTaxRow(row, true, context); },
                {{},
                 {{{"INVO_NO", "00000009"}}, {Refusal("輸入資料有誤:發票號碼已有輸入!")}, "INVO_NO"},
                 {{{"INVO_NO", "123"}}, {Refusal("(ERR2321) \"發票號碼\"需為 8 位數字!")}, "INVO_NO"},
                 {{{"INVO_TRACK", "ZZ"}}, {Question("發票字軌有誤！")}, {}, {Button::Yes}},
                 {{{"INVO_TRACK", "ZZ"}, {"ZTX_S_AMT", ""}}, {Refusal("\"金額\"不可為空白！")}, "ZTX_S_AMT"},
                 {{{"EXPORT_MODE", "8"}, {"PCTS_MODE", "2"}}, {Refusal(wrongClearance)}, "PCTS_MODE"},
                 {{{"PCTS_MODE", ""}}, {Question(wrongClearance)}, "PCTS_MODE", {Button::No}},
                 {{{"EXPORT_MODE", "9"}, {"CERT_DOCU_NM", ""}}, {Refusal(noDocument)}, "CERT_DOCU_NM"},
                 {{{"CERT_DOCU_NM", ""}}, {Question(noDocument)}, {}, {Button::Yes}}});
    // With false as the second argument the number that was refused above is accepted, so that
    // flag controls the search for duplicates.
    EXPECT_TRUE(CheckZeroTaxRow(With(good, {{"INVO_NO", "00000009"}}), false, context).allowed);
}

TEST_F(ListsTest, ARefusedAssetTaxBlocksWhateverElseIsAnswered) {
    const SqlRow good{{"FORMAT_CD", "21"},         {"INVO_YMD", "1130105"},     {"INVO_TRACK", "AB"},
                      {"INVO_NO", "00000001"},     {"OTH_VOUCH_NO", ""},        {"CS_COLL_VAT_NO", ""},
                      {"FIXED_ASSETS_NM", "車床"}, {"FIXED_ASSETS_QTY", "1"},   {"FIXED_ASSETS_AMT", "1000"},
                      {"FIXED_ASSETS_TAX", "50"},  {"FIXED_ASSETS_USE", "生產"}};
    const auto check = [&](const SqlRow& row) { return CheckFixedAssetRow(row, context); };
    // Which number is required depends on the format. Format 22 takes either an invoice number or
    // another voucher, so leaving out both is refused at OTH_VOUCH_NO, while 28 demands the
    // customs number.
    ExpectCases(
        good, check,
        {{},
         {{{"INVO_TRACK", "ZZ"}}, {Question("[發票字軌]有誤！")}, {}, {Button::Yes}},
         {{{"FORMAT_CD", "22"}, {"INVO_TRACK", ""}, {"INVO_NO", ""}},
          {Refusal("[發票號碼],[其他憑證] 請擇一輸入！")},
          "OTH_VOUCH_NO"},
         {{{"FORMAT_CD", "28"}}, {Refusal("[海關代徵營業稅繳納證號碼]不可為空白！")}, "CS_COLL_VAT_NO"},
         {{{"FIXED_ASSETS_NM", "a|b"}}, {Refusal("[內容摘要名稱]不可含有「|」符號！")}, "FIXED_ASSETS_NM"},
         {{{"FIXED_ASSETS_USE", "a|b"}}, {Refusal("[用途]不可含有「|」符號！")}, "FIXED_ASSETS_USE"}});

    // Two things are doubtful here: the track ZZ, and a tax of 51 where 5% of 1000 is 50. One No
    // must settle the matter, with no second prompt after it.
    prompter.Answer(Button::No);
    EXPECT_FALSE(check(With(good, {{"INVO_TRACK", "ZZ"}, {"FIXED_ASSETS_TAX", "51"}})).allowed);
    EXPECT_EQ(prompter.TakeTexts().size(), 1);
}

TEST_F(ListsTest, AUsedVehicleIsComparedWithItsInvoice) {
    // The invoices differ in how their amounts are found. This one has a real buyer and states its
    // tax, so 200000 and 10001 are taken as they stand, although 5% would be 10000.
    AddInvoice({{"BUYER_BAN", kOtherBan}, {"SALE_AMT_N12", 200000}, {"BUSI_TAX_N10", 10001}});
    // With eight zeros as the buyer and no tax stated, the amount includes the tax: 210000 / 1.05
    // gives 200000, leaving 10000.
    AddInvoice({{"INVO_B_NO", "00000002"}, {"BUYER_BAN", "00000000"}, {"SALE_AMT_N12", 210000}});
    // One row stands for the ten numbers 00000010 to 00000019 together, so no amounts can be
    // attributed to a single number and the look-up returns none.
    AddInvoice({{"INVO_B_NO", "00000010"}, {"INVO_E_NO", "00000019"}, {"SUMY_MK", "A"}});
    AddInvoice({{"INVO_B_NO", "00000003"}, {"BAN", kOtherBan}});
    EXPECT_EQ(LookUpResale("AB", "00000001", context), (ResaleAmounts{200000, 10001}));
    EXPECT_EQ(LookUpResale("AB", "00000002", context), (ResaleAmounts{200000, 10000}));
    EXPECT_EQ(LookUpResale("AB", "00000010", context), ResaleAmounts());
    EXPECT_EQ(LookUpResale("AB", "00000003", context), ResaleAmounts());

    const SqlRow good{{"DATA_YYMM_X5", "11302"},
                      {"INVO_TRACK", "AB"},
                      {"INVO_NO", "00000001"},
                      {"CAR_NO", "ABC-1234"},
                      {"INVO_DATE", "1130115"},
                      {"SALE_AMT", "200000"},
                      {"S_ITEM_TAX", "10000"},
                      {"O_C_OWNER_BAN", kOtherBan},
                      {"O_C_OWNER_NAME", "王虛構"},
                      {"BUY_DATE", "1121201"},
                      {"BUYER_AMT", "105000"},
                      {"PRS_AMT", "100000"},
                      {"PRS_TAX", "5000"},
                      {"PT_CRD_PURCHS", "5000"},
                      {"VOUCH_TP", "1"},
                      {"OTH_VOUCH_NM", ""},
                      {"CAR_TYPE", "1"}};
    const QString wrongTax = "[銷項稅額]輸入資料有誤,是否強迫存檔?";
    // The sale is held against invoice 00000001 with its 200000, so 200020 is refused even though
    // its tax fits. Number 00000015 falls inside the summed range 10 to 19 and is refused at the
    // same column. A tax of 9000 passes after a Yes, but 11000 meets a second text after the Yes
    // and is refused.
    ExpectCases(
        good, [&](const SqlRow& row) { return CheckUsedVehicleRow(row, context); },
        {{},
         {{{"SALE_AMT", "200020"}, {"S_ITEM_TAX", "10001"}}, {"[銷售額]輸入資料有誤"}, "SALE_AMT"},
         {{{"INVO_NO", "00000015"}}, {"[銷售額]輸入資料有誤"}, "SALE_AMT"},
         {{{"S_ITEM_TAX", "9000"}}, {wrongTax}, {}, {Button::Yes}},
         {{{"S_ITEM_TAX", "11000"}}, {wrongTax, "[銷項稅額]輸入資料有誤"}, "S_ITEM_TAX", {Button::Yes}},
         {{{"INVO_TRACK", ""}}, {"[發票字軌]輸入資料有誤"}, "INVO_TRACK"},
         {{{"INVO_TRACK", "A"}}, {"[發票字軌]輸入資料有誤,是否強迫存檔?"}, "INVO_TRACK", {Button::No}},
         {{{"VOUCH_TP", "5"}}, {"[憑證別為5需輸入其他憑證名稱]輸入資料有誤"}, "OTH_VOUCH_NM"}});
}

TEST_F(ListsTest, TheZeroTaxListIsCopiedFromTheZeroRatedSales) {
    // With no sales stored there is nothing to copy, and the user is merely told to enter the
    // sales first.
    OfferZeroTaxCopy(context);
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("請確認是否已進行銷項登錄，再進行零稅率資料登錄。"));

    // Under PCTS_MODE 2 the customs number AA ends up in BILL_OF_SIGHT_NO and the other voucher
    // "x" is dropped. Under mode 1, in the next invoice, the other voucher becomes CERT_DOCU_NM.
    // Its apostrophe would end an SQL literal if it were pasted into a statement unescaped.
    AddInvoice(
        {{"INVO_E_NO", "00000010"}, {"PCTS_MODE", "2"}, {"CS_COLL_VAT_NO", "AA"}, {"OTH_VOUCH_NO", "x"}});
    AddInvoice({{"FORMAT_CD", "36"},
                {"INVO_B_NO", ""},
                {"PCTS_MODE", "1"},
                {"OTH_VOUCH_NO", "O'Hara"},
                {"CREATE_DATE", "1130201"}});
    // These must stay out of the list: a summed row of format 36, a row of format 33, one with
    // LEVY_TP 1 and one of another business.
    for (const SqlRow& leftOut : {SqlRow{{"FORMAT_CD", "36"}, {"SUMY_MK", "A"}}, SqlRow{{"FORMAT_CD", "33"}},
                                  SqlRow{{"LEVY_TP", "1"}}, SqlRow{{"BAN", kOtherBan}}}) {
        AddInvoice(leftOut);
    }
    // The first opening is declined and copies nothing, the second copies both sales, and the
    // third finds the list filled. Two rows at the end show that nothing was copied twice.
    prompter.Answer({Button::No, Button::Yes});
    for (int opening = 0; opening < 3; ++opening) {
        OfferZeroTaxCopy(context);
    }
    EXPECT_THAT(
        Listed(kZeroTaxTable,
               "ITEM_NO, VAT_LOSN_X9, BL_YM, INVO_YM, INVO_NO, BILL_OF_SIGHT_NO, CERT_DOCU_NM, ZTX_S_AMT"),
        ElementsAre("1/123412345/11302/11301///O'Hara/1050", "2/123412345/11302/11301/00000001/AA//1050"));
}

TEST_F(ListsTest, RenumberingKeepsOrderDatesAndOtherBusinesses) {
    // REMARK keeps the old number, so the result shows which row went where: -1, 0, 1, 5, 6 become
    // 1 to 5 in the same order. Just the row numbered 0 lacks a CREATE_DATE, and it alone receives
    // the sandbox's date 1130310; the others keep theirs.
    for (const int itemNo : {-1, 0, 1, 5, 6}) {
        db.Insert(kZeroTaxTable, {{"BAN", kBan},
                                  {"ITEM_NO", itemNo},
                                  {"REMARK", itemNo},
                                  {"CREATE_DATE", itemNo == 0 ? "" : "1130101"}});
    }
    db.Insert(kZeroTaxTable, {{"BAN", kOtherBan}, {"ITEM_NO", 7}});
    RenumberItemNo(SurveyZeroTaxList(context), context);
    EXPECT_THAT(Listed(kZeroTaxTable, "ITEM_NO, REMARK, CREATE_DATE, BL_YM"),
                ElementsAre("1/-1/1130101/11302", "2/0/1130310/11302", "3/1/1130101/11302",
                            "4/5/1130101/11302", "5/6/1130101/11302"));
    EXPECT_THAT(Listed(kZeroTaxTable, "ITEM_NO, BL_YM", kOtherBan), ElementsAre("7/"));
}

TEST_F(ListsTest, TheSurveyTotalsTheListAndNoticesAStaleRowAtEitherEndOfAColumn) {
    // The values a row needs to count as current. The loop below spoils one of them at a time and
    // then puts all of them back.
    const SqlRow upToDate{{"BAN", kBan},
                          {"VAT_LOSN_X9", support::kLosn},
                          {"BL_YM", support::kPeriod},
                          {"CREATE_DATE", "1130101"}};
    // Mode 2 counts towards trCustomhouse and mode 1 towards non_trCustomhouse. The blank mode
    // counts as a row but adds its 3 to neither total.
    const std::vector<SqlRow> rows{{{"ITEM_NO", 1}, {"PCTS_MODE", "2"}, {"ZTX_S_AMT", 100}},
                                   {{"ITEM_NO", 2}, {"PCTS_MODE", "1"}, {"ZTX_S_AMT", 20}},
                                   {{"ITEM_NO", 3}, {"PCTS_MODE", " "}, {"ZTX_S_AMT", 3}}};
    for (const SqlRow& row : rows) {
        db.Insert(kZeroTaxTable, With(upToDate, row));
    }
    // Besides its 9, which must not be added, this row lacks the columns that mark a row as
    // current. It must not make the first business's list look stale.
    db.Insert(kZeroTaxTable, {{"BAN", kOtherBan}, {"ITEM_NO", 1}, {"PCTS_MODE", "2"}, {"ZTX_S_AMT", 9}});

    const ZeroTaxSurvey survey = SurveyZeroTaxList(context);
    EXPECT_EQ(survey.rows, 3);
    EXPECT_EQ(survey.totals.trCustomhouse, 100);
    EXPECT_EQ(survey.totals.non_trCustomhouse, 20);
    EXPECT_FALSE(survey.hasStaleRows);

    // Stale values lie below and above the right one, and some are null or blank. A comparison of
    // just the smallest or just the largest value in a column would miss some of them.
    for (const SqlRow& stale : std::vector<SqlRow>{{{"VAT_LOSN_X9", std::nullopt}},
                                                   {{"VAT_LOSN_X9", "000000000"}},
                                                   {{"VAT_LOSN_X9", "999999999"}},
                                                   {{"BL_YM", std::nullopt}},
                                                   {{"BL_YM", "11212"}},
                                                   {{"BL_YM", "11304"}},
                                                   {{"CREATE_DATE", std::nullopt}},
                                                   {{"CREATE_DATE", " "}}}) {
        SCOPED_TRACE((stale.Names().front() + "=" + stale.Values().front().Text()).toStdString());
        db.Update(kZeroTaxTable, stale, {{"BAN", kBan}, {"ITEM_NO", 2}});
        EXPECT_TRUE(SurveyZeroTaxList(context).hasStaleRows);
        db.Update(kZeroTaxTable, upToDate, {{"BAN", kBan}, {"ITEM_NO", 2}});
    }
}

TEST_F(ListsTest, RenumberingFindsAGapFarFromTheEndOfALongList) {
    platform::SqlTransaction transaction(db);
    for (int itemNo = 1; itemNo <= 250; ++itemNo) {
        db.Insert(kZeroTaxTable, {{"BAN", kBan}, {"ITEM_NO", itemNo}});
    }
    transaction.Commit();
    // The first gap lies near the end of 250 rows and the second near the start of the 249 that
    // remain. The last number equals the count of rows only if the gap has been closed: 249, then
    // 248.
    for (const int deleted : {240, 3}) {
        db.Delete(kZeroTaxTable, {{"ITEM_NO", deleted}});
        RenumberItemNo(SurveyZeroTaxList(context), context);
        const QStringList numbers = Listed(kZeroTaxTable, "ITEM_NO");
        EXPECT_EQ(numbers.back().toInt(), numbers.size());
    }
}

TEST_F(ListsTest, TheFixedAssetCopiesAreAllOrNothing) {
    // This invoice qualifies with CREDIT_DED_CD 2. It states no tax, so its 1050 is split into
    // 1000 and 50. The next two are left out, one for its format 23 and the other for its
    // CREDIT_DED_CD 1.
    AddInvoice({{"FORMAT_CD", "22"}, {"CREDIT_DED_CD", "2"}, {"BUSI_TAX_N10", 0}});
    AddInvoice({{"FORMAT_CD", "23"}, {"CREDIT_DED_CD", "2"}});
    AddInvoice({{"FORMAT_CD", "21"}, {"CREDIT_DED_CD", "1"}});
    db.Insert(kAuctionTable, {{"BAN", kBan},
                              {"ITEM_NO", 1},
                              {"CREDIT_DED_CD", "2"},
                              {"CERT_DATE", "1130120"},
                              {"CB_NO_4", "123"},
                              {"GOODS_NAME", "Bob's 車床"},
                              {"PRS_AMT", 952381},
                              {"PRS_TAX", 47619}});
    // Numbers run on across businesses: with 57 taken here, the copies below become 58 and 59.
    db.Insert(kFixedAssetTable, {{"BAN", kOtherBan}, {"ITEM_NO", 57}});

    // The invoice's 1000 satisfies the constraint and the auction's 952381 breaks it. The copy
    // thus fails partway, and the empty list afterwards proves that the first part was undone as
    // well.
    db.Execute("ALTER TABLE QAVDB1_FIXED_ASSETS_REFUND ADD CONSTRAINT FAILS CHECK (FIXED_ASSETS_AMT < 2000)");
    // Four answers serve two calls, the one that fails and the one that succeeds.
    prompter.Answer({Button::Yes, Button::Yes, Button::Yes, Button::Yes});
    EXPECT_THROW(OfferFixedAssetCopies(context), platform::SqlError);
    EXPECT_THAT(Listed(kFixedAssetTable, "ITEM_NO"), IsEmpty());

    db.Execute("ALTER TABLE QAVDB1_FIXED_ASSETS_REFUND DROP CONSTRAINT FAILS");
    OfferFixedAssetCopies(context);
    OfferFixedAssetCopies(context);  // Asks nothing, now that there are rows.
    // The invoice knows just its month, so its date is 11301 padded with two spaces to seven
    // characters. The auction row brings the full CERT_DATE, and its CB_NO_4 becomes the other
    // voucher number.
    EXPECT_THAT(Listed(kFixedAssetTable,
                       "ITEM_NO, HSN_CD, INVO_YMD, FORMAT_CD, OTH_VOUCH_NO, FIXED_ASSETS_NM, "
                       "FIXED_ASSETS_AMT, FIXED_ASSETS_TAX"),
                ElementsAre("58/A/11301  /22///1000/50", "59/A/1130120/22/123/Bob's 車床/952381/47619"));
    EXPECT_THAT(Listed(kFixedAssetTable, "ITEM_NO", kOtherBan), ElementsAre("57"));
}

}  // namespace
}  // namespace invoices
