#pragma once

#include <QWidget>
#include <functional>

#include "platform/sql.h"
#include "widgets/form/field.h"

namespace widgets {

class TRDXKernel;

/// What every entry control shares: its field, its hooks, and the steps by which the kernel above it loads,
/// stores, clears, searches and checks it. A control is a Qt widget that also derives from this class.
class DataControl {
public:
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;
    virtual ~DataControl() = default;

    /// The value changed, by the user or by SetText; never while the kernel loads or clears the controls.
    std::function<void()> OnChange;
    std::function<void()> OnEnter;
    /// The user moved on to another control of the form. Message boxes and Focus() do not cause it.
    std::function<void()> OnExit;
    /// These adjust the value on its way from the row, into the row, and into a query (empty: no condition).
    std::function<QString(const QString&)> OnResetData;
    std::function<QString(const QString&)> OnRewriteData;
    std::function<QString(const QString&)> OnQueryData;

    /// The value as it would be stored.
    virtual QString Text() const = 0;
    /// The text is taken as it is: the input filter and the maximum length only restrain the user.
    virtual void SetText(const QString& text) = 0;
    /// Empties the control or gives it its default.
    virtual void Clear() { SetText({}); }
    /// 0 for a text that is not a whole number.
    int64_t Integer() const { return Text().toLongLong(); }
    void SetInteger(int64_t number) { SetText(QString::number(number)); }

    /// Shows or hides the control together with its caption.
    void SetShown(bool shown);
    /// The same, but a hidden control is also emptied, so that no unseen value is saved.
    void ShowOrClear(bool shown);
    bool IsShown() const;
    /// Makes a hidden control and its caption keep their room, so that the fields below stay in place.
    void KeepRoomWhenHidden();
    /// Enables or disables the control together with its caption.
    void SetEnabled(bool enabled);
    void SetCaption(const QString& caption);
    /// Keeps room beside the control for a caption that it shows at times, so that the fields around it stay
    /// where they are when it does.
    void ReserveCaption(const QString& caption);
    /// Colours the control pink, as a box of a failed formula.
    void SetHighlighted(bool highlighted);

    /// Turns to the control's page, gives it the focus and selects its text.
    void Focus();
    bool Focused() const;

    /// Runs the checks of the field, whether or not the control is shown.
    CheckResult Check();

    /// May be changed at any time, except for what fixes the control's look (names, mask, width, codes).
    Field& Spec() { return field_; }
    const Field& Spec() const { return field_; }
    QWidget& Widget() const { return widget_; }
    /// The nearest kernel above the control, or null.
    TRDXKernel* RDXKernel() const;

    /// Gives the control a caption or button, of the same form, that is shown and enabled together with it.
    void AddFollower(QWidget* follower);

protected:
    /// `widget` is the control itself, so its Qt base class comes first.
    DataControl(QWidget& widget, Field field);

    /// The checks that come before the field's own; returns the message of a failure.
    virtual QString CheckFormat() const { return {}; }
    virtual QString QueryValue() const { return Text(); }
    /// False while another control speaks for the column, as for a radio button that is not chosen.
    virtual bool HoldsValue() const { return true; }
    /// The kernel has opened its rows, so Column() may have changed.
    virtual void ColumnChanged() {}
    /// Calls OnChange unless the kernel is loading.
    void Changed();

    /// The column's type and size; a text of any length while there is none.
    platform::SqlColumn Column() const;
    int MaxLength() const;
    /// The empty-field message for a required field that is blank.
    QString CheckRequired() const;

private:
    friend class TRDXKernel;
    void Load(const platform::SqlRow& row);
    void Store(platform::SqlRow& row) const;
    bool IsBound() const { return !field_.column.isEmpty(); }

    QWidget& widget_;
    Field field_;
    std::vector<QWidget*> followers_;
};

/// Whether `widget` is visible within its form, counting what lies on another page of a tab widget.
bool IsShownInForm(const QWidget& widget);

/// Turns to the page of `widget`, scrolls it into view and gives it the focus as the Tab key would.
void RevealAndFocus(QWidget& widget);

/// The control that `widget` is or lies in, or null.
DataControl* ControlOf(QWidget* widget);

}  // namespace widgets
