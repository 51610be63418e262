#include "transfer/import/kind_parts.h"

#include "common/identity.h"
#include "transfer/media_files.h"

namespace transfer {

void SetTrackAndNumber(database::SqlRow& row, const char* numberColumn, QStringView text) {
    row.Set("INVO_TRACK", common::Trim(text.left(kTrackLength)));
    row.Set(numberColumn, common::Trim(text.mid(kTrackLength)));
}

void MapCounty(database::SqlRow& row, const char* column) {
    row.Set(column, common::MapMergedCountyCode(row.Text(column)));
}

}  // namespace transfer
