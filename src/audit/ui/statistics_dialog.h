#pragma once

#include "widgets/ban_edit.h"
#include "widgets/choosers/ban_check_list.h"
#include "widgets/dialog.h"

namespace audit {

/// Step QAV212R: asks for a business and previews its statistics.
class TFrmQAVWS212 : public widgets::Dialog {
public:
    TFrmQAVWS212();

private:
    void Execute();

    widgets::BanEdit* mskBAN_;
    widgets::BanCheckList* clbAllBAN_;
};

}  // namespace audit
