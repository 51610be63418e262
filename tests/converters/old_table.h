#pragma once

#include <QFileInfo>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <paradox.h>
}

#include "platform/encoding.h"
#include "platform/files.h"

namespace converters {

/// Writes a made-up Paradox table of text columns.
inline void WriteOldTable(const QString& path, const QStringList& columns,
                          const std::vector<QStringList>& rows) {
    constexpr int kWidth = 60;
    platform::MakeFolder(QFileInfo(path).path());
    // pxlib frees the fields and their names.
    auto* fields = static_cast<pxfield_t*>(std::calloc(columns.size(), sizeof(pxfield_t)));
    for (int index = 0; index < columns.size(); ++index) {
        fields[index] = {strdup(qPrintable(columns[index])), pxfAlpha, kWidth, 0};
    }
    pxdoc_t* table = PX_new();
    PX_create_file(table, fields, static_cast<int>(columns.size()), QFile::encodeName(path).constData(),
                   pxfFileTypNonIndexDB);
    for (const QStringList& row : rows) {
        QByteArray record;
        for (const QString& value : row) {
            record += platform::ToCp950(value).leftJustified(kWidth, '\0');
        }
        PX_put_record(table, record.data());
    }
    PX_close(table);
    PX_delete(table);
}

}  // namespace converters
