/*
 * Reads lists of codes from the database and finds names in them; no list is kept between calls,
 * and a failed statement reaches the caller as a platform::Error with a message for the user.
 */
#include "widgets/form/code_lists.h"

#include "database/data_module.h"

namespace widgets {

std::vector<CodeEntry> CodesOfKind(const QString& kind) {
    return QueryCodes("SELECT ID, DESCRIPTION FROM QAVDB1_CODE WHERE KIND = ? ORDER BY SERIAL, ID", {kind});
}

std::vector<CodeEntry> QueryCodes(const QString& sql, const platform::SqlParams& params) {
    std::vector<CodeEntry> codes;
    try {
        for (const platform::SqlRow& row : database::dmQAV().dbQavCode.Query(sql, params)) {
            // With a single column, front and back are the same value, so the code serves as its
            // own name.
            codes.push_back({row.Values().front().Text(), row.Values().back().Text()});
        }
    } catch (const platform::SqlError& error) {
        throw platform::Error("無法取得資料表代碼資料:\r" + error.Message());
    }
    return codes;
}

QString NameOfCode(const std::vector<CodeEntry>& codes, const QString& id) {
    const auto found = std::ranges::find(codes, id, &CodeEntry::id);
    return found == codes.end() ? QString() : found->name;
}

}  // namespace widgets
