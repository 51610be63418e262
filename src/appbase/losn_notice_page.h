#pragma once

#include "widgets/dialog.h"

namespace appbase {

/// One page of the notice about a changed tax registration number. Each program fills in its own texts.
class TfrmMsgForm1 : public widgets::Dialog {
public:
    TfrmMsgForm1();

    void AddStatus(const QString& text);
    void AddLines(const QStringList& lines);
    void AddRule();
};

}  // namespace appbase
