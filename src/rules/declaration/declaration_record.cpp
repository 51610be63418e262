/*
 * Reads the boxes and the form kind from declaration records, and brings records of the old layout
 * up to date. `ConvertDeclFileForeignService` walks the file once, keeps current records as they
 * are, and asks before it rewrites an old one. The resulting lines are parsed into a new file in
 * memory, so the caller must go on with the returned file, not the one passed in.
 */
#include "rules/declaration/declaration_record.h"

#include <algorithm>

#include "common/text.h"
#include "common/zoned_number.h"
#include "components/record_builder.h"
#include "platform/prompter.h"

namespace rules {
namespace {

constexpr std::array kForeignServiceFields = {"FRN_INS_RVNU_AMT", "FRN_ELEVEN_INDUS_AMT", "FRN_OTH_AMT",
                                              "FRN_INS_RVNU_TAX", "FRN_ELEVEN_INDUS_TAX", "FRN_OTH_TAX"};

// One field that is not a valid zoned number is enough to make the whole record old.
bool IsOldRecord(const components::Record& record) {
    return !std::ranges::all_of(kForeignServiceFields, [&record](const char* name) {
        return common::CheckZonedNumber(record[name].PlainText());
    });
}

// Fields that are already zoned stay untouched. The others are trimmed and read as plain integers,
// and text that gives no integer becomes 0.
QString ConvertedLine(const components::Record& record) {
    components::RecordBuilder line(record);
    for (const char* name : kForeignServiceFields) {
        const QStringView text = record[name].PlainText();
        if (!common::CheckZonedNumber(text)) {
            line.Set(name, common::TryToInt(common::Trim(text)).value_or(0));
        }
    }
    return line.Line();
}

bool AskToConvert(FormKind kind) {
    return platform::MsgYesCancel(
        "申報書檔案格式自102年7月1日起變更(404申報書新增購買國外勞務等欄位)，所匯入(或審核)之" +
        GetDeclFormName(kind) +
        "申報書仍為舊檔格式，是否由系統自動轉換為新檔案格式？\r\r"
        "按「Cancel」取消匯入(或審核)，將無法繼續進行後續申報作業。");
}

}  // namespace

Columns LoadDeclarationColumns(const components::Record& record) {
    return LoadColumns(
        [&record](const QString& column) { return common::ParseZonedNumber(record[column].PlainText()); });
}

FormKind FormKindOf(const components::Record& record) {
    return FormKindOf(record["DATA_TP"].PlainText());
}

std::optional<components::RecordFile> ConvertDeclFileForeignService(const components::RecordFile& file) {
    QStringList lines;
    for (const components::Record& record : file) {
        if (!IsOldRecord(record)) {
            lines << record.PlainText().toString();
        } else if (AskToConvert(FormKindOf(record))) {
            lines << ConvertedLine(record);
        } else {
            // A single refusal ends the whole conversion: lines already converted are dropped and
            // later records are not asked about.
            return std::nullopt;
        }
    }
    // Reached even when no record was old; the caller then gets an equivalent file, never an empty
    // optional.
    return components::RecordFile::Parse(components::EncodeRecordLines(lines), {}, file.Layout());
}

}  // namespace rules
