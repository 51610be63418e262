#pragma once

#include <QCheckBox>

#include "upload/ui/receipts/receipt_list.h"
#include "upload/ui/receipts/receipt_printer.h"
#include "widgets/choosers/folder_choice.h"
#include "widgets/dialog.h"
#include "widgets/radio_group.h"

namespace upload {

/// Asks which businesses' receipts, notices and payment slips to preview, print or save.
class TfrmPrintFiles : public widgets::Dialog {
public:
    TfrmPrintFiles();

    /// Shows the dialog. Nothing when it was closed without a choice of output.
    std::optional<ReceiptJob> Choose();

private:
    void LayOut();
    void OnDocumentsChanged();
    void RefreshList();
    bool AskPdfTarget();
    void Finish(ReceiptOutput output);

    widgets::FolderChoice* folder_;
    widgets::RadioGroup* rgStyle_;
    widgets::RadioGroup* rgSort_;
    QCheckBox* cbRTN_;
    QCheckBox* cbBILL_;
    QCheckBox* cbINFO_;
    QCheckBox* selectAll_;
    ReceiptList* clbSelectBAN_;
    ReceiptJob job_;
};

}  // namespace upload
