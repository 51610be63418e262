#pragma once

#include "platform/sql_row.h"

namespace declarations {

/// Who files a return: the business itself or an agent.
struct ReturnDeclarant {
    QString DECL_MK;
    QString DECLNT;
    QString DECLNT_IDN;
    QString DECLNT_CER;
    QString areaCode;
    QString number;
    QString extension;

    /// From a row of QAVDB1_APPLYER.
    static ReturnDeclarant OfApplicant(const platform::SqlRow& applicant);
    /// From a row of QAVDB1_TAX_RTN, which keeps the three parts of the telephone number in one column.
    static ReturnDeclarant OfReturn(const platform::SqlRow& row);
    /// The name is cut to what a return holds.
    void WriteToReturn(platform::SqlRow& row) const;

    /// "自行申報", "委託申報" or nothing.
    QString FilingText() const;
    /// E.g. "02-12345678#9".
    QString PhoneText() const;
};

}  // namespace declarations
