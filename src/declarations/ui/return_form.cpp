/*
 * Builds the screen of a tax return from page descriptions and keeps it in step with a
 * `TaxReturn`, which holds the amounts. Typing goes through `TakeTyped` into the return, and
 * `ShowAmounts` then writes all amounts back to the boxes, with `showing_` keeping that from
 * counting as typing. A complete BAN loads a business through `RunLoad`, and `ShowBusiness` brings
 * header, pages and panel into line with the outcome. The panel's hooks hand saving, clearing,
 * reverting and deleting over to the return. `boxes_` must be complete before anything is shown,
 * so the constructor builds and connects first.
 */
#include "declarations/ui/return_form.h"

#include <QScopedValueRollback>

#include "common/identity.h"
#include "declarations/entry_prompts.h"
#include "declarations/ui/direct_printing.h"
#include "platform/prompter.h"
#include "widgets/guard.h"
#include "widgets/head_office_dialog.h"

namespace declarations {

using namespace widgets;

namespace {

/// Narrow, so that form 403 with its pages inside a page fits a screen 768 pixels high.
constexpr QMargins kPageMargins(6, 4, 6, 4);

EntryFormSpec SpecOf(rules::FormKind kind) {
    const QString name = rules::GetDeclFormName(kind);
    return {.title = "(QAVWS132_" + rules::DataTpOf(kind) + ")營業人銷售額與稅額申報書",
            .help = {name, name + "申報書說明檔"},
            .actions = SingleRowActions()};
}

}  // namespace

ActionSet SingleRowActions() {
    using enum TRDXActionType;
    return AllActions({cactQuery, cactFirst, cactLast});
}

ReturnForm::ReturnForm(rules::FormKind kind) : EntryForm(SpecOf(kind)), return_(kind) {
    rules::RefreshTaxRates();
    SetHeading(QString("營業人銷售額與稅額申報書-%1　(%2)").arg(rules::GetDeclFormName(kind), UsersOf(kind)));
    header_ = new ReturnHeader(Body());
    AddToBody(header_);
    pages_ = BuildPage(PagesOf(kind), Body());
    AddToBody(pages_);
    AddToBody(MakeStatementNotes(Body()));
    ConnectHeader();
    ConnectPanel();
    // Named explicitly because a virtual call from a constructor does not reach an override in a
    // derived class. `TFrmQAVWS132_3B`, for one, does not have its buttons yet at this point.
    ReturnForm::ShowBusiness();
}

// Builds a page and, by recursion, the pages inside it. A single inner page is placed directly,
// without a tab, and several become tabs. The page's own tables follow below, side by side with
// equal stretch.
QWidget* ReturnForm::BuildPage(const ReturnPage& page, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(page.title.isEmpty() ? QMargins() : kPageMargins);
    layout->setSpacing(kPageMargins.top());
    if (page.pages.size() == 1) {
        layout->addWidget(BuildPage(page.pages.front(), widget));
    } else if (!page.pages.empty()) {
        auto* tabs = new QTabWidget(widget);
        layout->addWidget(tabs);
        for (const ReturnPage& inner : page.pages) {
            tabs->addTab(BuildPage(inner, tabs), inner.title);
        }
    }
    auto* tables = new QHBoxLayout;
    layout->addLayout(tables);
    for (const BoxTable& table : page.tables) {
        tables->addWidget(BuildTable(table, *layout), 1);
    }
    // `AddToPageOf` counts on this stretch being the last item of the layout.
    if (!page.title.isEmpty()) {
        layout->addStretch();
    }
    return widget;
}

// The sign of a number in a row decides its cell: a positive one gives the entry box, a negative
// one only the caption of that box, and one that `FindBox` does not know a blank. For a form with
// box 51, the row {-51, 51} gives its caption followed by its entry box.
QWidget* ReturnForm::BuildTable(const BoxTable& table, QVBoxLayout& page) {
    auto* grid = new RuledGrid(page.parentWidget());
    grid->SetWidths(table.widths);
    RuledGrid::Cell cell;
    for (const QString& heading : table.headings) {
        grid->AddHeading(cell, heading);
        ++cell.column;
    }
    // Headings, if there are any, occupy row 0, so the boxes start one row lower.
    cell.row = table.headings.isEmpty() ? 0 : 1;
    for (const std::vector<int>& row : table.rows) {
        cell.column = 0;
        for (const int number : row) {
            const rules::Box* box = rules::FindBox(return_.Kind(), std::abs(number));
            if (!box) {
                grid->AddBlank(cell);
            } else if (number < 0) {
                grid->AddCaption(cell, box->caption);
            } else {
                AddBox(*grid, cell, *box);
                pageOfBox_[number] = &page;
            }
            ++cell.column;
        }
        ++cell.row;
    }
    return grid;
}

// The handlers capture the box number by value and look the rest up when they run. The printed
// number may differ from `box.number`, which remains the key in `boxes_` and in the return.
void ReturnForm::AddBox(RuledGrid& grid, const RuledGrid::Cell& cell, const rules::Box& box) {
    const int number = box.number;
    const QString printed = QString::number(box.PrintedNumber());
    const Field field{.name = "cedt" + box.column,
                      .label = "欄" + printed + " " + box.caption + box.heading,
                      .maxLength = box.entryLength,
                      .filter = box.mayBeNegative ? kSignedDigits : kDigits,
                      .checkAlways = true,
                      .hint = box.hint};
    AmountBox* edit =
        grid.AddBox(cell, field, printed, box.line > 0 ? QString("(%1)").arg(box.line) : QString());
    edit->setToolTip(box.hint);
    edit->OnChange = [this, number] { TakeTyped(number); };
    edit->OnEnter = [this, edit, number] {
        if (edit->Spec().hint.isEmpty() && Panel().OnHint) {
            Panel().OnHint({});  // The formula of the box before does not apply here.
        }
        edit->FillIfEmpty();
        TaxReturn::EnterBox(number);
    };
    edit->OnExit = [this, number] { LeaveBox(number); };
    boxes_[number] = edit;
}

// Inserts before the last item, which is the closing stretch of a titled page, so the widget ends
// up under the tables. The box must be on a page already built, since `at` throws for an unknown
// number.
void ReturnForm::AddToPageOf(int box, QWidget* widget) {
    QVBoxLayout* page = pageOfBox_.at(box);
    page->insertWidget(page->count() - 1, widget, 0, Qt::AlignRight);
}

void ReturnForm::ConnectHeader() {
    TRDXEdit& ban = header_->BanBox();
    ban.OnChange = [this] { BanChanged(); };
    // An empty BAN may be left without a warning; only one that has been started and is too short
    // gets it.
    ban.OnExit = [&ban] {
        if (!ban.Text().isEmpty() && ban.Text().size() < common::kBanLength) {
            WarnOfCode("ERR2003");
        }
    };

    AmountBox& copies = header_->InvoiceCopiesBox();
    // The number of invoice copies sits in the header but joins `boxes_`, so it is shown and
    // rewritten with the amounts. It has no entry in `pageOfBox_` and does not go through
    // `LeaveBox`.
    boxes_[kInvoiceCopiesBox] = &copies;
    copies.OnChange = [this] { TakeTyped(kInvoiceCopiesBox); };
    copies.Spec().check = [this, &copies](const QString&) {
        const QString message = return_.CheckInvoiceCopies();
        copies.SetHighlighted(!message.isEmpty());
        return message;
    };
}

void ReturnForm::ConnectPanel() {
    TRDXKernel& panel = Panel();
    panel.AfterResetData = [this] {
        return_.Revert();
        RewriteBoxes();
    };
    panel.AfterClear = [this] {
        return_.Clear();
        RewriteBoxes();
        Box(kInvoiceCopiesBox).Focus();
    };
    // `ConfirmSave` and `AfterSave` are virtual, so these hooks also reach the overrides of a
    // derived form.
    panel.BeforeAppend = [this] { return ConfirmSave(true); };
    panel.BeforeUpdate = [this] { return ConfirmSave(false); };
    panel.DoDBSave = [this] {
        return_.Save();
        header_->Show(return_);
    };
    // Both hooks receive the same handler.
    panel.AfterAppend = panel.AfterUpdate = [this] { AfterSave(); };
    panel.DoDBDelete = [this] {
        return_.Delete();
        header_->Show(return_);
        return true;
    };
    panel.AddShortCut(Qt::Key_F6, [this] { PrintReturns(return_.Kind(), header_->BanBox().Text()); });
}

void ReturnForm::LoadBusiness(const QString& ban) {
    header_->BanBox().Focus();
    header_->BanBox().SetText(ban);
}

// Loads as soon as the BAN is complete. Deleting one digit while a return is loaded unloads it, so
// the amounts of one business never stand under the incomplete BAN of another.
void ReturnForm::BanChanged() {
    const QString ban = header_->BanBox().Text();
    if (ban.size() == common::kBanLength) {
        const auto showApplicant = [this](const platform::SqlRow& applicant) {
            header_->ShowApplicant(applicant);
            setWindowTitle(applicant.Text("BAN_NM_X30").trimmed());
        };
        RunLoad([&] { return return_.Load(ban, TfmAskTotHead::Ask, showApplicant); });
        header_->BanBox().selectAll();
    } else if (return_.IsLoaded()) {
        return_.Unload();
        ShowBusiness();
    }
}

void ReturnForm::RunLoad(const std::function<LoadResult()>& load) {
    // If `load` ends without giving a result, this value stands and the screen is not closed as
    // the wrong form.
    LoadResult result = LoadResult::Refused;
    RunGuarded([&] { result = load(); });
    ShowBusiness();
    if (result == LoadResult::WrongForm) {
        // Has to be set before closing, because `CloseQuery` reads it to skip the return's
        // question.
        wrongForm_ = true;
        CloseScreen(*this);
    }
}

void ReturnForm::ShowBusiness() {
    // Without an open row the kernel offers no action but leaving.
    Panel().Close();
    RewriteBoxes();
    header_->Show(return_);
    pages_->setEnabled(return_.IsLoaded());
    setWindowTitle(return_.IsLoaded() ? return_.Facts().business.Name : title_);
    // The tab with the settlement boxes is visible only for a return that has a tax computation.
    // Only direct children of `pages_` are searched, so that a tab widget inside a page is not
    // taken by mistake. The page holding the box must itself be one of these tabs.
    if (pageOfBox_.contains(rules::kFirstSettlementBox)) {
        auto* tabs = pages_->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
        const QWidget* computation = pageOfBox_.at(rules::kFirstSettlementBox)->parentWidget();
        tabs->setTabVisible(tabs->indexOf(computation), return_.HasTaxComputation());
    }
    if (return_.IsLoaded()) {
        Panel().Open(database::dmQAV().dbQavWin, {.table = kReturnTable, .fixed = return_.Key()});
    }
}

void ReturnForm::Change(const std::function<void(TaxReturn&)>& change) {
    change(return_);
    ShowAmounts();
}

void ReturnForm::TakeTyped(int number) {
    // Amounts written by the program can raise a change as well. Without this test they would be
    // set in the return as if typed, and the boxes would be shown again from within the showing.
    if (!showing_) {
        return_.Set(number, Box(number).Integer());
        ShowAmounts();
    }
}

void ReturnForm::ShowAmounts() {
    // The rollback restores the earlier value of `showing_` on every way out, including an
    // exception.
    const QScopedValueRollback showing(showing_, true);
    for (const auto& [number, box] : boxes_) {
        box->Follow(return_.Amounts()[number]);
    }
}

// Used when the whole return has been replaced, reverted or cleared. Unlike `ShowAmounts` it also
// removes the highlights, which belonged to the former amounts.
void ReturnForm::RewriteBoxes() {
    const QScopedValueRollback showing(showing_, true);
    for (const auto& [number, box] : boxes_) {
        box->Show(return_.Amounts()[number]);
        box->SetHighlighted(false);
    }
}

void ReturnForm::LeaveBox(int number) {
    if (!return_.IsLoaded()) {
        return;
    }
    // The return may adjust amounts when a box is left, so they are shown before the check and its
    // messages. The highlight is set or cleared by the result, and the question whether to go back
    // is asked only if there are findings.
    return_.LeaveBox(number);
    ShowAmounts();
    if (!return_.IsCheckedOnLeaving(number)) {
        return;
    }
    const rules::ColumnFindings findings = return_.Check(number);
    HighlightFormula(number, !findings.empty());
    rules::ShowFindingMessages(findings);
    if (!findings.empty() && platform::MsgYesNo(return_.CorrectionQuestion(number))) {
        Box(number).Focus();
    }
}

void ReturnForm::HighlightFormula(int number, bool wrong) {
    const rules::Box* box = rules::FindBox(return_.Kind(), number);
    if (!box) {
        return;
    }
    for (const int member : box->formulaGroup) {
        // A formula may include boxes that are not on the screen, and `Box` would throw for those.
        if (boxes_.contains(member)) {
            Box(member).SetHighlighted(wrong);
        }
    }
}

void ReturnForm::HighlightFindings() {
    // All highlights are cleared before any is set, since a box can belong to several formulas and
    // clearing per formula could wipe the mark of another. `Box` throws for a missing number, so
    // the pages must contain every box that `BoxesOf` lists for the form.
    for (const rules::Box& box : rules::BoxesOf(return_.Kind())) {
        Box(box.number).SetHighlighted(false);
    }
    for (const rules::ColumnFinding& finding : return_.Check()) {
        HighlightFormula(finding.code, true);
    }
}

bool ReturnForm::ConfirmSave(bool adding) {
    // Marks the wrong boxes before the return asks its questions, so the user can see them while
    // answering.
    HighlightFindings();
    return return_.ConfirmSave(adding);
}

void ReturnForm::AfterSave() {
    if (return_.AskForOtherReturn()) {
        RunLoad([this] { return return_.LoadOtherReturn(); });
        Box(kInvoiceCopiesBox).Focus();
    }
}

bool ReturnForm::CloseQuery() {
    return wrongForm_ || return_.ConfirmClose();
}

TFrmQAVWS132_4B::TFrmQAVWS132_4B() : ReturnForm(rules::FormKind::Form404) {
    WarnInStatusBar();
    // This form shows no hints, which is why the enter handler in `AddBox` tests `OnHint` before
    // calling it.
    Panel().OnHint = nullptr;
    // Here the user may save without a number of invoices, but never with a box that holds no number.
    Panel().OnCheckErrorResult = [this](DataControl* control, const QString& message) {
        if (control != &Box(kInvoiceCopiesBox)) {
            platform::MsgError(message);
            return false;
        }
        control->Focus();
        return platform::MsgYesNo(message);
    };
}

}  // namespace declarations
