#pragma once

#include "audit/lists/fixed_asset_record.h"
#include "audit/lists/list_pages.h"

// The error list of the fixed-asset refund audit.
namespace audit {

/// What is wrong with one line: the columns that get an arrow, and the remarks on its name and use.
struct FixedAssetMarks {
    bool invoiceNo = false;
    bool quantity = false;
    bool amount = false;
    bool tax = false;
    QStringList remarks;

    bool Any() const { return invoiceNo || quantity || amount || tax || !remarks.isEmpty(); }
};

/// `number` is the record's line in the file, from 1.
QString FixedAssetEntry(int number, const TFARRec528& record, const FixedAssetMarks& marks);

inline constexpr char kFixedAssetListTitle[] = "固定資產退稅資料檔審核錯誤清單";

ErrorList::Header FixedAssetHeader(const QString& ban);
QStringList FixedAssetFooter();

}  // namespace audit
