#pragma once

#include <optional>

#include "database/applicants.h"
#include "rules/declaration/adjustment.h"
#include "widgets/ban_edit.h"
#include "widgets/dialog.h"

namespace declarations {

/// Asks whose annual adjustment is to be keyed, and lets only a business of the given method pass.
class TFrmQAVWS143 : public widgets::Dialog {
public:
    explicit TFrmQAVWS143(rules::AdjustmentMethod method);

    /// Nothing when the user leaves, or when the business has no method.
    std::optional<database::TBanRec> Ask();

private:
    void Continue();
    void Refuse(const QString& reason);

    widgets::BanEdit* ban_ = widgets::Named<widgets::BanEdit>("MaskEdit1");
    rules::AdjustmentMethod method_;
    std::optional<database::TBanRec> business_;
};

}  // namespace declarations
