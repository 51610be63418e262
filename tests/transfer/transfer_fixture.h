/*
 * Supplies the sample records and the prepared installation that the transfer tests run on. The
 * constants and line builders each give one record as text, some with fixed-width fields and some
 * with fields parted by `|`; `Bytes` turns such lines into file content, and `Put` writes it into
 * the fixture's folder for an import to read. In the other direction, `AddSale` stores a row, an
 * export run with `site` reports into `results`, and `Get` and `Files` show what reached the
 * folder. `Rows` and `Column` read the tables back for comparison.
 */
#pragma once

#include "platform/files.h"
#include "support/database_sandbox.h"
#include "transfer/export/media_export.h"
#include "transfer/export/text_export.h"
#include "transfer/import/import_runs.h"
#include "transfer/tables.h"

namespace transfer {

using database::SqlRow;
using platform::Button;
using support::kBan;
using testing::ElementsAre;
using testing::IsEmpty;

// Has eight digits like `kBan`, so `Replaced` can swap one for the other in a fixed-width line
// without shifting the fields behind it.
inline const QString kOtherBan = "20000002";

// Made-up lines of the business `kBan`, written by hand.
inline const QString kPurchaseLine =
    "21"
    "123412345"
    "0000001"
    "11301"
    "12345675"
    "87654322"
    "AB00000001"
    "000000001000"
    "1"
    "0000000050"
    "1        ";
inline const QString kVehicleLine =
    "A|123412345|0000001|11302|12345675|AB00000009|ABC-1234|1130210|000000200000|000000010000|A123456789|"
    "1130105|000000105000|000000100000|000000005000|000000005000|5|讓渡書|1";
inline const QString kAuctionLine =
    "A|11302|12345675|123412345|虛構地方法院|112|司執|123|舊機器|87654322|虛構公司|1130110|00000000021000|"
    "1130120|"
    "00000000020000|00000000001000|2";
// Has no separators: a field is found by its position alone, so the runs of blanks must keep their
// length.
inline const QString kZeroTaxLine =
    "12345675"
    "A"
    "123412345"
    "11302"
    "11301"
    "AB00000007"
    "        "
    "1"
    "2"
    "G5"
    "AA  1312345678"
    "000000090000"
    "1130115";
// Mixes two number forms: the quantity `000000000002` is plain digits, while `00000005000{` is
// zoned and reads 50000, its last character being a digit as well.
inline const QString kFixedAssetLine =
    "113|02|A|12345675|123412345|1130105|AB00000001|車床|000000000002|00000005000{|000000250{|生產用";

/// Zoned amounts of the given widths, each holding its own field number, counted on from `first`.
inline QStringList Amounts(int first, const std::vector<std::pair<int, int>>& countsAndWidths) {
    QStringList fields;
    for (const auto& [count, width] : countsAndWidths) {
        // `first` advances here and is not reset between groups, so the numbering runs on where
        // the width changes.
        for (int index = 0; index < count; ++index, ++first) {
            // The last character carries both the last digit and a plus sign: `{` is 0 and `A` to
            // `I` are 1 to 9. Field 73 at width 10 becomes `000000007C`.
            fields << (QString::number(first / 10) + "{ABCDEFGHI"[first % 10]).rightJustified(width, '0');
        }
    }
    return fields;
}

/// A made-up declaration of the business `kBan`.
inline QString DeclarationLine() {
    // The eight fields written out below come first, so the amounts start at 9. The groups hold 63
    // amounts, up to field 71; field 72 is the plain `072`, and the zoned ones resume at 73.
    const QStringList amounts = Amounts(9, {{6, 12},
                                            {6, 10},
                                            {12, 12},
                                            {1, 10},
                                            {1, 12},
                                            {1, 10},
                                            {1, 12},
                                            {1, 10},
                                            {1, 12},
                                            {1, 10},
                                            {1, 12},
                                            {1, 10},
                                            {2, 12},
                                            {1, 10},
                                            {1, 12},
                                            {1, 10},
                                            {13, 12},
                                            {10, 10},
                                            {2, 12}}) +
                                QStringList{"072"} + Amounts(73, {{1, 10}, {4, 12}, {18, 10}});
    // Fields 96 to 104 are literals, the last of them empty, which is why the amounts go on from
    // 105. The closing `5P` is negative, -57, as `P` stands for a 7 with a minus sign.
    return "3|00000000|12345675|11302|1|123412345|0|0000000008|" + amounts.join('|') +
           "|1|A|1|A123456789|陳申報|02|2345678|123||" + Amounts(105, {{3, 12}, {3, 10}, {1, 12}}).join('|') +
           "|000000005P";
}

/// A made-up deduction schedule of the business `kBan`.
inline QString DeductionLine() {
    // The fields are joined without separators, so each count and width must be exact. The zeros
    // keep the numbering in step: ten fill field 72, and 58 fill fields 79 to 83.
    return "12345675113021" + Amounts(4, {{61, 10}}).join("") + "065" +
           Amounts(66, {{4, 12}, {2, 10}}).join("") + QString(10, '0') +
           Amounts(73, {{4, 12}, {2, 10}}).join("") + QString(58, '0') +
           Amounts(84, {{8, 12}, {7, 10}}).join("") + "123412345000";
}

/// A made-up year-end adjustment of the business `kBan`. A fifth of the sales is exempt, so 80 of the 100
/// may be deducted where only 23 were: 57 are refunded.
inline QString AdjustmentLine() {
    // Fourteen characters, the width of each amount here. `80{` reads 800 and `20{` 200, the
    // exempt fifth of 1000; `10{` is 100, `2C` is 23, and `5P` is -57, which is 23 less 80.
    const QString zero = "0000000000000{";
    return "112"
           "01"
           "112"
           "12"
           "112"
           "12"
           "12345675"
           "A"
           "123412345"
           "1"
           "       "
           "020"
           "0000000000005P"
           "0000000000080{" +
           zero + "0000000000020{" + zero +
           "0000000000010{"
           "0000000000002C" +
           zero.repeated(6);
}

// Separated by `|`, so values need no padding: the amount is `90000`, where `kZeroTaxLine` has
// twelve digits. Two bars in a row are an empty field.
inline const QString kZeroTaxTextLine =
    "12345675||123412345|11212|11211|AB00000007||1|1|||90000|1121115|31| Made-up Ltd "
    "|零件|3箱|收據|A1|備註|1121201";

inline QByteArray Bytes(const QStringList& lines) {
    // The last line ends in CR LF too, so the contents of two files can be joined and compared
    // with `Bytes` of all their lines. No lines give an empty file, not a lone line break.
    return lines.isEmpty() ? QByteArray() : (lines.join("\r\n") + "\r\n").toUtf8();
}

inline QString Replaced(QString text, const QString& before, const QString& after) {
    // `replace` does nothing when `before` is absent, and a test would then run on an unchanged
    // line; this reports it. The check does not stop the test, and every occurrence is replaced.
    EXPECT_TRUE(text.contains(before)) << before;
    return text.replace(before, after);
}

/// Made-up purchases, each with a number and an amount of its own, counted on from `amountBase`; every fifth
/// has no amount.
inline QStringList ManyPurchases(int count, int amountBase = 0) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        const QString line = Replaced(kPurchaseLine, "AB00000001", QString("AB%1").arg(i, 8, 10, QChar('0')));
        // Twelve blanks stand for the missing amount, so the record keeps its length. With an
        // `amountBase` of 100, the third line has number AB00000003 and amount 103, and the fifth
        // has blanks.
        const QString amount =
            i % 5 == 0 ? QString(12, ' ') : QString("%1").arg(amountBase + i, 12, 10, QChar('0'));
        lines << Replaced(line, "000000001000", amount);
    }
    return lines;
}

// The empty description lets GoogleMock build the failure text from the matcher's name and
// `piece`.
MATCHER_P(Has, piece, "") {
    return arg.contains(piece);
}

MATCHER_P(Begins, piece, "") {
    return arg.startsWith(piece);
}

/// An installation with the business `kBan`, and a folder for its files.
class TransferTest : public testing::Test, public support::DatabaseSandbox {
public:
    TransferTest() {
        // Tests start with `kBan` already stored, so only further businesses have to be added by
        // the test itself.
        AddBusiness();
        platform::MakeFolder(folder);
    }

    void Put(const QString& name, const QStringList& lines) const {
        platform::WriteFile(folder + name, Bytes(lines));
    }
    QByteArray Get(const QString& name) const { return platform::ReadFile(folder + name); }
    QStringList Files() const { return platform::ListFiles(folder, "*"); }

    database::SqlRows Rows(const QString& table) { return Period().Query("SELECT * FROM " + table); }
    QStringList Column(const QString& table, const QString& expression) {
        // Sorting by the selected expression makes the result independent of the order in which
        // rows were stored; `Rows` gives no such order.
        return Period().Texts("SELECT " + expression + " FROM " + table + " ORDER BY 1");
    }

    /// A sale as the entry form stores it: what does not apply is NULL.
    void AddSale(const QString& ban, int serial, const SqlRow& changes = {}) {
        // `serial` sets both the serial number and the invoice number, so distinct serials give
        // distinct invoices: 2 gives 10000002.
        SqlRow row{{"BAN", ban},
                   {"SERIAL_NO_N7", serial},
                   {"FORMAT_CD", "31"},
                   {"VAT_LOSN_X9", support::kLosn},
                   {"DATA_YYMM_X5", "11302"},
                   {"SELLER_BAN", ban},
                   {"INVO_TRACK", "AB"},
                   {"INVO_B_NO", QString::number(10'000'000 + serial)},
                   {"SALE_AMT_N12", 100},
                   {"LEVY_TP", "1"},
                   {"BUSI_TAX_N10", 5}};
        // Applied after the defaults, so that a test names only the columns it cares about,
        // including ones not listed above.
        for (const QString& column : changes.Names()) {
            row.Set(column, changes.Value(column));
        }
        Period().Insert(kInvoiceTable, row);
    }

    // Ends in a slash because `Put` and `Get` append the file name directly. It must stay declared
    // before `site`, whose initializer reads it.
    QString folder = Path("media/");
    QStringList results;
    ExportSite site{.folder = folder, .showResult = [this](const QString& text) { results << text; }};
};

}  // namespace transfer
