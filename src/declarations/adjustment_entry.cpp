/*
 * Checks the dates typed for a row of the annual adjustment and keeps the rows stored in
 * QAVDB1_ADJU_TAX in step with them. The checks on AdjustmentDates return a message or an empty
 * text and compare periods as text, which orders them rightly while year and month have their full
 * width. Stored rows change in two stages: ConfirmAdjuBeginPeriod finds the differences and asks
 * about them, and Apply later carries out what was agreed.
 */
#include "declarations/adjustment_entry.h"

#include "common/period.h"
#include "common/text.h"
#include "common/work_period.h"
#include "platform/prompter.h"

namespace declarations {
namespace {

constexpr qsizetype kYearLength = 3;
constexpr int kMonthsPerYear = 12;

QString FilingYear() {
    return common::gWorkPeriod.left(kYearLength);
}

// Steps back through the whole period before cutting off the month: a work period of "11304"
// becomes "11204" and yields "112".
QString YearBefore() {
    return common::AddMonths(common::gWorkPeriod, -kMonthsPerYear).left(kYearLength);
}

// The filing year merely completes the period, so the month is judged apart from whatever year was
// typed.
bool IsMonth(const QString& month) {
    return common::IsValidPeriod(FilingYear() + month);
}

}  // namespace

bool DropOtherMethodRows(const QString& ban, rules::AdjustmentMethod method) {
    platform::SqlConnection& db = database::dmQAV().dbQavWin;
    const platform::SqlParams params{ban, rules::CodeOf(method)};
    // In SQL a row whose DCRD_MK is NULL does not satisfy `<>`, so it is neither counted here nor
    // deleted below. Both statements share condition and parameters and must keep doing so, or the
    // number in the question would not match what goes.
    const int64_t others =
        db.Scalar("SELECT COUNT(*) FROM QAVDB1_ADJU_TAX WHERE BAN = ? AND DCRD_MK <> ?", params).Int();
    if (others == 0) {
        return true;
    }
    const bool direct = method == rules::AdjustmentMethod::Direct;
    // The last arg call fills %3 and %4 together: %3 is the method of the stored rows and %4 that
    // of the sheet being opened. For Direct they read 比例法 and 直接扣抵法.
    const QString question = QString(
                                 "統一編號[%1]已有 %2 筆以%3登錄之稅額調整表資料，"
                                 "開啟%4稅額調整表將刪除這些資料，是否繼續？")
                                 .arg(ban)
                                 .arg(others)
                                 .arg(direct ? "比例法" : "直接扣抵法", direct ? "直接扣抵法" : "比例法");
    if (!platform::MsgYesNoDestructive(question)) {
        return false;
    }
    db.Execute("DELETE FROM QAVDB1_ADJU_TAX WHERE BAN = ? AND DCRD_MK <> ?", params);
    return true;
}

QString AdjustmentDates::CheckBeginYear() const {
    // Only a short year stops here; a longer one fails the next test, since it equals neither
    // three-digit year.
    if (DATA_BG_YR.size() < kYearLength) {
        return "輸入的[所屬起年]有誤，必須為3位數字，請重新輸入!";
    }
    if (DATA_BG_YR != FilingYear() && DATA_BG_YR != YearBefore()) {
        return "輸入的[所屬起年]有誤，必須等於申報年或申報年-1，請重新輸入!";
    }
    return {};
}

QString AdjustmentDates::CheckBeginMonth() const {
    if (!IsMonth(DATA_BG_MM)) {
        return "輸入的[所屬起月]有誤，請重新輸入!";
    }
    // The floor is April of the year before the filing year: for a work period of "11304", "11203"
    // is refused and "11204" passes.
    return BeginPeriod() < YearBefore() + "04" ? "所屬起年月應大於等於4月，請重新輸入!" : "";
}

QString AdjustmentDates::CheckOpeningDate() const {
    if (BEGIN_DATE.size() != common::kRocDateLength || !common::IsDigits(BEGIN_DATE) ||
        !common::IsRocDate(BEGIN_DATE)) {
        return "輸入的開業日期有誤，請重新輸入!";
    }
    // Only year and month are compared, so an opening on any day of the first month passes.
    return BEGIN_DATE.left(common::kPeriodLength) > BeginPeriod() ? "開業日期不應大於所屬起年月，請重新輸入!"
                                                                  : "";
}

QString AdjustmentDates::CheckDataMonth() const {
    return IsMonth(DATA_MM) ? "" : "輸入的[所屬月]有誤，請重新輸入!";
}

QString AdjustmentDates::CheckOrder() const {
    const QString period = DATA_YR + DATA_MM;
    if (BeginPeriod() > period) {
        return "輸入的[所屬起年月]不可大於[資料所屬年月]，請重新輸入!";
    }
    if (BeginPeriod() > common::gWorkPeriod) {
        return "輸入的[所屬起年月]不可大於[所屬迄年月]，請重新輸入!";
    }
    return period > common::gWorkPeriod ? "輸入的[資料所屬年月]不可大於[所屬迄年月]，請重新輸入!" : "";
}

std::optional<SheetAlignment> SheetAlignment::ConfirmAdjuBeginPeriod(const QString& ban,
                                                                     rules::AdjustmentMethod method,
                                                                     const AdjustmentDates& dates) {
    // Each Yes changes or deletes stored rows other than the one on the screen.
    const auto agrees = [](const QString& question) {
        return platform::MsgYesNoDestructive(question + "\r\n「否」不新增/修改目前資料。");
    };
    const rules::AdjustmentRows rows(ban, method, FilingYear());
    SheetAlignment alignment(rows, dates);
    alignment.setsOpeningDate_ = rows.HasAdjuTaxOtherBeginDate(dates.BEGIN_DATE);
    alignment.deletesEarlierRows_ = rows.HasAdjuTaxBeforeBegin(dates.BeginPeriod());
    // Deleting rows also sets the first month of those that remain, so one question covers both
    // changes.
    alignment.setsBeginPeriod_ =
        alignment.deletesEarlierRows_ || rows.HasAdjuTaxOtherBegin(dates.BeginPeriod());

    // Declining either question returns before Apply can run, so a Yes to the first has no effect
    // when the second is declined.
    if (alignment.setsOpeningDate_ && !agrees("開業日期已有異動，是否更新？\r\n「是」更新開業日期資料。")) {
        return std::nullopt;
    }
    const char* question = alignment.deletesEarlierRows_
                               ? "資料所屬起年月與其他資料不一致，是否刪除不在區間內的資料，"
                                 "並新增/修改目前資料且更新其他資料所屬起迄年月區間？\r\n"
                                 "「是」刪除資料，並新增/修改目前資料且更新其他資料所屬起迄年月區間。"
                               : "資料所屬起年月 與其他資料不一致，是否更新所有資料的所屬起迄年月。\r\n"
                                 "「是」系統直接修改其他資料，並新增/修改此筆資料。";
    if (alignment.setsBeginPeriod_ && !agrees(question)) {
        return std::nullopt;
    }
    return alignment;
}

void SheetAlignment::Apply() const {
    if (setsOpeningDate_) {
        rows_.UpdateAdjuTaxBeginDate(dates_.BEGIN_DATE);
    }
    // Deletion comes before the update below, which then does not touch rows that are about to go.
    if (deletesEarlierRows_) {
        rows_.DeleteAdjuTaxBeforeBegin(dates_.BeginPeriod());
    }
    if (setsBeginPeriod_) {
        rows_.UpdateAdjuTaxBeginPeriod(dates_.DATA_BG_YR, dates_.DATA_BG_MM);
    }
}

}  // namespace declarations
