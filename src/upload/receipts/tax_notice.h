#pragma once

#include "components/record.h"

namespace upload {

/// The texts of the letter that tells a business how much tax it still has to pay, and by when.
struct TaxNotice {
    QString office;
    QString period;
    QString ban;
    QString formName;
    QString businessName;
    QString receiptNumber;
    QString taxRegistrationNo;
    QString filingDate;
    QString responsiblePerson;
    QString filingCount;
    QString agentName;
    QString address;
    QString dueDate;
    QString tax;
    QString printDate;
};

/// Whether the declaration was filed with tax still unpaid.
bool NeedsTaxNotice(const components::Record& receipt);

/// The notice for a receipt, with the basic data that the business `ban` has now.
TaxNotice MakeTaxNotice(const QString& ban, const components::Record& receipt);

}  // namespace upload
