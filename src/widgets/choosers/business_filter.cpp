/*
 * Asks for up to three criteria in a modal dialog and tests businesses against them. Cancelling
 * and confirming three empty boxes give the same filter, which lets everything through.
 */
#include "widgets/choosers/business_filter.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "common/identity.h"
#include "widgets/dialog.h"

namespace widgets {
namespace {

constexpr int kLosnLength = 9;

}  // namespace

// All criteria must hold together: ban "12" with name "" accepts a BAN of "12345678" under
// whatever name, while adding losn "9" also demands a number that begins with 9.
bool BusinessFilter::Matches(const database::ListedBusiness& business) const {
    const auto begins = [](const QString& text, const QString& start) {
        return start.isEmpty() || text.startsWith(start);
    };
    return begins(business.ban, ban) && begins(business.losn, losn) &&
           (name.isEmpty() || business.name.contains(name));
}

BusinessFilter ShowSelectDBFilter() {
    Dialog dialog("篩選條件");
    auto* group = new QGroupBox("請輸入篩選條件");
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight);
    const auto addEdit = [form](const QString& label, const QString& name) {
        auto* edit = Named<QLineEdit>(name);
        form->addRow(label, edit);
        return edit;
    };
    QLineEdit* ban = addEdit("統一編號", "edtBAN");
    QLineEdit* losn = addEdit("稅籍編號", "edtVAT_LOSN_X9");
    QLineEdit* name = addEdit("營利事業暨扣繳單位名稱", "edtBAN_NAME");
    ban->setMaxLength(common::kBanLength);
    losn->setMaxLength(kLosnLength);
    dialog.Body().addWidget(group);
    dialog.AddAcceptButton("確定");
    dialog.AddRejectButton("取消");
    if (!dialog.ShowModal()) {
        return {};
    }
    // The values fill the fields in their declared order, ban, losn, name. All are strings, so a
    // swapped pair would still compile.
    return {ban->text().trimmed(), losn->text().trimmed(), name->text().trimmed()};
}

}  // namespace widgets
