#pragma once

#include <optional>

#include "declarations/schedule.h"
#include "widgets/ban_edit.h"
#include "widgets/dialog.h"

namespace declarations {

/// Asks whose direct-deduction schedule is to be keyed, and with which non-deductible ratio.
class ScheduleLauncher : public widgets::Dialog {
public:
    /// Nothing when the user leaves.
    std::optional<ScheduleOwner> Ask();

protected:
    /// A stored ratio is offered from `lowestOfferedRatio` on.
    ScheduleLauncher(const QString& caption, int lowestOfferedRatio);

    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Does nothing for a BAN that has passed already.
    bool ValidateBan();
    bool RefuseBan(const QString& errorCode);
    void Continue();

    widgets::BanEdit* ban_ = widgets::Named<widgets::BanEdit>("edtBAN");
    QLineEdit* ratio_ = widgets::Named<QLineEdit>("edtDeduRate");
    int lowestOfferedRatio_;
    std::optional<ScheduleOwner> owner_;
    bool validating_ = false;
};

/// The launcher of schedule 1.
class TFrmQAVWS133_1 : public ScheduleLauncher {
public:
    TFrmQAVWS133_1();
};

/// The launcher of schedule 2.
class TFrmQAVWS134_1 : public ScheduleLauncher {
public:
    TFrmQAVWS134_1();
};

}  // namespace declarations
