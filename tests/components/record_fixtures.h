/*
 * Supplies the stock layout, in fixed-width and delimited form, and a helper that turns a thrown
 * platform::Error into its message.
 */
#pragma once

#include "components/record_layout.h"
#include "platform/error.h"

namespace components {

// CODE takes positions 0 to 1, NAME 2 to 5 and AMOUNT 6 to 17, so test lines are 18 characters
// long.
inline constexpr auto kStockFields = DefineFields({
    {.FieldName = "CODE", .Size = 2, .DisplayLabel = "代號"},
    {.FieldName = "NAME", .Size = 4, .DisplayLabel = "名稱", .mayBeShorter = true},
    {.FieldName = "AMOUNT",
     .Size = 12,
     .FieldType = FieldKind::Integer,
     .Alignment = FieldAlignment::Right,
     .FillChar = u'0',
     .DisplayLabel = "金額",
     .columnForm = ColumnForm::Padded},
});
inline constexpr RecordLayout kStock(kStockFields);
inline constexpr RecordLayout kDelimitedStock = kStock.WithDelimited(true);

/// The message of the error that `action` throws; empty when it throws none.
template <class Action>
QString FailureOf(const Action& action) {
    // Exceptions of other types pass through and fail the test.
    try {
        action();
    } catch (const platform::Error& error) {
        return error.Message();
    }
    return {};
}

}  // namespace components
