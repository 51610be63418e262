#pragma once

#include "platform/sql_row.h"
#include "rules/declaration/adjustment.h"
#include "rules/declaration/boxes.h"

// The declarations and adjustment rows that are keyed into the period database. Database errors are thrown.
namespace rules {

/// The amounts of a row of QAVDB1_TAX_RTN.
Columns LoadDeclarationColumns(const platform::SqlRow& row);

/// Which return the entry form is keying: a single business's, the consolidated one, or a unit's own.
enum class PaidMode { Single = 0, Consolidated = 1, Separate = 2 };

/// The TOTAL_PAID_MK, "1" or "2", of the return that is still missing; empty when none is. With the payment
/// mark "1" that is the head office's other return, with any other mark the one of `mode` itself.
QString GetMissingTotalPaidMk(const QString& ban, FormKind kind, const QString& paidMark, PaidMode mode);

/// The adjustment that the business's rows of one method add up to; all 0 without rows.
TAdjuTax LoadAdjuTax(const QString& ban, AdjustmentMethod method);

/// The adjustment rows of one business and method in a year and the year before. All of them have to name
/// the same opening date and the same first month. Periods are YYYMM.
class AdjustmentRows {
public:
    /// A `year` that is no number stands for the current one.
    AdjustmentRows(const QString& ban, AdjustmentMethod method, const QString& year);

    bool HasAdjuTaxOtherBeginDate(const QString& beginDate) const;
    void UpdateAdjuTaxBeginDate(const QString& beginDate) const;

    /// More than one row lies before the period.
    bool HasAdjuTaxBeforeBegin(const QString& beginPeriod) const;
    void DeleteAdjuTaxBeforeBegin(const QString& beginPeriod) const;

    /// More than one row from the period on names another first month.
    bool HasAdjuTaxOtherBegin(const QString& beginPeriod) const;
    void UpdateAdjuTaxBeginPeriod(const QString& beginYear, const QString& beginMonth) const;

private:
    using Values = std::vector<platform::SqlValue>;

    int64_t Count(const QString& condition, Values values) const;
    /// `statement` ends in "WHERE" or "AND"; the selection of these rows is added to it.
    void Execute(const QString& statement, Values values) const;
    Values WithKey(Values values) const;

    Values key_;
};

}  // namespace rules
