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
    /// A caption wider than the button, which its row's share may make it, is drawn smaller.
    void paintEvent(QPaintEvent* event) override;

private:
    void Click();
    void FollowKernel();

    TRDXActionType kind_;
    TRDXKernel& kernel_;
    QString caption_;
};

/// The buttons of the ten actions, in one row or with the moves and quit in a second. The shown buttons of
/// a row share its width equally, whatever their captions, and the rows share the height; what the
/// division leaves over stays empty at the right and at the bottom of the first row.
class TRDXNavigator : public QWidget {
public:
    TRDXNavigator(TRDXKernel& kernel, QWidget* parent, bool twoRows = false);

    TRDXBitBtn& Button(TRDXActionType kind) const { return *buttons_.at(kind); }
    void SetVisibleBtns(const ActionSet& kinds);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The shown buttons of each row, left to right.
    std::vector<std::vector<TRDXBitBtn*>> ShownRows() const;
    /// The preferred size gives each button of the widest row the width of its widest caption; below the
    /// smallest, the row's captions together would not fit.
    QSize SizeFor(bool preferred) const;
    void LayOut();

    std::map<TRDXActionType, TRDXBitBtn*> buttons_;
    bool twoRows_;
};

}  // namespace widgets
