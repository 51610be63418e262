#pragma once

#include "rules/rule_context.h"

// The field rules of a row of the zero-tax-rate sales list.
namespace rules {

/// Some fields have two groups of rules: the entry form refuses on the "_X" group and asks on the other.
enum class ZeroTaxField {
    INVO_TYPE,
    INVO_YM_X,
    INVO_YM,
    INVO_TRACK_X,
    INVO_TRACK,
    INVO_NO_X,  ///< The value is track and number.
    INVO_NO,
    BUYER_NAME_X,
    BUYER_BAN,
    EXPORT_MODE,
    PCTS_MODE,
    BILL_OF_SIGHT_TP,
    BILL_OF_SIGHT_NO_X,
    BILL_OF_SIGHT_NO,
    CERT_DOCU_NO,
    CERT_DOCU_NM,
    FGN_EXCH_DATE_X,
    ZTX_S_AMT_X,
};

/// The fields that the rules of other fields depend on.
struct ZeroTaxRow {
    QString INVO_YM;
    QString Format_CD;
    QString EXPORT_MODE;  ///< The ground for the zero rate, "1" to "9".
    QString PCTS_MODE;    ///< "2" through customs, "1" not.
};

/// The message of the field's first failing rule; empty when it passes.
QString Validate(ZeroTaxField field, QStringView value, const ZeroTaxRow& row, const RuleContext& context);

/// The month belongs to the period that the business is filing; any month does without basic data.
bool Check_YYY_MM(QStringView month, const RuleContext& context);

}  // namespace rules
