#pragma once

#include <QHash>

#include "components/record_file.h"

namespace audit {

/// One line of the fixed-asset refund list, its values trimmed.
struct TFARRec528 {
    explicit TFARRec528(const components::Record& line);

    QString Period() const { return BL_YR + BL_MM; }

    QString BL_YR;
    QString BL_MM;
    QString HSN_CD;
    QString BAN;
    QString VAT_LOSN_X9;
    QString INVO_DATE;
    QString INVO_TRACK_NO;  ///< Or the number of another voucher, a customs certificate or an auction case.
    QString FA_REF_NM;
    QString FA_REF_QTY;
    // The line's own amount and tax, zoned. Several lines may share one invoice: see `InvoiceClaims`.
    QString FA_REF_AMT_Singl;
    QString FA_REF_TAX_Singl;
    QString USE_NM;
};

struct AmountAndTax {
    int64_t amount = 0;
    int64_t tax = 0;
};

/// What the lines of a refund list claim for each invoice, all together.
class InvoiceClaims {
public:
    /// Throws when an amount or a tax is no number.
    explicit InvoiceClaims(const components::RecordFile& list);

    AmountAndTax SumFarInvoice(const TFARRec528& record) const;

private:
    QHash<QString, AmountAndTax> sums_;
};

}  // namespace audit
