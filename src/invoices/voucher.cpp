/*
 * Wraps a voucher row for the checks before a save and turns the codes they find into one Verdict.
 * FindCheckCodes copies the row's columns into the record that the rules check, and
 * ReportCheckCodes passes the resulting codes one by one to a form's reporter. Columns are read
 * through Voucher::Text, so one that the row lacks reaches the checks as an empty string instead
 * of failing.
 */
#include "invoices/voucher.h"

#include <algorithm>

#include "common/text.h"

namespace invoices {

QString InvoiceNumber(int64_t number) {
    constexpr qsizetype kDigits = 8;
    // Leading zeros restore the stored width: 1234 becomes "00001234".
    return common::PadLeft(QString::number(number), kDigits, "0");
}

bool Voucher::Holds(QAnyStringView column, std::initializer_list<QStringView> values) const {
    return common::IsInStrArray(Text(column), values);
}

bool Voucher::IsBlank(QAnyStringView column) const {
    return common::IsBlank(Text(column));
}

database::InvoiceRange Voucher::Range() const {
    // The numbers stay text as the row holds them, leading zeros included; nothing is parsed here.
    return {Text("BAN"), Text("INVO_TRACK"), Text("INVO_B_NO"), Text("INVO_E_NO")};
}

rules::TRtn FindCheckCodes(const Voucher& voucher, const rules::RuleContext& context) {
    // The record holds views, so it must be made and checked within one expression.
    return rules::CheckInvoiceRecord({.FORMAT_CD = voucher.Text("FORMAT_CD"),
                                      .VAT_LOSN_X9 = voucher.Text("VAT_LOSN_X9"),
                                      .DATA_YYMM_X5 = voucher.Text("DATA_YYMM_X5"),
                                      .P_FIELD1 = voucher.Text("BUYER_BAN"),
                                      .P_FIELD2 = voucher.Text("SELLER_BAN"),
                                      .InvoiceTrack = voucher.Text("INVO_TRACK"),
                                      .InvoiceNo = voucher.Text("INVO_B_NO"),
                                      .InvoiceEndNo = voucher.Text("INVO_E_NO"),
                                      .OtherDocNo = voucher.Text("OTH_VOUCH_NO"),
                                      .CustomsNo = voucher.Text("CS_COLL_VAT_NO"),
                                      .SummaryCount = voucher.Text("SUMY_COPY"),
                                      .SALE_AMT_N12 = voucher.Text("SALE_AMT_N12"),
                                      .LEVY_TP = voucher.Text("LEVY_TP"),
                                      .BUSI_TAX_N10 = voucher.Text("BUSI_TAX_N10"),
                                      .CREDIT_DED_CD = voucher.Text("CREDIT_DED_CD"),
                                      .SP_TAX_RATE = voucher.Text("SP_TAX_RATE"),
                                      .SUMY_MK = voucher.Text("SUMY_MK"),
                                      .PCTS_MODE = voucher.Text("PCTS_MODE")},
                                     context);
}

Verdict ReportCheckCodes(const rules::TRtn& codes, const Voucher& voucher,
                         std::span<const CheckCaption> captions, CheckCodeReporter report) {
    // A code found several times is reported once, so the user is not asked the same thing twice.
    for (const int64_t code : rules::RemoveDuplicateCodes(codes)) {
        const auto listed = std::ranges::find(captions, code, &CheckCaption::code);
        // A code that the form does not list still goes to the reporter, with its number but an
        // empty caption and column, so it cannot slip through unreported.
        const CheckCaption finding =
            listed == captions.end() ? CheckCaption{static_cast<int>(code)} : *listed;
        // The first refusal ends the loop, and its column is the one to return to. When the user
        // forces one finding, the verdict is allowed and the next code is still reported.
        if (Verdict verdict = report(finding, voucher); !verdict.allowed) {
            return verdict;
        }
    }
    // Reached when there were no codes or the reporter allowed each of them; the default Verdict
    // lets the save go on.
    return {};
}

}  // namespace invoices
