#pragma once

#include "components/record.h"
#include "reports/document.h"
#include "upload/receipts/payment_slip.h"
#include "upload/receipts/tax_notice.h"

// The three documents that an upload brings back.

namespace upload {

/// The taxpayer's copy of form 401, 403 or 404, for a receipt of one of these forms.
reports::Document ReceiptCopyReport(const QString& ban, const components::Record& receipt);

reports::Document TaxNoticeReport(const TaxNotice& notice);

reports::Document PaymentSlipReport(const PaymentSlip& slip);

}  // namespace upload
