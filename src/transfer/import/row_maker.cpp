#include "transfer/import/row_maker.h"

#include "common/exceptions.h"
#include "common/text.h"
#include "platform/excerpt.h"

namespace transfer {

using components::TParsingField;
using database::SqlRow;
using database::SqlValue;
using platform::SqlColumn;

RowMaker::RowMaker(const components::RecordLayout& layout, std::vector<SqlColumn> columns, QString ban,
                   QStringList group)
    : businesses(group), columns_(std::move(columns)), ban_(std::move(ban)), group_(std::move(group)) {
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
