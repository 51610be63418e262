#pragma once

#include "widgets/dialog.h"

namespace basicdata {

/// Asks for the old and the new BAN of a business and converts its data of the work period.
class TFrmQAVWS102 : public widgets::Dialog {
public:
    TFrmQAVWS102();
};

}  // namespace basicdata
