/*
 * Classifies purchase records by their format and deduction codes, and cuts the voucher number out
 * of the record's text.
 */
#include "audit/invoices/asset_purchase.h"

#include "common/layouts/invoice.h"
#include "common/text.h"

namespace audit {

using common::IsInStrArray;
using components::Record;
using namespace common::invoice;

// Both codes must match: deduction code 2 qualifies with format 21, but not with format 23.
bool IsFixedAssetPurchase(const Record& invoice) {
    return invoice[CREDIT_DED_CD].PlainText() == u"2" &&
           IsInStrArray(invoice[FORMAT_CD].PlainText(), {u"21", u"22", u"25", u"26", u"27", u"28"});
}

bool IsOtherVoucher(const Record& purchase) {
    return IsInStrArray(purchase[FORMAT_CD].PlainText(), {u"22", u"27"});
}

bool IsCustomsCertificate(const Record& purchase) {
    return purchase[FORMAT_CD].PlainText() == u"28";
}

QStringView VoucherNumber(const Record& purchase) {
    // A customs number reaches four characters back into the seller's field.
    const int extra = IsCustomsCertificate(purchase) ? 4 : 0;
    // The result is a view that owns no text, so the record has to outlive it.
    return purchase.PlainText().mid(P_FIELD3.StartPos - extra, P_FIELD3.Size + extra).trimmed();
}

}  // namespace audit
