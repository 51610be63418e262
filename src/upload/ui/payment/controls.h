#pragma once

#include <QTableWidget>

#include "widgets/form/choice_controls.h"

// What the payment-method form and its picker of institutions have in common.
namespace upload {

widgets::TRDXCodeComboBox* NewCodeBox(const QString& name, int length, std::vector<widgets::CodeEntry> codes);

/// Empty unless one of the listed codes is chosen.
QString ChosenCode(const widgets::TRDXCodeComboBox& box);

/// A read-only table of which one whole row is current.
QTableWidget* NewRowGrid(const QString& name, const QStringList& headers);

void FillGrid(QTableWidget& grid, const QList<QStringList>& rows);

/// Moves the focus from the control of `chain` that has it to the next one that can take it. False when
/// there is none.
bool FocusNextOf(const QList<QWidget*>& chain);

}  // namespace upload
