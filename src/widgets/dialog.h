#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <functional>

namespace widgets {

/// The base of modal dialogs: a body above a row of buttons.
/// Enter clicks the focused button, else the default button, else it moves to the next control.
class Dialog : public QDialog {
public:
    explicit Dialog(const QString& caption);

    /// Shows the dialog modally; true when it was accepted.
    bool ShowModal() { return exec() == Accepted; }

    QVBoxLayout& Body() { return *body_; }
    /// Adds a button at the right end of the row. `onClick` runs guarded.
    QPushButton* AddButton(const QString& caption, const QString& name, std::function<void()> onClick);
    QPushButton* AddAcceptButton(const QString& caption, const QString& name = "btnOk");
    QPushButton* AddRejectButton(const QString& caption, const QString& name = "btnCancel");
    /// Buttons added before this call stand at the left end of the row.
    void SplitButtonRow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    /// Makes Tab follow the layout, for a dialog whose controls were not added in reading order.
    void TabInLayoutOrder();
    QHBoxLayout& ButtonRow() { return *buttonRow_; }

private:
    QVBoxLayout* body_ = new QVBoxLayout;
    QHBoxLayout* buttonRow_ = new QHBoxLayout;
};

bool IsEnterKey(const QKeyEvent& event);

/// Creates a control with its object name.
template <class Control, class... Arguments>
Control* Named(const QString& name, Arguments&&... arguments) {
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

}  // namespace widgets
