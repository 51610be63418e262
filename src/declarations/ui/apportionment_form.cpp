/*
 * Runs the entry form for schedule 1 of form 403, a grid in which each line's input tax is split
 * by use. Keying in a voucher line sums its column into the matching total line, and leaving the
 * line checks the line's formulas; the totals and box 51 have checks of their own. When the form
 * closes, the stored amount of box 51 is handed to the receiver given at construction.
 */
#include "declarations/ui/apportionment_form.h"

#include "declarations/apportionment.h"
#include "declarations/entry_prompts.h"
#include "declarations/ui/direct_printing.h"
#include "platform/prompter.h"
#include "rules/declaration/boxes.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"

namespace declarations {

using rules::ApportionmentCell;
using rules::TaxUse;

namespace {

constexpr int kHeadingRows = 2;
constexpr int kFirstAmountColumn = 3;
/// The longest caption fits its two rows.
constexpr int kCaptionWidth = 240;
constexpr int kTaxLength = 10;
constexpr int kSumLength = 12;

// The values of TaxUse are also the column order: value 0 stands in grid column 3, value 5 in
// column 8. Reordering the enum would move the amounts under the wrong headings.
RuledGrid::Cell CellOf(int row, TaxUse use) {
    return {row, kFirstAmountColumn + static_cast<int>(use)};
}

widgets::Field FieldOf(int line, TaxUse use) {
    return {.name = ApportionmentCell(line, use),
            .label = QString("%1欄(%2)").arg(line).arg(static_cast<int>(use) + 1),
            .maxLength = use == TaxUse::Shared ? kSumLength : kTaxLength};
}

/// The four totals that add up to box 51 are marked (1) to (4).
QString MarkOf(int totalLine, TaxUse use) {
    const bool expenses = totalLine == kTotalLines.front();
    if (use == TaxUse::TaxableOnly) {
        return expenses ? "(1)" : "(2)";
    }
    if (use == TaxUse::SharedCreditable) {
        return expenses ? "(3)" : "(4)";
    }
    return {};
}

}  // namespace

TFrmQAVWS133B::TFrmQAVWS133B(ScheduleOwner owner, TotalReceiver receiver)
    : ScheduleForm(std::move(owner),
                   {.title = kApportionmentTitle,
                    .help = {"403D1", "403申報書附表一說明檔"},
                    .saved = "附表存檔成功!",
                    .deleteWarning = "[進口貨務及購買國外勞務應納營業稅額]資料會一並刪除 !\r"
                                     "若只要刪除附表一之資料，請用清除鍵清除畫面資料後，以修改方式存檔!",
                    .closeQuestion = widgets::kCloseQuestion}),
      receiver_(std::move(receiver)) {
    AddHeadings();
    // One running row number: the voucher lines, the total lines and the row of box 51 follow each
    // other below the headings.
    int row = kHeadingRows;
    for (const int line : kVoucherLines) {
        AddVoucherLine(row++, line);
    }
    for (const int line : kTotalLines) {
        AddTotalLine(row++, line);
    }
    AddCreditableTax(row);

    auto* import = widgets::Named<QPushButton>("btnImport", "帶入有選取自動帶入直扣表之項目值(&I)");
    import->setFocusPolicy(Qt::NoFocus);
    import->setEnabled(Owner().business.PAID_MK == "0" && Owner().business.DCRD_MK == "Y");
    widgets::OnClick(import, [this] { Import(); });
    AddTool(import);

    // CloseQuery() needs to know whether the schedule was saved in this form, not merely that a
    // row exists.
    Panel().AfterAppend = Panel().AfterUpdate = [this] { saved_ = true; };
    Panel().AddShortCut(Qt::Key_F6, [this] { PrintApportionment(Owner().business.BAN); });
    Open();
}

void TFrmQAVWS133B::AddHeadings() {
    RuledGrid& grid = Grid();
    grid.SetWidths({3, 0, 0, 2, 2, 2, 2, 2, 2});
    grid.AddHeading({0, 0, kHeadingRows, kFirstAmountColumn}, "項目");
    grid.AddHeading({0, 3, kHeadingRows}, "進項稅額合計\n(1)=(2)+(3)+(6)");
    grid.AddHeading({0, 4, kHeadingRows}, "專供課稅(含零稅率)\n營業用得扣抵稅額\n(2)");
    grid.AddHeading({0, 5, 1, 3}, "供課稅及免稅營業共同使用之稅額");
    grid.AddHeading({1, 5}, "小計\n(3)=(4)+(5)");
    grid.AddHeading({1, 6}, "比例計算得扣抵稅額\n(4)=(3)x\n(1-不得扣抵比例)");
    grid.AddHeading({1, 7}, "比例計算不得\n扣抵稅額\n(5)");
    grid.AddHeading({0, 8, kHeadingRows}, "專供免稅營業使用\n不得扣抵稅額\n(6)");
}

void TFrmQAVWS133B::AddLineCaption(int row, int line) {
    // Expenses and fixed assets are told apart by the row alone: row 2 is expenses, row 3 fixed
    // assets. The line lists must therefore keep alternating, and the number of voucher lines must
    // stay even. The caption is added once and spans both rows.
    const bool expenses = (row - kHeadingRows) % 2 == 0;
    if (expenses) {
        const QString& caption = rules::FindBox(rules::FormKind::Form403, line)->caption;
        Grid().AddCaption({row, 0, 2}, caption)->setMinimumWidth(kCaptionWidth);
    }
    Grid().AddCaption({row, 1}, expenses ? "進貨及費用" : "固定資產")->setWordWrap(false);
    Grid().AddHeading({row, 2}, QString::number(line));
}

void TFrmQAVWS133B::AddVoucherLine(int row, int line) {
    AddLineCaption(row, line);
    // Collected in full before any cell is added, as every cell's exit handler gets its own copy
    // of the whole line's names.
    QStringList columns;
    for (const TaxUse use : rules::kTaxUses) {
        columns << ApportionmentCell(line, use);
    }
    for (const TaxUse use : rules::kTaxUses) {
        AmountBox& box = AddCell(CellOf(row, use), FieldOf(line, use));
        box.OnChange = [=, this] { SumColumn(line, use); };
        box.OnExit = [=, this] {
            SumColumn(line, use);
            // Moving between cells of one line asks nothing, because a half-keyed line cannot add
            // up yet. The formulas are checked once the focus is outside the line.
            if (!HasFocusIn(columns)) {
                AskToCorrect(LineFormulas(Cells(), line, Owner().ratio));
            }
        };
    }
}

void TFrmQAVWS133B::AddTotalLine(int row, int line) {
    AddLineCaption(row, line);
    for (const TaxUse use : rules::kTaxUses) {
        widgets::Field field = FieldOf(line, use);
        field.readOnly = true;
        field.check = [=, this](const QString&) {
            // Only the first column, the sum of all uses, asks the user to correct; the other
            // totals just report.
            return CheckTotal(TotalFormula(Cells(), line, use), use == TaxUse::All);
        };
        AddCell(CellOf(row, use), std::move(field), MarkOf(line, use));
    }
}

void TFrmQAVWS133B::AddCreditableTax(int row) {
    Grid().AddCaption({row, 0, 1, 2}, "得扣抵之進項稅額合計 (1) + (2) + (3) + (4)");
    Grid().AddHeading({row, 2}, "51");
    AddCell({row, kFirstAmountColumn, 1, 2},
            {.name = kCreditableTaxCell,
             .label = "得扣抵之進項稅額合計",
             .maxLength = kTaxLength,
             .checkAlways = true,
             .hint = CreditableTaxFormula(BlankSchedule()).text,
             .check = [this](const QString&) { return CheckTotal(CreditableTaxFormula(Cells()), true); }});
    Grid().AddBlank({row, kFirstAmountColumn + 2, 1, 4});
}

void TFrmQAVWS133B::SumColumn(int line, TaxUse use) {
    // Nothing is summed while cells are being shown, so totals shown from elsewhere are not
    // overwritten by sums of a half-filled grid.
    if (!IsShowing()) {
        const int total = TotalLineOf(line);
        Cell(ApportionmentCell(total, use)).SetInteger(SumDeduColumn(Cells(), total, use));
    }
}

// Without asking, a highlighted mismatch returns the formula's text and a match an empty one. With
// asking, a user who chooses to correct gets Refused; one who declines still gets the mismatch
// text if the formula does not hold.
widgets::CheckResult TFrmQAVWS133B::CheckTotal(const Formula& formula, bool asks) {
    if (!asks) {
        return Highlight({formula}) ? formula.text : QString();
    }
    if (AskToCorrect({formula})) {
        return widgets::CheckResult::Refused();
    }
    return formula.holds ? QString() : MismatchText(formula.text);
}

Formulas TFrmQAVWS133B::FormulasToSave() const {
    // Read once, so that all lines are judged on the same state of the screen. The formulas of the
    // totals are not among these; they are checked by their own fields.
    const ScheduleCells cells = Cells();
    Formulas formulas;
    for (const int line : kVoucherLines) {
        std::ranges::move(LineFormulas(cells, line, Owner().ratio), std::back_inserter(formulas));
    }
    return formulas;
}

void TFrmQAVWS133B::Import() {
    if (platform::MsgYesNoDestructive("是否要帶入有選取自動帶入直扣表之項目值？\r\n(會清除現有直扣表資料)")) {
        ShowCells(ImportApportionment(Owner().business.BAN, Owner().ratio));
    }
}

bool TFrmQAVWS133B::CloseQuery() {
    if (!ScheduleForm::CloseQuery()) {
        return false;
    }
    // A 0 that was not saved here may only mean that the row was made for schedule 2.
    const std::optional<ScheduleCells> stored = LoadSchedule(Owner());
    if (stored && (saved_ || stored->at(kCreditableTaxCell) != 0)) {
        receiver_(Owner(), stored->at(kCreditableTaxCell));
    }
    return true;
}

}  // namespace declarations
