#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "widgets/form/text_controls.h"

namespace widgets {

/// Maps the field's checked, unchecked and grayed value onto a check box, whose text is the field's caption.
class TRDXCheckBox : public QCheckBox, public DataControl {
public:
    explicit TRDXCheckBox(Field field, QWidget* parent = nullptr);

    QString Text() const override;
    void SetText(const QString& text) override;
    void Clear() override;

protected:
    /// Only a ticked box is a condition: otherwise a cleared screen would not find every row.
    QString QueryValue() const override { return checkState() == Qt::Checked ? Text() : QString(); }
    /// The user only ticks and unticks; gray shows a stored value.
    void nextCheckState() override;
};

/// One value of a field. The buttons of one parent and one column form a group.
class TRDXRadioButton : public QRadioButton, public DataControl {
public:
    explicit TRDXRadioButton(Field field, QWidget* parent = nullptr);

    QString Text() const override { return isChecked() ? Spec().checkedValue : QString(); }
    /// The default button of a group takes the values that no button stands for.
    void SetText(const QString& text) override;
    void Clear() override { setChecked(Spec().defaultChecked); }

protected:
    bool HoldsValue() const override { return isChecked(); }
    void nextCheckState() override { setChecked(true); }

private:
    std::vector<TRDXRadioButton*> OthersOfGroup() const;
};

/// A code to type, beside the list of the codes' names. Up and Down in the edit step through the list.
class TRDXCodeComboBox : public QWidget, public DataControl {
public:
    explicit TRDXCodeComboBox(Field field, QWidget* parent = nullptr);

    QString Text() const override { return edit_->text(); }
    /// Selects the first entry of the code, unless an entry of that code is selected already.
    void SetText(const QString& text) override;

    /// Replaces the list and keeps the code. Does not call OnChange.
    void SetCodes(std::vector<CodeEntry> codes);
    const std::vector<CodeEntry>& Codes() const { return Spec().codes; }
    /// Null when the code is not listed.
    const CodeEntry* Selected() const;
    QString CodeName() const;
    /// Selects the entry of the present code that carries `tag`, if there is one. Does not call OnChange.
    void SelectTag(const QString& tag);
    /// Whether the code is one of the listed codes.
    bool IDPass() const { return Selected() != nullptr; }

    QLineEdit& Edit() const { return *edit_; }
    QComboBox& ComboBox() const { return *list_; }

protected:
    QString CheckFormat() const override;
    void ColumnChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResetCodeID();
    void TakeEntry(int index);
    void Step(int direction);

    QLineEdit* edit_;
    QComboBox* list_;
    RestrainedInput input_;
};

}  // namespace widgets
