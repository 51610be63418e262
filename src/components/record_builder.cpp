/*
 * Turns field values into one line of a layout. The setters convert a value to text and keep it in
 * the slot of the field's `Index`. Nothing is padded or cut until `Line` walks the fields in
 * layout order, lets `AppendField` write each one and then replaces characters that would break
 * the line. `Line` leaves the values in place, so they carry over to the next line unless `Clear`
 * is called.
 */
#include "components/record_builder.h"

#include <QLocale>

#include "components/characters.h"

namespace components {
namespace {

// Counts each UTF-16 unit above U+00FF as two columns: "A中" gives 2 + 1 = 3.
qsizetype DisplayWidth(QStringView text) {
    constexpr char16_t kLastNarrowChar = 0xFF;
    const auto isWide = [](QChar c) { return c.unicode() > kLastNarrowChar; };
    return text.size() + std::count_if(text.begin(), text.end(), isWide);
}

void AppendFill(QString& line, qsizetype count, QChar fill) {
    // An over-long value gives a negative count; nothing is added then and the value stays whole.
    if (count > 0) {
        line.resize(line.size() + count, fill);
    }
}

QStringView WithoutLeadingZeros(QStringView digits) {
    // The size test keeps the last digit, so "0015" becomes "15" but "000" becomes "0", not an
    // empty column.
    while (digits.size() > 1 && digits.startsWith(u'0')) {
        digits = digits.sliced(1);
    }
    return digits;
}

/// Replaces what would end the line or the column in the text from `start` on.
void Defuse(QString& line, qsizetype start, bool delimited) {
    for (QChar& c : std::span(line.data() + start, line.size() - start)) {
        if (c == u'\r' || c == u'\n') {
            c = u' ';
        } else if (delimited && c == kColumnSeparator) {
            c = u'｜';
        }
    }
}

/// With its point, so that it is not taken for digits whose point is hidden.
QString DecimalText(const QString& number) {
    return number.contains(u'.') ? number : number + ".0";
}

}  // namespace

RecordBuilder::RecordBuilder(const RecordLayout& layout) : layout_(layout), values_(layout.FieldCount()) {}

RecordBuilder::RecordBuilder(const Record& record) : RecordBuilder(record.Layout()) {
    for (const TParsingFieldDef& def : layout_.FieldDefs()) {
        Set(def, record[def].PlainText().toString());
    }
}

RecordBuilder& RecordBuilder::Set(const TParsingFieldDef& def, QString text) {
    // Only `Index` picks the slot, so `def` must belong to this layout; `at` throws for an index
    // beyond its fields.
    values_.at(def.Index) = std::move(text);
    return *this;
}

RecordBuilder& RecordBuilder::Set(const TParsingFieldDef& def, int64_t number) {
    // Tested before the codec, which a decimal field therefore never uses here; 1500 is kept as
    // "1500.0".
    if (def.FieldType == FieldKind::Decimal) {
        return Set(def, DecimalText(QString::number(number)));
    }
    return Set(def, def.codec ? def.codec->format(number) : QString::number(number));
}

RecordBuilder& RecordBuilder::SetValue(const TParsingFieldDef& def, const QVariant& value) {
    switch (def.FieldType) {
        case FieldKind::Integer:
            return Set(def, value.toLongLong());
        case FieldKind::Decimal:
            return Set(def,
                       DecimalText(QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest)));
        case FieldKind::Boolean:
            return Set(def, value.toBool() ? "Y" : "N");
        case FieldKind::DateTime:
            return Set(def, value.toDateTime().toString("yyyy/M/d HH:mm:ss"));
        case FieldKind::String:
            break;
    }
    return Set(def, value.toString());
}

void RecordBuilder::Clear() {
    // The strings are emptied but the vector keeps its size, since every field needs its slot.
    std::fill(values_.begin(), values_.end(), QString());
}

QString RecordBuilder::Line() const {
    const bool delimited = layout_.IsDelimited();
    QString line;
    line.reserve(layout_.RecordSize() + (delimited ? layout_.FieldCount() : 0));
    for (const TParsingFieldDef& def : layout_.FieldDefs()) {
        if (delimited && def.Index > 0) {
            line += kColumnSeparator;
        }
        // Taken after the separator is written, so that `Defuse` changes only the value and not
        // the "|" before it.
        const qsizetype start = line.size();
        AppendField(line, def);
        Defuse(line, start, delimited);
    }
    return line;
}

void RecordBuilder::AppendPadded(QString& line, const TParsingFieldDef& def, QStringView value) const {
    if (def.Alignment == FieldAlignment::Right) {
        value = value.trimmed();
        // A value "1500" in a field of size 8 filled with "0" gets 8 - 4 = 4 fill characters in
        // front: "00001500".
        AppendFill(line, def.Size - DisplayWidth(value), def.FillChar);
        line += value;
    } else {
        const qsizetype width = layout_.Options().padByDisplayWidth ? DisplayWidth(value) : value.size();
        line += value;
        // Left-aligned values are filled with blanks, whatever the field's `FillChar` is.
        AppendFill(line, def.Size - width, u' ');
    }
}

void RecordBuilder::AppendField(QString& line, const TParsingFieldDef& def) const {
    QString value = values_[def.Index];
    if (def.FieldType == FieldKind::Decimal) {
        value = StoredDigits(def, value);
    } else if (def.codec && value.isEmpty()) {
        // A field with a codec that was never set is written as zero in the codec's own notation.
        value = def.codec->format(0);
    }
    // A fixed-width line ignores `columnForm`: each value must fill its size for the next one to
    // begin at its `StartPos`.
    switch (layout_.IsDelimited() ? def.columnForm : ColumnForm::Padded) {
        case ColumnForm::Padded:
            AppendPadded(line, def, value);
            break;
        case ColumnForm::AsGiven:
            line += value;
            break;
        case ColumnForm::Cut:
            line += FirstCharacters(value, def.Size);
            break;
        case ColumnForm::Trimmed:
            if (def.FieldType == FieldKind::Decimal) {
                line += WithoutLeadingZeros(QStringView(value).trimmed());
            } else {
                line += TParsingField(def, value).AsString().trimmed();
            }
            break;
    }
}

}  // namespace components
