#pragma once

#include <QString>

namespace common {

/// One line of the zero-rate list, with its periods and its invoice number taken apart.
struct TT02Rec {
    QString SaleBAN;
    QString HSN_CD;
    QString VAT_LOSN_X9;
    QString Data_YR;
    QString Data_MM;
    QString INVO_YR;
    QString INVO_MM;
    QString INVO_TRACK_NO;  ///< The two letters.
    QString INVO_NO;
    QString BuyerBAN;
    QString ZTX_MK;   ///< Ground for the zero rate.
    QString Pass_MK;  ///< Customs clearance.
    QString ExitPort_Type;
    QString ExitPort_No;
    QString ExitPort_AMT;
    QString ExitPort_Date;
};

/// Nothing is trimmed or checked; a short line gives short or empty fields.
TT02Rec ParseT02Line(QStringView line);

}  // namespace common
