#pragma once

#include "declarations/ui/schedule_form.h"
#include "rules/declaration/apportionment_cells.h"

namespace declarations {

inline constexpr char kApportionmentTitle[] = "(QAVWS133)進項稅額分攤明細作業";

/// Schedule 1, the apportionment of input tax.
class TFrmQAVWS133B : public ScheduleForm {
public:
    /// Is given the stored total, box 51, when the screen closes. It never sees an unsaved value.
    using TotalReceiver = std::function<void(const ScheduleOwner& owner, int64_t total)>;

    TFrmQAVWS133B(ScheduleOwner owner, TotalReceiver receiver);

protected:
    Formulas FormulasToSave() const override;
    bool CloseQuery() override;

private:
    void AddHeadings();
    void AddVoucherLine(int row, int line);
    void AddTotalLine(int row, int line);
    void AddCreditableTax(int row);
    void AddLineCaption(int row, int line);
    void SumColumn(int line, rules::TaxUse use);
    widgets::CheckResult CheckTotal(const Formula& formula, bool asks);
    void Import();

    TotalReceiver receiver_;
    bool saved_ = false;
};

}  // namespace declarations
