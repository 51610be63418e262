#include "components/parsing_field.h"

#include <QRegularExpression>

#include "platform/error.h"

namespace components {
namespace {

constexpr int kCurrencyDecimals = 4;

/// The last character of a negative number, for the digits 0 to 9.
constexpr QStringView kNegativeDigits = u"!JKLMNOPQR";

QString DecodeSign(QString text) {
    const qsizetype digit = kNegativeDigits.indexOf(text.back());
    if (digit < 0) {
        return text;
    }
    text.back() = QChar(static_cast<char16_t>(u'0' + digit));
    return u'-' + text;
}

QString RestorePoint(const QString& text, int decimals) {
    if (text.contains(u'.')) {
        return text;
    }
    const qsizetype signSize = text.startsWith(u'-') ? 1 : 0;
    QString digits = text.sliced(signSize).rightJustified(decimals + 1, u'0');
    return text.first(signSize) + digits.insert(digits.size() - decimals, u'.');
}

/// "12.5" with two decimals gives "1250".
QString ShiftPoint(QStringView text, int decimals) {
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.first(point);
    const QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    return whole.toString() + fraction.toString().leftJustified(decimals, u'0', true);
}

/// The common case, quicker than the general conversion. Eighteen digits cannot overflow.
std::optional<int64_t> ReadPlainDigits(QStringView text) {
    constexpr qsizetype kSafeDigits = 18;
    if (text.size() > kSafeDigits) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace

QStringView TParsingField::WithoutQuotesAndFill() const {
    QStringView text = text_;
    if (text.startsWith(u'"') && text.endsWith(u'"')) {
        text = text.size() == 1 ? QStringView() : text.sliced(1, text.size() - 2);
    }
    if (!def_->AutoFilterFillChar) {
        return text;
    }
    const QChar fill = def_->FillChar;
    if (def_->Alignment == FieldAlignment::Left) {
        while (text.endsWith(fill)) {
            text.chop(1);
        }
    } else {
        while (text.startsWith(fill)) {
            text = text.sliced(1);
        }
    }
    return text;
}

QString TParsingField::AsString() const {
    const QStringView stripped = WithoutQuotesAndFill();
    // Never a null string, which a database would store as NULL.
    QString text = stripped.isEmpty() ? QStringLiteral("") : stripped.toString();
    if (!def_->AutoFilterFillChar || !def_->IsNumeric()) {
        return text;
    }
    if (text.isEmpty()) {
        return QStringLiteral("0");
    }
    if (def_->SignBit) {
        text = DecodeSign(text);
    }
    if (def_->FieldType == FieldKind::Decimal && def_->HideDot && def_->Percision > 0) {
        text = RestorePoint(text, def_->Percision);
    }
    return text;
}

int64_t TParsingField::AsInteger() const {
    return def_->codec ? def_->codec->parse(text_) : ToInteger().value_or(0);
}

std::optional<int64_t> TParsingField::ToInteger() const {
    if (def_->codec) {
        try {
            return def_->codec->parse(text_);
        } catch (const platform::Error&) {
            return std::nullopt;
        }
    }
    if (def_->FieldType != FieldKind::Decimal) {
        if (const auto value = ReadPlainDigits(WithoutQuotesAndFill().trimmed())) {
            return value;
        }
    }
    bool ok = false;
    const int64_t value = AsString().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

double TParsingField::AsFloat() const {
    return def_->codec ? static_cast<double>(AsInteger()) : AsString().toDouble();
}

int64_t TParsingField::AsCurrency() const {
    const QString text = def_->codec ? QString::number(AsInteger()) : AsString().trimmed();
    return ShiftPoint(text, kCurrencyDecimals).toLongLong();
}

bool TParsingField::AsBoolean() const {
    const QString text = AsString().toUpper();
    return text == u"Y" || text.startsWith(u'T') || text == u"是" || text == u"對";
}

QDateTime TParsingField::AsDateTime() const {
    for (const char* format : {"yyyy/M/d H:mm:ss", "yyyy/M/d", "H:mm:ss"}) {
        if (QDateTime moment = QDateTime::fromString(AsString(), format); moment.isValid()) {
            return moment;
        }
    }
    return {};
}

QVariant TParsingField::Value() const {
    switch (def_->FieldType) {
        case FieldKind::Integer:
            return static_cast<qlonglong>(AsInteger());
        case FieldKind::Decimal:
            return AsFloat();
        case FieldKind::Boolean:
            return AsBoolean();
        case FieldKind::DateTime:
            return AsDateTime();
        case FieldKind::String:
            break;
    }
    return AsString();
}

bool TParsingField::IsRegExMatch(const QString& value) const {
    if (def_->MatchPattern.empty()) {
        return true;
    }
    const QRegularExpression pattern("(*NOTEMPTY)" + QString::fromStdString(std::string(def_->MatchPattern)));
    return pattern.match(value.isEmpty() ? AsString() : value).hasMatch();
}

QString StoredDigits(const TParsingFieldDef& def, QStringView text) {
    return text.contains(u'.') ? ShiftPoint(text.trimmed(), std::max(def.Percision, 0)) : text.toString();
}

}  // namespace components
