#pragma once

#include "invoices/lists/list_rows.h"
#include "invoices/verdict.h"
#include "widgets/form/entry_form.h"

namespace invoices {

inline constexpr char kListDateMask[] = "999年99月99日";
inline constexpr char kListMonthMask[] = "999年99月";

/// The entry screen of one list of one business. A list declares its fields and grid, says how a row is
/// checked and stamped, and opens its rows; it never sees or changes another business's.
class ListForm : public widgets::EntryForm {
public:
    const QString& Ban() const { return context_.business.BAN; }

protected:
    ListForm(widgets::EntryFormSpec spec, rules::RuleContext context);

    /// Reports the faults of what has been keyed in.
    virtual Verdict CheckEntry(bool isNew) = 0;
    /// Fills in the columns that are not keyed in, inside the save's transaction.
    virtual void Stamp(platform::SqlRow& row, bool isNew) = 0;
    /// Shows the fields that go with the values, after these have been loaded or cleared.
    virtual void ShowFields() = 0;

    const rules::RuleContext& Context() const { return context_; }

    void OpenRows(const char* table, const QStringList& order, std::optional<int> count = {});
    /// Empties the fields for the next row.
    void StartNextRow();

    /// Puts a captioned value beside the heading.
    QLabel* AddReadout(const QString& caption, const QString& name);
    void AddPeriodReadout();
    /// Adds a line of advice below the fields.
    void AddNote(const QString& text, const QColor& color);
    /// Adds the box for `DEDU_CODE` with its note, in a row of its own.
    static widgets::TRDXCodeComboBox* AddDeductionUse(widgets::FieldGrid& grid);

private:
    widgets::CheckResult CheckBeforeSave();

    rules::RuleContext context_;
};

}  // namespace invoices
