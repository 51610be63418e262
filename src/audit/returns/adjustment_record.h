#pragma once

#include <set>

#include "components/record_file.h"
#include "database/applicants.h"
#include "rules/declaration/adjustment.h"

namespace audit {

/// Indexes of the fields of an adjustment record, from 0.
using WrongFields = std::set<int>;

/// Checks the records of one adjustment file, in file order, against each other, the business and the sums.
class AdjustmentRecordChecker {
public:
    /// `first` is the first record of the file, `year` what all its records add up to.
    AdjustmentRecordChecker(database::TBanRec business, const components::Record& first,
                            const rules::TAdjuTax& year);

    WrongFields CheckAdjuTaxRecord(const components::Record& record);

private:
    void Require(bool holds, std::initializer_list<const char*> fields);
    void CheckSpan(const components::Record& record);
    void CheckBusiness(const components::Record& record);
    void CheckAmounts(const components::Record& record);

    database::TBanRec business_;
    components::Record first_;
    rules::TAdjuTax year_;
    std::set<QString> monthsSeen_;
    WrongFields wrong_;
};

/// The record's line in the error list. `position` counts from 1.
QString AdjustmentErrorLine(const components::Record& record, const WrongFields& wrong, int position);

}  // namespace audit
