#pragma once

#include <QSet>

#include "audit/returns/filing.h"
#include "rules/declaration/boxes.h"

// The direct-deduction schedule (.T01) that goes with a form 403. Faults that end its audit throw `EDeduErr`.
namespace audit {

/// Reads the schedule and checks its record count and registration number. Gives nothing, after telling the
/// user, when the file is missing or has a malformed line.
std::optional<components::RecordFile> LoadSchedule(const Filing& filing);

/// The record of `schedule` that belongs to the declaration with this FLG_TMS; the records up to it have to
/// name this business and period. Gives nothing, after telling the user, when an amount lacks its sign.
std::optional<components::Record> FindScheduleRecord(const Filing& filing,
                                                     const components::RecordFile& schedule,
                                                     const QString& FLG_TMS);

/// The fields that break the schedule's own sums and ratios. Throws `ERtnIniErr` for one that is no number.
QSet<QString> CheckDeduDatas(const components::Record& schedule, const rules::TaxRates& rates);

/// The boxes of the declaration that differ from the schedule's totals; adds those totals to `wrongFields`.
std::vector<int> CheckDeduWithTaxRtn(const components::Record& schedule, const rules::Columns& columns,
                                     QSet<QString>& wrongFields);

}  // namespace audit
