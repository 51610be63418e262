#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace components {

enum class FieldKind { String, Integer, Decimal, Boolean, DateTime };

/// The side on which a value sits; padding goes on the other one.
enum class FieldAlignment { Left, Right };

/// How a value is written as a column of a "|"-separated line. Fixed-width lines always pad.
enum class ColumnForm {
    Trimmed,  ///< without surrounding blanks and fill characters
    Padded,   ///< filled up to the field's size
    AsGiven,  ///< unchanged
    Cut,      ///< unchanged, but no longer than the field's size
};

/// A notation for whole numbers other than plain digits. `parse` throws when the text is no number.
struct NumberCodec {
    int64_t (*parse)(QStringView text);
    QString (*format)(int64_t value);
};

/// One field of a record layout.
struct TParsingFieldDef {
    std::string_view FieldName;
    int Size = 0;  ///< in characters
    FieldKind FieldType = FieldKind::String;
    FieldAlignment Alignment = FieldAlignment::Left;
    char16_t FillChar = u' ';
    bool AutoFilterFillChar = true;  ///< `AsString` strips the fill character and applies the number rules
    int Percision = -1;              ///< decimals of a decimal field; negative: none fixed
    bool SignBit = false;            ///< a last character "!" or "J"-"R" marks a negative number
    bool HideDot = true;             ///< the file holds no decimal point; reading puts it back
    std::string_view DisplayLabel;   ///< caption, and the column title in a header line
    std::string_view MatchPattern;   ///< regular expression for `IsRegExMatch`

    ColumnForm columnForm = ColumnForm::Trimmed;
    bool mayBeShorter = false;  ///< exempt from `RowChecks::ExactSizes`
    const NumberCodec* codec = nullptr;

    /// Set by the layout: the place among the fields and the offset in a fixed-width line, both from 0.
    int Index = 0;
    int StartPos = 0;

    QString Name() const { return QString::fromUtf8(FieldName.data(), std::ssize(FieldName)); }
    QString Label() const { return QString::fromUtf8(DisplayLabel.data(), std::ssize(DisplayLabel)); }
    constexpr bool IsNumeric() const {
        return FieldType == FieldKind::Integer || FieldType == FieldKind::Decimal;
    }
};

/// Sets `Index` and `StartPos` of every field and fills `byName` with the indexes in name order.
/// Two fields of one name throw, which for a constant layout is a compile error.
constexpr void ArrangeFields(std::span<TParsingFieldDef> fields, std::span<int> byName) {
    int index = 0;
    int position = 0;
    for (TParsingFieldDef& field : fields) {
        byName[index] = index;
        field.Index = index++;
        field.StartPos = position;
        position += field.Size;
    }
    const auto before = [fields](int a, int b) { return fields[a].FieldName < fields[b].FieldName; };
    const auto same = [fields](int a, int b) { return fields[a].FieldName == fields[b].FieldName; };
    std::sort(byName.begin(), byName.end(), before);
    if (std::adjacent_find(byName.begin(), byName.end(), same) != byName.end()) {
        throw std::invalid_argument("two fields of a layout have the same name");
    }
}

/// The fields of a constant layout, in record order. The line end is not a field.
template <size_t N>
struct TParsingFieldDefs {
    constexpr explicit TParsingFieldDefs(const std::array<TParsingFieldDef, N>& items) : fields(items) {
        ArrangeFields(fields, byName);
    }

    std::array<TParsingFieldDef, N> fields;
    std::array<int, N> byName{};
};

/// `inline constexpr auto kFields = DefineFields({{"BAN", 8}, {"NAME", 30}});`
template <size_t N>
constexpr TParsingFieldDefs<N> DefineFields(const TParsingFieldDef (&fields)[N]) {
    return TParsingFieldDefs<N>(std::to_array(fields));
}

inline constexpr QChar kColumnSeparator = u'|';

struct LayoutOptions {
    /// The file name's ending, with its dot; empty when the layout belongs to no kind of file.
    const char* extension = "";
    /// Columns separated by "|" instead of fixed widths.
    bool delimited = false;
    /// Left-aligned padding counts two columns for a Chinese character, so that printed lists line up.
    bool padByDisplayWidth = false;
};

/// The form of one kind of record. It refers to its fields, which must outlive it.
class RecordLayout {
public:
    constexpr RecordLayout(std::span<const TParsingFieldDef> fields, std::span<const int> byName,
                           LayoutOptions options)
        : fields_(fields), byName_(byName), options_(options) {}

    template <size_t N>
    constexpr explicit RecordLayout(const TParsingFieldDefs<N>& defs, LayoutOptions options = {})
        : RecordLayout(defs.fields, defs.byName, options) {}

    constexpr std::span<const TParsingFieldDef> FieldDefs() const { return fields_; }
    constexpr int FieldCount() const { return static_cast<int>(fields_.size()); }
    /// The length of a fixed-width line without its line end.
    constexpr int RecordSize() const {
        return fields_.empty() ? 0 : fields_.back().StartPos + fields_.back().Size;
    }
    constexpr const LayoutOptions& Options() const { return options_; }
    constexpr bool IsDelimited() const { return options_.delimited; }
    QString Extension() const { return options_.extension; }

    /// The same fields in the fixed-width or the "|"-separated form.
    constexpr RecordLayout WithDelimited(bool delimited) const {
        RecordLayout other = *this;
        other.options_.delimited = delimited;
        return other;
    }

    /// For constants: `constexpr auto& kBan = kLayout["BAN"];` does not compile with an unknown name.
    constexpr const TParsingFieldDef& operator[](std::string_view name) const {
        const TParsingFieldDef* field = Search(name);
        return field ? *field : FieldByName(QUtf8StringView(name.data(), std::ssize(name)));
    }

    /// Names are case-sensitive. Null when there is no such field.
    const TParsingFieldDef* FindField(QAnyStringView name) const;
    /// Both throw `platform::Error` when there is no such field. Numbers count from 0.
    const TParsingFieldDef& FieldByName(QAnyStringView name) const;
    const TParsingFieldDef& FieldByNumber(int number) const;
    QStringList GetFieldNames() const;

private:
    constexpr const TParsingFieldDef* Search(std::string_view name) const {
        const auto before = [this](int index, std::string_view key) {
            return fields_[index].FieldName < key;
        };
        const auto found = std::lower_bound(byName_.begin(), byName_.end(), name, before);
        return found != byName_.end() && fields_[*found].FieldName == name ? &fields_[*found] : nullptr;
    }

    std::span<const TParsingFieldDef> fields_;
    std::span<const int> byName_;
    LayoutOptions options_;
};

}  // namespace components
