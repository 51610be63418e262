// A table file is a header followed by a chain of equal blocks of records. Old disks hand us damaged ones, so
// every offset is checked, and the rows found must be as many as the header announces.

#include "converters/paradox_table.h"

#include <QSet>
#include <QtEndian>
#include <bit>

#include "platform/encoding.h"
#include "platform/error.h"

namespace converters {
namespace {

using platform::SqlValue;

// Offsets in the header.
constexpr int kRecordSizeAt = 0x00;
constexpr int kHeaderSizeAt = 0x02;
constexpr int kFileTypeAt = 0x04;
constexpr int kBlockKilobytesAt = 0x05;
constexpr int kRecordCountAt = 0x06;
constexpr int kFirstBlockAt = 0x0E;
constexpr int kColumnCountAt = 0x21;
constexpr int kVersionAt = 0x39;

// Offsets in a block, which begins with the number of the next one.
constexpr int kLastRecordOffsetAt = 4;
constexpr int kRecordsAt = 6;

constexpr int kKeyedTable = 0;
constexpr int kUnkeyedTable = 2;

enum class ColumnType : uint8_t {
    Text = 0x01,
    Short = 0x03,
    Long = 0x04,
    Money = 0x05,
    Number = 0x06,
    AutoIncrement = 0x16,
    Decimal = 0x17,
};

struct Column {
    QString name;
    ColumnType type;
    int size;
};

/// What differs between the versions of the header.
struct HeaderForm {
    int cipherKeyAt;
    int columnsAt;
    int tableNameSize;
};

void Require(bool sound) {
    if (!sound) {
        throw platform::FileError("不是 Paradox 資料表，或檔案已損毀");
    }
}

QByteArrayView Slice(QByteArrayView bytes, qsizetype offset, qsizetype size) {
    Require(offset + size <= bytes.size());
    return bytes.sliced(offset, size);
}

template <class Number>
Number NumberAt(QByteArrayView bytes, qsizetype offset) {
    return qFromLittleEndian<Number>(Slice(bytes, offset, sizeof(Number)).data());
}

QByteArrayView UpToNul(QByteArrayView bytes) {
    return {bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0')};
}

HeaderForm FormOf(QByteArrayView header) {
    constexpr int kVersion4 = 5;
    constexpr int kVersion7 = 12;
    const int version = NumberAt<uint8_t>(header, kVersionAt);
    if (version < kVersion4) {
        return {.cipherKeyAt = 0x25, .columnsAt = 0x58, .tableNameSize = 79};
    }
    return {.cipherKeyAt = 0x5C, .columnsAt = 0x78, .tableNameSize = version < kVersion7 ? 79 : 261};
}

/// Two bytes of type and size for each column, then pointers and the table's name, then the columns' names.
std::vector<Column> ColumnsOf(QByteArrayView header) {
    constexpr int kPointerSize = 4;
    constexpr int kDecimalSize = 17;  // in place of its size such a column gives its decimals
    const HeaderForm form = FormOf(header);
    const qsizetype count = NumberAt<uint16_t>(header, kColumnCountAt);
    qsizetype nameAt = form.columnsAt + 2 * count + kPointerSize * (count + 1) + form.tableNameSize;
    std::vector<Column> columns;
    int recordSize = 0;
    for (qsizetype at = form.columnsAt; at < form.columnsAt + 2 * count; at += 2) {
        Require(nameAt < header.size());
        const QByteArrayView name = UpToNul(header.sliced(nameAt));
        nameAt += name.size() + 1;
        const auto type = ColumnType{NumberAt<uint8_t>(header, at)};
        const int size = type == ColumnType::Decimal ? kDecimalSize : NumberAt<uint8_t>(header, at + 1);
        Require(!name.isEmpty() && size > 0);
        columns.push_back({platform::FromCp950(name).toUpper(), type, size});
        recordSize += size;
    }
    Require(recordSize > 0 && recordSize == NumberAt<uint16_t>(header, kRecordSizeAt));
    return columns;
}

/// Numbers are stored so that their bytes sort: big-endian, with the sign bit turned. Zero bytes are NULL.
template <class Number, class Bits>
SqlValue NumberValue(QByteArrayView bytes) {
    constexpr Bits kSign = Bits{1} << (8 * sizeof(Bits) - 1);
    Require(bytes.size() == sizeof(Bits));
    const auto bits = qFromBigEndian<Bits>(bytes.data());
    if (bits == 0) {
        return {};
    }
    const bool allTurned = std::is_floating_point_v<Number> && (bits & kSign) == 0;  // a negative fraction
    return std::bit_cast<Number>(static_cast<Bits>(allTurned ? ~bits : bits ^ kSign));
}

/// Nothing for a kind of column that basic data does not have.
std::optional<SqlValue> ValueOf(ColumnType type, QByteArrayView bytes) {
    switch (type) {
        case ColumnType::Text:
            return bytes.front() == '\0' ? SqlValue() : SqlValue(platform::FromCp950(UpToNul(bytes)));
        case ColumnType::Short:
            return NumberValue<int16_t, uint16_t>(bytes);
        case ColumnType::Long:
        case ColumnType::AutoIncrement:
            return NumberValue<int32_t, uint32_t>(bytes);
        case ColumnType::Money:
        case ColumnType::Number:
            return NumberValue<double, uint64_t>(bytes);
        default:
            return std::nullopt;
    }
}

platform::SqlRow RowOf(const std::vector<Column>& columns, QByteArrayView record) {
    platform::SqlRow row;
    for (const Column& column : columns) {
        if (const std::optional<SqlValue> value = ValueOf(column.type, record.first(column.size))) {
            row.Set(column.name, *value);
        }
        record = record.sliced(column.size);
    }
    return row;
}

std::vector<QByteArrayView> RecordsOf(QByteArrayView file, QByteArrayView header) {
    const qsizetype recordSize = NumberAt<uint16_t>(header, kRecordSizeAt);
    const qsizetype blockSize = qsizetype{1024} * NumberAt<uint8_t>(header, kBlockKilobytesAt);
    std::vector<QByteArrayView> records;
    QSet<int> visited;
    for (int number = NumberAt<uint16_t>(header, kFirstBlockAt); number != 0;) {
        Require(!visited.contains(number));
        visited << number;
        const QByteArrayView block = Slice(file, header.size() + (number - 1) * blockSize, blockSize);
        const int last = NumberAt<int16_t>(block, kLastRecordOffsetAt);  // negative in an empty block
        for (qsizetype offset = 0; offset <= last; offset += recordSize) {
            records.push_back(Slice(block, kRecordsAt + offset, recordSize));
        }
        number = NumberAt<uint16_t>(block, 0);
    }
    Require(records.size() == NumberAt<uint32_t>(header, kRecordCountAt));
    return records;
}

}  // namespace

platform::SqlRows ParseParadoxTable(QByteArrayView file) {
    const QByteArrayView header = Slice(file, 0, NumberAt<uint16_t>(file, kHeaderSizeAt));
    const int fileType = NumberAt<uint8_t>(header, kFileTypeAt);
    Require(fileType == kKeyedTable || fileType == kUnkeyedTable);
    const std::vector<Column> columns = ColumnsOf(header);
    if (NumberAt<uint32_t>(header, FormOf(header).cipherKeyAt) != 0) {
        throw platform::FileError("資料表設有密碼，無法讀取");
    }
    platform::SqlRows rows;
    for (const QByteArrayView record : RecordsOf(file, header)) {
        rows.push_back(RowOf(columns, record));
    }
    return rows;
}

}  // namespace converters
