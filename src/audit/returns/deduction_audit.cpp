/*
 * Loads the direct-deduction schedule, picks the record that goes with a declaration, and tests it
 * against its own arithmetic and against the declaration's boxes. LoadSchedule comes first; its
 * result goes to FindScheduleRecord, and the record found there is what the two checks work on. An
 * empty optional means that the user has been told already, while a wrong count, number or period
 * throws EDeduErr. Wrong amounts do not throw: they come back as field names and box numbers, for
 * a report to star.
 */
#include "audit/returns/deduction_audit.h"

#include <cstdlib>
#include <numeric>

#include "audit/returns/declaration_fields.h"
#include "common/exceptions.h"
#include "common/layouts/deduction.h"
#include "common/media_lines.h"
#include "common/text.h"
#include "common/work_period.h"
#include "database/codes.h"
#include "platform/prompter.h"
#include "rules/declaration/tolerance.h"

namespace audit {
namespace {

using common::kDeductionLayout;
using components::Record;
using components::RecordFile;

constexpr int64_t kPercent = 100;

void Require(bool holds, const QString& reason) {
    if (!holds) {
        throw common::EDeduErr(reason);
    }
}

// The rate is the percentage that is not creditable, so 30 leaves 70 percent to deduct. The text
// is tested before the conversion, and anything but digits ends the audit after a message that
// quotes it.
int64_t NoCreditRate(const Record& schedule) {
    const QString text = RawText(schedule, "NO_CREDIT_RATE");
    if (!common::IsDigits(text)) {
        platform::ShowMessage("直接扣抵資料檔(" + RawText(schedule, "BAN") +
                              ".T01)之\"不得扣抵比例\"欄位，含有非數字或空白的資料:\"" + text +
                              "\"\r請更正後，重新執行審核!");
        throw common::EDeduErr(database::GetErrorText("ERR9998"));
    }
    return common::ToInt(text);
}

/// Applies the schedule's rules. Fields are addressed by their index, since the groups are runs of fields.
class ScheduleChecker {
public:
    // The rate is read during construction, so a bad one throws before any sum is tested. Schedule
    // and rates are held by reference and have to outlive the checker.
    ScheduleChecker(const Record& schedule, const rules::TaxRates& rates)
        : schedule_(schedule), rates_(rates), ratio_(NoCreditRate(schedule)) {}

    // Meant for one call per object, because it appends to amounts_. The amounts have to be
    // complete before the checks, which look them up by field index.
    QSet<QString> Run() {
        // The two groups of totals follow no rule, but the report prints them as numbers too.
        for (const components::TParsingFieldDef& field : kDeductionLayout.FieldDefs()) {
            // Fields that are not zoned get a 0 as a placeholder, so that a position in amounts_
            // stays equal to the field's index.
            amounts_.push_back(common::IsZoned(field) ? schedule_[field].AsInteger() : 0);
        }
        for (const char* total :
             {"INVO_PE_TAX", "INVO_FA_TAX", "CV3_PE_TAX", "CV3_FA_TAX", "OTH_PE_TAX", "OTH_FA_TAX",
              "RTN_PE_TAX", "RTN_FA_TAX", "CS_COLL_PE_TAX", "CS_COLL_FA_TAX"}) {
            CheckVoucherGroup(IndexOf(total));
        }
        CheckForeignServices();
        return wrong_;
    }

private:
    static int IndexOf(const char* name) { return kDeductionLayout.FieldByName(name).Index; }

    void MarkUnless(bool holds, const std::vector<int>& fields) {
        if (holds) {
            return;
        }
        for (const int field : fields) {
            wrong_.insert(kDeductionLayout.FieldByNumber(field).Name());
        }
    }

    // A sum that fails does not show which figure is wrong, so the total and all its parts are
    // marked. The parts are taken by value because the total is appended to them.
    void CheckSum(int total, std::vector<int> parts) {
        int64_t sum = 0;
        for (const int part : parts) {
            sum += amounts_[part];
        }
        parts.push_back(total);
        MarkUnless(amounts_[total] == sum, parts);
    }

    /// The field `total` is the sum of the fields after it, up to `last`.
    void CheckRun(int total, int last) {
        // With the total at index 10 and the last field at 13, the parts are 11, 12 and 13.
        std::vector<int> parts(last - total);
        std::iota(parts.begin(), parts.end(), total + 1);
        CheckSum(total, parts);
    }

    // Only the total is looked up by name. The five fields after it are reached by offset, so the
    // layout has to keep them adjacent and in this order.
    void CheckVoucherGroup(int total) {
        const int taxableOnly = total + 1;
        const int shared = total + 2;
        const int sharedCreditable = total + 3;
        const int sharedNotCreditable = total + 4;
        const int exemptOnly = total + 5;
        CheckSum(total, {taxableOnly, shared, exemptOnly});
        CheckSum(shared, {sharedCreditable, sharedNotCreditable});
        // Calculated in hundredths of a dollar to stay in integers; the test allows half a dollar
        // either way. With 1005 shared and a rate of 30, 70350 is due: 703 and 704 are both off by
        // 50 and pass, 702 is off by 150 and is marked.
        const int64_t offCents =
            amounts_[shared] * (kPercent - ratio_) - amounts_[sharedCreditable] * kPercent;
        MarkUnless(2 * std::abs(offCents) <= kPercent, {shared, sharedCreditable});
    }

    void CheckForeignServices() {
        CheckRun(IndexOf("IM_SERV_PRS_AMT"), IndexOf("MJTXL_IM_SRV_AMT"));
        CheckRun(IndexOf("IM_SRV_PYBL_TAX"), IndexOf("SJXMP_IM_SRV_L_TAX"));

        // Amounts and taxes come in threes, one field for each rate.
        int offset = 0;
        // The rates have to come in the same order as the three fields of each run, since the
        // offset moves on with the loop.
        for (const int rateCode :
             {rules::kReinsuranceRate, rules::kCoreFinanceRate, rules::kFivePercentRate}) {
            const int rate = rates_[rateCode];
            const int exemptAmount = IndexOf("MJXMP_IM_SRV_AMT") + offset;
            const int exemptTax = IndexOf("MJXMP_IM_SRV_TAX") + offset;
            MarkUnless(rules::RoundedTaxWithinTolerance(1, amounts_[exemptAmount], amounts_[exemptTax], rate),
                       {exemptAmount, exemptTax});

            // Ratio and rate are both percentages, so their product with an amount counts
            // ten-thousandths of a dollar. An amount of 1000 at ratio 30 and rate 5 gives 150000,
            // a tax of 15; 14 to 16 pass and 17 is marked.
            constexpr int64_t kDollar = kPercent * kPercent;
            const int sharedAmount = IndexOf("SJXMP_IM_SRV_AMT") + offset;
            const int sharedTax = IndexOf("SJXMP_IM_SRV_TAX") + offset;
            MarkUnless(
                std::abs(amounts_[sharedAmount] * ratio_ * rate - amounts_[sharedTax] * kDollar) <= kDollar,
                {sharedAmount, sharedTax});
            ++offset;
        }
    }

    const Record& schedule_;
    const rules::TaxRates& rates_;
    int64_t ratio_;
    std::vector<int64_t> amounts_;
    QSet<QString> wrong_;
};

}  // namespace

std::optional<RecordFile> LoadSchedule(const Filing& filing) {
    if (!filing.Has(kDeductionFile)) {
        platform::ShowMessage("找不到直接扣抵附表檔");
        return std::nullopt;
    }
    if (!common::CheckMediaFileLines(filing.Path(kDeductionFile), kDeductionLayout.RecordSize())) {
        return std::nullopt;
    }
    const RecordFile schedule = filing.RecordsOf(kDeductionLayout);
    if (filing.IsHeadOffice()) {
        Require(schedule.RecordCount() == 2,
                "附表筆數有誤！\r總機構需填寫本身與彙總兩張附表檔\r請檢查營業人基本資料設定之 [ 總繳代號 ]");
    } else {
        Require(schedule.RecordCount() == 1,
                "附表筆數有誤！\r非總機構最多只需填寫一張附表檔\r請檢查營業人基本資料設定之 [ 總繳代號 ]或");
    }
    // The count check above guarantees that there is a record 0.
    Require(RawText(schedule[0], "VAT_LOSN_X9") == filing.Business().LOSN, kOtherLosnText);
    return schedule;
}

std::optional<Record> FindScheduleRecord(const Filing& filing, const RecordFile& schedule,
                                         const QString& FLG_TMS) {
    for (const Record& record : schedule) {
        if (!CheckZonedSigns(record, filing.Path(kDeductionFile), kDeductionLayout.FieldCount())) {
            return std::nullopt;
        }
        const QString period = RawText(record, "DATA_YYMM_X5");
        Require(common::IsInStrArray(RawText(record, "FLG_TMS"), {u"1", u"5"}), kBadFilingCountText);
        Require(RawText(record, "VAT_LOSN_X9") == filing.Business().LOSN, kOtherLosnText);
        Require(RawText(record, "BAN") == filing.Ban(), kOtherBanText);
        Require(period == common::gWorkPeriod, OtherPeriodText(period));
        if (RawText(record, "FLG_TMS") == FLG_TMS) {
            return record;
        }
    }
    // Reached when the records are valid in themselves but none carries the declaration's FLG_TMS.
    throw common::EDeduErr(kBadFilingCountText);
}

QSet<QString> CheckDeduDatas(const Record& schedule, const rules::TaxRates& rates) {
    return ScheduleChecker(schedule, rates).Run();
}

// The figures have to be equal, without any tolerance. A difference is noted twice, as a box for
// the declaration and as a field for the schedule.
std::vector<int> CheckDeduWithTaxRtn(const Record& schedule, const rules::Columns& columns,
                                     QSet<QString>& wrongFields) {
    std::vector<int> wrongBoxes;
    // Each number has to be a box of form 403 whose column name is also a field of the schedule.
    for (const int box : {51, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 79, 81, 74, 76}) {
        // The schedule names its totals as the declaration does.
        const QString& field = rules::FindBox(rules::FormKind::Form403, box)->column;
        if (schedule[field].AsInteger() != columns[box]) {
            wrongBoxes.push_back(box);
            wrongFields.insert(field);
        }
    }
    return wrongBoxes;
}

}  // namespace audit
