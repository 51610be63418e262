/*
 * Moves values between C++ and the engine through one descriptor, either for a statement's
 * parameters or for its result columns. The constructor lets the engine describe the fields and,
 * for results, gives each column a buffer; parameters get theirs in `Write`, according to the
 * value at hand. Whatever a column's own type, data crosses as a 64-bit integer, a double or UTF-8
 * text, and the engine converts. The descriptor holds raw pointers into `fields_`, so that vector
 * must keep its size once they are set.
 */
#include "platform/firebird/message.h"

#include <algorithm>
#include <cstring>

#include "platform/firebird/status.h"
#include "platform/sql_error.h"

namespace platform::firebird {
namespace {

constexpr ISC_SHORT kNullable = 1;
constexpr ISC_SHORT kUtf8 = 4;
constexpr ISC_SHORT kUsualFieldCount = 32;
constexpr qsizetype kLengthBytes = sizeof(ISC_SHORT);
constexpr qsizetype kCharacterBytes = 4;
// Lengths are narrowed to `ISC_SHORT`, so this must not exceed 32767, which limits `kLongestText`
// to 8191.
constexpr qsizetype kMostBytes = Message::kLongestText * kCharacterBytes;
constexpr qsizetype kConvertedTextBytes = 128;  // A date, a time or a Boolean as text.

// The lowest bit of `sqltype` only says that the field may be null: 449 is `SQL_VARYING`, 448,
// with that bit set.
int TypeOf(const XSQLVAR& variable) {
    return variable.sqltype & ~kNullable;
}

bool IsExactNumber(int type) {
    return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64;
}

bool IsNumber(int type) {
    return IsExactNumber(type) || type == SQL_FLOAT || type == SQL_DOUBLE;
}

// Overwrites what the engine described, so type, scale and length must be read beforehand. The
// nullable bit makes the engine heed `sqlind`; scale 0 makes it deliver a NUMERIC of 12.34 as that
// number, not as 1234.
void Point(XSQLVAR& variable, int type, void* data, qsizetype length) {
    variable.sqltype = static_cast<ISC_SHORT>(type | kNullable);
    variable.sqlscale = 0;
    variable.sqlsubtype = type == SQL_VARYING ? kUtf8 : 0;
    variable.sqllen = static_cast<ISC_SHORT>(length);
    variable.sqldata = static_cast<char*>(data);
}

}  // namespace

Message::Message(isc_stmt_handle* statement, Direction direction) {
    Describe(statement, direction, kUsualFieldCount);
    // `sqld` is the number of fields there really are, even when they did not fit: with 40, the
    // second call makes room for 40.
    if (Descriptor()->sqld > kUsualFieldCount) {
        Describe(statement, direction, Descriptor()->sqld);
    }
    fields_.resize(Descriptor()->sqld);
    for (size_t i = 0; i < fields_.size(); ++i) {
        XSQLVAR& variable = Variable(i);
        Field& field = fields_[i];
        variable.sqlind = &field.nullFlag;
        field.isNumber = IsNumber(TypeOf(variable));
        // Kept here because `Point` later replaces the type, and a CHAR would then look like a
        // VARCHAR.
        field.isPadded = TypeOf(variable) == SQL_TEXT;
        if (direction == Direction::Results) {
            names_.append(QString::fromUtf8(variable.aliasname, variable.aliasname_length));
            PrepareResult(variable, field);
        } else if (field.isPadded || TypeOf(variable) == SQL_VARYING) {
            // The described length is in bytes, four to a character: 80 bytes are 20 characters.
            field.characters = variable.sqllen / kCharacterBytes;
        }
    }
}

void Message::Describe(isc_stmt_handle* statement, Direction direction, ISC_SHORT capacity) {
    // Discards the previous descriptor, so no pointer may be put into it before the last call.
    descriptor_.assign(XSQLDA_LENGTH(capacity), 0);
    Descriptor()->version = SQLDA_VERSION1;
    Descriptor()->sqln = capacity;
    const auto describe = direction == Direction::Results ? isc_dsql_describe : isc_dsql_describe_bind;
    Status status;
    describe(status, statement, SQLDA_VERSION1, Descriptor());
    status.Check();
}

XSQLVAR& Message::Variable(size_t index) {
    XSQLVAR* first = Descriptor()->sqlvar;  // Declared with one element, allocated with all.
    return first[index];
}

void Message::UseWhole(XSQLVAR& variable, Field& field) {
    Point(variable, SQL_INT64, &field.whole, sizeof field.whole);
}

void Message::UseFraction(XSQLVAR& variable, Field& field) {
    Point(variable, SQL_DOUBLE, &field.fraction, sizeof field.fraction);
}

void Message::UseText(XSQLVAR& variable, Field& field, qsizetype bytes) {
    // Resizing can move the buffer, so the descriptor is pointed at it only afterwards. The length
    // passed on leaves out the two-byte prefix.
    field.text.resize(kLengthBytes + bytes);
    Point(variable, SQL_VARYING, field.text.data(), bytes);
}

void Message::PrepareResult(XSQLVAR& variable, Field& field) {
    const int type = TypeOf(variable);
    if (IsExactNumber(type) && variable.sqlscale == 0) {
        UseWhole(variable, field);
    } else if (field.isNumber) {
        UseFraction(variable, field);
    } else if (type == SQL_BLOB) {
        UseText(variable, field, kMostBytes);
    } else {
        // A text in a single-byte character set may need up to four times the room in UTF-8.
        const qsizetype bytes =
            variable.sqlsubtype == kUtf8 ? variable.sqllen : variable.sqllen * kCharacterBytes;
        // The lower bound serves types whose binary form is shorter than their text: a 4-byte date
        // gives 16 here and is raised to 128.
        UseText(variable, field, std::clamp(bytes, kConvertedTextBytes, kMostBytes));
    }
}

// Sizes are counted in UTF-16 units, so a character outside the basic plane counts twice, which at
// worst widens needlessly. Parameters already at `kLongestText` are passed over; otherwise
// `Attachment::RunUnguarded` would widen the same one endlessly.
std::optional<size_t> Message::FindOverlong(const std::vector<SqlValue>& values) const {
    for (size_t i = 0; i < std::min(values.size(), fields_.size()); ++i) {
        const auto* text = std::get_if<QString>(&values[i].Raw());
        if (text != nullptr && text->size() > fields_[i].characters && fields_[i].characters < kLongestText) {
            return i;
        }
    }
    return std::nullopt;
}

void Message::Write(const std::vector<SqlValue>& values) {
    if (values.size() != fields_.size()) {
        throw SqlError(
            QString("The statement takes %1 values, not %2.").arg(fields_.size()).arg(values.size()));
    }
    for (size_t i = 0; i < values.size(); ++i) {
        WriteValue(Variable(i), fields_[i], values[i]);
    }
}

void Message::WriteValue(XSQLVAR& variable, Field& field, const SqlValue& value) {
    field.nullFlag = 0;
    const auto* text = std::get_if<QString>(&value.Raw());
    if (const auto* whole = std::get_if<int64_t>(&value.Raw())) {
        field.whole = *whole;
        UseWhole(variable, field);
    } else if (const auto* fraction = std::get_if<double>(&value.Raw())) {
        field.fraction = *fraction;
        UseFraction(variable, field);
    } else if (text == nullptr || (field.isNumber && QStringView(*text).trimmed().isEmpty())) {
        field.nullFlag = -1;
        UseWhole(variable, field);
    } else {
        const QByteArray bytes = text->toUtf8();
        // Checked in UTF-8 bytes and before the narrowing below, which could otherwise wrap round.
        if (bytes.size() > kMostBytes) {
            throw SqlError("The text is too long for a database column.");
        }
        const auto length = static_cast<ISC_SHORT>(bytes.size());
        UseText(variable, field, length);
        // A varying text starts with its length as a short in native byte order: "abc" takes 2 + 3
        // bytes.
        std::memcpy(field.text.data(), &length, kLengthBytes);
        std::memcpy(field.text.data() + kLengthBytes, bytes.constData(), length);
    }
}

SqlRow Message::Read() {
    std::vector<SqlValue> values;
    values.reserve(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) {
        values.push_back(ReadValue(Variable(i), fields_[i]));
    }
    return {names_, std::move(values)};
}

SqlValue Message::ReadValue(const XSQLVAR& variable, const Field& field) {
    if (field.nullFlag != 0) {
        return {};
    }
    if (TypeOf(variable) == SQL_INT64) {
        return field.whole;
    }
    if (TypeOf(variable) == SQL_DOUBLE) {
        return field.fraction;
    }
    ISC_SHORT length = 0;
    std::memcpy(&length, field.text.constData(), kLengthBytes);
    const char* bytes = field.text.constData() + kLengthBytes;
    // The engine fills a CHAR with blanks to its full width: "ab" in a CHAR(5) arrives with length
    // 5 and is cut to 2. Blanks that were stored on purpose at the end go too, and an all-blank
    // value becomes empty text, not null.
    while (field.isPadded && length > 0 && bytes[length - 1] == ' ') {
        --length;
    }
    return QString::fromUtf8(bytes, length);
}

}  // namespace platform::firebird
