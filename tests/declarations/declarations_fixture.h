/*
 * Fills a scratch database with statistics rows and reads stored tables back as text. The sales
 * and purchases helpers share one insert into QAVDB2_STAT, so a form loaded afterwards computes
 * from their rows.
 */
#pragma once

#include "rules/declaration/boxes.h"
#include "support/database_sandbox.h"

namespace declarations {

using support::kBan;
using enum platform::Button;
using enum rules::FormKind;

class DeclarationsTest : public testing::Test, public support::DatabaseSandbox {
protected:
    /// One row of the statistics, of `kBan` and taxable unless `values` says otherwise.
    void AddStatistics(const QString& format, const platform::SqlRow& values) {
        platform::SqlRow row{{"BAN", kBan}, {"FORMAT_CD", format}, {"LEVY_TP", "1"}};
        // Set after the defaults, so a test's own BAN or LEVY_TP replaces them.
        for (const QString& column : values.Names()) {
            row.Set(column, values.Value(column));
        }
        Period().Insert("QAVDB2_STAT", row);
    }

    void AddSales(int64_t amount, const QString& ban = kBan) {
        // The tax is 5% with the fraction dropped: 1000 gives 50 and 150 gives 7.
        AddStatistics("31",
                      {{"BAN", ban}, {"TXL_S_AMT", amount}, {"TXL_TAX", amount / 20}, {"INVO_NUMS", 3}});
    }

    void AddPurchases(int64_t amount, const QString& CREDIT_DED_CD = "1") {
        AddStatistics("21",
                      {{"CREDIT_DED_CD", CREDIT_DED_CD}, {"TXL_S_AMT", amount}, {"TXL_TAX", amount / 20}});
    }

    /// The values of every row of a table, joined by "|".
    QStringList Stored(const QString& columns, const QString& table) {
        QStringList lines;
        // Rows sort by the first named column only, which fixes the order that multi-row
        // expectations rely on.
        for (const platform::SqlRow& row :
             Period().Query("SELECT " + columns + " FROM " + table + " ORDER BY 1")) {
            QStringList values;
            for (const platform::SqlValue& value : row.Values()) {
                values << value.Text();
            }
            lines << values.join(u'|');
        }
        return lines;
    }
};

}  // namespace declarations
