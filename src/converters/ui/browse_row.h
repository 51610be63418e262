/*
 * Builds the row of a path field and its browse button that the converter windows share; the path
 * changes only through the callback.
 */
#pragma once

#include <QBoxLayout>
#include <QLineEdit>

#include "widgets/dialog.h"
#include "widgets/guard.h"

namespace converters {

/// A read-only path with the button that changes it.
inline QLayout* BrowseRow(QLineEdit* path, const QString& buttonName, std::function<void()> browse) {
    auto* button = widgets::Named<QPushButton>(buttonName, "瀏覽");
    // Buttons in a Qt dialog are auto-default, so Enter could otherwise press this one.
    button->setAutoDefault(false);
    widgets::OnClick(button, std::move(browse));
    path->setReadOnly(true);
    path->setFocusPolicy(Qt::ClickFocus);
    auto* row = new QHBoxLayout;
    row->addWidget(path);
    row->addWidget(button);
    return row;
}

}  // namespace converters
