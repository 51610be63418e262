#pragma once

#include <QAbstractButton>
#include <QBoxLayout>
#include <vector>

#include "auditapp/ui/steps.h"

namespace auditapp {

/// QavAudit's main window: a button for each step of a filing.
class TQAVMainFormU8 : public QWidget {
public:
    TQAVMainFormU8();

private:
    void closeEvent(QCloseEvent* event) override;
    QLayout* AddButtons(ButtonGroup group, QBoxLayout* layout);
    void Run(const Step& step);
    void RefreshAvailability();

    std::vector<std::pair<QAbstractButton*, const Step*>> buttons_;
};

}  // namespace auditapp
