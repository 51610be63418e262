/*
 * Offers two radio buttons and a folder, and passes the folder to the applicant or the agent
 * import when the run button is pressed.
 */
#include "transfer/ui/basic_data_import_dialog.h"

#include "common/settings_files.h"
#include "common/work_period.h"
#include "transfer/import/basic_data_import.h"

namespace transfer {

TFrmQAVWS161::TFrmQAVWS161() : FolderDialog("(QAVWS161)基本資料轉入作業", common::kDbPathIndex) {
    auto* choice = new QGroupBox("轉入項目");
    auto* row = new QHBoxLayout(choice);
    row->addWidget(crdoApplyer_);
    row->addWidget(widgets::Named<QRadioButton>("crdoAgent", "轉入代理人基本資料"));
    crdoApplyer_->setChecked(true);
    Body().addWidget(choice);
    Body().addWidget(folder_);

    folder_->SetCaptions("預設目錄", "自訂路徑");
    folder_->SetFallbackFolder(common::gDbTxtPath);
    folder_->browseTitle = "請選擇轉入之媒體檔預定存放路徑!";
    folder_->afterOwnFolder = AddButton("執行", "BtnRUN", [this] { Run(); });
    AddRejectButton("離開");
    TabInLayoutOrder();
    crdoApplyer_->setFocus();
}

void TFrmQAVWS161::Run() {
    // ExistingFolder has already told the user when the folder is missing, so an empty result just
    // ends the run and leaves the choices as they were.
    if (const std::optional<QString> folder = ExistingFolder()) {
        (crdoApplyer_->isChecked() ? ImportApplicants : ImportAgents)(*folder);
    }
}

}  // namespace transfer
