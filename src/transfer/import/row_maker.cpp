#include "transfer/import/row_maker.h"

#include <limits>

#include "common/exceptions.h"
#include "common/text.h"
#include "components/characters.h"
#include "platform/excerpt.h"

namespace transfer {

using components::TParsingField;
using database::SqlRow;
using database::SqlValue;
using platform::SqlColumn;

namespace {

/// The columns that a file can overflow, by a value made of several fields or by a field wider than the
/// column, also go by the names that the screens and the audit give them, which a user can look for.
constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {
    {"CS_COLL_VAT_NO", "海關代徵營業稅繳納證號碼"},
    {"USE_INVO_COPY_N10", "使用發票份數"},
};

/// The column as a misfit names it.
QString FieldOf(const SqlColumn& column) {
    const QByteArray name = column.name.toUtf8();
    const auto* caption =
        std::ranges::find(kCaptions, std::string_view(name), [](const auto& known) { return known.first; });
    if (caption == std::end(kCaptions)) {
        return "欄位" + column.name;
    }
    return "欄位" + column.name + "（" + QString::fromUtf8(caption->second) + "）";
}

/// The database cuts blanks beyond a text column's characters and refuses any other character there. Half a
/// character it would store as "?".
QString TextMisfit(const QString& text, const SqlColumn& column) {
    if (components::HoldsHalfCharacter(text)) {
        return FieldOf(column) + "含有半個字：檔案中有一個字跨在兩個欄位的交界";
    }
    if (text.size() <= column.size) {
        return {};  // however it counts its characters
    }
    QStringView kept = text;
    while (kept.endsWith(u' ')) {
        kept.chop(1);
    }
    const qsizetype characters = components::CharacterCount(kept);
    if (characters <= column.size) {
        return {};
    }
    return QString("%1「%2」有%3個字，超過資料庫所能存的%4個字")
        .arg(FieldOf(column), platform::Excerpt(kept))
        .arg(characters)
        .arg(column.size);
}

/// A whole-number column holds what its type holds, which its digits tell.
QString NumberMisfit(int64_t number, const SqlColumn& column) {
    constexpr int kSmallintDigits = 4;
    constexpr int kIntegerDigits = 9;
    int64_t largest = std::numeric_limits<int64_t>::max();
    if (column.size <= kSmallintDigits) {
        largest = std::numeric_limits<int16_t>::max();
    } else if (column.size <= kIntegerDigits) {
        largest = std::numeric_limits<int32_t>::max();
    }
    if (number <= largest && number >= -largest - 1) {
        return {};
    }
    return QString("%1的數值%2超過資料庫所能存的範圍").arg(FieldOf(column)).arg(number);
}

}  // namespace

RowMaker::RowMaker(const components::RecordLayout& layout, std::vector<SqlColumn> columns, QString ban,
                   QStringList group)
    : columns_(std::move(columns)), ban_(std::move(ban)), group_(std::move(group)) {
    for (const SqlColumn& column : columns_) {
        names_ << column.name;
        fields_.push_back(layout.FindField(column.name));
    }
}

const database::TBanRec* RowMaker::Business(const QString& ban) {
    auto known = businesses_.find(ban);
    if (known == businesses_.end()) {
        if (knowsEveryBusiness_) {
            return nullptr;
        }
        known = businesses_.emplace(ban, database::LoadBanRec(ban)).first;
    }
    const std::optional<database::TBanRec>& business = known->second;
    return business ? &*business : nullptr;
}

void RowMaker::KnowEveryBusiness() {
    for (database::TBanRec& business : database::LoadEveryBanRec()) {
        QString ban = business.BAN;
        while (ban.endsWith(u' ')) {
            ban.chop(1);  // as the database compares them
        }
        businesses_[std::move(ban)] = std::move(business);
    }
    knowsEveryBusiness_ = true;
}

SqlRow RowMaker::RowOf(const components::Record& record) const {
    std::vector<SqlValue> values(columns_.size());
    for (size_t index = 0; index < columns_.size(); ++index) {
        if (fields_[index]) {
            values[index] = ValueOf(record[*fields_[index]], columns_[index]);
        }
    }
    return {names_, std::move(values)};
}

SqlValue RowMaker::ValueOf(const TParsingField& field, const SqlColumn& column) {
    if (column.type == SqlColumn::Type::Text) {
        return TextOf(field);
    }
    const bool notGiven = !field.FieldDef().IsNumeric() && common::IsBlank(field.PlainText());
    return notGiven || column.type == SqlColumn::Type::Other ? SqlValue() : SqlValue(NumberOf(field));
}

void RowMaker::Ignore(const QString& column) {
    fields_.at(names_.indexOf(column)) = nullptr;
}

QString RowMaker::MisfitOf(const SqlRow& row) const {
    const QStringList& names = row.Names();
    for (qsizetype index = 0; index < names.size(); ++index) {
        // A row is made of the columns in their order, so the name at its place is nearly always the one.
        const bool inPlace = index < names_.size() && names_[index] == names[index];
        const qsizetype place = inPlace ? index : names_.indexOf(names[index]);
        if (place < 0) {
            continue;
        }
        const SqlColumn& column = columns_[place];
        const SqlValue& value = row.Values()[index];
        if (value.IsNull() && column.required) {
            return FieldOf(column) + "不可空白";
        }
        const auto* number = std::get_if<int64_t>(&value.Raw());
        QString misfit;
        if (column.type == SqlColumn::Type::Text &&
            (number || std::holds_alternative<QString>(value.Raw()))) {
            misfit = TextMisfit(value.Text(), column);
        } else if (column.type == SqlColumn::Type::Integer && number) {
            misfit = NumberMisfit(*number, column);
        }
        if (!misfit.isEmpty()) {
            return misfit;
        }
    }
    return {};
}

QString TextOf(const TParsingField& field) {
    const QStringView text = field.PlainText();
    return (field.FieldDef().AutoFilterFillChar ? common::Trim(text) : text).toString();
}

int64_t NumberOf(const TParsingField& field) {
    if (field.FieldDef().codec) {
        return field.AsInteger();
    }
    const std::optional<int64_t> number = field.ToInteger();
    if (!number) {
        throw common::EConvertError(QString("欄位%1的內容「%2」不是整數。")
                                        .arg(field.FieldDef().Name(), platform::Excerpt(TextOf(field))));
    }
    return *number;
}

}  // namespace transfer
