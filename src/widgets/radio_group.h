#pragma once

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <functional>

namespace widgets {

/// A titled box of radio buttons, of which at most one is chosen.
class RadioGroup : public QGroupBox {
public:
    static constexpr int kNone = -1;

    /// The first choice is chosen.
    RadioGroup(const QString& title, const QStringList& choices, Qt::Orientation orientation = Qt::Vertical);

    /// Replaces the buttons.
    void SetChoices(const QStringList& choices, int chosen);
    /// Puts the controls that belong to a choice of a vertical group at its right.
    void AddBeside(int index, const QList<QWidget*>& controls);

    int Index() const { return buttons_.checkedId(); }
    void SetIndex(int index);

    /// Runs, guarded, when another button has been chosen.
    std::function<void()> onChanged;

private:
    Qt::Orientation orientation_;
    QGridLayout* grid_ = new QGridLayout(this);
    QButtonGroup buttons_;
};

}  // namespace widgets
