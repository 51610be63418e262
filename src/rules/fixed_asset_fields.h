#pragma once

#include "rules/rule_context.h"

// The field rules of a row of the fixed-asset refund list.
namespace rules {

enum class FixedAssetField {
    CROSS_FIELD_1_X,  ///< The row has the kind of voucher number that its format needs.
    INVO_YMD_X,
    INVO_TRACK,    ///< The track is given and assigned.
    INVO_TRACK_X,  ///< The track is given.
    INVO_NO_X,
    CS_COLL_VAT_NO_X,
    OTH_VOUCH_NO_X,
    FIXED_ASSETS_NM_X,
    FIXED_ASSETS_QTY_X,
    FIXED_ASSETS_AMT_X,
    FIXED_ASSETS_TAX_X,
    FIXED_AMT_TAX_X,  ///< The tax fits the amount, or the user wants to save it anyway.
    FIXED_AMT_TAX_C,  ///< The tax fits the amount; nobody is asked.
    FIXED_ASSETS_USE_X,
};

/// The fields that the rules of other fields depend on.
struct FixedAssetRow {
    QString INVO_YM;
    QString INVO_NO;  ///< Track and number.
    QString Format_CD;
    QString OTH_VOUCH_NO;
    QString CS_COLL_VAT_NO;
    QString FIXED_ASSETS_AMT;
    QString FIXED_ASSETS_TAX;
};

/// The answer of the two tax rules that refuses the row; there is nothing more to show.
inline constexpr QStringView kCanNotSave = u"canNotSave";

/// The message of the field's first failing rule, `kCanNotSave`, or the empty text when it passes.
QString FixAssetsValidate(FixedAssetField field, QStringView value, const FixedAssetRow& row,
                          const RuleContext& context);

/// The bracketed name of the field that an `invoice_code` concerns, its sign ignored; empty when it has none.
QString InvoiceCodeLabel(int64_t code);

/// Reports an `invoice_code`. True when the code allows saving anyway and the user chose to.
bool AskForceSave(int64_t code);

/// Formats 22 and 27 may be keyed in with the tax included and a tax of 0: splits such an amount.
void SplitTaxIncludedAmount(int64_t& amount, int64_t& tax, QStringView format);

}  // namespace rules
