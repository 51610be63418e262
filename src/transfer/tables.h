/*
 * Keeps the database table names in one place, so that the code that lists a table's businesses
 * and the code that moves its rows can share one spelling.
 */
#pragma once

// The tables whose rows travel in files.
namespace transfer {

// With inline, the source files that include this header share one array.
inline constexpr char kInvoiceTable[] = "QAVDB1_BUYSALE";
inline constexpr char kUsedVehicleTable[] = "QAVDB1_MOTOPRS";
inline constexpr char kAuctionTable[] = "QAVDB1_AUC_EVIDENCE";
inline constexpr char kZeroTaxTable[] = "QAVDB1_ZTX_S_AMT";
inline constexpr char kFixedAssetTable[] = "QAVDB1_FIXED_ASSETS_REFUND";
inline constexpr char kDeclarationTable[] = "QAVDB1_TAX_RTN";
inline constexpr char kDeductionTable[] = "QAVDB1_DEDUCT";
inline constexpr char kAdjustmentTable[] = "QAVDB1_ADJU_TAX";
inline constexpr char kInvoiceBookTable[] = "QAVDB1_BUY_INVO";

// In the main database.
inline constexpr char kApplicantTable[] = "QAVDB1_APPLYER";
inline constexpr char kAgentTable[] = "QAVDB1_AGENTCONTACT";

}  // namespace transfer
