/*
 * Checks ParseParadoxTable on tables that pxlib has written to a sandbox, first value by value and
 * then with single bytes damaged. The parser gets the bytes of the whole file, so a table must be
 * closed before it is read. Damage is done to copies in memory, and the parser may either throw
 * FileError or return the full number of rows, but not quietly lose some.
 */
#include "converters/paradox_table.h"

#include "converters/old_table.h"
#include "platform/error.h"
#include "support/sandbox.h"

namespace converters {
namespace {

using platform::SqlRow;

TEST(ParadoxTable, ReadsNumbersAndNullsAndLeavesOutOtherKinds) {
    const support::Sandbox sandbox;
    {
        // The inner block destroys the table, and so finishes the file, before it is read below.
        OldTable table(sandbox.Path("t.db"), {{"Day", pxfDate, 4},
                                              {"Short", pxfShort, 2},
                                              {"Long", pxfLong, 4},
                                              {"Number", pxfNumber, 8},
                                              {"Text", pxfAlpha, 2}});
        for (const int sign : {1, -1}) {
            // The 20 bytes hold Day at 0, Short at 4, Long at 6, Number at 10 and Text at 18. Day
            // stays zero, and its column must be missing from the rows.
            QByteArray record = QByteArray(18, '\0') + "ab";
            PX_put_data_short(table.Handle(), record.data() + 4, 2, static_cast<short>(sign * 300));
            PX_put_data_long(table.Handle(), record.data() + 6, 4, sign * 70000);
            PX_put_data_double(table.Handle(), record.data() + 10, 8, sign * 2.5);
            table.Add(record);
        }
        // Zero bytes throughout must come back as null in the four columns that are read, the text
        // included.
        table.Add(QByteArray(20, '\0'));
    }
    EXPECT_THAT(
        ParseParadoxTable(platform::ReadFile(sandbox.Path("t.db"))),
        testing::ElementsAre(SqlRow{{"SHORT", 300}, {"LONG", 70000}, {"NUMBER", 2.5}, {"TEXT", "ab"}},
                             SqlRow{{"SHORT", -300}, {"LONG", -70000}, {"NUMBER", -2.5}, {"TEXT", "ab"}},
                             SqlRow{{"SHORT", {}}, {"LONG", {}}, {"NUMBER", {}}, {"TEXT", {}}}));

    WriteOldTable(sandbox.Path("empty.db"), {"BAN"}, {});
    EXPECT_TRUE(ParseParadoxTable(platform::ReadFile(sandbox.Path("empty.db"))).empty());
}

TEST(ParadoxTable, DamageIsRefusedOrCostsNoRow) {
    // A row takes 2 x 60 bytes, so 140 rows need 16800, more than the 16384 between the two block
    // starts used below.
    constexpr size_t kRows = 140;  // two blocks
    constexpr int kHeaderSize = 2048;
    const support::Sandbox sandbox;
    WriteOldTable(sandbox.Path("t.db"), {"BAN", "NAME"}, std::vector(kRows, QStringList{"1", ""}));
    const QByteArray file = platform::ReadFile(sandbox.Path("t.db"));
    ASSERT_EQ(ParseParadoxTable(file).size(), kRows);

    // The figures of the header, and the links of each block.
    for (const auto& [start, size] : {std::pair{0, 0x7C}, {kHeaderSize, 6}, {kHeaderSize + 16384, 6}}) {
        // This covers bytes 0 to 123, 2048 to 2053 and 18432 to 18437. The file is also cut off
        // before each of them, which must be refused.
        for (int at = start; at < start + size; ++at) {
            EXPECT_THROW(ParseParadoxTable(file.left(at)), platform::FileError) << at;
            for (const char value : {'\x00', '\x01', '\xFF'}) {
                QByteArray damaged = file;
                damaged[at] = value;
                try {
                    EXPECT_EQ(ParseParadoxTable(damaged).size(), kRows) << at;
                } catch (const platform::FileError& error) {
                    // When the value equals the byte already there, the copy is undamaged and must
                    // not be refused.
                    EXPECT_NE(damaged, file) << error.Message();
                }
            }
        }
    }
}

}  // namespace
}  // namespace converters
