#pragma once

#include <QScrollArea>

#include "deskapp/actions.h"

namespace deskapp {

/// The filing-flow guide: the chart of the thirteen steps, whose boxes start them by mouse or keyboard.
class TfrmFlow : public QScrollArea {
public:
    explicit TfrmFlow(const std::function<void(Action)>& start);

    /// Takes the size "800", "1024" or "1920" and keeps it in Flow.ini.
    void PdResetFlowSize(const QString& size);
    void EnableAreas(const std::function<bool(Action)>& isAvailable);

private:
    class AreaButton;

    void closeEvent(QCloseEvent* event) override;
    void GsScreenSizeCfg(const QString& size);

    std::vector<AreaButton*> buttons_;
};

}  // namespace deskapp
