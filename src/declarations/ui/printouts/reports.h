#pragma once

#include "declarations/printouts/basic_data_lists.h"
#include "declarations/printouts/refund_lists.h"
#include "declarations/printouts/stored_returns.h"
#include "declarations/printouts/voucher_lists.h"
#include "reports/document.h"

// The printouts of the data-entry program. `business` is a row of the basic data; every list has a row.

namespace declarations {

reports::Document PurchaseListReport(ListRows rows);
reports::Document SalesListReport(ListRows rows);

reports::Document UsedVehicleReport(const platform::SqlRow& business, ListRows rows);
reports::Document BlankInvoiceReport(const platform::SqlRow& business, ListRows rows);
reports::Document AuctionReport(const platform::SqlRow& business, ListRows rows);

/// One copy of the zero-tax-rate list: a document for each part, the last one ending in the cover letter.
std::vector<reports::Document> ZeroTaxReports(const platform::SqlRow& business, const ZeroTaxList& list,
                                              const QString& copyCaption, const QString& filingMode);
reports::Document FixedAssetReport(const platform::SqlRow& business, ListRows rows);

reports::Document AgentListReport(ListRows rows);
reports::Document BusinessListReport(const BusinessScope& scope, ListRows rows);

/// A page for each declaration, which must all be of form 401, 403 or 404.
reports::Document DeclarationCheckCopy(const platform::SqlRow& business, const ListRows& declarations);
reports::Document ApportionmentReport(const ListRows& schedules);
reports::Document ForeignServicesReport(const ListRows& schedules);

reports::Document AdjustmentReport(const platform::SqlRow& business, rules::AdjustmentMethod method,
                                   const AdjustmentYear& year, int sheetNumber);

}  // namespace declarations
