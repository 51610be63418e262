/*
 * Finds the fields of a layout by name or number; `FindField` returns null for an unknown name,
 * while the other lookups throw. Names go through the binary search in `Search`, which needs the
 * name order that `ArrangeFields` sets up.
 */
#include "components/record_layout.h"

#include "platform/error.h"

namespace components {

const TParsingFieldDef* RecordLayout::FindField(QAnyStringView name) const {
    return name.visit([this](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            // Field names are stored as UTF-8 bytes, so UTF-16 text is converted first. The result
            // points into the layout's fields, not into this temporary.
            return Search(view.toUtf8().toStdString());
        } else {
            return Search({view.data(), static_cast<size_t>(view.size())});
        }
    });
}

const TParsingFieldDef& RecordLayout::FieldByName(QAnyStringView name) const {
    if (const TParsingFieldDef* field = FindField(name)) {
        return *field;
    }
    throw platform::Error(QString("錯誤的欄位名稱\"%1\".").arg(name.toString()));
}

const TParsingFieldDef& RecordLayout::FieldByNumber(int number) const {
    if (number < 0 || number >= FieldCount()) {
        throw platform::Error(QString("錯誤的欄位編號\"%1\".").arg(number));
    }
    return fields_[number];
}

QStringList RecordLayout::GetFieldNames() const {
    QStringList names;
    for (const TParsingFieldDef& field : fields_) {
        names << field.Name();
    }
    return names;
}

}  // namespace components
