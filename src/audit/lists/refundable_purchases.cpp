/*
 * Indexes the purchases for which a refund can be claimed and finds the one that a line of the
 * refund list refers to. The constructor fills one index from the invoice file and another from
 * the auction vouchers; Find tries the invoices first. CheckAgainstPurchase then compares the
 * claim with the recorded figures.
 */
#include "audit/lists/refundable_purchases.h"

#include "audit/invoices/asset_purchase.h"
#include "audit/lists/list_run.h"
#include "common/layouts/invoice.h"
#include "common/layouts/vouchers.h"
#include "common/period.h"

namespace audit {
namespace {

using components::Record;

/// Stands for the month in the key of a customs certificate, which is found whatever its date.
constexpr QStringView kAnyMonth = u"any month";

}  // namespace

Excess CheckAgainstPurchase(const RefundablePurchase& purchase, const AmountAndTax& claim) {
    const AmountAndTax& recorded = purchase.recorded;
    // Here the recorded amount may contain the tax, so only the sums can be compared. Against
    // 10500 with no tax, a claim of 10000 and 500 fits, while 10000 and 501 marks both columns.
    if (purchase.mayIncludeTax && recorded.amount > 0 && recorded.tax == 0) {
        const bool exceeds = claim.amount + claim.tax > recorded.amount;
        return {exceeds, exceeds};
    }
    // A claim equal to or below the recorded figures is no excess.
    return {claim.amount > recorded.amount, claim.tax > recorded.tax};
}

RefundablePurchases::RefundablePurchases(const Filing& filing) {
    AddInvoices(filing.Invoices());
    AddAuctionVouchers(filing.RecordsOf(common::kAuctionLayout));
}

void RefundablePurchases::AddInvoices(const components::RecordFile& file) {
    using namespace common::invoice;
    for (int line = 0; line < file.RecordCount(); ++line) {
        const Record invoice = file[line];
        if (!IsFixedAssetPurchase(invoice)) {
            continue;
        }
        const RefundablePurchase purchase = {
            .buyer = invoice[P_FIELD1].Trimmed().toString(),
            .registrationNo = invoice[VAT_LOSN_X9].Trimmed().toString(),
            .recorded = {invoice[SALE_AMT_N12].AsInteger(), invoice[BUSI_TAX_N10].AsInteger()},
            .mayIncludeTax = IsOtherVoucher(invoice),
            .line = line};
        // The month is part of the key for other purchases, so an invoice is found only if its
        // month matches the start of the record's date.
        const QStringView month =
            IsCustomsCertificate(invoice) ? kAnyMonth : invoice[DATA_YYMM_X5].PlainText();
        // try_emplace keeps the first line when a key occurs again; later ones are ignored.
        invoices_.try_emplace(
            IndexKey({purchase.buyer, purchase.registrationNo, VoucherNumber(invoice), month}), purchase);
    }
}

void RefundablePurchases::AddAuctionVouchers(const components::RecordFile& file) {
    for (int line = 0; line < file.RecordCount(); ++line) {
        const Record voucher = file[line];
        if (voucher["CREDIT_DED_CD"].Trimmed() != u"2") {
            continue;
        }
        // Buyer and registration number stay out of this key, so a voucher is found even if they
        // differ, and the audit can report the difference.
        auctionVouchers_.try_emplace(
            IndexKey(
                {voucher["BL_YM"].Trimmed(), voucher["CB_NO_4"].Trimmed(), voucher["GOODS_NAME"].Trimmed()}),
            RefundablePurchase{.buyer = voucher["BAN"].Trimmed().toString(),
                               .registrationNo = voucher["VAT_LOSN_X9"].Trimmed().toString(),
                               .recorded = {voucher["PRS_AMT"].AsInteger(), voucher["PRS_TAX"].AsInteger()},
                               .mayIncludeTax = true,
                               .line = line});
    }
}

const RefundablePurchase* RefundablePurchases::Find(const TFARRec528& record) const {
    const RefundablePurchase* invoice = FindPurchaseInvoice(record);
    return invoice ? invoice : FindAuctionVoucher(record);
}

const RefundablePurchase* RefundablePurchases::FindPurchaseInvoice(const TFARRec528& record) const {
    const auto ofMonth = [&](QStringView month) {
        return LookUp(invoices_, {record.BAN, record.VAT_LOSN_X9, record.INVO_TRACK_NO, month});
    };
    // The record does not say which kind of voucher it names, so both keys are tried.
    const RefundablePurchase* dated = ofMonth(QStringView(record.INVO_DATE).left(common::kPeriodLength));
    const RefundablePurchase* customs = ofMonth(kAnyMonth);
    // If both are found, the one that comes earlier in the file wins. Without a customs
    // certificate the result is the dated invoice, or null if there is none either.
    return !customs || (dated && dated->line < customs->line) ? dated : customs;
}

const RefundablePurchase* RefundablePurchases::FindAuctionVoucher(const TFARRec528& record) const {
    // The parts must match the key built in AddAuctionVouchers. The text from Period() is a
    // temporary that lives until LookUp has returned, which is long enough for the view of it.
    return LookUp(auctionVouchers_, {record.Period(), record.INVO_TRACK_NO, record.FA_REF_NM.trimmed()});
}

const RefundablePurchase* RefundablePurchases::LookUp(const Index& index,
                                                      std::initializer_list<QStringView> key) {
    const auto found = index.find(IndexKey(key));
    // The pointer leads into the index, so it must not be used after this object is gone.
    return found == index.end() ? nullptr : &found->second;
}

}  // namespace audit
