/*
 * Builds the text lines of made-up invoice, used-vehicle, auction, zero-rate and fixed-asset
 * files. A test changes the struct fields it cares about and the Line methods place them by field
 * name, while the two fixed templates take only the value that varies. Line ends are added by the
 * functions that join lines, except in those templates, which carry their own.
 */
#include "support/invoice_lines.h"

#include "common/layouts/invoice.h"
#include "common/layouts/lists.h"
#include "components/record_builder.h"

namespace support {

QString Invoice::Line(int serial) const {
    using namespace common::invoice;
    // The buyer goes into P_FIELD1 and the seller into P_FIELD2, so ban and partner swap places
    // between purchases and sales.
    const bool purchase = format.startsWith(u'2');
    return components::RecordBuilder(common::kInvoiceLayout)
        .Set(FORMAT_CD, format)
        .Set(VAT_LOSN_X9, losn)
        .Set(SERIAL_NO_N7, serial)
        .Set(DATA_YYMM_X5, period)
        .Set(P_FIELD1, purchase ? ban : partner)
        .Set(P_FIELD2, purchase ? partner : ban)
        .Set(P_FIELD3, number)
        .Set(SALE_AMT_N12, amount)
        .Set(LEVY_TP, levy)
        .Set(BUSI_TAX_N10, tax)
        .Set(CREDIT_DED_CD, purchase ? deduction : QString())
        .Set(SP_TAX_RATE, specialRate)
        .Set(SUMY_MK, summary)
        .Set(PCTS_MODE, customsMode)
        .Line();
}

QByteArray InvoiceFileContent(const std::vector<Invoice>& invoices) {
    QByteArray content;
    int serial = 0;
    for (const Invoice& invoice : invoices) {
        content += invoice.Line(++serial).toUtf8() + "\r\n";
    }
    return content;
}

QByteArray ManyInvoicesFileContent(int count) {
    std::vector<Invoice> invoices;
    invoices.reserve(count);
    for (int number = 1; number <= count; ++number) {
        // Amounts run from 1001 to 1096, drop to 1000 at number 97 and then repeat.
        invoices.push_back({.number = InvoiceNo(number), .amount = 1000 + number % 97});
    }
    return InvoiceFileContent(invoices);
}

QString InvoiceNo(int number) {
    // 7 becomes AB00000007; a number of more than eight digits is not cut.
    return "AB" + QString::number(number).rightJustified(8, u'0');
}

QString UsedVehicleLine(const QString& invoiceNo) {
    // The amounts agree with each other: 105000 is 100000 plus 5000 tax, and 10000 is 5 percent of
    // 200000.
    return QString(
               "A|%1|0000001|%2|%3|%4|ABC-1234|1130115|000000200000|000000010000|A123456789|1121201|"
               "000000105000|000000100000|000000005000|000000005000|1||1\r\n")
        .arg(kLosn, kPeriod, kBan, invoiceNo);
}

QString AuctionLine(const QString& deductionCode) {
    return QString(
               "A|%1|%2|%3|範例地方法院民事執行處|112|司執|123|機器|%4|範例公司|1130110|00000000001050|"
               "1130120|"
               "00000000001000|00000000000050|%5\r\n")
        .arg(kPeriod, kBan, kLosn, kAgentBan, deductionCode);
}

QString ZeroTaxSale::Line() const {
    return components::RecordBuilder(common::kZeroTaxLayout)
        .Set("BAN", ban)
        .Set("HSN_CD", county)
        .Set("VAT_LOSN_X9", losn)
        .Set("DATA_YYMM_X5", period)
        .Set("INVO_YM", month)
        .Set("INVO_TRACK", number)
        .Set("BUYER_BAN", buyer)
        .Set("EXPORT_MODE", ground)
        .Set("PCTS_MODE", customsMode)
        .Set("BILL_OF_SIGHT_TP", declarationType)
        .Set("BILL_OF_SIGHT_NO", declarationNo)
        .Set("ZTX_S_AMT", amount)
        .Set("FGN_EXCH_DATE", date)
        .Line();
}

Invoice ZeroTaxSale::ToInvoice() const {
    // Without an invoice number the sale becomes format 36 instead of 31, and without a month it
    // falls back to the filing period.
    return {.format = number.isEmpty() ? "36" : "31",
            .number = number,
            .amount = amount,
            .tax = 0,
            .levy = "2",
            .partner = buyer,
            .customsMode = customsMode,
            .period = month.isEmpty() ? period : month};
}

QString FixedAssetClaim::Line() const {
    return components::RecordBuilder(common::kFixedAssetLayout)
        .Set("BL_YR", period.left(3))
        .Set("BL_MM", period.mid(3))
        .Set("HSN_CD", county)
        .Set("BAN", ban)
        .Set("VAT_LOSN_X9", losn)
        .Set("INVO_DATE", date)
        .Set("INVO_TRACK_NO", number)
        .Set("FA_REF_NM", name)
        .Set("FA_REF_QTY", quantity)
        .Set("FA_REF_AMT", amount)
        .Set("FA_REF_TAX", tax)
        .Set("USE_NM", use)
        .Line();
}

}  // namespace support
