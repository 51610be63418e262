#pragma once

#include <QLineEdit>

#include "widgets/dialog.h"

namespace launch {

/// Shows the proxy settings, and stores them when it is confirmed.
class TfrmProxySetup : public widgets::Dialog {
public:
    TfrmProxySetup();

private:
    void Confirm();
    void ClearEdits();

    QLineEdit* edProxyIP_ = widgets::Named<QLineEdit>("edProxyIP");
    QLineEdit* edProxyPort_ = widgets::Named<QLineEdit>("edProxyPort");
    QLineEdit* edProxyUserName_ = widgets::Named<QLineEdit>("edProxyUserName");
    QLineEdit* edProxyPassword_ = widgets::Named<QLineEdit>("edProxyPassword");
};

}  // namespace launch
