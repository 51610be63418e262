#pragma once

#include "transfer/export/exporter.h"

// Every kind of file that is exported.
namespace transfer {

extern const ExportKind kInvoiceExport;
extern const ExportKind kUsedVehicleExport;
extern const ExportKind kAuctionExport;
extern const ExportKind kZeroTaxExport;
extern const ExportKind kFixedAssetExport;
extern const ExportKind kDeclarationExport;
extern const ExportKind kDeductionExport;
/// Selected by BAN and method code.
extern const ExportKind kAdjustmentExport;

extern const ExportKind kZeroTaxTextExport;
extern const ExportKind kInvoiceBookExport;
extern const ExportKind kApplicantExport;
extern const ExportKind kAgentExport;

/// The headline of the error box for both files of the zero-tax-rate list.
inline constexpr char kZeroTaxExportFailure[] = "零稅率DB資料轉出文字檔，發生不明原因錯誤";

}  // namespace transfer
