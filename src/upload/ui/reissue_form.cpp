/*
 * Asks for a BAN and a folder and runs the re-issue from its confirm button. The dialog closes as
 * accepted only when RunReissue succeeds; otherwise it stays open for another try.
 */
#include "upload/ui/reissue_form.h"

#include <QFormLayout>

#include "common/identity.h"
#include "common/period.h"
#include "common/settings_files.h"
#include "upload/steps/steps.h"
#include "widgets/form/text_controls.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace upload {
namespace {

constexpr int kFormWidth = 520;

// The month before today's, for display only; it is not passed to RunReissue. A period of 11301
// becomes 11212 and is shown as 112/12.
QString LastMonthText() {
    constexpr int kYearLength = 3;
    return common::AddMonths(common::GetRocToday().left(common::kPeriodLength), -1).insert(kYearLength, '/');
}

}  // namespace

TWS004::TWS004(const StepContext& context)
    : Dialog("(QAVWS004)申報書收執聯補發"),
      folder_(new widgets::FolderChoice("存放路徑", common::kUpLoadPathIndex)) {
    auto* ban = new widgets::TRDXEdit(
        {.name = "MaskEdit2", .maxLength = common::kBanLength, .filter = widgets::kDigits});
    auto* fields = new QFormLayout;
    fields->setLabelAlignment(Qt::AlignRight);
    fields->addRow("所屬年月份：", widgets::Named<QLabel>("MaskEdit1", LastMonthText()));
    fields->addRow("統一編號：", ban);
    Body().addLayout(fields);
    folder_->SetCaptions("預設目錄", "自訂路徑");
    Body().addWidget(folder_);

    // The context is copied into the handler, but the windows and services behind it are not, so
    // they must live as long as the dialog.
    AddButton("確認", "Button1", [this, context, ban] {
        if (RunReissue(context, ban->Text(), folder_->Folder())) {
            accept();
        }
    })->setDefault(true);
    AddRejectButton("取消", "Button2");
    setMinimumWidth(kFormWidth);
    TabInLayoutOrder();
    ban->setFocus();
}

// Accepting and rejecting both end here, so the folder is remembered even after a cancel.
void TWS004::done(int result) {
    widgets::RunGuarded([this] { folder_->Remember(); });
    Dialog::done(result);
}

}  // namespace upload
