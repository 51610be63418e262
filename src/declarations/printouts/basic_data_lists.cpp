/*
 * Reads businesses and agents from the main database as numbered rows for printing.
 */
#include "declarations/printouts/basic_data_lists.h"

#include "database/data_module.h"

namespace declarations {

ListRows LoadBusinessList(const BusinessScope& scope) {
    platform::SqlRows rows = database::dmQAV().dbQavMain.Query(
        QString("SELECT * FROM QAVDB1_APPLYER ORDER BY ") + (scope.sortByLosn ? "VAT_LOSN_X9, BAN" : "BAN"));
    // Every text starts with an empty prefix, so that restricts nothing; the county needs its own
    // test for empty. Filtering precedes numbering, which therefore has no gaps.
    std::erase_if(rows, [&](const platform::SqlRow& row) {
        return !row.Text("VAT_LOSN_X9").startsWith(scope.losnPrefix) ||
               (!scope.county.isEmpty() && row.Text("HSN_CD") != scope.county);
    });
    return Numbered(std::move(rows));
}

ListRows LoadAgentList() {
    return Numbered(database::dmQAV().dbQavMain.Query("SELECT * FROM QAVDB1_AGENTCONTACT"));
}

}  // namespace declarations
