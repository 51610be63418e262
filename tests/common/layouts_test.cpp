/*
 * Checks the record layouts against literal lines, so that a changed width, order or number form
 * shows up as a wrong field. Records are read from fixed-width or bar-separated text, and
 * RecordBuilder produces lines from named fields. Several tests feed built lines back through
 * Record or RecordFile to prove that both directions agree.
 */
#include "common/layouts/database_text.h"
#include "common/layouts/declaration.h"
#include "common/layouts/deduction.h"
#include "common/layouts/invoice.h"
#include "common/layouts/lists.h"
#include "common/layouts/receipt.h"
#include "common/layouts/vouchers.h"
#include "components/record_builder.h"
#include "components/record_file.h"
#include "support/sandbox.h"

namespace common {
namespace {

using components::Record;
using components::RecordBuilder;
using components::RowChecks;

TEST(Layouts, ReadAnInvoiceWrittenByHand) {
    // The pieces are the field widths in order and add up to 81 characters. One wrong width would
    // shift the fields after it.
    const Record record(kInvoiceLayout,
                        u"31"
                        "123456789"
                        "0000012"
                        "11302"
                        "11111111"
                        "22222222"
                        "AB12345678"
                        "999999999999"
                        "1"
                        "0000000050"
                        "2"
                        "     "
                        "3"
                        "A"
                        "4");
    EXPECT_EQ(record[invoice::SERIAL_NO_N7].AsInteger(), 12);
    EXPECT_EQ(record[invoice::P_FIELD3].PlainText(), u"AB12345678");
    // Twelve nines do not fit in 32 bits.
    EXPECT_EQ(record[invoice::SALE_AMT_N12].AsInteger(), 999'999'999'999);
    EXPECT_EQ(record[invoice::BUSI_TAX_N10].AsInteger(), 50);
    EXPECT_EQ(record[invoice::SUMY_MK].PlainText(), u"A");
}

TEST(Layouts, ZonedFieldsKeepTheirSignAndNeverReadGarbageAsZero) {
    const support::Sandbox box;
    RecordBuilder line(kDeductionLayout);
    line.Set("INVO_PE_TAX", 1234).Set("MJTXL_INV_PE_TAX", -50).Set("NO_CREDIT_RATE", 25);
    const Record record(kDeductionLayout, line.Line());
    // The last character carries both digit and sign: 1234 ends in D for +4, -50 in } for -0, and
    // an unset amount in { for +0.
    EXPECT_EQ(record.PlainText().mid(14, 30), u"000000123D000000005}000000000{");
    // The rate is written in plain digits without a sign character, yet the zoned 02E is read as
    // 25 further down.
    EXPECT_EQ(record.PlainText().mid(624, 3), u"025");
    EXPECT_EQ(record.PlainText().mid(695, 10), u"0000000000");
    EXPECT_EQ(record["MJTXL_INV_PE_TAX"].AsInteger(), -50);

    line.Set("INVO_PE_TAX", "12X").Set("NO_CREDIT_RATE", "02E");
    // AsInteger throws on a malformed field and ToInteger returns nothing, so neither lets 12X
    // pass as an amount.
    EXPECT_THROW(line["INVO_PE_TAX"].AsInteger(), platform::Error);
    EXPECT_EQ(line["INVO_PE_TAX"].ToInteger(), std::nullopt);
    EXPECT_EQ(line["NO_CREDIT_RATE"].AsInteger(), 25);
}

TEST(Layouts, WhatWeWriteWithShortTextsPassesTheStrictestCheck) {
    const support::Sandbox box;
    for (const auto& layout : {kUsedVehicleLayout, kAuctionLayout, kFixedAssetLayout, kDeclarationLayout}) {
        RecordBuilder line(layout);
        for (const auto& def : layout.FieldDefs()) {
            // Trimmed columns that may not be shorter need their full size to pass ExactSizes. The
            // others get a lone bar, which would split a bar-separated row if it were written
            // through.
            const bool isCode = def.columnForm == components::ColumnForm::Trimmed && !def.mayBeShorter;
            line.Set(def, isCode ? QString(def.Size, u'1') : "|");
        }
        EXPECT_NO_THROW(
            components::RecordFile::Parse(line.Line().toUtf8(), "f", layout, RowChecks::ExactSizes));
    }
}

TEST(Layouts, EachFileWritesItsColumnsInItsOwnForm) {
    // Texts are trimmed and amounts zero-filled here, while the invoice book below keeps the blank
    // of "A " and writes 50 unpadded.
    EXPECT_EQ(RecordBuilder(kFixedAssetLayout).Set("FA_REF_NM", " 車床 ").Set("FA_REF_AMT", 50000).Line(),
              "   |  | |        |         |       ||車床|000000000000|00000005000{|000000000{|");
    EXPECT_EQ(RecordBuilder(kInvoiceBookLayout).Set("INVO_TRACK", "A ").Set("PACK_NUM", 50).Line(),
              "||A ||||50");
    // Eleven characters are cut to the ten the column holds.
    EXPECT_TRUE(RecordBuilder(kAgentTextLayout)
                    .Set("AGENT_BAN_IDN", "A1234567890")
                    .Line()
                    .startsWith("A123456789||"));
}

TEST(Layouts, AReceiptBeginsWithItsDeclaration) {
    const QString declaration =
        RecordBuilder(kDeclarationLayout).Set("DECLNT_TEL", "2345678").Set("SH_REF", 10).Line();
    // The receipt's own columns follow the complete declaration line, so a column added to the
    // declaration layout must be added to the receipt layout as well. Field names may differ:
    // DECLNT_TEL is read as DECLNT_TEL_NO.
    const Record receipt(kReceiptLayout, declaration + "||1130310|00000000012C");
    EXPECT_EQ(receipt["DECLNT_TEL_NO"].AsString(), "2345678");
    EXPECT_EQ(receipt["SH_REF"].AsInteger(), 10);
    EXPECT_EQ(receipt["PAID_TAX_N10"].AsInteger(), 123);
}

}  // namespace
}  // namespace common
