/*
 * Runs what purchase and sales entry share: building common fields, opening the rows, checking and
 * stamping a voucher before it is saved, and the tools for bulk changes. The constructor installs
 * the panel hooks, the derived constructor then adds fields and calls OpenRows, and from there
 * events drive the form. A save passes through MaySave, which reloads the business and runs the
 * side's check, and then through BeforePost, which completes the row. The flag behind Rule is
 * shared by all rules of a form.
 */
#include "invoices/ui/voucher_form.h"

#include <QScopedValueRollback>

#include "common/text.h"
#include "common/work_period.h"
#include "database/entry_lookups.h"
#include "invoices/bulk_actions.h"
#include "invoices/ui/business.h"
#include "platform/prompter.h"
#include "rules/tax_checks.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace invoices {

using namespace widgets;
using platform::SqlRow;

namespace {

constexpr int kAmountDigits = 12;
constexpr int kTaxDigits = 10;

}  // namespace

// The base is initialised before side_, so the title and help are copied out before side is moved.
// The hooks installed here capture this and use the controls only when they run, which lets the
// derived constructor create the fields later.
VoucherForm::VoucherForm(VoucherSide side, const database::TBanRec& business)
    : EntryForm({.title = side.title, .help = side.help}), side_(std::move(side)) {
    SetBusiness(business);
    ConnectPanel();
}

void VoucherForm::SetBusiness(const database::TBanRec& business) {
    business_ = business;
    SetHeading(HeadingWithLosn(business));
}

void VoucherForm::AddMonthAndFormat(FieldGrid& grid, const QString& monthLabel, VoucherFormats formats) {
    month_ = grid.Add<TRDXMaskEdit>(
        {.name = "cmedDATA_YYMM_X5", .column = "DATA_YYMM_X5", .label = monthLabel, .mask = "999年99月"});
    // The month takes one of the three cells in a row, which leaves 3 - 1 = 2 for the format.
    format_ = FormatBox::AddTo(grid, std::move(formats), kCellsPerRow - 1);
}

void VoucherForm::AddInvoiceNumber(FieldGrid& grid) {
    track_ = TrackBox::AddTo(grid);
    number_ = grid.Add<TRDXEdit>(
        {.name = "cedtINVO_B_NO", .column = "INVO_B_NO", .label = "發票號碼", .filter = kDigits});
}

void VoucherForm::AddLevyType(FieldGrid& grid, std::vector<CodeEntry> codes) {
    levy_ = grid.Add<TRDXCodeComboBox>({.name = "crdxLEVY_TP",
                                        .column = "LEVY_TP",
                                        .label = "課稅別",
                                        .filter = kCapitalsAndDigits,
                                        .codes = std::move(codes),
                                        .required = true,
                                        .checkAlways = true});
}

void VoucherForm::AddAmounts(FieldGrid& grid) {
    amount_ = grid.Add<TRDXEdit>({.name = "cedtSALE_AMT_N12",
                                  .column = "SALE_AMT_N12",
                                  .label = "銷售金額",
                                  .maxLength = kAmountDigits,
                                  .filter = kDigits,
                                  .money = true});
    tax_ = grid.Add<TRDXEdit>({.name = "cedtBUSI_TAX_N10",
                               .column = "BUSI_TAX_N10",
                               .label = "營業稅額",
                               .maxLength = kTaxDigits,
                               .filter = kDigits,
                               .money = true});
}

void VoucherForm::AddNoteArea(int lines) {
    auto* area = new QWidget(Body());
    // The height is reserved even without notes. With a line spacing of 18, two lines reserve 2 *
    // 19 = 38 pixels.
    area->setMinimumHeight(lines * (fontMetrics().lineSpacing() + 1));
    notes_ = new QVBoxLayout(area);
    notes_->setContentsMargins({});
    notes_->setSpacing(0);
    notes_->addStretch();
    AddToBody(area);
}

QLabel* VoucherForm::AddNote(const QString& name, const QColor& color) {
    QLabel* note = PlainLabel({}, color);
    note->setObjectName(name);
    note->setWordWrap(true);
    // The last item of the layout is the stretch, so inserting before it keeps the notes at the
    // top in the order they were added. The first goes to index 0, the second to 1. AddNoteArea
    // must have run, as it creates the layout.
    notes_->insertWidget(notes_->count() - 1, note);
    return note;
}

void VoucherForm::AddDebugTool(const QString& caption, const QString& name, std::function<void()> onClick) {
    auto* button = Named<QPushButton>(name, caption);
    OnClick(button, std::move(onClick));
    debugTools_->insertWidget(debugTools_->count() - 1, button);
}

void VoucherForm::OpenRows(std::vector<GridColumn> columns) {
    AddGrid(std::move(columns));
    // Comes before the rows are opened and creates debugTools_, so a side can add its own tools
    // only after this method.
    AddBulkTools();
    Panel().Open(database::dmQAV().dbQavWin, {.table = kVoucherTable,
                                              .fixed = {{"BAN", Ban()}},
                                              .condition = "FORMAT_CD STARTING WITH ?",
                                              .params = {side_.formatPrefix},
                                              .order = {"CREATE_DATE", "SERIAL_NO_N7"},
                                              .countedPrefix = side_.formatPrefix});
}

// Changing the levy type to D, for example, sets the amount to 0; the amount's hook then finds
// inRule_ set and returns at once. Without this, rules would set each other off and overwrite
// values.
std::function<void()> VoucherForm::Rule(std::function<void()> rule) {
    return [this, rule = std::move(rule)] {
        if (!inRule_) {
            // Restores the flag on leaving the block, even by an exception; otherwise no rule
            // would run again.
            const QScopedValueRollback running(inRule_, true);
            rule();
        }
    };
}

// Replaces whatever the tax field holds, so the caller must first decide that a computed tax is
// wanted.
void VoucherForm::ComputeTax() {
    tax_->SetInteger(rules::TaxOnNet(amount_->Integer(), rules::kStandardRate));
}

bool VoucherForm::FormatIs(std::initializer_list<QStringView> codes) const {
    return common::IsInStrArray(format_->Text(), codes);
}

bool VoucherForm::LevyIs(std::initializer_list<QStringView> codes) const {
    return common::IsInStrArray(levy_->Text(), codes);
}

void VoucherForm::Clear(std::initializer_list<DataControl*> fields) {
    for (DataControl* field : fields) {
        field->Clear();
    }
}

void VoucherForm::SetNote(QLabel& note, const QString& text) {
    note.setText(text);
    note.setVisible(!text.isEmpty());
}

void VoucherForm::ConnectPanel() {
    TRDXKernel& panel = Panel();
    WarnInStatusBar();
    panel.OnCheckErrorResult = [this](const DataControl* control, const QString& message) {
        return OverrulesFieldCheck(control, message);
    };
    // A new voucher has no serial number yet, hence the empty value.
    panel.BeforeAppend = [this] { return MaySave(std::nullopt); };
    panel.BeforeUpdate = [this, &panel] {
        // The tests run from left to right: an empty list stops before Current is read, and the
        // user confirms before the checks run.
        return !panel.IsEmpty() && ConfirmUpdate() && MaySave(panel.Rows().Current().Int("SERIAL_NO_N7"));
    };
    panel.BeforePost = [this](SqlRow& row, bool isNew) {
        StampBusiness(row);
        row.Set("CREATE_DATE", common::gRocToday);
        // Only a new row draws a serial number, and only when it is posted; an update keeps the
        // one it has.
        if (isNew) {
            row.Set("SERIAL_NO_N7", database::GetBuySaleNewSeqNo(Ban()));
        }
    };
    // Runs as a rule, so the controls that RowShown sets do not trigger the field hooks.
    panel.AfterResetData = panel.AfterClear = Rule([this] { RowShown(); });
    panel.AfterAppend = Rule([this] { PrepareNextVoucher(); });
    panel.OnActionSuccess = [this](TRDXStateType state) {
        if (state == TRDXStateType::csttShow) {
            month_->Focus();
        }
        ReportSuccess(state);
    };
    panel.DoDBQuery = [this, &panel] {
        RunQuery();
        // Record numbers count from zero: after a query that finds 5 rows this moves to 4, the
        // last.
        panel.Rows().MoveTo(panel.RecordCount() - 1);
        month_->Focus();
        return false;
    };
}

void VoucherForm::AddBulkTools() {
    auto* strip = Named<QWidget>("plOther");
    debugTools_ = new QHBoxLayout(strip);
    debugTools_->setContentsMargins({});
    debugTools_->addStretch();
    AddFooter(strip);
    // The strip is built even when hidden, so that AddDebugTool has a layout to insert into in
    // either mode.
    strip->setVisible(common::gDebugMode);

    // The conditions of the last query, even if it found nothing and all rows are listed again.
    const auto queried = [this] { return Panel().Rows().Where(Panel().QueryFilter()); };
    // Each tool keeps its own copy of the function but evaluates it on the click, so it works on
    // the rows of the query in force then.
    AddDebugTool("計算符合查詢條件", "BtnCount", [queried] { ShowVoucherTotals(queried()); });
    AddDebugTool("異動符合查詢條件", "BiBnUpdAll", [this, queried] {
        if (UpdateVouchers(queried(), FilledFields())) {
            Panel().Refresh();
        }
    });
    AddDebugTool("刪除符合查詢條件", "BiBnDelAll", [this, queried] {
        if (DeleteVouchers(queried())) {
            Panel().Refresh();
        }
    });
}

bool VoucherForm::OverrulesFieldCheck(const DataControl* control, const QString& message) const {
    // Only the columns listed by the side offer the choice to save anyway. A message without a
    // control, or for another column, is shown as an error and stands.
    if (control && side_.forcibleColumns.contains(control->Spec().column)) {
        return platform::MsgYesNoDestructive(message + "  或者, 您要強迫存檔嗎?");
    }
    platform::MsgError(message);
    return false;
}

// Decides whether the entered voucher may be stored. The business is reloaded first, so that the
// check, the heading and the stamped LOSN use current data; if it can't be found, nothing is
// saved.
bool VoucherForm::MaySave(std::optional<int64_t> ownSerial) {
    // The basic data may have been changed since the window was opened.
    const std::optional<database::TBanRec> business = FindBusiness(Ban());
    if (!business) {
        return false;
    }
    SetBusiness(*business);
    // Writes both amounts back as integers before the row is read. Running as a rule keeps the
    // amount's hook from recomputing the tax and replacing one that the user typed.
    Rule([this] {
        amount_->SetInteger(amount_->Integer());
        tax_->SetInteger(tax_->Integer());
    })();

    Voucher voucher{Panel().EnteredRow(), ownSerial};
    // The check needs the business's own columns too. This is a separate copy of the row, so
    // BeforePost stamps the one that is stored again.
    StampBusiness(voucher.row);
    const Verdict verdict = side_.check(voucher, rules::LoadRuleContext(business_));
    // The focus moves only if the verdict names a column and the form has a field for it; the
    // answer itself depends on verdict.allowed alone.
    if (DataControl* field = verdict.column.isEmpty() ? nullptr : FieldOf(verdict.column)) {
        field->Focus();
    }
    return verdict.allowed;
}

void VoucherForm::StampBusiness(SqlRow& row) const {
    row.Set(side_.ownBanColumn, Ban());
    row.Set("VAT_LOSN_X9", business_.LOSN);
}

// Collects the values for a bulk update. Empty controls and those without a column are left out,
// so they add no empty value to the result. A field with OnQueryData supplies its value through
// that function instead of its raw text.
SqlRow VoucherForm::FilledFields() const {
    SqlRow filled;
    for (const DataControl* field : Panel().Controls()) {
        const QString value = field->OnQueryData ? field->OnQueryData(field->Text()) : field->Text();
        if (!field->Spec().column.isEmpty() && !value.isEmpty()) {
            filled.Set(field->Spec().column, value);
        }
    }
    return filled;
}

}  // namespace invoices
