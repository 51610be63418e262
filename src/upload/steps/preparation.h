#pragma once

#include <optional>

#include "audit/returns/filing.h"

// What the single and the batch upload both do. Whatever gives false or nothing has told the user why,
// unless it says otherwise.
namespace upload {

/// The version check, the notice about the days of upload, and the user's consent to `notice`.
bool MayStartUpload(const QString& notice, bool isBatch);

/// The cancel handler of the steps' wait windows: asks, and sets `gStopFlag`.
void StopCheck();

/// The wait window's text while a business is checked.
QString AuditingText(const QString& ban);

/// Begins with a business, and forgets what an earlier upload paid for it.
std::optional<audit::Filing> OpenFiling(const QString& folder, const QString& ban);

/// Whether a business that files every two months has come in the first of them. Shows nothing.
bool IsWrongFrequency(const audit::Filing& filing);
inline constexpr char kWrongFrequencyText[] = "本期應為按月申報，申報書內為按期申報，按期按月註記錯誤。";
inline constexpr char kWrongFrequencyAdvice[] = "請檢查營業人基本資料設定，更正申報後再上傳！";

/// False when the filing needs a zero-rate list and the one in the folder is not the one audited.
bool CheckZeroRateUnchanged(const audit::Filing& filing);

/// Copies the declaration to <BAN>.UTET, from which the receipt is made.
bool CopyReceiptTemplate(const audit::Filing& filing);

/// Writes the application record and the payment record, and saves the checksum that the engine demands.
std::optional<components::Record> BuildRecords(const audit::Filing& filing);

/// The closing word on a business that could not be prepared.
void ShowRefusal(const QString& ban);

}  // namespace upload
