/*
 * Fills the code tables from "|"-separated texts, which come from files in a folder or from texts
 * built into the program. ForEachRow() parses either kind and hands each row to one of two
 * policies: AddMissingRows() leaves existing rows alone, while RestoreRows() overwrites a chosen
 * few. The functions that go through several rows or tables commit only at the end, so an error on
 * the way stops them before the commit.
 */
#include "database/code_tables.h"

#include "common/media_lines.h"
#include "platform/encoding.h"
#include "platform/files.h"

namespace database {
namespace {

#include "shipped_tables.inc"

struct TableFile {
    QString name;
    QString table;
    QStringList identity;  ///< The columns by which a row is known to be there already.
    SqlRow constants;      ///< Columns that the file leaves out.
};

const TableFile kCodes{"codes.txt", "QAVDB1_CODE", {"KIND", "ID"}};
// SERIAL is part of the identity here, so rows with the same KIND and ID but another SERIAL are
// kept apart.
const TableFile kVoucherFormats{"voucher_formats.txt", "QAVDB1_CODE", {"KIND", "ID", "SERIAL"}};
const TableFile kAttachmentKinds{"attachment_kinds.txt", "QAVDB1_ATH_CODE", {"FILE_CD"}};
const TableFile kAuctionCodes{"auction_codes.txt", "QAVDB1_AUC_CODE", {"CODE_2", "CODE_1"}};

std::vector<TableFile> AllFiles() {
    return {
        kCodes,
        kVoucherFormats,
        kAttachmentKinds,
        kAuctionCodes,
        {"messages.txt", "QAVDB1_ERROR", {"ERR_CODE"}},
        {"tax_offices.txt", "QAVDB1_CODE", {"KIND", "ID"}, {{"KIND", "OR"}, {"SERIAL", 0}}},
        {"invoice_tracks.txt",
         "QAVDB1_INVOWORD",
         {"INVO_YYMM", "INVO_TRACK", "INVO_KIND", "FORMAT_CD", "INVO_TYPE"}},
        {"banks.txt", "QAVDB1_HEAD_BANK", {"HEAD_BANK", "BANK_KIND"}},
        {"bank_branches.txt",
         "QAVDB1_HBRANCH_BANK",
         {"BANK_KIND", "BANK_HSN_CD", "HEAD_BANK", "BRANCH_BANK"}},
    };
}

SqlRow MakeRow(const TableFile& file, const QStringList& columns, const QStringList& values) {
    // A value that contains a "|" would shift the columns after it; the count catches this before
    // a row is stored.
    if (values.size() != columns.size()) {
        throw platform::Error(QString("%1 values expected, %2 found").arg(columns.size()).arg(values.size()));
    }
    SqlRow row = file.constants;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        row.Set(columns[i], values[i]);
    }
    return row;
}

void ForEachRow(const TableFile& file, const QString& text, const std::function<void(const SqlRow&)>& visit) {
    QStringList columns;
    int lineNumber = 0;
    for (const QString& line : common::SplitLines(text)) {
        // Blank lines and comments are counted too, so the number in an error message matches the
        // line in an editor.
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith('#')) {
            continue;
        }
        // The first line that is neither blank nor a comment names the columns; it must come
        // before the data.
        if (columns.isEmpty()) {
            columns = line.split('|');
            continue;
        }
        try {
            visit(MakeRow(file, columns, line.split('|')));
        } catch (const platform::Error& error) {
            // This also wraps a platform::Error from `visit`, so a row that the database refuses
            // is reported with its file and line.
            throw platform::Error(
                QString("%1, line %2: %3").arg(file.name).arg(lineNumber).arg(error.Message()));
        }
    }
}

void AddMissingRows(SqlConnection& codes, const TableFile& file, const QString& text) {
    ForEachRow(file, text, [&](const SqlRow& row) {
        // Only the identity columns are compared, so a row whose other values were changed stays
        // changed. A row repeated in the text is found the second time and not inserted again.
        if (!codes.Find(file.table, row.Select(file.identity))) {
            codes.Insert(file.table, row);
        }
    });
}

void RestoreRows(const TableFile& file, const QString& text, const QStringList& kindsAndIds) {
    ForEachRow(file, text, [&](const SqlRow& row) {
        // Rows are chosen by KIND and ID alone: "PI/33" restores each SERIAL under that pair.
        if (kindsAndIds.contains(row.Text("KIND") + '/' + row.Text("ID"))) {
            dmQAV().dbQavCode.Upsert(file.table, row, file.identity);
        }
    });
}

}  // namespace

void AddShippedRows(SqlConnection& codes, const QString& folder) {
    // One transaction spans all files, so a missing or faulty file keeps the earlier ones from
    // being committed as well.
    SqlTransaction transaction(codes);
    for (const TableFile& file : AllFiles()) {
        const QByteArray content = platform::ReadFile(platform::JoinPath(folder, file.name));
        AddMissingRows(codes, file, platform::FromUtf8OrCp950(content));
    }
    transaction.Commit();
}

void AddAttachmentKinds() {
    AddMissingRows(dmQAV().dbQavCode, kAttachmentKinds, kAttachmentKindsText);
}

void RebuildAuctionCodes() {
    SqlConnection& codes = dmQAV().dbQavCode;
    SqlTransaction transaction(codes);
    // Emptying the table first also removes codes that are no longer in the text, which adding
    // missing rows alone would leave behind. The transaction keeps the deletion and the refill
    // together.
    codes.Execute("DELETE FROM QAVDB1_AUC_CODE");
    AddMissingRows(codes, kAuctionCodes, kAuctionCodesText);
    transaction.Commit();
}

void CheckQAVDB1_CODE() {
    // RestoreRows() writes through this same connection, so both calls belong to the transaction.
    SqlTransaction transaction(dmQAV().dbQavCode);
    RestoreRows(kCodes, kCodesText, {"M5/6", "M5/7", "M5/9"});
    RestoreRows(kVoucherFormats, kVoucherFormatsText, {"PI/33", "PI/35", "PI/37", "SI/23", "SI/25"});
    transaction.Commit();
}

}  // namespace database
