#pragma once

#include "components/record.h"

namespace audit {

/// One line of the zero-rate list: views of its fields as they stand, with their blanks.
struct ZeroTaxRecord {
    explicit ZeroTaxRecord(const components::Record& line);

    QStringView Track() const { return INVO_TRACK.left(2); }
    QStringView Number() const { return INVO_TRACK.mid(2); }
    /// Rounded to a whole number; nothing when it is no number.
    std::optional<int64_t> Amount() const;

    QStringView BAN;
    QStringView HSN_CD;
    QStringView VAT_LOSN_X9;
    QStringView DATA_YYMM_X5;
    QStringView INVO_YM;
    QStringView INVO_TRACK;  ///< Track and number; blank when no invoice was issued.
    QStringView BUYER_BAN;
    QStringView EXPORT_MODE;
    QStringView PCTS_MODE;
    QStringView BILL_OF_SIGHT_TP;
    QStringView BILL_OF_SIGHT_NO;
    QStringView ZTX_S_AMT;
    QStringView FGN_EXCH_DATE;
};

/// The count and the sum of zero-rate sales, by customs mode.
struct ZeroRateTotals {
    struct Total {
        int64_t count = 0;
        int64_t sum = 0;
    };

    /// A sale of any other mode than "1" and "2" is left out.
    void Add(QStringView PCTS_MODE, int64_t amount);

    Total customs;
    Total nonCustoms;
};

}  // namespace audit
