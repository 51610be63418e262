#include "widgets/ban_edit.h"

#include <QRegularExpressionValidator>

#include "common/identity.h"
#include "common/settings_files.h"
#include "database/applicants.h"
#include "database/codes.h"
#include "platform/prompter.h"

namespace widgets {

BanEdit::BanEdit() : QLineEdit(common::GetCurrBan()) {
    setMaxLength(common::kBanLength);
    setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
    setInputMethodHints(Qt::ImhDigitsOnly);
    setFixedWidth(fontMetrics().horizontalAdvance('0') * (common::kBanLength + 5));
    selectAll();
}

std::optional<platform::SqlRow> BanEdit::PassGate() {
    if (!common::CheckBan(Ban())) {
        Refuse(Ban().isEmpty() ? "ERR2323" : "ERR2102");
        return std::nullopt;
    }
    std::optional<platform::SqlRow> business = database::FilterApplyerByBan(Ban());
    if (business) {
        common::SetCurrBan(Ban());
    } else {
        Refuse("ERR2003");
    }
    return business;
}

void BanEdit::Refuse(const QString& errorCode) {
    platform::MsgError(database::GetErrorText(errorCode));
    clear();
    setFocus();
}

}  // namespace widgets
