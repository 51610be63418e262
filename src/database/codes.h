#pragma once

#include "database/data_module.h"

// Look-ups in the code database: message texts, code lists, tax offices, invoice tracks and tax rates.
namespace database {

/// The text of a message code such as "ERR2107", or a note that the code has none.
QString GetErrorText(const QString& code);

/// One row of a code list.
struct CodeRow {
    QString KIND;
    QString ID;
    int64_t SERIAL = 0;
    QString DESCRIPTION;
    QString REFERENCE;
    QString DEFAULTVALUE;
};

/// The list of a kind ("CT" counties, "PI" sales voucher kinds ...) in the order of `SERIAL`.
std::vector<CodeRow> GetCodeList(const QString& kind);

/// The first row of the list with that ID.
std::optional<CodeRow> FindCode(const QString& kind, const QString& id);

/// "null" when there is no such row.
QString GetCodeReference(const QString& kind, const QString& id);

/// "(縣市別)錯誤代碼尚未建立" when there is no such row.
QString GetCodeDescription(const QString& kind, const QString& id);

/// Whether `losn` can be a tax registration number of that county. Its office is looked up in kind "OR"
/// only once that list has been filled.
bool IsValidVatLosn(const QString& countyCode, const QString& losn);

/// Whether the track was issued for the filing period of `yearMonth` (empty: the work period) or the next.
/// Returns and allowances reach four years back. An empty `formatCode` means any format.
bool IsInvoiceTrackValid(const QString& track, const QString& yearMonth, const QString& formatCode);

/// The format that the track was assigned to for exactly that month; of several, that of a sales invoice.
/// Empty when the track is unknown.
QString GetSalesTrackFormat(const QString& track, const QString& yearMonth);

/// The rows of the track table around the work period.
struct TrackViews {
    SqlRows current;  ///< From three months before it to two months after.
    SqlRows old;      ///< From 122 months before it to two months before.
};

TrackViews CopyINVO2mem();

/// The answer for a levy type and special-rate code that have no rate.
inline constexpr int kNoTaxRate = -1;

/// The rate in whole per cent, read from the code table now.
int GetTaxRateFromCode(const QString& levyType, const QString& specialRateCode);

/// The rate in whole per cent from the loaded table: 0 for levy types 2 and 3, a special rate for levy type 1
/// with a code, and the general rate without a code.
int GetTaxRate(QStringView levyType, QStringView specialRateCode = {});

}  // namespace database
