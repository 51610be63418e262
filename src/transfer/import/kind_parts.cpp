/*
 * Splits, checks and maps single values for the row makers of several kinds of import.
 */
#include "transfer/import/kind_parts.h"

#include "common/identity.h"
#include "common/text.h"
#include "components/characters.h"
#include "platform/excerpt.h"
#include "transfer/media_files.h"

namespace transfer {

// Both parts are trimmed. Blank text empties both columns, which callers use for a voucher that
// has no invoice number.
void SetTrackAndNumber(database::SqlRow& row, const char* numberColumn, QStringView text) {
    row.Set("INVO_TRACK", common::Trim(components::FirstCharacters(text, kTrackLength)));
    row.Set(numberColumn, common::Trim(components::CharactersOf(text, kTrackLength)));
}

// The result is a view into the field's own text, not a copy, so it must not outlive the record.
QStringView InvoiceNumberOf(const components::TParsingField& field, const RowMaker& maker) {
    const QStringView text = field.PlainText();
    const auto* refused = std::ranges::find_if(text, [](QChar c) {
        return c != u' ' && !common::IsDigitChar(c) && !common::IsLetterOfKind(c, common::kAnyLetters);
    });
    if (refused == text.end()) {
        return text;
    }
    // The message quotes a whole character from here on, even one that takes two UTF-16 units.
    const qsizetype at = refused - text.begin();
    throw Refusal(QString("第%1筆資料的欄位%2「%3」含有「%4」，發票字軌號碼只可為英文字母及數字，"
                          "請修正後重新匯入!")
                      .arg(maker.recordNumber)
                      .arg(field.FieldDef().Name(), platform::Excerpt(text),
                           components::FirstCharacters(text.sliced(at), 1)));
}

// The column must already be filled, as the new code is worked out from the one in the row.
void MapCounty(database::SqlRow& row, const char* column) {
    row.Set(column, common::MapMergedCountyCode(row.Text(column)));
}

}  // namespace transfer
