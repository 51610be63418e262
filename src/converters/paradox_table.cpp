#include "converters/paradox_table.h"

#include <QFile>
#include <memory>
#include <span>

extern "C" {
#include <paradox.h>
}

#include "platform/encoding.h"
#include "platform/error.h"

namespace converters {
namespace {

using platform::SqlValue;

void KeepMessage(pxdoc_t*, int, const char* message, void* kept) {
    *static_cast<QString*>(kept) = QString::fromLocal8Bit(message);
}

/// `read` is one of pxlib's number readers, which answer 1 for a value and 0 for NULL.
template <class Number>
SqlValue NumberValue(int (*read)(pxdoc_t*, char*, int, Number*), pxdoc_t* table, char* data, int size) {
    Number number{};
    return read(table, data, size, &number) > 0 ? SqlValue(number) : SqlValue();
}

/// Nothing for a kind of column that basic data does not have.
std::optional<SqlValue> ValueOf(pxdoc_t* table, const pxfield_t& field, char* data) {
    switch (field.px_ftype) {
        case pxfAlpha: {
            const QString text =
                platform::FromCp950({data, static_cast<qsizetype>(qstrnlen(data, field.px_flen))});
            return text.isEmpty() ? SqlValue() : SqlValue(text);
        }
        case pxfShort:
            return NumberValue(PX_get_data_short, table, data, field.px_flen);
        case pxfLong:
        case pxfAutoInc:
            return NumberValue(PX_get_data_long, table, data, field.px_flen);
        case pxfNumber:
        case pxfCurrency:
            return NumberValue(PX_get_data_double, table, data, field.px_flen);
        default:
            return std::nullopt;
    }
}

}  // namespace

platform::SqlRows ReadParadoxTable(const QString& path) {
    QString problem = "不是 Paradox 資料表";
    const std::unique_ptr<pxdoc_t, decltype(&PX_delete)> table(
        PX_new3(KeepMessage, nullptr, nullptr, nullptr, &problem), &PX_delete);
    if (!table || PX_open_file(table.get(), QFile::encodeName(path).constData()) < 0) {
        throw platform::FileError(problem);
    }
    const std::span fields(PX_get_fields(table.get()), PX_get_num_fields(table.get()));
    int size = 0;
    for (const pxfield_t& field : fields) {
        size += field.px_flen;
    }
    if (size != PX_get_recordsize(table.get())) {
        throw platform::FileError(problem);
    }

    platform::SqlRows rows;
    QByteArray record(size, '\0');
    for (int index = 0; index < PX_get_num_records(table.get()); ++index) {
        if (!PX_get_record(table.get(), index, record.data())) {
            throw platform::FileError(problem);
        }
        platform::SqlRow& row = rows.emplace_back();
        char* data = record.data();
        for (const pxfield_t& field : fields) {
            if (const std::optional<SqlValue> value = ValueOf(table.get(), field, data)) {
                row.Set(platform::FromCp950(field.px_fname).toUpper(), *value);
            }
            data += field.px_flen;
        }
    }
    return rows;
}

}  // namespace converters
