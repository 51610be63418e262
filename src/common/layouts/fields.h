#pragma once

#include "components/record_layout.h"

namespace common {

/// Amounts whose last character carries the sign. Reading takes plain digits as well.
extern const components::NumberCodec kZonedNotation;
/// Counts and rates among zoned amounts: written as plain digits, but other software may zone them.
extern const components::NumberCodec kPlainOrZonedNotation;

/// Whether the field is written as a zoned amount. Its `AsInteger` and `RecordBuilder::Set` with a number
/// take care of that; `AsString` leaves the sign character in place.
constexpr bool IsZoned(const components::TParsingFieldDef& def) {
    return def.codec == &kZonedNotation;
}

/// The kinds of field that the layouts are made of.
namespace field {

using components::ColumnForm;
using components::FieldAlignment;
using components::FieldKind;
using Def = components::TParsingFieldDef;

/// Left-aligned and filled with blanks.
constexpr Def Text(std::string_view name, int size) {
    return {.FieldName = name, .Size = size, .columnForm = ColumnForm::Padded};
}

/// Right-aligned and filled with blanks.
constexpr Def RightText(std::string_view name, int size) {
    Def def = Text(name, size);
    def.Alignment = FieldAlignment::Right;
    return def;
}

/// Written without blanks, yet expected to fill its field.
constexpr Def Code(std::string_view name, int size) {
    return {.FieldName = name, .Size = size, .columnForm = ColumnForm::Trimmed};
}

constexpr Def MayBeShorter(Def def) {
    def.mayBeShorter = true;
    return def;
}

/// Written without blanks, and at most `size` long.
constexpr Def FreeText(std::string_view name, int size) {
    return MayBeShorter(Code(name, size));
}

/// Written as it is stored, neither padded nor trimmed.
constexpr Def Stored(std::string_view name, int size) {
    return {.FieldName = name, .Size = size, .columnForm = ColumnForm::AsGiven, .mayBeShorter = true};
}

/// The same, and `AsString` keeps its blanks.
constexpr Def Verbatim(std::string_view name, int size) {
    Def def = Stored(name, size);
    def.AutoFilterFillChar = false;
    return def;
}

/// Written as it is stored, but cut to `size`.
constexpr Def Cut(std::string_view name, int size) {
    return {.FieldName = name, .Size = size, .columnForm = ColumnForm::Cut, .mayBeShorter = true};
}

/// A whole number, right-aligned and filled with zeros.
constexpr Def Number(std::string_view name, int size, const components::NumberCodec* codec = nullptr) {
    Def def = RightText(name, size);
    def.FieldType = FieldKind::Integer;
    def.FillChar = u'0';
    def.codec = codec;
    return def;
}

constexpr Def Zoned(std::string_view name, int size) {
    return Number(name, size, &kZonedNotation);
}

constexpr Def PlainOrZoned(std::string_view name, int size) {
    return Number(name, size, &kPlainOrZonedNotation);
}

}  // namespace field
}  // namespace common
