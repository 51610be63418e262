/*
 * Hands out fields of the parser's current record together with their layout data, and checks the
 * name against the layout before asking the parser for a value.
 */
#include "components/validation_source.h"

namespace components {

std::optional<TValidateData> ParsingSource::Field(const QString& name, TParsingDataMode mode) const {
    const TParsingFieldDef* def = parser_.Layout().FindField(name);
    if (!def) {
        return std::nullopt;
    }
    const TParsingField field = parser_.FieldByName(name);
    QString text = mode == TParsingDataMode::PlainText ? field.PlainText().toString() : field.AsString();
    // Applies to both modes, so `PlainText` does not bypass it.
    if (def->FieldType == FieldKind::Decimal) {
        text = StoredDigits(*def, text);
    }
    return TValidateData{name, text, def->Label(), def->FieldType, def->Size};
}

}  // namespace components
