#pragma once

#include <QPushButton>
#include <functional>
#include <map>

#include "widgets/form/actions.h"

namespace widgets {

class TRDXKernel;

/// The button of one action. It shows the action's key, follows the kernel's state, and leaves the focus in
/// the field, so that typing can go on after a click.
class TRDXBitBtn : public QPushButton {
public:
    TRDXBitBtn(TRDXActionType kind, TRDXKernel& kernel, QWidget* parent);

    /// False skips the action; AfterClick runs all the same.
    std::function<bool()> BeforeClick;
    std::function<void()> AfterClick;

    /// In place of the action's own; the key is still appended.
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Click();
    void FollowKernel();

    TRDXActionType kind_;
    TRDXKernel& kernel_;
    QString caption_;
};

/// The buttons of the ten actions, in one row or with the moves and quit in a second.
class TRDXNavigator : public QWidget {
public:
    TRDXNavigator(TRDXKernel& kernel, QWidget* parent, bool twoRows = false);

    TRDXBitBtn& Button(TRDXActionType kind) const { return *buttons_.at(kind); }
    void SetVisibleBtns(const ActionSet& kinds);

private:
    std::map<TRDXActionType, TRDXBitBtn*> buttons_;
};

}  // namespace widgets
