/*
 * Builds Paradox tables on disk through pxlib, as input for the converters under test. An OldTable
 * creates the file in its constructor and takes raw records through Add, and a reader must wait
 * until the object is destroyed. WriteOldTable keeps its table only for the length of the call, so
 * the file can be read once it returns.
 */
#pragma once

#include <QFileInfo>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" {
#include <paradox.h>
}

#include "platform/encoding.h"
#include "platform/files.h"

namespace converters {

/// A made-up Paradox table, whole once this object is gone.
class OldTable {
public:
    struct Column {
        QString name;
        char type;
        int size;
    };

    OldTable(const QString& path, const std::vector<Column>& columns) {
        platform::MakeFolder(QFileInfo(path).path());
        // pxlib frees the fields and their names.
        auto* fields = static_cast<pxfield_t*>(std::calloc(columns.size(), sizeof(pxfield_t)));
        // strdup is needed because the text of qPrintable lives only until the end of the
        // statement.
        std::transform(columns.begin(), columns.end(), fields, [](const Column& column) {
            return pxfield_t{strdup(qPrintable(column.name)), column.type, column.size, 0};
        });
        PX_create_file(Handle(), fields, static_cast<int>(columns.size()),
                       QFile::encodeName(path).constData(), pxfFileTypNonIndexDB);
    }

    pxdoc_t* Handle() const { return table_.get(); }
    // Taken by value to give pxlib a writable buffer. No length is passed, so the record must fill
    // the sum of the column sizes.
    void Add(QByteArray record) const { PX_put_record(Handle(), record.data()); }

private:
    std::unique_ptr<pxdoc_t, decltype(&PX_delete)> table_{PX_new(), &PX_delete};
};

/// Writes a table of text columns.
inline void WriteOldTable(const QString& path, const QStringList& names,
                          const std::vector<QStringList>& rows) {
    constexpr int kWidth = 60;
    std::vector<OldTable::Column> columns;
    for (const QString& name : names) {
        columns.push_back({name, pxfAlpha, kWidth});
    }
    const OldTable table(path, columns);
    for (const QStringList& row : rows) {
        QByteArray record;
        for (const QString& value : row) {
            // leftJustified pads but does not cut: a value of more than 60 bytes would push the
            // later columns along.
            record += platform::ToCp950(value).leftJustified(kWidth, '\0');
        }
        table.Add(record);
    }
}

}  // namespace converters
