#include "support/invoice_lines.h"

#include "common/layouts/invoice.h"
#include "components/record_builder.h"

namespace support {

QString Invoice::Line(int serial) const {
    using namespace common::invoice;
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

QString InvoiceNo(int number) {
    return "AB" + QString::number(number).rightJustified(8, u'0');
}

QString UsedVehicleLine(const QString& invoiceNo) {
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

}  // namespace support
