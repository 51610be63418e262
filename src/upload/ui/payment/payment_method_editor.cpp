/*
 * Edits how a tax is paid: a group of ways on the left and, beside it, either the bank's date and
 * codes or an explanation of the chosen way. Load puts a stored method in and CheckedMethod gives
 * one back once its fields pass. Changes cascade downwards: a new way resets the date and the
 * bank, and a new kind clears the codes below it, so values must be set in that order. Fields are
 * also checked as the focus moves between them.
 */
#include "upload/ui/payment/payment_method_editor.h"

#include <QApplication>
#include <QGridLayout>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "common/work_period.h"
#include "platform/prompter.h"
#include "upload/ui/payment/bank_picker.h"
#include "widgets/form/code_lists.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace upload {
namespace {

constexpr int kPageWidth = 500;

QStringList WayCaptions() {
    QStringList captions;
    // The buttons follow the order of kPayWays, which lets Way turn a button's index straight back
    // into a way.
    for (const PayWayInfo& info : kPayWays) {
        captions << info.name + QString(info.way == PayWay::NotYetPaid ? "(應於繳款期限內繳納)" : "");
    }
    return captions;
}

QString ExplanationOf(PayWay way) {
    switch (way) {
        case PayWay::NotYetPaid:
            return "您選擇以尚未繳納方式申報。申報完成後，可列印繳款書，至就近代收稅款處繳納。"
                   "如需修改繳款書之營業人基本資料，請使用步驟一「營業人資料登錄」功能修改。";
        case PayWay::CreditCard:
            return "繳稅方式登錄(信用卡繳稅)：可使用營利事業企業卡或負責人本人持有信用卡。";
        case PayWay::AccountDebit:
            return "您選擇以活期(儲蓄)帳戶繳稅方式申報。申報作業需使用工商憑證做為身份認證方式進行申報"
                   "及以公司帳戶扣款。";
        case PayWay::Internet:
        case PayWay::PaidAtBank:
            break;
    }
    // Empty text is a signal too: ApplyWay then shows the bank page instead of the explanation.
    return {};
}

widgets::TRDXEdit* NewDigitEdit(const QString& name, int length) {
    return new widgets::TRDXEdit({.name = name, .maxLength = length, .filter = widgets::kDigits});
}

}  // namespace

PaymentMethodEditor::PaymentMethodEditor()
    : ways_(new widgets::RadioGroup("繳稅方式", WayCaptions())),
      date_(new widgets::TRDXMaskEdit({.name = "edPayDate", .mask = "999年99月99日"})),
      pick_(widgets::Named<QPushButton>("btnPickBank", "選擇公庫代號")),
      kind_(NewCodeBox("cbKind", 1, widgets::CodesOfKind("BK"))),
      county_(NewCodeBox("cbCounty", 1, widgets::CodesOfKind("CT"))),
      headBank_(NewDigitEdit("edHeadBank", kHeadBankLength)),
      branch_(NewDigitEdit("edBranch", kBranchLength)) {
    bankPage_ = MakeBankPage();
    explanation_->setWordWrap(true);
    explanation_->setAlignment(Qt::AlignTop);
    (new QVBoxLayout(explanationBox_))->addWidget(explanation_);

    // The two pages share a cell, which keeps its size whichever is shown.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->addWidget(ways_, 0, 0);
    grid->addWidget(bankPage_, 0, 1);
    grid->addWidget(explanationBox_, 0, 1);
    grid->setColumnMinimumWidth(1, kPageWidth);
    grid->setRowMinimumHeight(0, bankPage_->sizeHint().height());

    ways_->onChanged = [this] { ApplyWay(); };
    kind_->OnChange = [this] { ApplyKind(); };
    widgets::OnClick(pick_, [this] { PickBank(); });
    // Reports focus changes of the whole application, hence the filtering in CheckOnLeaving. With
    // `this` as context, the connection ends with the editor.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* left, QWidget* entered) { CheckOnLeaving(left, entered); });
    // Brings pages, date and codes into line with the way first selected, as no change has been
    // reported yet.
    ApplyWay();
}

QWidget* PaymentMethodEditor::MakeBankPage() {
    // Inside a dialog, the button could otherwise be pressed by Enter typed in a field.
    pick_->setAutoDefault(false);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel("繳款日："));
    dateRow->addWidget(date_);
    dateRow->addStretch();
    dateRow->addWidget(pick_);

    auto* codes = new QGroupBox("代收機構代號");
    auto* grid = new QGridLayout(codes);
    const auto place = [grid](widgets::DataControl& control, const QString& caption, int row, int column) {
        auto* label = new QLabel(caption);
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(&control.Widget(), row, column + 1);
        // Ties the caption to its control, so that hiding the control in ApplyKind takes the
        // caption along.
        control.AddFollower(label);
    };
    place(*kind_, "機構類別：", 0, 0);
    place(*county_, "所在縣市：", 0, 2);
    place(*headBank_, "總行代號：", 1, 0);
    place(*branch_, "分行代號：", 1, 2);
    QLabel* note = widgets::PlainLabel("若無分行代號，請自行填寫", widgets::kHintGrey);
    grid->addWidget(note, 2, 2, 1, 2);
    branch_->AddFollower(note);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins({});
    column->addLayout(dateRow);
    column->addWidget(codes, 1);
    return page;
}

void PaymentMethodEditor::Load(const PaymentMethod& method) {
    // Ways are numbered from 1 in button order, so the way with value 1 selects index 0.
    ways_->SetIndex(static_cast<int>(method.way) - 1);
    // Must precede the lines below, because it resets the date and clears the bank.
    ApplyWay();
    // Cannot be edited here; it is only kept so that CheckedMethod can hand it back.
    instalments_ = method.instalments;
    if (method.way == PayWay::PaidAtBank) {
        date_->SetText(method.date);
        SetBank(method.bank);
    }
}

// Gives nothing after the first fault, which has then been reported and has the focus. The checks
// stop there, so the user sees one message at a time.
std::optional<PaymentMethod> PaymentMethodEditor::CheckedMethod() {
    if (Way() != PayWay::PaidAtBank) {
        return PaymentMethod{.way = Way(), .instalments = instalments_};
    }
    const auto isChosen = [](widgets::TRDXCodeComboBox* box, const char* complaint) {
        if (!box->IDPass()) {
            platform::ShowMessage(complaint);
            box->setFocus();
        }
        return box->IDPass();
    };
    if (!CheckField(date_) || !isChosen(kind_, "請先選擇金融機構類別")) {
        return std::nullopt;
    }
    // A convenience store needs just the date and the kind. Its other codes are hidden and were
    // cleared by ApplyKind, so they are returned empty.
    if (!IsConvenienceStore() &&
        !(isChosen(county_, "請先選擇金融機構之所在縣市") && CheckField(headBank_) && CheckField(branch_))) {
        return std::nullopt;
    }
    return PaymentMethod{
        Way(), date_->Text(), {kind_->Text(), county_->Text(), headBank_->Text(), branch_->Text()}};
}

QList<QWidget*> PaymentMethodEditor::EnterChain() const {
    return {ways_, date_, pick_, kind_, county_, headBank_, branch_};
}

void PaymentMethodEditor::FocusWays() {
    // A group of buttons has no focus of its own to show, so the selected button gets it.
    ways_->findChildren<QRadioButton*>().at(ways_->Index())->setFocus();
}

PayWay PaymentMethodEditor::Way() const {
    return kPayWays.at(ways_->Index()).way;
}

void PaymentMethodEditor::ApplyWay() {
    const QString explanation = ExplanationOf(Way());
    // For PayWay::Internet the explanation is empty as well, so the bank page is visible but
    // disabled; only PaidAtBank can be filled in.
    bankPage_->setEnabled(Way() == PayWay::PaidAtBank);
    bankPage_->setVisible(explanation.isEmpty());
    explanationBox_->setVisible(!explanation.isEmpty());
    explanationBox_->setTitle(Way() == PayWay::NotYetPaid ? "繳款書" : "");
    explanation_->setText(explanation);
    widgets::SetTextColor(*explanation_,
                          Way() == PayWay::AccountDebit ? widgets::kAlertRed : QColor(Qt::black));
    // Date and codes typed for one way are not carried over to another, not even on returning to
    // it.
    date_->SetText(common::gNextPeriod);
    SetBank({});
}

void PaymentMethodEditor::ApplyKind() {
    for (widgets::DataControl* control :
         std::initializer_list<widgets::DataControl*>{county_, headBank_, branch_}) {
        control->SetShown(!IsConvenienceStore());
        control->Clear();
    }
}

void PaymentMethodEditor::SetBank(const BankCodes& bank) {
    // The kind goes first, because changing it runs ApplyKind, which would clear codes set before
    // it.
    kind_->SetText(bank.kind);
    county_->SetText(bank.county);
    headBank_->SetText(bank.headBank);
    branch_->SetText(bank.branch);
}

void PaymentMethodEditor::PickBank() {
    if (std::optional<BankCodes> bank = TfrmQAVBanKID().Ask()) {
        // The picker may return no county, as when it gives the kind alone, or one this list
        // lacks. The county already chosen is then kept, and it has to be read here, before
        // SetBank clears it.
        if (widgets::NameOfCode(county_->Codes(), bank->county).isEmpty()) {
            bank->county = county_->Text();
        }
        SetBank(*bank);
    }
}

bool PaymentMethodEditor::CheckField(QLineEdit* field) {
    QString fault;
    if (field == date_) {
        fault = CheckPayDate(date_->Text());
    } else {
        fault = field == headBank_ ? CheckHeadBank(field->text()) : CheckBranch(field->text());
    }
    // The checks return the complaint itself, and an empty one means the value is fine.
    if (fault.isEmpty()) {
        return true;
    }
    // A wrong code is emptied for retyping, while a wrong date stays so that it can be corrected.
    if (field != date_) {
        field->clear();
    }
    // Moving the focus and opening the message both change the focus. While this is set,
    // CheckOnLeaving ignores that, so one fault does not set off further checks. The old value
    // returns on every way out.
    const QScopedValueRollback complaining(complaining_, true);
    field->setFocus(Qt::TabFocusReason);
    platform::ShowMessage(fault);
    return false;
}

/// Only a move among the institution's fields is checked: the user may always turn to another way or leave,
/// and an update checks for itself.
void PaymentMethodEditor::CheckOnLeaving(QWidget* left, QWidget* entered) {
    // Moving to the ways, to other parts of the form or to another window ends here without a
    // check.
    if (complaining_ || !bankPage_->isAncestorOf(entered)) {
        return;
    }
    // An empty headBank_ left for county_ is let pass, but left for branch_ it is checked; the
    // date is checked even when empty. An empty branch_ waits for CheckedMethod.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{date_, headBank_, branch_}) {
        // An empty head office may still be on its way, from the picker or another kind.
        if (field == left && field->isVisible() &&
            (field == date_ || !field->text().isEmpty() || entered == branch_)) {
            // Queued so that the check runs after the current focus change is complete, since it
            // may move the focus back and open a message. The guard is inside the queued call
            // because a guard around this line would no longer be active when the check runs.
            QMetaObject::invokeMethod(
                this, [this, field] { widgets::RunGuarded([&] { CheckField(field); }); },
                Qt::QueuedConnection);
        }
    }
}

}  // namespace upload
