/*
 * Drives the tax return from statistics rows through loading, editing, checking and saving. A test
 * adds a business and its rows, queues answers for the questions it expects, loads the form and
 * then inspects its boxes, the prompts or the stored row. One test feeds random but admissible
 * statistics to many kinds of filer and demands that the computed boxes satisfy the column rules.
 * The others pin down refusals, refills, refund limits, the declarant and the supplements that
 * feed the return.
 */
#include "declarations/tax_return.h"

#include <random>

#include "common/settings_files.h"
#include "database/codes.h"
#include "declarations/return_supplements.h"
#include "declarations_fixture.h"
#include "rules/declaration/tolerance.h"

namespace declarations {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TaxReturnTest : public DeclarationsTest {
protected:
    // The form gets the consolidation choice as a callback. It captures the flag by value and so
    // does not depend on this call's frame.
    LoadResult Load(TaxReturn& form, bool consolidated = true) {
        return form.Load(kBan, [consolidated] { return consolidated; });
    }

    // The Yes is queued before loading because the question comes up inside Load. A load that does
    // not succeed is reported here, but the form is still returned.
    TaxReturn Filled(rules::FormKind kind) {
        TaxReturn form(kind);
        prompter.Answer(Yes);
        EXPECT_EQ(Load(form), LoadResult::Loaded);
        return form;
    }

    // Lets one test run several cases on the same database. Without it a business, return or
    // prompt text left by one case could decide the next; taking the texts keeps Saw to the
    // current case.
    void Reset() {
        Main().Execute("DELETE FROM QAVDB1_APPLYER");
        Period().Execute("DELETE FROM QAVDB2_STAT");
        Period().Execute("DELETE FROM QAVDB1_TAX_RTN");
        prompter.TakeTexts();
    }

    /// Often 0, and seldom one whose tax is a whole dollar, so that the rounding counts.
    int64_t RandomAmount() { return random() % 3 == 0 ? 0 : static_cast<int64_t>(random() % 200'000); }

    /// Rows of every format and code that the audit lets through to the form, each present one time in two.
    void AddRandomStatistics(rules::FormKind kind, const QString& ban) {
        // Each call may skip its row, but its arguments are evaluated first, so a random amount
        // passed in uses up a draw even when the row is dropped.
        const auto add = [&](const char* format, platform::SqlRow row, int rate = 5) {
            if (random() % 2 == 0) {
                return;
            }
            const QString levy = row.Has("LEVY_TP") ? row.Text("LEVY_TP") : "1";
            const int64_t amount = RandomAmount();
            row.Set("BAN", ban);
            // The levy type picks the column that holds the amount: 1 taxable, 2 zero-rated,
            // otherwise exempt. Only taxable rows carry tax, worked out at the rate of the format.
            row.Set(levy == "1" ? "TXL_S_AMT" : levy == "2" ? "ZTX_AMT" : "XMP_AMT", amount);
            row.Set("TXL_TAX", levy == "1" ? rules::PercentOf(amount, rate) : 0);
            AddStatistics(format, row);
        };
        add("98", {{"REFUND_TOTAL", RandomAmount() / 100}});
        if (kind != Form401) {
            // Pairs of rate code and percentage. Code 5 is left out because a Form403 load answers
            // it with WrongForm, which would end the round before any rule is checked.
            for (const auto& [code, rate] : {std::pair{"1", 25}, {"2", 15}, {"3", 2}, {"4", 1}, {"6", 5}}) {
                add("37", {{"SP_TAX_RATE", code}}, rate);
                add("38", {{"SP_TAX_RATE", code}}, rate);
            }
            add("37", {{"LEVY_TP", "3"}});
        }
        // Form404 takes no ordinary sales or purchases; a format 31 row would stop its load with
        // WrongForm.
        if (kind == Form404) {
            return;
        }
        // Exempt sales are drawn for Form403 alone, since Form401 refuses to load with them.
        const QStringList levies = kind == Form403 ? QStringList{"1", "2", "3"} : QStringList{"1", "2"};
        for (const QString format : {"31", "32", "33", "34", "35", "36"}) {
            const bool returned = format == "33" || format == "34";
            for (const QString& levy : levies) {
                // Zero-rated sales need a customs mode, so both modes get a row. The returns,
                // formats 33 and 34, go without one.
                if (levy == "2" && !returned) {
                    add(qPrintable(format), {{"LEVY_TP", levy}, {"PCTS_MODE", rules::kNotThroughCustoms}});
                    add(qPrintable(format), {{"LEVY_TP", levy}, {"PCTS_MODE", rules::kThroughCustoms}});
                } else {
                    add(qPrintable(format), {{"LEVY_TP", levy}});
                }
            }
        }
        for (const char* format : {"21", "22", "23", "24", "25", "26", "27", "28", "29", "AU"}) {
            for (const char* levy : {"1", "2", "3"}) {
                // Tax is credited on taxable purchases only.
                for (const char* code :
                     QString(levy) == "1" ? std::vector{"1", "2", "3", "4"} : std::vector{"3", "4"}) {
                    add(format, {{"LEVY_TP", levy}, {"CREDIT_DED_CD", code}});
                }
            }
        }
    }

    // The fixed seed makes the sequence of draws repeat on every run, so a failing round can be
    // reproduced by its number.
    std::mt19937 random{7};
};

/// The codes of the findings that would hold up a save.
std::vector<int> CodesOnTax(const TaxReturn& form) {
    rules::ColumnFindings findings = form.Check();
    // What is erased are the findings that do not bear on tax, so mere warnings do not fail a test
    // that uses this.
    std::erase_if(findings, std::not_fn(rules::BearsOnTax));
    return rules::CodesOf(findings);
}

// Nine filers with 16 rounds each give 144 random returns. The rules are checked after the load
// and again after each edited box, because leaving a box recomputes others.
TEST_F(TaxReturnTest, WhateverAFormComputesPassesTheColumnRules) {
    const QString branch = support::MadeUpBan(1);
    AddBusiness();
    AddBranch(kBan, branch, "123400001");
    const struct {
        rules::FormKind kind;
        bool headOffice = false;
        bool consolidated = false;
        bool direct = false;
    } filers[] = {{Form401},
                  {Form401, true, true},
                  {Form401, true},
                  {Form403},
                  {Form403, true, true},
                  {Form403, true},
                  {Form403, false, false, true},
                  {Form403, true, true, true},
                  {Form404}};
    int grossBelowCreditable = 0;
    int round = 0;
    for (const auto& filer : filers) {
        // One business row serves all filers, so its head office and direct deduction marks are
        // rewritten before each group of rounds.
        Main().Execute("UPDATE QAVDB1_APPLYER SET TOTAL_PAID_MK = ?, DCRD_MK = ? WHERE BAN = ?",
                       {filer.headOffice ? "1" : "0", filer.direct ? "Y" : "N", kBan});
        // The limit is computed once per filer while round runs on, so the numbers in the trace
        // stay unique across filers: the second one covers 16 to 31.
        for (const int last = round + 16; round < last; ++round) {
            SCOPED_TRACE(round);
            // Nothing commits this transaction, so the random rows last for one round and do not
            // add up with those of the next.
            platform::SqlTransaction undone(Period());
            AddRandomStatistics(filer.kind, kBan);
            // The branch gets rows even where the head office does not consolidate, which also
            // tests the load with such rows present.
            if (filer.headOffice) {
                AddRandomStatistics(filer.kind, branch);
            }
            TaxReturn form(filer.kind);
            prompter.Answer(Yes);
            ASSERT_EQ(Load(form, filer.consolidated), LoadResult::Loaded);
            ASSERT_THAT(CodesOnTax(form), IsEmpty());
            grossBelowCreditable += form.Amounts()[49] < form.Amounts()[46];
            if (filer.kind == Form403) {
                form.Set(26, form.Amounts()[24] / 2);
                form.LeaveBox(26);
                ASSERT_THAT(CodesOnTax(form), IsEmpty()) << "after box 26";
            }
            if (filer.kind != Form404 && form.HasTaxComputation()) {
                // Every fourth time the carried credit settles the tax exactly: 111 and 112 are both 0.
                form.Set(108, round % 4 == 0 ? form.Amounts()[111] : RandomAmount());
                prompter.Answer(Yes);
                // The boxes are left in ascending order, as a user would pass through them, and
                // each stop must already satisfy the rules.
                for (const int box : {108, 110, 112, 113}) {
                    form.LeaveBox(box);
                    ASSERT_THAT(CodesOnTax(form), IsEmpty()) << "after box " << box;
                }
            }
        }
    }
    // Guards the test itself: if the random rows never produced this unusual case, the rounds
    // above would pass without having covered it.
    EXPECT_GT(grossBelowCreditable, 0) << "returned assets never outweighed the purchases";
}

TEST_F(TaxReturnTest, AssetsReturnedWithoutCreditWarnButDoNotHoldUpTheSave) {
    AddBusiness();
    AddStatistics("23", {{"CREDIT_DED_CD", "4"}, {"TXL_S_AMT", 1000}, {"TXL_TAX", 50}});
    TaxReturn form = Filled(Form401);
    // The return is not creditable, so its tax joins the amount: 1000 + 50 = 1050, negative
    // because goods went back.
    EXPECT_EQ(form.Amounts()[49], -1050);
    EXPECT_THAT(rules::CodesOf(form.Check(49)), ElementsAre(49));
    prompter.Answer(Yes);
    // The finding needs one ordinary Yes. The question about forcing the save must not appear, as
    // that one is for findings that block.
    EXPECT_TRUE(form.ConfirmSave(true));
    EXPECT_FALSE(prompter.Saw("是否強迫存檔"));
}

TEST_F(TaxReturnTest, BusinessesThatMayNotKeyAFormAreRefused) {
    // A stored Form403 return of a business with TOTAL_PAID_MK 0. It blocks Form401, and it
    // conflicts with a business whose mark has since become 1 or 2.
    const platform::SqlRow stored403{{"BAN", kBan}, {"DATA_TP", "3"}, {"FLG_TMS", 1}, {"TOTAL_PAID_MK", "0"}};
    const struct {
        rules::FormKind kind;
        platform::SqlRow business;
        bool hasReturn;
        QString message;
    } cases[] = {
        {Form401, {{"DCRD_MK", "Y"}}, false, database::GetErrorText("ERR2007")},
        {Form404, {{"DCRD_MK", "Y"}}, false, database::GetErrorText("ERR2007")},
        {Form403, {{"DECL_MK", ""}}, false, "申辦情形欄項尚未填寫"},
        {Form401, {}, true, "請至 403 申報書登錄作業刪除"},
        {Form403, {{"TOTAL_PAID_MK", "1"}}, true, "總繳代號已變更"},
        {Form403, {{"TOTAL_PAID_MK", "2"}}, true, "總繳代號已變更"},
        {Form404, {{"TOTAL_PAID_MK", "1"}}, false, "核准合併報繳"},
        {Form404, {{"VAT_FLG_MODE", "2"}}, false, "僅限按期申報"},
        {Form404, {}, false, "不可使用T03資料"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message.toStdString());
        Reset();
        AddBusiness(kBan, each.business);
        // The last case changes nothing in the business, so its refusal rests on this format 99
        // row; Form404 loads elsewhere without one.
        AddStatistics("99", {});
        if (each.hasReturn) {
            Period().Insert(kReturnTable, stored403);
        }
        TaxReturn form(each.kind);
        EXPECT_EQ(Load(form), LoadResult::Refused);
        EXPECT_TRUE(prompter.Saw(each.message));
        // A form whose load was refused must not be written, even if a caller goes on to save it.
        EXPECT_THROW(form.Save(), platform::Error);
    }
}

// The result tells two cases apart: WrongForm for statistics that belong on another form, and
// Refused for exempt sales on Form401. Either way the form stays unloaded with blank boxes, not
// half filled.
TEST_F(TaxReturnTest, StatisticsThatNeedAnotherFormStopTheLoad) {
    const struct {
        rules::FormKind kind;
        const char* format;
        platform::SqlRow row;
        LoadResult result;
    } cases[] = {
        {Form401, "37", {{"SP_TAX_RATE", "1"}, {"TXL_S_AMT", 100}}, LoadResult::WrongForm},
        {Form401, "31", {{"LEVY_TP", "3"}, {"XMP_AMT", 100}}, LoadResult::Refused},
        {Form403, "37", {{"SP_TAX_RATE", "5"}, {"TXL_S_AMT", 100}}, LoadResult::WrongForm},
        {Form404, "31", {{"TXL_S_AMT", 100}, {"TXL_TAX", 5}}, LoadResult::WrongForm},
    };
    for (const auto& each : cases) {
        Reset();
        AddBusiness();
        AddStatistics(each.format, each.row);
        TaxReturn form(each.kind);
        prompter.Answer(Yes);
        EXPECT_EQ(Load(form), each.result);
        EXPECT_FALSE(form.IsLoaded());
        EXPECT_EQ(form.Amounts(), rules::Columns());
    }
}

TEST_F(TaxReturnTest, UnreadableStatisticsAreReportedAndLeaveZeros) {
    AddBusiness();
    AddSales(1000);
    // Dropping a column after the sales are in makes the statistics query fail although there is
    // data. The load still succeeds, with a message and with zeros instead of the 1000.
    Period().Execute("ALTER TABLE QAVDB2_STAT DROP REFUND_TOTAL");
    TaxReturn form(Form401);
    EXPECT_EQ(Load(form), LoadResult::Loaded);
    EXPECT_TRUE(prompter.Saw("無法讀取進銷資料統計"));
    EXPECT_EQ(form.Amounts(), rules::Columns());
}

TEST_F(TaxReturnTest, ADatabaseThatLacksABoxIsTurnedAway) {
    AddBusiness();
    // A missing box column in the return table marks the database as too old, and the load stops
    // before anything is filled.
    Period().Execute("ALTER TABLE QAVDB1_TAX_RTN DROP SP_BK_5_AMT");
    TaxReturn form(Form403);
    EXPECT_EQ(Load(form), LoadResult::WrongForm);
    EXPECT_TRUE(prompter.Saw("舊版本之資料檔"));
}

TEST_F(TaxReturnTest, AFreshAuditOffersARefillOnce) {
    const auto audit = [] {
        // Sets the mark that an audit leaves for this BAN, which makes the next load offer a
        // refill.
        common::AccessTmpBanIni(common::kAuditedBanSection, kBan, common::IniAccess::Set, "Y");
    };
    AddBusiness();
    AddSales(1000);
    TaxReturn form = Filled(Form403);
    // 77 is keyed by hand and does not follow from the statistics, so it shows later whether the
    // boxes were kept or recomputed.
    form.Set(27, 77);
    form.Save();
    SaveSchedule(ScheduleOwnerOf(form), {});

    audit();
    // One No is queued for two loads: the first uses up the audit mark, and the second must not
    // ask again. The return and its schedule both survive the refusal.
    prompter.Answer(No);
    Load(form);
    Load(form);
    EXPECT_EQ(form.Amounts()[27], 77);
    EXPECT_TRUE(LoadSchedule(ScheduleOwnerOf(form)));

    audit();
    // Accepting the refill discards the stored return together with its schedule. Box 27 falls
    // back to 0 and box 21 is computed afresh from the sales.
    form = Filled(Form403);
    EXPECT_EQ(form.Amounts()[27], 0);
    EXPECT_EQ(form.Amounts()[21], 1000);
    EXPECT_THAT(Stored("BAN", kReturnTable) + Stored("BAN", kScheduleTable), IsEmpty());
}

TEST_F(TaxReturnTest, OnlyARefundOfUpTo200MayBeCarriedForward) {
    for (const auto& [refund, stored] :
         {std::pair{200, "0|250"}, std::pair{201, "201|50"}, std::pair{0, "0|50"}}) {
        Reset();
        AddBusiness();
        AddPurchases(1000);
        // Twenty times the refund is the purchase amount whose 5% tax equals that refund.
        AddPurchases(refund * 20, "2");
        TaxReturn form = Filled(Form401);
        // The answer is queued just for 200 because the other two amounts must raise no question
        // about carrying forward.
        if (refund == 200) {
            prompter.Answer(Yes);
        }
        form.Save();
        EXPECT_THAT(Stored("ZSP_SH_REF, ZSP_ACU_DTN_CREDIT", kReturnTable), ElementsAre(stored));
        EXPECT_THAT(form.Check(), IsEmpty());
    }
}

TEST_F(TaxReturnTest, TheDeclarantIsCutToFitAndThenBelongsToTheReturn) {
    AddBusiness(kBan, {{"DECLNT", "虛構一二三四五六七八九十會計師事務所"}, {"DECLNT_TEL_EXT_NO", "9"}});
    TaxReturn form(Form401);
    Load(form);
    form.Save();
    // Once a return is stored, its own declarant counts. The new name in the business data must
    // therefore not show after the second load.
    Main().Execute("UPDATE QAVDB1_APPLYER SET DECLNT = '另一人'");
    Load(form);
    // The name is cut to its first 12 characters.
    EXPECT_EQ(form.Declarant().DECLNT, "虛構一二三四五六七八九十");
    EXPECT_EQ(form.Declarant().PhoneText(), "02-00000002#9");
    // The phone is stored in one column as fixed widths of 4, 11 and 5 characters, padded with
    // blanks, and PhoneText joins the parts again.
    EXPECT_THAT(Stored("DECLNT_TEL", kReturnTable), ElementsAre("02  00000002   9    "));
}

TEST_F(TaxReturnTest, InvoicedSalesNeedInvoicesUnlessOnlyBranchesSold) {
    AddBusiness(kBan, {{"TOTAL_PAID_MK", "1"}});
    AddBranch(kBan, support::MadeUpBan(1), "123400001");
    AddSales(1000, support::MadeUpBan(1));
    // The consolidated return contains the branch's 1000, but the head office sold nothing itself,
    // so no invoices are missed. Its own sale below changes that.
    EXPECT_EQ(Filled(Form401).CheckInvoiceCopies(), "");
    AddSales(1000);
    EXPECT_NE(Filled(Form401).CheckInvoiceCopies(), "");
}

TEST_F(TaxReturnTest, ANegativeAdjustmentJoinsTheTouristRefundsInBox109) {
    AddBusiness();
    AddSales(20'000);
    AddStatistics("98", {{"REFUND_TOTAL", 100}});
    Period().Insert(
        "QAVDB1_ADJU_TAX",
        {{"BAN", kBan}, {"DCRD_MK", "1"}, {"DATA_YR", "113"}, {"DATA_MM", "02"}, {"RATIO_CRD_PURCHS", 300}});
    TaxReturn form = Filled(Form403);
    // Before the adjustment is taken over, the boxes disagree with the adjustment row, so the
    // check must complain.
    EXPECT_NE(CheckAdjustmentBoxes(form), "");

    prompter.Answer({Yes, Yes});
    OfferAdjustmentTax(form);
    // The 100 of tourist refunds and the 300 of the adjustment give 400. Box 111 is then the sales
    // tax of 1000 less these 400.
    EXPECT_EQ(form.Amounts()[109], 400);
    EXPECT_EQ(form.Amounts()[111], 600);
    EXPECT_EQ(CheckAdjustmentBoxes(form), "");
}

}  // namespace
}  // namespace declarations
