#pragma once

#include <QSet>
#include <map>
#include <vector>

#include "components/record.h"
#include "rules/declaration/boxes.h"

namespace audit {

/// One figure of the statistics beside the same figure of the declaration.
struct ComparedAmount {
    int64_t media = 0;
    int64_t declared = 0;
    /// Further apart than is tolerated.
    bool differs = false;
};

/// The compared figures, each under the number of the first box that goes into it.
using Comparison = std::map<int, ComparedAmount>;

/// Where the declaration audit and the cross-check show their findings. Each call returns when the user
/// has seen the report.
class ReturnReports {
public:
    virtual ~ReturnReports() = default;

    /// The declaration on its paper form, with the wrong boxes starred.
    virtual void PrtRtnError(const components::Record& declaration, const rules::Columns& columns,
                             const std::vector<int>& wrongBoxes) = 0;
    /// The direct-deduction schedule, with the wrong fields starred.
    virtual void PrtDEDUError(const components::Record& schedule, const QSet<QString>& wrongFields) = 0;
    /// The declaration's figures beside those of the statistics.
    virtual void PrintError230(const components::Record& declaration, const Comparison& comparison) = 0;
};

}  // namespace audit
