/*
 * Shows a dialog with one button for each entry of kListAudits; a click chooses files of that
 * entry's extension and runs its audit on them. A further list audit needs only a further entry in
 * the table, as the buttons are made from it.
 */
#include <QLineEdit>

#include "audit/lists/list_audits.h"
#include "audit/returns/filing.h"
#include "audit/ui/screens.h"
#include "common/work_period.h"
#include "widgets/choosers/file_chooser.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace audit {
namespace {

struct ListAudit {
    const char* buttonName;
    const char* caption;
    const char* extension;
    void (*run)(const QString& folder, const QStringList& bans);
};

constexpr ListAudit kListAudits[] = {
    {"BitBtn1", "零稅率資料審核", kZeroTaxFile, AuditZeroTaxLists},
    {"BitBtn2", "固定資產退稅資料審核", kFixedAssetFile, AuditFixedAssetLists},
};

constexpr int kAuditButtonHeight = 56;

void ChooseAndAudit(const ListAudit& audit) {
    // Cancelling the choice leads back to the open dialog.
    if (const auto chosen = widgets::SelectListFiles(audit.extension, QString(audit.caption) + "作業")) {
        audit.run(chosen->folder, chosen->bans);
    }
}

/// The choice between the two list audits. It stays open, since a filing may need both.
class TFrmQAVWS143 : public widgets::Dialog {
public:
    TFrmQAVWS143() : Dialog("選擇審核作業") {
        Body().addWidget(widgets::HeadingLabel("選擇審核作業"));
        auto* buttons = new QHBoxLayout;
        Body().addLayout(buttons);
        for (const ListAudit& audit : kListAudits) {
            auto* button = widgets::Named<QPushButton>(audit.buttonName, audit.caption);
            button->setMinimumHeight(kAuditButtonHeight);
            buttons->addWidget(button);
            // The captured reference outlives the constructor because it refers to an element of
            // the constant array. Iterating over copies would leave the click handler with a
            // dangling reference.
            widgets::On(button, &QPushButton::clicked, [&audit] { ChooseAndAudit(audit); });
        }
        Body().addWidget(widgets::PlainLabel(
            "請將零稅率資料檔與固定資產退稅資料檔與進銷項資料檔放置在一起，以利後續審核。", widgets::kNavy));
        Body().addWidget(widgets::PlainLabel("營業稅申報資料預設存放路徑："));
        auto* folder = widgets::Named<QLineEdit>("Memo1", common::gDefaultPath);
        // The folder is only shown here; it cannot be edited.
        folder->setReadOnly(true);
        Body().addWidget(folder);
        AddRejectButton("離開");
        // Comes last, when the widgets whose order it follows are all in the layout.
        TabInLayoutOrder();
    }
};

}  // namespace

void RunQav290() {
    TFrmQAVWS143().ShowModal();
}

}  // namespace audit
