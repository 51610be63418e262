#pragma once

#include "declarations/ui/schedule_form.h"

namespace declarations {

inline constexpr char kForeignServicesTitle[] = "(QAVWS134)進口貨物及購買國外勞務應納稅額登錄作業";

/// Schedule 2, the tax on services bought from abroad.
class TFrmQAVWS134B : public ScheduleForm {
public:
    explicit TFrmQAVWS134B(ScheduleOwner owner);

protected:
    Formulas FormulasToSave() const override;

private:
    void AddHeadings();
    void AddAmounts();
    /// Makes `total` follow every change of its parts.
    void KeepSum(const QString& total, const QStringList& parts);
};

}  // namespace declarations
