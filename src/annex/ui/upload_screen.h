#pragma once

#include <QProgressBar>

#include "annex/ui/screen_parts.h"

namespace annex {

/// Checks and uploads the attachments of one business as soon as it shows, and closes when that has ended.
class TfrmQAVATH200 : public ModalScreen {
public:
    explicit TfrmQAVATH200(const QString& ban);

private:
    void Run();
    void Upload(const QString& ban);

    QLineEdit* ban_;
    QProgressBar* bar_ = new QProgressBar;
    QLabel* status_ = new QLabel;
    QLabel* counts_ = new QLabel;
};

}  // namespace annex
