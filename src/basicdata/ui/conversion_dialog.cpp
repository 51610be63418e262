/*
 * Builds a dialog that takes two BANs and hands them to `ProcData`; the work period stands in a
 * read-only field for the user to see and is not passed on.
 */
#include "basicdata/ui/conversion_dialog.h"

#include "basicdata/conversion.h"
#include "common/identity.h"
#include "common/work_period.h"
#include "widgets/form/field_grid.h"
#include "widgets/look.h"

namespace basicdata {

using namespace widgets;

TFrmQAVWS102::TFrmQAVWS102() : Dialog("(QAVWS102)營業人基本資料轉換") {
    Body().addWidget(PlainLabel("轉換進銷項、申報書檔等相關於營業人之基本資料欄", kNavy));
    auto* grid = new FieldGrid(1, this);
    Body().addWidget(grid);
    const auto addBan = [grid](const QString& name, const QString& label) {
        return grid->Add<TRDXEdit>(
            {.name = name, .label = label, .maxLength = common::kBanLength, .filter = kDigits});
    };
    const TRDXEdit* oldBan = addBan("edOldBAN", "修正前營業人統編");
    const TRDXEdit* newBan = addBan("edNewBAN", "修正後營業人統編");
    grid->Add<TRDXMaskEdit>(
            {.name = "meDataYM", .label = "修正資料年月", .mask = "900年00月", .readOnly = true})
        ->SetText(common::gWorkPeriod);

    // The handler keeps pointers to the two fields, not their texts, so it reads what stands there
    // when the button is pressed.
    AddButton("執行", "BitBtn1", [oldBan, newBan] { ProcData(oldBan->Text(), newBan->Text()); });
    AddRejectButton("離開", "BitBtn2");
}

}  // namespace basicdata
