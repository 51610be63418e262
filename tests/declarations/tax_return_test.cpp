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
    LoadResult Load(TaxReturn& form, bool consolidated = true) {
        return form.Load(kBan, [consolidated] { return consolidated; });
    }

    TaxReturn Filled(rules::FormKind kind) {
        TaxReturn form(kind);
        prompter.Answer(Yes);
        EXPECT_EQ(Load(form), LoadResult::Loaded);
        return form;
    }

    void Reset() {
        Main().Execute("DELETE FROM QAVDB1_APPLYER");
        Period().Execute("DELETE FROM QAVDB2_STAT");
        Period().Execute("DELETE FROM QAVDB1_TAX_RTN");
        prompter.TakeTexts();
    }

    /// Often 0, and seldom one whose tax is a whole dollar, so that the rounding counts.
    int64_t RandomAmount() { return random() % 3 == 0 ? 0 : static_cast<int64_t>(random() % 200'000); }

    void AddRandomStatistics(rules::FormKind kind) {
        const auto addTaxed = [this](const char* format, platform::SqlRow row, int rate = 5) {
            const int64_t amount = RandomAmount();
            row.Set("TXL_S_AMT", amount);
            row.Set("TXL_TAX", rules::PercentOf(amount, rate));
            AddStatistics(format, row);
        };
        AddStatistics("98", {{"REFUND_TOTAL", RandomAmount() / 100}});
        if (kind != Form401) {
            addTaxed("37", {{"SP_TAX_RATE", "1"}}, 25);
            addTaxed("38", {{"SP_TAX_RATE", "4"}}, 1);
        }
        if (kind == Form403) {
            AddStatistics("31", {{"LEVY_TP", "3"}, {"XMP_AMT", RandomAmount()}});
        }
        if (kind == Form404) {
            return;
        }
        for (const char* format : {"31", "32", "33"}) {
            addTaxed(format, {});
            AddStatistics(format, {{"LEVY_TP", "2"}, {"PCTS_MODE", "1"}, {"ZTX_AMT", RandomAmount()}});
        }
        for (const char* format : {"21", "23"}) {
            addTaxed(format, {{"CREDIT_DED_CD", "1"}});
            addTaxed(format, {{"CREDIT_DED_CD", "2"}});
        }
    }

    std::mt19937 random{7};
};

TEST_F(TaxReturnTest, WhateverAFormComputesPassesTheColumnRules) {
    AddBusiness();
    for (int round = 0; round < 120; ++round) {
        const rules::FormKind kind = std::array{Form401, Form403, Form404}[round % 3];
        SCOPED_TRACE(round);
        platform::SqlTransaction undone(Period());
        AddRandomStatistics(kind);
        TaxReturn form = Filled(kind);
        ASSERT_THAT(rules::CodesOf(form.Check()), IsEmpty());
        if (kind == Form403) {
            form.Set(26, form.Amounts()[24] / 2);
            form.LeaveBox(26);
            ASSERT_THAT(rules::CodesOf(form.Check()), IsEmpty());
        }
        if (kind != Form404) {
            // Every fourth time the carried credit settles the tax exactly, so that 111 and 112 are both 0.
            form.Set(108, round % 4 == 0 ? form.Amounts()[111] : RandomAmount());
            prompter.Answer(Yes);
            for (const int box : {108, 110, 112, 113}) {
                form.LeaveBox(box);
                ASSERT_THAT(rules::CodesOf(form.Check()), IsEmpty()) << "after box " << box;
            }
        }
    }
}

TEST_F(TaxReturnTest, BusinessesThatMayNotKeyAFormAreRefused) {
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
        AddStatistics("99", {});
        if (each.hasReturn) {
            Period().Insert(kReturnTable, stored403);
        }
        TaxReturn form(each.kind);
        EXPECT_EQ(Load(form), LoadResult::Refused);
        EXPECT_TRUE(prompter.Saw(each.message));
        EXPECT_THROW(form.Save(), platform::Error);
    }
}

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
    Period().Execute("ALTER TABLE QAVDB2_STAT DROP REFUND_TOTAL");
    TaxReturn form(Form401);
    EXPECT_EQ(Load(form), LoadResult::Loaded);
    EXPECT_TRUE(prompter.Saw("無法讀取進銷資料統計"));
    EXPECT_EQ(form.Amounts(), rules::Columns());
}

TEST_F(TaxReturnTest, ADatabaseThatLacksABoxIsTurnedAway) {
    AddBusiness();
    Period().Execute("ALTER TABLE QAVDB1_TAX_RTN DROP SP_BK_5_AMT");
    TaxReturn form(Form403);
    EXPECT_EQ(Load(form), LoadResult::WrongForm);
    EXPECT_TRUE(prompter.Saw("舊版本之資料檔"));
}

TEST_F(TaxReturnTest, AFreshAuditOffersARefillOnce) {
    const auto audit = [] {
        common::AccessTmpBanIni(common::kAuditedBanSection, kBan, common::IniAccess::Set, "Y");
    };
    AddBusiness();
    AddSales(1000);
    TaxReturn form = Filled(Form403);
    form.Set(27, 77);
    form.Save();
    SaveSchedule(ScheduleOwnerOf(form), {});

    audit();
    prompter.Answer(No);
    Load(form);
    Load(form);
    EXPECT_EQ(form.Amounts()[27], 77);
    EXPECT_TRUE(LoadSchedule(ScheduleOwnerOf(form)));

    audit();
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
        AddPurchases(refund * 20, "2");
        TaxReturn form = Filled(Form401);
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
    Main().Execute("UPDATE QAVDB1_APPLYER SET DECLNT = '另一人'");
    Load(form);
    EXPECT_EQ(form.Declarant().DECLNT, "虛構一二三四五六七八九十");
    EXPECT_EQ(form.Declarant().PhoneText(), "02-00000002#9");
    EXPECT_THAT(Stored("DECLNT_TEL", kReturnTable), ElementsAre("02  00000002   9    "));
}

TEST_F(TaxReturnTest, InvoicedSalesNeedInvoicesUnlessOnlyBranchesSold) {
    AddBusiness(kBan, {{"TOTAL_PAID_MK", "1"}});
    AddBranch(kBan, support::MadeUpBan(1), "123400001");
    AddSales(1000, support::MadeUpBan(1));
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
    EXPECT_NE(CheckAdjustmentBoxes(form), "");

    prompter.Answer({Yes, Yes});
    OfferAdjustmentTax(form);
    EXPECT_EQ(form.Amounts()[109], 400);
    EXPECT_EQ(form.Amounts()[111], 600);
    EXPECT_EQ(CheckAdjustmentBoxes(form), "");
}

}  // namespace
}  // namespace declarations
