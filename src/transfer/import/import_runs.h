#pragma once

#include <QStringList>

// The imports that the menu offers, each over the chosen businesses' files in a folder.
namespace transfer {

// The closing message of each says how many rows the run stored, and names every business whose file the
// user declined.

// These report a file that fails and go on with the next.

/// .TXT, .T03_U and .T09_U, as far as they exist.
void ImportInvoiceFiles(const QString& folder, const QStringList& bans);
void ImportDeclarationFiles(const QString& folder, const QStringList& bans);
void ImportDeductScheduleFiles(const QString& folder, const QStringList& bans);
void ImportTaxAdjustmentFiles(const QString& folder, const QStringList& bans);
void ImportZeroTaxDbText(const QString& folder, const QStringList& bans);
void ImportInvoiceBookText(const QString& folder, const QStringList& bans);

// These stop at the first file with a wrong length, and go on after a file that is refused for another
// reason. Their closing message names every business, with the reason of each file that was refused.

void ImportZeroTaxFiles(const QString& folder, const QStringList& bans);
void ImportFixedAssetFiles(const QString& folder, const QStringList& bans);

}  // namespace transfer
