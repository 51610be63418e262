#pragma once

#include <QRadioButton>

#include "transfer/ui/folder_dialog.h"

namespace transfer {

/// Imports the businesses or the agents of another installation. It stays open after an import.
class TFrmQAVWS161 : public FolderDialog {
public:
    TFrmQAVWS161();

private:
    void Run();

    QRadioButton* crdoApplyer_ = widgets::Named<QRadioButton>("crdoApplyer", "轉入營業人基本資料");
};

}  // namespace transfer
