#pragma once

#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace widgets {

class DataControl;
class TRDXKernel;

/// The keyboard and the focus of one kernel: its function keys, Enter, and the entering and leaving of
/// controls.
///
/// A move of the focus is handled only after Qt has finished it, and before the next key at the latest. So
/// the hooks may open message boxes and move the focus again without being entered twice.
class FormKeyboard : public QObject {
public:
    explicit FormKeyboard(TRDXKernel& kernel);

    /// The kernel's own widgets in tab order; an entry control counts as one, whatever it is made of.
    std::vector<QWidget*> TabOrder() const;
    void AddShortCut(const QKeySequence& key, std::function<void()> handler);

    void FocusFirst();
    void FocusNext();
    void FinishEditing();
    /// The program, not the user, has moved the focus to `control`.
    void FocusPlaced(DataControl& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Serves(QWidget& widget) const;
    bool HandleKey(QWidget& receiver, const QKeyEvent& key);
    std::function<void()> HandlerOf(const QKeyEvent& key) const;
    /// The entry of TabOrder that holds the focus, or null.
    QWidget* FocusedField() const;
    /// The next field that Enter stops at, going round; the first for null.
    QWidget* FieldAfter(const QWidget* field) const;
    void FollowFocus();
    /// Gives the focus back to the form when its window is left with none, as Qt leaves it when the focused
    /// field goes out of sight or off with no other after it in the window. In a main window of several
    /// screens its keys would otherwise go to the main window, which no form serves, until a click into a
    /// field.
    void RegainFocus();
    /// True when it has warned through OnWarning, whose text the next hint must not replace.
    bool Leave(DataControl& control, const QWidget* next);

    TRDXKernel& kernel_;
    std::map<QKeySequence, std::function<void()>> shortCuts_;
    QPointer<QWidget> entered_;
    bool following_ = false;
    bool wasHidden_ = false;
    /// Of the widget that took the focus last: a click in a grid is not a move on from a control.
    Qt::FocusReason lastFocusReason_ = Qt::OtherFocusReason;
};

}  // namespace widgets
