/*
 * Turns the stored statistics of one business into the lines and totals of its report.
 * LoadStatisticsTable reads the rows once and passes over them several times: Purchases and
 * AddSales walk the code lists and let SumFormat add up the rows of each format, then
 * AddNonDeductible and CountInvoices sort the single rows into their counters. The lines keep the
 * amounts of returns positive; the sign is applied only when a line is added to a total.
 */
#include "audit/statistics_table.h"

#include <algorithm>

#include "common/text.h"
#include "database/codes.h"
#include "rules/tax_checks.h"

namespace audit {
namespace {

using common::IsInStrArray;
using database::SqlRow;
using database::SqlRows;

// The code list calls used vehicles "221" and auctions "222"; the statistics have their own formats for them.
constexpr char kUsedVehicleLine[] = "221";
constexpr char kUsedVehicleFormat[] = "99";
constexpr char kAuctionLine[] = "222";
constexpr char kAuctionFormat[] = "AU";

// Codes are compared trimmed, so a column padded with blanks still matches its literal.
QString Code(const SqlRow& row, const char* column) {
    return row.Text(column).trimmed();
}

bool IsPurchaseReturn(QStringView format) {
    return IsInStrArray(format, {u"23", u"24", u"29"});
}

bool IsSalesReturn(QStringView format) {
    return IsInStrArray(format, {u"33", u"34"});
}

StatFigures FiguresOf(const SqlRow& row) {
    return {.count = row.Int("P_S_ITEM_NUMS"),
            .amount = row.Int("TXL_S_AMT"),
            .tax = row.Int("TXL_TAX"),
            .zeroRate = row.Int("ZTX_AMT"),
            .exempt = row.Int("XMP_AMT")};
}

/// The used invoices of one format; of purchases only the deductible ones.
StatFigures SumFormat(const SqlRows& rows, const QString& format) {
    const bool isSale = format.startsWith('3');
    StatFigures sum;
    for (const SqlRow& row : rows) {
        const QString levy = Code(row, "LEVY_TP");
        const bool deductible = IsInStrArray(Code(row, "CREDIT_DED_CD"), {u"1", u"2"});
        // Levy types "D" and "F" are not used invoices; CountInvoices counts them as blank and
        // voided. The deduction test covers formats that start with 2, so "99" and "AU" are summed
        // whatever their deduction code.
        if (Code(row, "FORMAT_CD") != format || levy == "D" || levy == "F" ||
            (format.startsWith('2') && !deductible)) {
            continue;
        }
        StatFigures figures = FiguresOf(row);
        const int64_t zeroRate = levy == "2" ? figures.zeroRate : 0;
        const QString customs = Code(row, "PCTS_MODE");
        // A zero-rate amount counts only under levy type "2". For format 31 with 500 of it,
        // customs mode "2" gives zeroRateCustoms 500, mode "1" gives zeroRate 500, and any other
        // mode gives neither. A sales return has it in zeroRate whatever the mode, which is where
        // AddSales picks it up.
        figures.zeroRateCustoms = isSale && customs == "2" ? zeroRate : 0;
        figures.zeroRate = !isSale || IsSalesReturn(format) || customs == "1" ? zeroRate : 0;
        sum.Add(figures);
    }
    return sum;
}

/// No tax at all, or off by more than 100 dollars and more than 0.5 %.
bool TaxDiffers(const StatFigures& figures) {
    if (figures.tax == 0) {
        return figures.amount != 0;
    }
    // Measured in dollars of amount: at the standard rate each dollar of tax stands for this many of them.
    constexpr int64_t kAmountPerTaxDollar = 100 / rules::kStandardRate;
    // At 5 % the factor is 20. An amount of 100000 with a tax of 4800 has a gap of 100000 - 96000
    // = 4000, which is over 2000, and 40000 exceeds 4800, so it differs. With a tax of 4950 the
    // gap is 1000 and passes. The last test is the 0.5 %: gap / 20 > tax / 200 is the same as gap
    // * 10 > tax.
    const int64_t gap = std::abs(figures.amount - kAmountPerTaxDollar * figures.tax);
    return gap > kAmountPerTaxDollar * int64_t{100} && figures.tax > 0 && gap * 10 > figures.tax;
}

/// The formats of a code list. Some are listed twice, once for each type of invoice.
QStringList FormatsOf(const QString& kind) {
    QStringList formats;
    for (const database::CodeRow& code : database::GetCodeList(kind)) {
        formats << code.ID.trimmed();
    }
    formats.removeDuplicates();
    return formats;
}

StatGroup Purchases(const SqlRows& rows) {
    const StatFigures vehicles = SumFormat(rows, kUsedVehicleFormat);
    StatGroup group;
    for (const QString& format : FormatsOf("SI")) {
        StatLine line{IsPurchaseReturn(format) ? "-" : " ", format, SumFormat(rows, format)};
        if (format == kUsedVehicleLine) {
            if (vehicles == StatFigures()) {
                continue;
            }
            // Replaces the sum made above under the code list's number, as the statistics hold
            // these rows under another format.
            line = {"@", format, vehicles};
        } else if (format == kAuctionLine) {
            line = {"#", format, SumFormat(rows, kAuctionFormat)};
        } else if (format == "22") {
            // The audit has added the used vehicles to this format, but they have a line of their own.
            line.figures.count -= vehicles.count;
            line.figures.amount -= vehicles.amount;
            line.figures.tax -= vehicles.tax;
        }
        line.taxDiffers = line.figures.count != 0 && TaxDiffers(line.figures);
        group.total.Add(line.figures, IsPurchaseReturn(format) ? -1 : 1);
        group.lines.push_back(line);
    }
    return group;
}

void AddSales(const SqlRows& rows, StatisticsTable& table) {
    for (const QString& format : FormatsOf("PI")) {
        const bool subtracts = IsSalesReturn(format) || format == "38";
        const bool isSpecialTax = format == "37" || format == "38";
        StatFigures figures = SumFormat(rows, format);
        table.sales.lines.push_back(
            {subtracts ? "-" : " ", format, figures, !isSpecialTax && TaxDiffers(figures)});
        if (IsSalesReturn(format)) {
            // The line above already has its own copy of the figures, so it still shows the
            // zero-rate amounts. They are cleared here to keep them out of the total, and the sum
            // of returns goes to zeroRateReturns instead. Format 38 also subtracts but keeps its
            // zero-rate amounts.
            table.zeroRateReturns += std::exchange(figures.zeroRate, 0);
            figures.zeroRateCustoms = 0;
        }
        table.sales.total.Add(figures, subtracts ? -1 : 1);
    }
}

void AddNonDeductible(const SqlRow& row, StatisticsTable& table) {
    // The position of a code is its index in `nonDeductible`, whose fourth element is the total; a
    // new code needs a larger array as well. Codes "1" and "2" are not found and so are passed
    // over.
    static const QStringList kCodes{"3", "4", ""};
    const QString format = Code(row, "FORMAT_CD");
    const qsizetype index = kCodes.indexOf(Code(row, "CREDIT_DED_CD"));
    if (index >= 0 && (format.startsWith('2') || format == kUsedVehicleFormat) &&
        Code(row, "LEVY_TP") != "D") {
        const int sign = IsPurchaseReturn(format) ? -1 : 1;
        table.nonDeductible.at(index).Add(FiguresOf(row), sign);
        table.nonDeductible.back().Add(FiguresOf(row), sign);
    }
}

void CountInvoices(const SqlRow& row, StatisticsTable& table) {
    if (IsInStrArray(Code(row, "FORMAT_CD"), {u"31", u"32", u"35", u"37"})) {
        const QString levy = Code(row, "LEVY_TP");
        int64_t& counter =
            levy == "D" ? table.blankInvoices : (levy == "F" ? table.voidedInvoices : table.usedInvoices);
        counter += row.Int("INVO_NUMS");
    }
}

}  // namespace

void StatFigures::Add(const StatFigures& other, int sign) {
    // The sign is left out on purpose: 3 vouchers of 100 in all and one return of 40 give a count
    // of 4 and an amount of 60.
    count += other.count;
    amount += sign * other.amount;
    tax += sign * other.tax;
    zeroRateCustoms += sign * other.zeroRateCustoms;
    zeroRate += sign * other.zeroRate;
    exempt += sign * other.exempt;
}

QStringList BansWithStatistics() {
    return database::dmQAV().dbQavWin.Texts("SELECT DISTINCT BAN FROM QAVDB2_STAT");
}

StatisticsTable LoadStatisticsTable(const QString& ban) {
    const SqlRows rows = database::dmQAV().dbQavWin.Query("SELECT * FROM QAVDB2_STAT WHERE BAN = ?", {ban});
    StatisticsTable table{.purchases = Purchases(rows)};
    AddSales(rows, table);
    for (const SqlRow& row : rows) {
        AddNonDeductible(row, table);
        CountInvoices(row, table);
    }
    return table;
}

}  // namespace audit
