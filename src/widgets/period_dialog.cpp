/*
 * Asks for a year and month of the ROC calendar and hands it back as digits without the slash. The
 * mask restricts what can be typed, Period strips the slash, and accept lets the dialog close as
 * confirmed only when the period is valid. AskPeriod therefore needs no check of its own.
 */
#include "widgets/period_dialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>

#include "common/period.h"
#include "platform/prompter.h"
#include "widgets/dialog.h"
#include "widgets/look.h"

namespace widgets {
namespace {

constexpr int kFieldWidth = 110;

/// The filing-period dialog.
class TWS003 : public Dialog {
public:
    TWS003() : Dialog(QApplication::applicationName()) {
        field_->setInputMask("999/99;_");
        // Takes year and month from today's date and goes back one month; the mask puts in the
        // slash. On a day in 111/03 the field starts as 111/02.
        field_->setText(common::AddMonths(common::GetRocToday().left(common::kPeriodLength), -1));
        field_->setCursorPosition(0);
        field_->setFont(HeadingFont());
        field_->setAlignment(Qt::AlignCenter);
        field_->setFixedWidth(kFieldWidth);

        auto* form = new QFormLayout;
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow("申報所屬年月份", field_);
        form->addRow(" ", PlainLabel("輸入民國年月：YYY/MM", kHintGrey));
        form->addRow("按期申報者：", PlainLabel("申報資料屬 111年01、02月之資料，請輸入 111/02"));
        form->addRow("按月申報者：", PlainLabel("申報資料屬 111 年 01 月之資料，請輸入 111/01"));
        Body().addWidget(HeadingLabel("輸入所屬年月"));
        Body().addWidget(
            PlainLabel("未申請按月申報者，請輸入申報所屬當期月份\n(月份：02,04,06,08,10,12)", kAlertRed));
        Body().addLayout(form);
        AddAcceptButton("確定", "Button1");
        AddRejectButton("取消", "Button2");
    }

    // QLineEdit leaves the mask's blanks out of text() but keeps its separator, so an untouched
    // empty field gives "/" and this an empty string.
    QString Period() const { return field_->text().remove('/'); }

    // Refused input leaves the dialog open with the cursor at the first digit. An empty field gets
    // a message of its own.
    void accept() override {
        if (common::IsValidPeriod(Period())) {
            Dialog::accept();
            return;
        }
        platform::MsgError(Period().isEmpty() ? "所屬年月不可為空白，請重新輸入！"
                                              : "日期輸入錯誤，請重新輸入！");
        field_->setFocus();
        field_->setCursorPosition(0);
    }

private:
    QLineEdit* field_ = Named<QLineEdit>("MaskEdit1");
};

}  // namespace

std::optional<QString> AskPeriod() {
    TWS003 dialog;
    return dialog.ShowModal() ? std::optional(dialog.Period()) : std::nullopt;
}

}  // namespace widgets
