// The declaration, the deduction schedule and the year-end adjustment.

#include "common/layouts/adjustment.h"
#include "common/layouts/declaration.h"
#include "common/layouts/deduction.h"
#include "common/program_registry.h"
#include "common/text.h"
#include "platform/prompter.h"
#include "rules/declaration/declaration_record.h"
#include "transfer/import/import_kinds.h"
#include "transfer/import/kind_parts.h"
#include "transfer/media_files.h"
#include "transfer/tables.h"

namespace transfer {
namespace {

using components::Record;
using components::RecordFile;
using database::SqlRow;

// Turns the records of three media files into table rows and describes each import to the shared
// importer. The importer calls a kind's load once, then convert if there is one, then toRow for
// every record twice: first to check the whole file, then to store it. A row function that returns
// nothing leaves its record out of both passes, uncounted. An exception stops the import, and
// during the check it does so before stored rows are deleted.
bool NamesBusinessAndPeriod(const Record& record) {
    return common::IsDigits(record["BAN"].PlainText()) &&
           common::IsDigits(record["DATA_YYMM_X5"].PlainText());
}

LoadedFile LoadDeclarations(const QString& path, const QString& ban) {
    RecordFile file = RecordFile::Load(path, common::kDeclarationLayout, components::RowChecks::ExactSizes);
    const std::optional<database::TBanRec> business = database::LoadBanRec(ban);
    // The empty test must come first, since file[0] needs a record. Only the first record's number
    // is compared with the business's own.
    if (file.IsEmpty() || !business || TextOf(file[0]["VAT_LOSN_X9"]) != business->LOSN) {
        throw Refusal(kWrongLosn);
    }
    return file;
}

std::optional<SqlRow> DeclarationRow(const Record& record, RowMaker& maker) {
    if (!NamesBusinessAndPeriod(record)) {
        return std::nullopt;
    }
    SqlRow row = maker.RowOf(record);
    MapCounty(row);
    QString telephone;
    for (const char* part : kTelephoneFields) {
        // Padding each part to its field width keeps the later parts at fixed offsets: "02" in a
        // field of width 4 adds two blanks before the next part.
        telephone += TextOf(record[part]).leftJustified(record[part].FieldDef().Size);
    }
    row.Set("DECLNT_TEL", telephone);
    return row;
}

/// Every column must have its field. In debug mode each one is announced as it is stored.
std::optional<SqlRow> DeductionRow(const Record& record, RowMaker& maker) {
    if (!NamesBusinessAndPeriod(record)) {
        return std::nullopt;
    }
    // The check pass stays silent, or each box would appear twice.
    const bool announces = !maker.checking && common::ReadQavSetting("DebugMode") == "1";
    std::vector<database::SqlValue> values;
    for (const platform::SqlColumn& column : maker.Columns()) {
        const auto announce = [&](const QString& state) {
            if (announces) {
                platform::ShowMessage(
                    QString(" 正處理直接扣抵第 %1 個欄位 %2\r\n tbDedu.Fields[i].FieldName = %3")
                        .arg(values.size())
                        .arg(state, column.name));
            }
        };
        announce({});
        try {
            values.push_back(RowMaker::ValueOf(record[column.name], column));
        } catch (const platform::Error&) {
            // The failed value was not added, so the number is the same as in the first
            // announcement: a failure in the fourth column shows 3 both times.
            announce("Exception ");
            throw;
        }
    }
    return SqlRow(maker.ColumnNames(), std::move(values));
}

std::optional<SqlRow> AdjustmentRow(const Record& record, RowMaker& maker) {
    SqlRow row = maker.RowOf(record);
    // Replaces whatever the record holds, so every row belongs to the business the file was
    // imported for.
    row.Set("BAN", maker.Ban());
    return row;
}

}  // namespace

constexpr ImportKind kDeclarationImport{
    .layout = common::kDeclarationLayout,
    .subject = "申報書資料",
    .table = kDeclarationTable,
    .withoutBasicData =
        "統編：%1\r\n營業人基本資料檔找不到此營業人資料,請先設定好基本資料再執行申報書媒體檔資料匯入功能 !!",
    .load = LoadDeclarations,
    .mayAppend = true,
    .convert = rules::ConvertDeclFileForeignService,
    .toRow = DeclarationRow,
};

// The condition also matches rows whose BAN is null or empty, so they too prompt the replace
// question, are deleted on a replace and count among the rows held.
constexpr ImportKind kDeductionImport{
    .layout = common::kDeductionLayout,
    .subject = "直接扣抵資料",
    .table = kDeductionTable,
    .condition = "(BAN = ? OR COALESCE(BAN, '') = '')",
    .withoutBasicData =
        "統編：%1\r\n營業人基本資料檔找不到此營業人資料,請先設定好基本資料再執行直接扣抵媒體檔資料匯入功能 "
        "!!",
    .load = LoadWholeLines<common::kDeductionLayout>,
    .toRow = DeductionRow,
    .storedOneByOne = true,  // in debug mode, each field is announced
};

// Without mayAppend the question is a plain yes or no: replace the stored rows or decline the
// file.
constexpr ImportKind kAdjustmentImport{
    .layout = common::kAdjustmentLayout,
    .subject = "年底調整表資料",
    .table = kAdjustmentTable,
    .withoutBasicData =
        "統編：%1\r\n營業人基本資料檔找不到此營業人資料，請先設定好基本資料，再執行年底調整表資料匯入功能 !!",
    .load = LoadWholeLines<common::kAdjustmentLayout>,
    .question = "統一編號：%1 的調整表資料已存在，是否覆蓋？",
    .toRow = AdjustmentRow,
};

}  // namespace transfer
