/*
 * Builds the entry sheet on which a business's annual adjustment is keyed period by period, with
 * the year's sums, the ratio and the adjusted tax beside the amounts. The constructor lays out the
 * fields and labels, hooks the panel's callbacks and only then opens the table, limited to one
 * business and one method. A save passes through the date check, an agreement on how the other
 * rows are to be aligned, the write, and then the alignment itself. The totals are loaded from the
 * database, not added up from the screen, so they are shown anew each time the panel resets its
 * data.
 */
#include "declarations/ui/adjustment_form.h"

#include "common/amounts.h"
#include "common/text.h"
#include "common/work_period.h"
#include "declarations/adjustment_texts.h"
#include "declarations/entry_prompts.h"
#include "platform/prompter.h"
#include "platform/sql_error.h"
#include "widgets/look.h"

namespace declarations {

using namespace widgets;
using rules::AdjustmentMethod;

namespace {

// Also the widths by which ShowEndPeriod() cuts the work period: 11202 gives year 112 and month
// 02.
constexpr int kYearLength = 3;
constexpr int kMonthLength = 2;
constexpr int kAmountLength = 14;
constexpr int kAmountListWidth = 11;

QString WindowTitleOf(AdjustmentMethod method) {
    return (method == AdjustmentMethod::Direct ? "(QAVWS143A) " : "(QAVWS143B) ") + AdjustmentTitle(method);
}

QLabel* AddFigure(RuledGrid& grid, const RuledGrid::Cell& cell, const QString& name) {
    QLabel* figure = grid.AddValue(cell, name);
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return figure;
}

// Fills a number with zeros up to the field's full length: month 5 becomes 05, year 99 becomes
// 099. Equal lengths let the texts compare in the order of time. An empty field stays empty and
// does not turn into 00.
void PadOnLeaving(TRDXEdit& edit) {
    edit.OnExit = [&edit] {
        if (!edit.Text().isEmpty()) {
            edit.SetText(common::PadLeft(edit.Text(), edit.Spec().maxLength, "0"));
        }
    };
}

void AskAboutZero(AmountBox& box) {
    // Filled first, so that a blank and a keyed 0 meet the same test. On No the cursor goes back
    // to the box; the 0 itself is not refused.
    box.FillIfEmpty();
    if (box.Text() == "0" && !platform::MsgYesNo("輸入的金額欄位為0或空白，是否繼續？")) {
        box.Focus();
    }
}

}  // namespace

AdjustmentForm::AdjustmentForm(database::TBanRec business, AdjustmentMethod method)
    : EntryForm({.title = WindowTitleOf(method),
                 .help = {"Adju", "年度調整表資料填寫說明檔"},
                 .countCaption = "筆數"}),
      business_(std::move(business)),
      method_(method) {
    QLabel* applicant = PlainLabel(QString("統一編號:%1 營業人名稱:%2  稅籍編號:%3")
                                       .arg(business_.BAN, business_.Name.trimmed(), business_.LOSN));
    applicant->setObjectName("lbApplyer");
    applicant->setWordWrap(true);
    AddToBody(applicant);
    AddTool(PlainLabel("申報資料所屬年月份：" + WorkPeriodText()));
    AddDates();
    AddAmounts();
    AddResult();
    AddRowList();
    WarnInStatusBar();
    ConnectSaving();
    ConnectBrowsing();
    // Stays last: the callbacks use the fields, sums_, ratio_ and tax_, which the calls above
    // create. The fixed values keep the rows of the other method, and of other businesses, out of
    // this sheet.
    Panel().Open(database::dmQAV().dbQavWin,
                 {.table = kAdjustmentTable,
                  .fixed = {{"BAN", business_.BAN}, {"DCRD_MK", rules::CodeOf(method_)}},
                  .order = {"DATA_YR", "DATA_MM"}});
}

void AdjustmentForm::AddDates() {
    FieldGrid& grid = AddGroup({}, 4);
    // Turns a check of AdjustmentDates into a field check. The field's own text is ignored and all
    // dates are read afresh, so a check can weigh one date against another. The member pointer is
    // captured by value because the inner lambda outlives this call.
    const auto checkedBy = [this](QString (AdjustmentDates::*check)() const) {
        return [this, check](const QString&) { return (Dates().*check)(); };
    };
    // Year and month become two fields on one line under the same label, both limited to digits
    // and padded on leaving.
    const auto addYearMonth = [&grid](const QString& caption, Field year, Field month) {
        year.label = month.label = caption;
        year.filter = month.filter = kDigits;
        year.maxLength = kYearLength;
        month.maxLength = kMonthLength;
        month.caption = "年";
        PadOnLeaving(*grid.Add<TRDXEdit>(std::move(year)));
        PadOnLeaving(*grid.Join<TRDXEdit>(std::move(month)));
        grid.Join(new QLabel("月"));
    };
    addYearMonth("所屬起年月", {.column = "DATA_BG_YR", .check = checkedBy(&AdjustmentDates::CheckBeginYear)},
                 {.column = "DATA_BG_MM", .check = checkedBy(&AdjustmentDates::CheckBeginMonth)});
    // Not keyed: ShowEndPeriod() fills both from the current work period.
    addYearMonth("所屬迄年月", {.column = "DATA_ED_YR", .readOnly = true},
                 {.column = "DATA_ED_MM", .readOnly = true});
    grid.Add<TRDXMaskEdit>({.column = "BEGIN_DATE",
                            .label = "開業日期",
                            .mask = "999年99月99日",
                            .check = checkedBy(&AdjustmentDates::CheckOpeningDate)});
    addYearMonth("資料所屬年月", {.column = "DATA_YR"},
                 {.column = "DATA_MM", .check = checkedBy(&AdjustmentDates::CheckDataMonth)});
}

void AdjustmentForm::AddAmounts() {
    constexpr int kColumnsPerHalf = 3;
    auto* grid = new RuledGrid(Body());
    grid->SetWidths({4, 2, 2, 4, 2, 2});
    for (const int left : {0, kColumnsPerHalf}) {
        grid->AddHeading({0, left}, "項目");
        grid->AddHeading({0, left + 1}, "本期(月)金額");
        grid->AddHeading({0, left + 2}, "本年度合計數");
    }
    // The columns fill the left half from top to bottom, then the right half. With 8 columns there
    // are 4 rows, and index 5 lands in row 1 + 5 % 4 = 2, starting at grid column 5 / 4 * 3 = 3.
    // The number of columns must be even: with 7, the last would start at grid column 6, past the
    // six that have widths.
    const int rows = static_cast<int>(rules::AdjustmentColumns(method_).size()) / 2;
    int index = 0;
    for (const rules::AdjustmentColumn& column : rules::AdjustmentColumns(method_)) {
        const int row = 1 + index % rows;
        const int left = index / rows * kColumnsPerHalf;
        const QString caption = AdjustmentCaption(method_, column);
        grid->AddCaption({row, left}, caption);
        AmountBox* box = grid->AddBox({row, left + 1},
                                      {.column = column.name, .label = caption, .maxLength = kAmountLength},
                                      AdjustmentLetter(index));
        box->OnExit = [box] { AskAboutZero(*box); };
        // A box that was never entered has not been through AskAboutZero(), so a blank is turned
        // into 0 here as well.
        box->OnRewriteData = [](const QString& text) { return text.isEmpty() ? "0" : text; };
        // Pushed in the order of the method's columns, which ShowAdjuTotals() relies on.
        sums_.push_back(AddFigure(*grid, {row, left + 2}, "sum" + AdjustmentLetter(index)));
        ++index;
    }
    AddToBody(grid);
}

void AdjustmentForm::AddResult() {
    auto* grid = new RuledGrid(Body());
    grid->SetWidths({2, 1, 5});
    grid->AddHeading({0, 0}, "全年不得扣抵比例");
    ratio_ = AddFigure(*grid, {0, 1}, "NoCreditRate");
    grid->AddCaption({0, 2}, QString("%(小數點以下不計)  ") + kYearRatioFormula);
    grid->AddHeading({1, 0}, "調整稅額");
    tax_ = AddFigure(*grid, {1, 1}, "AdjTax");
    grid->AddCaption({1, 2}, AdjustmentFormula(method_));
    AddToBody(grid);
}

void AdjustmentForm::AddRowList() {
    // Year and month are two database columns but one list column, shown as 112年02月, hence a text
    // function in place of a column name.
    const auto period = [](const platform::SqlRow& row) {
        return row.Text("DATA_YR") + "年" + row.Text("DATA_MM") + "月";
    };
    std::vector<GridColumn> columns = {{.title = "資料所屬年月", .text = period}};
    for (const rules::AdjustmentColumn& column : rules::AdjustmentColumns(method_)) {
        columns.push_back({.column = column.name, .width = kAmountListWidth});
    }
    AddGrid(std::move(columns));
}

void AdjustmentForm::ConnectSaving() {
    TRDXKernel& panel = Panel();
    panel.OnCheckAllData = [this] { return Dates().CheckOrder(); };
    // Appending and updating share this step. The agreed alignment is kept in alignment_ until
    // AfterPost applies it; an empty one means there was no agreement, and the hook answers false.
    panel.BeforeAppend = panel.BeforeUpdate = [this] {
        alignment_ = SheetAlignment::ConfirmAdjuBeginPeriod(business_.BAN, method_, Dates());
        return alignment_.has_value();
    };
    // These two values belong to the row but have no field on the sheet, so they are taken from
    // the business.
    panel.AfterRewriteData = [this](platform::SqlRow& row) {
        row.Set("HSN_CD", business_.HSN_CD);
        row.Set("VAT_LOSN_X9", business_.LOSN);
    };
    // After the row is stored: before, a row that is being moved to a later month could be deleted as too
    // early.
    panel.AfterPost = [this](const platform::SqlRow&, bool) { alignment_->Apply(); };
    panel.AfterUpdate = [this] { Panel().Refresh(); };
    // Only the month is emptied, and the cursor waits there, so the next month's row can be keyed
    // without repeating the rest.
    panel.AfterAppend = [this] {
        Panel().Refresh();
        Panel().Control("DATA_MM").Clear();
        Panel().Control("DATA_MM").Focus();
    };
    panel.OnError = [this](const std::exception& error) {
        // Tested before the general SQL error, so that a period already on file gets its own
        // message, worded for an append or an update.
        if (dynamic_cast<const platform::DuplicateKey*>(&error)) {
            const QString action = Panel().State() == TRDXStateType::csttAppend ? "無法新增" : "無法修改";
            platform::MsgError(action + "，因為相同[所屬年月]的資料已經存在!");
        } else if (const auto* refusal = dynamic_cast<const platform::SqlError*>(&error)) {
            platform::MsgError(QString("資料寫入失敗，錯誤代碼：%1\r\n錯誤訊息：%2")
                                   .arg(refusal->Code())
                                   .arg(refusal->Message()));
        } else {
            platform::MsgError("資料寫入失敗，\r\n錯誤訊息：" + platform::MessageOf(error));
        }
        return true;
    };
}

void AdjustmentForm::ConnectBrowsing() {
    TRDXKernel& panel = Panel();
    // Both are derived values that the row's own data does not supply, so they are put back after
    // each reset.
    panel.AfterResetData = [this] {
        ShowEndPeriod();
        ShowAdjuTotals();
    };
    // What all rows share outlasts a clear.
    panel.DoDBClear = [this, &panel] {
        // Must be read before ClearData() empties the controls. Of these dates only the begin
        // period and the opening date are put back; the data year and month stay cleared for the
        // next row.
        const AdjustmentDates kept = Dates();
        panel.ClearData();
        panel.Control("DATA_BG_YR").SetText(kept.DATA_BG_YR);
        panel.Control("DATA_BG_MM").SetText(kept.DATA_BG_MM);
        panel.Control("BEGIN_DATE").SetText(kept.BEGIN_DATE);
        ShowEndPeriod();
    };
}

AdjustmentDates AdjustmentForm::Dates() const {
    const auto text = [this](const char* column) { return Panel().Control(column).Text(); };
    // Filled by position, so the order must match the members of AdjustmentDates.
    return {text("DATA_BG_YR"), text("DATA_BG_MM"), text("BEGIN_DATE"), text("DATA_YR"), text("DATA_MM")};
}

void AdjustmentForm::ShowEndPeriod() {
    Panel().Control("DATA_ED_YR").SetText(common::gWorkPeriod.left(kYearLength));
    Panel().Control("DATA_ED_MM").SetText(common::gWorkPeriod.right(kMonthLength));
}

void AdjustmentForm::ShowAdjuTotals() {
    const rules::TAdjuTax adjustment = rules::LoadAdjuTax(business_.BAN, method_);
    // Labels and columns are walked in step, and column.amount is the member pointer that picks
    // the matching sum. A new column needs a label from AddAmounts(), or the iterator would run
    // past the end.
    auto sum = sums_.begin();
    for (const rules::AdjustmentColumn& column : rules::AdjustmentColumns(method_)) {
        (*sum++)->setText(common::FormatAmount(adjustment.sums.*column.amount));
    }
    ratio_->setText(QString::number(adjustment.NoCreditRate));
    tax_->setText(common::FormatAmount(adjustment.AdjTax));
}

bool AdjustmentForm::CloseQuery() {
    return platform::MsgYesCancel("是否確認離開？\r若有資料尚未存檔，請先按新增或修改鍵存檔後再離開!");
}

bool ShowAdjustmentSheet(const database::TBanRec& business, AdjustmentMethod method) {
    // Has to be settled before a sheet opens, so that rows of both methods do not stand side by
    // side.
    if (!DropOtherMethodRows(business.BAN, method)) {
        return false;
    }
    if (method == AdjustmentMethod::Direct) {
        TfrmQAVWS143A(business).ShowModal();
    } else {
        TfrmQAVWS143B(business).ShowModal();
    }
    return true;
}

}  // namespace declarations
