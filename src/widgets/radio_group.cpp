/*
 * Keeps a set of radio buttons whose ids in the button group are their positions, so the checked
 * id is the index of the choice, or kNone.
 */
#include "widgets/radio_group.h"

#include <QRadioButton>

#include "widgets/guard.h"

namespace widgets {

RadioGroup::RadioGroup(const QString& title, const QStringList& choices, Qt::Orientation orientation)
    : QGroupBox(title), orientation_(orientation) {
    grid_->setAlignment(Qt::AlignTop);
    SetChoices(choices, 0);
    // A change toggles two buttons, one off and one on; only the latter runs onChanged.
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int, bool chosen) {
        if (chosen && onChanged) {
            RunGuarded(onChanged);
        }
    });
}

void RadioGroup::SetChoices(const QStringList& choices, int chosen) {
    qDeleteAll(buttons_.buttons());
    const bool vertical = orientation_ == Qt::Vertical;
    for (int index = 0; index < choices.size(); ++index) {
        auto* button = new QRadioButton(choices[index]);
        // Checked before it joins the group, so filling the group does not run onChanged.
        button->setChecked(index == chosen);
        buttons_.addButton(button, index);
        grid_->addWidget(button, vertical ? index : 0, vertical ? 0 : index);
        // Follows addWidget, which gives the button its parent; without one it would open as a
        // window.
        button->show();
    }
}

void RadioGroup::AddBeside(int index, const QList<QWidget*>& controls) {
    auto* row = new QHBoxLayout;
    for (QWidget* control : controls) {
        row->addWidget(control);
    }
    row->addStretch();
    grid_->addLayout(row, index, 1);
}

void RadioGroup::SetIndex(int index) {
    buttons_.button(index)->setChecked(true);
}

}  // namespace widgets
