#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

#include <ibase.h>

#include "platform/sql_row.h"

namespace platform::firebird {

/// The parameters or the result columns of a statement, with room for one row of values.
/// Whatever the column types, values cross as 64-bit integers, doubles or UTF-8 text; the engine converts.
class Message {
public:
    enum class Direction { Parameters, Results };

    /// Characters of the longest VARCHAR.
    static constexpr qsizetype kLongestText = 8191;

    Message(isc_stmt_handle* statement, Direction direction);

    XSQLDA* Descriptor() { return reinterpret_cast<XSQLDA*>(descriptor_.data()); }
    bool IsEmpty() const { return fields_.empty(); }

    /// The position of a text that is longer than the engine expects there, if there is one.
    std::optional<size_t> FindOverlong(const std::vector<SqlValue>& values) const;

    void Write(const std::vector<SqlValue>& values);
    SqlRow Read();

private:
    struct Field {
        bool isNumber = false;
        bool isPadded = false;  ///< CHAR columns come filled up with blanks.
        qsizetype characters = kLongestText;
        ISC_SHORT nullFlag = 0;
        int64_t whole = 0;
        double fraction = 0;
        QByteArray text;  ///< A 16-bit length, then the bytes.
    };

    XSQLVAR& Variable(size_t index);
    void Describe(isc_stmt_handle* statement, Direction direction, ISC_SHORT capacity);
    static void UseWhole(XSQLVAR& variable, Field& field);
    static void UseFraction(XSQLVAR& variable, Field& field);
    static void UseText(XSQLVAR& variable, Field& field, qsizetype bytes);
    static void PrepareResult(XSQLVAR& variable, Field& field);
    static void WriteValue(XSQLVAR& variable, Field& field, const SqlValue& value);
    static SqlValue ReadValue(const XSQLVAR& variable, const Field& field);

    std::vector<char> descriptor_;
    std::vector<Field> fields_;
    QStringList names_;
};

}  // namespace platform::firebird
