#include "invoices/ui/lists/list_form.h"

#include "invoices/ui/business.h"
#include "widgets/dialog.h"
#include "widgets/look.h"

namespace invoices {

using namespace widgets;

ListForm::ListForm(EntryFormSpec spec, rules::RuleContext context)
    : EntryForm(std::move(spec)), context_(std::move(context)) {
    const database::TBanRec& business = context_.business;
    SetHeading("統一編號：" + business.BAN + "  營業人名稱：" + business.Name + "  稅籍編號：" +
               business.LOSN);

    TRDXKernel& panel = Panel();
    panel.OnCheckAllData = [this] { return CheckBeforeSave(); };
    panel.BeforePost = [this](platform::SqlRow& row, bool isNew) { Stamp(row, isNew); };
    panel.AfterResetData = [this] { ShowFields(); };
    panel.AfterClear = [this] { ShowFields(); };
    panel.AfterAppend = panel.AfterUpdate = [this] { Panel().FocusFirst(); };
    ConfirmDeleteTwiceAtEnds();
}

CheckResult ListForm::CheckBeforeSave() {
    // The basic data may have been changed in another window since this one was opened.
    const std::optional<database::TBanRec> business = FindBusiness(Ban());
    if (!business) {
        return CheckResult::Refused();
    }
    context_ = rules::LoadRuleContext(*business);
    const Verdict verdict = CheckEntry(Panel().State() == TRDXStateType::csttAppend || Panel().IsEmpty());
    if (verdict.allowed) {
        return {};
    }
    if (!verdict.column.isEmpty()) {
        Panel().Control(verdict.column).Focus();
    }
    return CheckResult::Refused();
}

void ListForm::OpenRows(const char* table, const QStringList& order, std::optional<int> count) {
    Panel().Open(
        database::dmQAV().dbQavWin,
        {.table = table, .fixed = {{"BAN", Ban()}}, .order = order, .count = count, .countedPrefix = ""});
}

void ListForm::StartNextRow() {
    Panel().ClearData();
    ShowFields();
    Panel().FocusFirst();
}

QLabel* ListForm::AddReadout(const QString& caption, const QString& name) {
    auto* readout = new QWidget;
    auto* value = Named<QLabel>(name);
    auto* row = new QHBoxLayout(readout);
    row->setContentsMargins({});
    row->setSpacing(0);
    row->addWidget(new QLabel(caption + "："));
    row->addWidget(value);
    AddTool(readout);
    return value;
}

void ListForm::AddPeriodReadout() {
    const QString& period = context_.workPeriod;
    AddReadout("所屬年度及月份", "Label_DataYM")->setText(period.chopped(2) + "年" + period.right(2) + "月");
}

void ListForm::AddNote(const QString& text, const QColor& color) {
    QLabel* note = PlainLabel(text, color);
    note->setWordWrap(true);
    AddToBody(note);
}

TRDXCodeComboBox* ListForm::AddDeductionUse(FieldGrid& grid) {
    constexpr int kWholeRow = std::numeric_limits<int>::max();
    grid.NewRow();
    auto* use = grid.Add<TRDXCodeComboBox>({.name = "crdxDEDU_CODE",
                                            .column = "DEDU_CODE",
                                            .label = "自動帶入直扣表代號",
                                            .codes = {{"1", "專供課稅(含零稅率)營業用"},
                                                      {"2", "供課稅及免稅營業供用使用"},
                                                      {"3", "專供免稅營業使用"}},
                                            .checkAlways = true,
                                            .emptyIsNull = true,
                                            .span = kWholeRow});
    QLabel* note = PlainLabel("如欲自動帶入直扣表-附表一（進項稅額分攤明細表）功能者才需填寫", kAlertRed);
    grid.Join(note);
    use->AddFollower(note);
    return use;
}

}  // namespace invoices
