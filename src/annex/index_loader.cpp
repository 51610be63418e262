/*
 * Builds a category's index from its declared file, provided the file's CRC is that of the last
 * filing. LoadIndex reads the bytes once, checks them, lets ReadRows turn them into rows, and then
 * swaps old rows for new in one transaction. The number and CRC set on the rows there are what
 * attachments and the checks before an upload rely on later: FILE_SEQ ties files to a row, and the
 * CRC column shows which file the row came from.
 */
#include "annex/index_loader.h"

#include <QSet>

#include "annex/declared_records.h"
#include "common/exceptions.h"
#include "common/layouts/lists.h"
#include "common/log.h"
#include "common/work_period.h"
#include "components/crc32.h"
#include "components/record_file.h"
#include "platform/excerpt.h"
#include "platform/files.h"
#include "platform/progress.h"

namespace annex {
namespace {

using components::Record;
using components::RecordFile;
using components::TCRC32;

// Row 12 of a T02 file becomes T02000012, and attached files take the last four digits into their
// names.
constexpr int kCounterDigits = 6;
/// A fixed-asset record is kept in three columns: all before its use text, and that text in two pieces.
constexpr int kAssetHeadSize = 228;
constexpr int kAssetPieceSize = 240;

SqlRow TextsOf(const Record& record, const QStringList& fields) {
    SqlRow row;
    for (const QString& field : fields) {
        row.Set(field, record[field].AsString().trimmed());
    }
    return row;
}

// Throws instead of storing a substitute, so an amount that cannot be read never reaches the index
// as zero.
int64_t NumberOf(const Record& record, const QString& field) {
    const std::optional<int64_t> number = record[field].ToInteger();
    if (!number) {
        throw common::EConvertError(
            QString("申報檔的欄位%1不是數字：%2").arg(field, platform::Excerpt(record[field].PlainText())));
    }
    return *number;
}

SqlRow ZeroTaxRow(const Record& record) {
    SqlRow row = TextsOf(
        record, {"BAN", "HSN_CD", "VAT_LOSN_X9", "DATA_YYMM_X5", "INVO_YM", "INVO_TRACK", "BUYER_BAN",
                 "EXPORT_MODE", "PCTS_MODE", "BILL_OF_SIGHT_TP", "BILL_OF_SIGHT_NO", "FGN_EXCH_DATE"});
    row.Set("ZTX_S_AMT", NumberOf(record, "ZTX_S_AMT"));
    row.Set("ORI_DATA", record.PlainText().left(common::kZeroTaxLayout.RecordSize()));
    return row;
}

// Stores the fields in their own columns and also rebuilds the record as one fixed-width text, cut
// into ORI_DATA_1 for characters 0 to 227, ORI_DATA_2 for 228 to 467 and ORI_DATA_3 for the rest.
SqlRow FixedAssetRow(const Record& record) {
    SqlRow row =
        TextsOf(record, {"BL_YR", "BL_MM", "HSN_CD", "BAN", "VAT_LOSN_X9", "INVO_TRACK_NO", "FA_REF_NM"});
    row.Set("INVO_DATE", record["INVO_DATE"].PlainText());
    // The column is spelled UES_NM and the record's field USE_NM. The index XML reads the column
    // under the same spelling, so the two must change together.
    row.Set("UES_NM", record["USE_NM"].Trimmed());
    for (const char* field : {"FA_REF_QTY", "FA_REF_AMT", "FA_REF_TAX"}) {
        row.Set(field, NumberOf(record, field));
    }
    QString fixedWidth;
    for (int number = 0; number < record.Layout().FieldCount(); ++number) {
        const components::TParsingField field = record.FieldByNumber(number);
        // Padding brings short fields to their full size but does not cut long ones. The cuts
        // below fall in the right places as long as no field exceeds its size.
        fixedWidth += field.PlainText().toString().leftJustified(field.FieldDef().Size);
    }
    row.Set("ORI_DATA_1", fixedWidth.left(kAssetHeadSize));
    row.Set("ORI_DATA_2", fixedWidth.mid(kAssetHeadSize, kAssetPieceSize));
    row.Set("ORI_DATA_3", fixedWidth.mid(kAssetHeadSize + kAssetPieceSize));
    return row;
}

SqlRow StatementRow(const Record& record, const Category& category) {
    SqlRow row = TextsOf(
        record, {"BAN", "HSN_CD", "VAT_LOSN_X9", "DATA_YYMM_X5", "DATA_TP", "FLG_TMS", "TOTAL_PAID_MK"});
    // Both statements live in one table, where FILE_CD tells their rows apart.
    row.Set("FILE_CD", category.code);
    return row;
}

/// The index rows of the declared file, or nothing when a record is wrong, after a message.
std::optional<SqlRows> ReadRows(const Category& category, const QString& path, const QByteArray& content) {
    const std::optional<RecordFile> file = ReadDeclaredRecords(category, path, content);
    if (!file) {
        return std::nullopt;
    }
    SqlRows rows;
    for (const Record& record : *file) {
        if (category == kZeroTaxSales) {
            // Sales that passed customs get no row and use up no number. A file with nothing else
            // yields an empty list, which is a valid result, unlike nullopt.
            if (record["PCTS_MODE"].AsString() == kNotThroughCustoms) {
                rows.push_back(ZeroTaxRow(record));
            }
        } else {
            rows.push_back(category.IsStatement() ? StatementRow(record, category) : FixedAssetRow(record));
        }
    }
    return rows;
}

/// A head office's file holds its branches' lines too, and they are indexed under the branches. What an
/// earlier version of the file left there has to go, or its attachments would stand beside other lines.
void DeleteOutdatedIndexes(const SqlRows& rows, const Category& category, const QString& crc) {
    QSet<QString> bans;
    for (const SqlRow& row : rows) {
        bans << row.Text("BAN");
    }
    for (const QString& ban : bans) {
        const SqlRows existing = IndexRows({ban, category});
        // An index with the same CRC came from this very file. Its rows keep their numbers on
        // reloading, so the upsert in LoadIndex meets the same rows and the branch need not be
        // cleared.
        if (!existing.empty() && existing.front().Text(category.CrcColumn()) != crc) {
            DeleteIndex({ban, category});
        }
    }
}

}  // namespace

QString DeclaredFile(const Index& index, const QString& folder) {
    return platform::JoinPath(folder, index.ban + index.category.extension);
}

bool CheckDeclarationFileCrc(const Index& index, const QString& path, const QByteArray& content,
                             bool showMessages) {
    const QString last = GetLastUploadCrc(index);
    const QString crc = TCRC32::GetCRC32ByBytes(content);
    if (crc == last) {
        return true;
    }
    // An empty CRC means that nothing was filed yet. That is no mismatch, so it is not logged, and
    // the message asks for the filing instead of another file.
    if (!last.isEmpty()) {
        common::WriteLog(
            QString(
                "CRC不符，檔案位置申報檔[%1]CRC[%2] 前次上傳的申報檔CRC[%3] Ban[%4] FileType[%5] DataYM[%6]")
                .arg(path, crc, last, index.ban, index.category.fileType, common::gWorkPeriod));
    }
    if (showMessages) {
        platform::ShowMessage(last.isEmpty() ? "請先執行營業稅申報上傳後，再執行附件上傳的設定!"
                                             : "申報檔位置的檔案不是申報上傳的檔案，請重新輸入!");
    }
    return false;
}

bool LoadIndex(const Index& index, const QString& folder) {
    const Category& category = index.category;
    const QString path = DeclaredFile(index, folder);
    // The CRC test, the parsing and the stored CRC all use these bytes, so a change on disk in the
    // meantime cannot mix two versions.
    const QByteArray content = platform::ReadFile(path);
    if (!CheckDeclarationFileCrc(index, path, content, true)) {
        return false;
    }
    const QString crc = TCRC32::GetCRC32ByBytes(content);
    // Has to finish before the transaction, since a faulty record must be found while the old
    // index is still in place.
    std::optional<SqlRows> read = ReadRows(category, path, content);
    if (!read) {
        return false;
    }
    SqlRows& rows = *read;

    platform::Progress progress("建立附件索引中...", std::ssize(rows));
    platform::SqlTransaction transaction(PeriodDb());
    // Clears the business that was asked for, even if its index has the same CRC or the new file
    // holds no line of its own; DeleteOutdatedIndexes looks only at businesses named in the rows.
    DeleteIndex(index);
    DeleteOutdatedIndexes(rows, category, crc);
    int counter = 0;
    for (SqlRow& row : rows) {
        // The counter runs through the whole file, branches included. If the head office has rows
        // 1 to 3, the first branch line gets 000004, though it is stored under the branch's BAN.
        row.Set("FILE_SEQ",
                category.fileType + QString::number(++counter).rightJustified(kCounterDigits, '0'));
        row.Set(category.CrcColumn(), crc);
        PeriodDb().Upsert(category.IndexTable(), row);
        progress.Advance();
    }
    transaction.Commit();
    return true;
}

}  // namespace annex
