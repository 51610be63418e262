#pragma once

#include "audit/returns/filing.h"
#include "rules/declaration/boxes.h"

// The rules of a declaration record that end its audit. Each throws `ERtnErr` with the reason.
namespace audit {

/// A head office files two returns, any other business one.
void CheckRecordCount(const Filing& filing, int count);

/// The declarant, the codes, and their agreement with the basic data. A tax registration number that
/// cannot exist throws `ERtnLOSNErr`.
void CheckDeclarationFields(const Filing& filing, const components::Record& declaration);

/// Invoiced sales need a count of the invoices used.
void CheckInvoiceCopies(const Filing& filing, const components::Record& declaration,
                        const rules::Columns& columns);

/// The boxes that the return's form does not have are 0.
void CheckForeignBoxes(const components::Record& declaration, const rules::Columns& columns);

/// What the user is told when a record of another period turns up.
QString OtherPeriodText(const QString& period);

inline constexpr auto kOtherLosnText = "稅籍編號與營業人基本資料設定不符！\r請檢查營業人基本資料設定";
inline constexpr auto kOtherBanText = "內含統編與申報書檔名不符！";
inline constexpr auto kBadFilingCountText = "申報次數有誤！";

}  // namespace audit
