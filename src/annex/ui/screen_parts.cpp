#include "annex/ui/screen_parts.h"

#include <QKeyEvent>
#include <QTimer>

#include "common/identity.h"
#include "common/program_registry.h"
#include "common/settings_files.h"
#include "common/work_period.h"
#include "platform/prompter.h"
#include "upload/ui/certificate_dialogs.h"
#include "widgets/choosers/folder_choice.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace annex {
namespace {

/// Asks where the declared media files lie.
class TFrmQAVATH_FileSelect : public ModalScreen {
public:
    TFrmQAVATH_FileSelect() : ModalScreen("選擇申報資料檔案存放路徑") {
        const QString uploadPath = common::ReadQavSetting("UploadPath");
        folder_->SetOwnFolder(uploadPath.isEmpty() ? common::gDefaultPath : uploadPath);
        Body().addWidget(folder_);
        AddAcceptButton("確定");
        AddRejectButton("取 消");
        setMinimumWidth(640);
    }

    std::optional<QString> Ask() { return ShowModal() ? std::optional(folder_->Folder()) : std::nullopt; }

private:
    widgets::FolderChoice* folder_ =
        new widgets::FolderChoice("申報檔存放位置", common::kUpLoadPathIndex, common::gDefaultPath);
};

}  // namespace

std::optional<database::TBanRec> FindBanRec(const QString& ban) {
    // The BAN becomes part of file names, so nothing but its proper shape may pass.
    auto business = common::IsEightDigits(ban) ? database::LoadBanRec(ban) : std::nullopt;
    if (!business) {
        const QString text = "找不到營業人建檔資料";
        widgets::ShowStatusMsg(widgets::StatusKind::Error, text);
        platform::ShowMessage(text);
    }
    return business;
}

QString BusinessLine(const database::TBanRec& business) {
    return "統一編號：" + business.BAN + "  營業人名稱：" + business.Name + "  稅籍編號：" + business.LOSN;
}

QLabel* PeriodLabel() {
    return widgets::PlainLabel("所屬年度及月份：" + common::gWorkPeriod.left(3) + "年" +
                               common::gWorkPeriod.mid(3) + "月");
}

QLineEdit* BanInput(const QString& ban) {
    auto* input = widgets::Named<QLineEdit>("edBAN", ban);
    input->setMaxLength(common::kBanLength);
    input->setAttribute(Qt::WA_InputMethodEnabled, false);
    input->setFixedWidth(input->fontMetrics().horizontalAdvance("0000000000000"));
    return input;
}

std::optional<QString> EnteredBan(const QLineEdit& input) {
    const QString ban = input.text().trimmed();
    if (ban.isEmpty()) {
        platform::ShowMessage("請輸入統一編號");
        return std::nullopt;
    }
    return ban;
}

widgets::HelpTopic HelpOfStep(int step) {
    return {"QAVATT_STEP" + QString::number(step), "附件上傳資料檔填寫說明檔"};
}

QPushButton* NewButton(const QString& caption, const QString& name, std::function<void()> onClick) {
    auto* button = widgets::Named<QPushButton>(name, caption);
    button->setAutoDefault(false);
    widgets::OnClick(button, std::move(onClick));
    return button;
}

QPushButton* HelpButton(const QString& name, std::function<void()> onClick) {
    QPushButton* button = NewButton("說明", name, std::move(onClick));
    button->setToolTip("顯示填表說明");
    return button;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> controls) {
    auto* row = new QHBoxLayout;
    for (QWidget* control : controls) {
        if (control) {
            row->addWidget(control);
        } else {
            row->addStretch();
        }
    }
    return row;
}

void ModalScreen::WhenShown(std::function<void()> work) {
    QTimer::singleShot(0, this, [work = std::move(work)] { widgets::RunGuarded(work); });
}

PageScreen::PageScreen(const QString& caption) {
    setWindowTitle(caption);
    body_->setContentsMargins(16, 12, 16, 12);
    body_->setSpacing(10);
}

void PageScreen::keyPressEvent(QKeyEvent* event) {
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (QPushButton* button = focused ? focused : defaultButton_; button && widgets::IsEnterKey(*event)) {
        button->click();
    } else {
        QWidget::keyPressEvent(event);
    }
}

std::optional<upload::CertKind> WindowDialogs::AskCertKind() {
    return upload::TfmAskCertType(false).Ask();
}

std::optional<QString> WindowDialogs::AskPassword(const QString& ban) {
    return upload::TfmAskCertPasswd(ban).Ask();
}

std::optional<QString> WindowDialogs::AskPin() {
    return upload::TfmInputPIN().Ask();
}

std::optional<QString> WindowDialogs::AskDeclaredFolder() {
    return TFrmQAVATH_FileSelect().Ask();
}

}  // namespace annex
