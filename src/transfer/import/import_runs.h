#pragma once

#include <QStringList>

// The imports that the menu offers, each over the chosen businesses' files in a folder.
namespace transfer {

// These report a file that fails and go on with the next.

/// .TXT, .T03_U and .T09_U, as far as they exist.
void ImportInvoiceFiles(const QString& folder, const QStringList& bans);
void ImportDeclarationFiles(const QString& folder, const QStringList& bans);
void ImportDeductScheduleFiles(const QString& folder, const QStringList& bans);
void ImportTaxAdjustmentFiles(const QString& folder, const QStringList& bans);
void ImportZeroTaxDbText(const QString& folder, const QStringList& bans);
void ImportInvoiceBookText(const QString& folder, const QStringList& bans);

// These stop at the first file with a wrong length, and throw any other failure.

void ImportZeroTaxFiles(const QString& folder, const QStringList& bans);
void ImportFixedAssetFiles(const QString& folder, const QStringList& bans);

}  // namespace transfer
