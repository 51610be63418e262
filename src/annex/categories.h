#pragma once

#include <QString>
#include <array>

namespace annex {

/// A kind of attachment. Its index has a row for each line of a declared file that needs evidence.
struct Category {
    const char* code;       ///< FILE_CD
    const char* fileType;   ///< FILE_TP: the kind of declared file.
    const char* extension;  ///< Of the declared file.
    const char* shortName;  ///< As the receipt prints it.

    QString IndexTable() const { return QString("QAVDB_ATH_") + fileType; }
    /// The column with the declared file's CRC, in the index table as in QAVDB1_LAST_UPLOAD.
    QString CrcColumn() const { return fileType + QString("_CRC"); }
    /// The two statements share one index table, number their rows alike and differ in FILE_CD only.
    bool IsStatement() const { return QLatin1String(fileType) == "TET"; }
    bool operator==(const Category& other) const { return QLatin1String(code) == other.code; }
};

inline constexpr Category kZeroTaxSales{"02", "T02", ".T02", "零稅率非經海關"};
inline constexpr Category kFixedAssets{"08", "T08", ".T08_U", "固定資產退稅清單"};
inline constexpr Category kRightsStatement{"14", "TET", ".TET_U", "納保法聲明書"};
inline constexpr Category kPricingStatement{"16", "TET", ".TET_U", "一次性移轉訂價調整聲明書"};

/// In the order in which they are checked, indexed and sent.
inline constexpr std::array kCategories{kZeroTaxSales, kFixedAssets, kRightsStatement, kPricingStatement};

/// PCTS_MODE of a zero-rate sale that did not pass customs.
inline constexpr char kNotThroughCustoms[] = "1";
/// EXPORT_MODE of a sale to a business in a bonded area, which may need no evidence.
inline constexpr char kBondedArea[] = "4";

}  // namespace annex
