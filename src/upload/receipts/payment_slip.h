#pragma once

#include <array>

#include "components/record.h"

namespace upload {

/// The texts of the slip with which the tax is paid at a bank or a convenience store.
struct PaymentSlip {
    /// "401", "403" or "404", and the line that describes that form.
    QString formName;
    QString Title;
    QString TaxArea;
    QString FLG_DATE;
    /// "113 年 01－02 月".
    QString period;
    QString BAN;
    QString businessName;
    QString address;
    QString taxRegistrationNo;
    QString responsiblePerson;
    QString telephone;
    QString DUE_DATE;
    QString tax;
    std::array<QString, 3> barcodes;
    QString notes;
    /// The server says that the time for paying has passed.
    bool overdue = false;
};

/// The slip for a payment record and the business's receipt. Throws when the tax is no whole number.
PaymentSlip MakePaymentSlip(const components::Record& receipt, const components::Record& payment);

/// The month as the slip prints it: both months of the filing period for a two-monthly filer.
QString FnGetMonthByVAT_FLG_Mode(const QString& VAT_FLG_MODE, const QString& month);

}  // namespace upload
