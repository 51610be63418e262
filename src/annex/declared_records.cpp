/*
 * Turns the bytes of a declared file into records and hands them over only if the file as a whole
 * holds up. ReadDeclaredRecords picks the layout by category, parses, then tests line lengths,
 * emptiness and the fields of the records, and gives up at the first fault. Delimited and
 * fixed-width layouts take different routes: the parser checks the former's sizes, HasWholeLines
 * the latter's lines.
 */
#include "annex/declared_records.h"

#include "common/layouts/declaration.h"
#include "common/layouts/lists.h"
#include "common/media_lines.h"
#include "common/text.h"
#include "platform/encoding.h"
#include "platform/excerpt.h"
#include "platform/prompter.h"

namespace annex {
namespace {

using components::Record;
using components::RecordFile;

constexpr qsizetype kBanLength = 8;

const components::RecordLayout& LayoutOf(const Category& category) {
    if (category == kZeroTaxSales) {
        return common::kZeroTaxLayout;
    }
    return category.IsStatement() ? common::kDeclarationLayout : common::kFixedAssetLayout;
}

/// The audit reads a fixed-width file only when every line has the record's length and no control
/// character, which the record reader would have turned into blanks.
bool HasWholeLines(const components::RecordLayout& layout, const QString& path, QByteArrayView content) {
    if (layout.IsDelimited()) {
        return true;
    }
    const std::optional<QString> text = platform::FromStrictUtf8(content);
    return text && common::MediaLineCheck(path, layout.RecordSize()).Take(*text);
}

/// The fault of a record whose length and columns are right, or nothing.
std::optional<QString> FieldFault(const Record& record) {
    // Number fields are tested before the business number, so a record with both faults is
    // reported for its number. Index counts from 0, hence the 1 added for the message.
    for (const components::TParsingFieldDef& def : record.Layout().FieldDefs()) {
        if (def.IsNumeric() && !record[def].ToInteger()) {
            return QString("第%1欄不是數字：%2")
                .arg(QString::number(def.Index + 1), platform::Excerpt(record[def].PlainText()));
        }
    }
    const QStringView ban = record["BAN"].PlainText();
    if (ban.size() != kBanLength || !common::IsDigits(ban)) {
        return "的統一編號不是8位數字：" + platform::Excerpt(ban);
    }
    return std::nullopt;
}

}  // namespace

std::optional<RecordFile> ReadDeclaredRecords(const Category& category, const QString& path,
                                              QByteArray content) {
    const components::RecordLayout& layout = LayoutOf(category);
    if (layout.IsDelimited()) {
        // Quotes would count towards the field sizes that ExactSizes compares. The content is a
        // copy, so the caller's bytes, from which LoadIndex takes the CRC, keep theirs.
        content.replace('"', "");
    }
    try {
        std::optional<RecordFile> file = RecordFile::Parse(
            content, path, layout,
            layout.IsDelimited() ? components::RowChecks::ExactSizes : components::RowChecks::None);
        if (!HasWholeLines(layout, path, content)) {
            return std::nullopt;
        }
        // An empty file would pass the loop below without a fault, and LoadIndex would then
        // replace a filled index with nothing.
        if (file->IsEmpty()) {
            platform::MsgError("檔案" + path + "沒有資料，已設定的資料未變更。");
            return std::nullopt;
        }
        for (int index = 0; index < file->RecordCount(); ++index) {
            if (const std::optional<QString> fault = FieldFault((*file)[index])) {
                platform::MsgError("檔案" + path + "\r\n第" + QString::number(index + 1) + "列" + *fault);
                return std::nullopt;
            }
        }
        return file;
    } catch (const components::ERowRefused&) {
        return std::nullopt;  // shown already
    }
}

}  // namespace annex
