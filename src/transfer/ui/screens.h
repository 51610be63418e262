#pragma once

#include <QString>

#include "common/settings_files.h"

// What the main windows call. Every screen is modal.
namespace transfer {

/// The path index of a screen that neither proposes nor saves a remembered folder.
inline constexpr int kNoPathIndex = 0;

/// Exports .TXT, .T03_U, .T09_U, .T02 and .T08_U. An empty `ban` proposes the business last worked on.
void ShowInvoiceExport(int pathIndex = common::kUpLoadPathIndex, const QString& ban = {});

/// Exports .TET_U, .T01 and .T07.
void ShowDeclarationExport(const QString& ban = {});

// The exports of the database text files: of the businesses, the agents, the zero-tax-rate list and the
// invoice books.
void RunExpApplyer();
void RunExpAgentContact();
void RunExpZTX();
void RunExpInvoiceBooks();

// The imports of the media files.
void RunImpBuySale();         ///< .TXT, .T03_U and .T09_U
void RunImpTaxRtn();          ///< .TET_U
void RunImpDedu();            ///< .T01
void RunImpAdjuTax();         ///< .T07
void ShowZeroTaxImport();     ///< .T02
void ShowFixedAssetImport();  ///< .T08_U

// The imports of the database text files.
void ShowBasicDataImport();
void RunImpZTX();
void RunImpInvoiceBooks();

/// Joins two invoice files.
void ShowInvoiceMerge();

}  // namespace transfer
