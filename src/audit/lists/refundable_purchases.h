#pragma once

#include <unordered_map>

#include "audit/lists/fixed_asset_record.h"
#include "audit/returns/filing.h"

namespace audit {

/// A fixed asset as the invoice file or the auction file records its purchase.
struct RefundablePurchase {
    QString buyer;
    QString registrationNo;
    AmountAndTax recorded;
    /// Its kind of voucher may be recorded as one amount that includes the tax.
    bool mayIncludeTax = false;
    /// Its line in its file.
    int line = 0;
};

struct Excess {
    bool amount = false;
    bool tax = false;
};

/// Where `claim` goes beyond what was bought.
Excess CheckAgainstPurchase(const RefundablePurchase& purchase, const AmountAndTax& claim);

/// The fixed assets that a filing has bought, indexed as the lines of its refund list name them.
class RefundablePurchases {
public:
    explicit RefundablePurchases(const Filing& filing);

    /// The first matching invoice, else the first matching auction voucher, else null.
    const RefundablePurchase* Find(const TFARRec528& record) const;

private:
    using Index = std::unordered_map<QString, RefundablePurchase>;

    void AddInvoices(const components::RecordFile& file);
    void AddAuctionVouchers(const components::RecordFile& file);
    const RefundablePurchase* FindPurchaseInvoice(const TFARRec528& record) const;
    const RefundablePurchase* FindAuctionVoucher(const TFARRec528& record) const;
    static const RefundablePurchase* LookUp(const Index& index, std::initializer_list<QStringView> key);

    Index invoices_;
    Index auctionVouchers_;
};

}  // namespace audit
