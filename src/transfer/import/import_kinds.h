#pragma once

#include "transfer/import/importer.h"

// Every kind of file that is imported into the period database.
namespace transfer {

extern const ImportKind kInvoiceImport;
extern const ImportKind kUsedVehicleImport;
extern const ImportKind kAuctionImport;

extern const ImportKind kDeclarationImport;
extern const ImportKind kDeductionImport;
extern const ImportKind kAdjustmentImport;

extern const ImportKind kZeroTaxImport;
extern const ImportKind kFixedAssetImport;
extern const ImportKind kZeroTaxTextImport;

/// Checks every line, and tells every bad one; a file with a bad line stores nothing.
extern const ImportKind kInvoiceBookImport;

}  // namespace transfer
