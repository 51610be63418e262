#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "widgets/form/data_control.h"

namespace widgets {

/// Keeps what the user types or pastes into a line edit within a filter and a length. What the program puts
/// there stays as it is: cutting a stored or computed value to fit would change data unseen.
class RestrainedInput {
public:
    /// Both send no signal, and tell whether the text differs from the one accepted before.
    bool Set(QLineEdit& edit, const QString& text);
    /// For after each change by the user. A `maxLength` of 0 is no limit.
    bool Settle(QLineEdit& edit, const TextFilter& filter, int maxLength);

private:
    QString accepted_;
};

/// A line of text, a number or an amount.
class TRDXEdit : public QLineEdit, public DataControl {
public:
    explicit TRDXEdit(Field field, QWidget* parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString& text) override;
    /// What the edit shows while it has no focus.
    QString ShownText() const;

protected:
    QString CheckFormat() const override;
    QString QueryValue() const override;
    void ColumnChanged() override;
    void paintEvent(QPaintEvent* event) override;

private:
    TextFilter Filter() const;

    RestrainedInput input_;
};

/// An edit that shows literals between its positions, such as 113年02月, and stores only the positions.
class TRDXMaskEdit : public QLineEdit, public DataControl {
public:
    explicit TRDXMaskEdit(Field field, QWidget* parent = nullptr);

    /// An open position reads as a space; those at the end are left out.
    QString Text() const override;
    void SetText(const QString& text) override;

protected:
    QString CheckFormat() const override { return CheckRequired(); }
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString blankDisplay_;
};

/// Several lines of text. Enter still moves to the next control.
class TRDXMemo : public QPlainTextEdit, public DataControl {
public:
    explicit TRDXMemo(Field field, QWidget* parent = nullptr);

    QString Text() const override { return toPlainText(); }
    void SetText(const QString& text) override;

protected:
    QString CheckFormat() const override;

private:
    void DropOverflow();

    qsizetype acceptedLength_ = 0;
};

/// A value that is only shown.
class TRDXLabel : public QLabel, public DataControl {
public:
    explicit TRDXLabel(Field field, QWidget* parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString& text) override { setText(text); }

protected:
    QString QueryValue() const override { return {}; }
};

/// Makes `edit` just wide enough for so many digits.
void SetWidthInDigits(QLineEdit& edit, int digits);

/// "1234567" as "1,234,567". A text that is no number comes back unchanged.
QString WithThousands(const QString& number, int decimals = 0);

}  // namespace widgets
