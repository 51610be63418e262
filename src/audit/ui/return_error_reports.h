#pragma once

#include "audit/returns/return_reports.h"

namespace audit {

/// Shows the findings of the declaration audit and the cross-check in the print preview.
class PreviewedReturnReports : public ReturnReports {
public:
    void PrtRtnError(const components::Record& declaration, const rules::Columns& columns,
                     const std::vector<int>& wrongBoxes) override;
    void PrtDEDUError(const components::Record& schedule, const QSet<QString>& wrongFields) override;
    void PrintError230(const components::Record& declaration, const Comparison& comparison) override;
};

}  // namespace audit
