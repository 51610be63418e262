#pragma once

#include <QLabel>

namespace widgets {

/// The balloon that shows a control's error above it. It goes after five seconds, when another window comes
/// to the front, or when the control is hidden or corrected.
class TWarningWindow : public QLabel {
public:
    TWarningWindow(QWidget& control, const QString& message);

    bool PointsAt(const QWidget& control) const { return control_ == &control; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent*) override { hide(); }

private:
    const QWidget* control_;
};

/// Shows the one balloon of the program, or with `forBlind` a message box, which a screen reader reads out.
void ShowControlWarning(QWidget& control, const QString& message, bool forBlind = false);
void CloseWarningWindow();
/// Closes the balloon only if it is about `control`.
void WithdrawWarning(const QWidget& control);

/// The text of the balloon; empty while there is none.
QString CurrentWarning();

}  // namespace widgets
