/*
 * Decides which fields of a zero-rate record are starred and whether the record blocks its file.
 * MarkFields runs the field rules, with the invoice format found by the caller; IsBlocking then
 * weighs those marks together with some tests of its own. The `unmatched` mark is left to the
 * caller and has no part in blocking.
 */
#include "audit/lists/zero_tax_marks.h"

#include "common/text.h"
#include "rules/field_text.h"
#include "rules/zero_tax_fields.h"

namespace audit {

using common::IsBlank;
using common::IsInStrArray;

ZeroTaxMarks MarkFields(const ZeroTaxRecord& record, const QString& format,
                        const rules::RuleContext& context) {
    using enum rules::ZeroTaxField;
    // The rules for one field may depend on these others, so they are handed over with every
    // value.
    const rules::ZeroTaxRow row = {.INVO_YM = record.INVO_YM.toString(),
                                   .Format_CD = format,
                                   .EXPORT_MODE = record.EXPORT_MODE.toString(),
                                   .PCTS_MODE = record.PCTS_MODE.toString()};
    const auto fails = [&](rules::ZeroTaxField field, QStringView value) {
        // Validate answers with a text, and an empty one means that the field passes.
        return !rules::Validate(field, value, row, context).isEmpty();
    };

    ZeroTaxMarks marks;
    // Without an invoice number the track rules don't apply, and the number is only missed for
    // modes "4" to "7". With mode "5" and both fields blank, number and month are starred; with
    // mode "1" neither is.
    if (IsBlank(record.INVO_TRACK)) {
        marks.invoiceNo = IsInStrArray(record.EXPORT_MODE, {u"4", u"5", u"6", u"7"});
        marks.month = marks.invoiceNo && IsBlank(record.INVO_YM);
    } else if (format.isEmpty()) {
        // Without a format the rules have nothing to judge by, so number and month are both
        // starred unchecked.
        marks.invoiceNo = true;
        marks.month = true;
    } else {
        marks.invoiceNo = fails(INVO_TRACK, record.Track()) || fails(INVO_TRACK_X, record.Track()) ||
                          fails(INVO_NO, record.Number()) || fails(INVO_NO_X, record.INVO_TRACK);
        marks.month = fails(INVO_YM, record.INVO_YM) || fails(INVO_YM_X, record.INVO_YM);
    }
    marks.buyer = fails(BUYER_BAN, record.BUYER_BAN);
    marks.exportMode = fails(EXPORT_MODE, record.EXPORT_MODE);
    marks.customsMode = fails(PCTS_MODE, record.PCTS_MODE);
    marks.declarationType = fails(BILL_OF_SIGHT_TP, record.BILL_OF_SIGHT_TP);
    marks.declarationNo = fails(BILL_OF_SIGHT_NO_X, record.BILL_OF_SIGHT_NO) ||
                          fails(BILL_OF_SIGHT_NO, record.BILL_OF_SIGHT_NO);
    marks.amount = fails(ZTX_S_AMT_X, record.ZTX_S_AMT);
    // A date may be blank only with modes "4" and "9". One that is filled in must be a full date
    // and also pass its rule.
    marks.date = IsBlank(record.FGN_EXCH_DATE) ? !IsInStrArray(record.EXPORT_MODE, {u"4", u"9"})
                                               : !rules::IsFullRocDate(record.FGN_EXCH_DATE) ||
                                                     fails(FGN_EXCH_DATE_X, record.FGN_EXCH_DATE);
    return marks;
}

bool IsBlocking(const ZeroTaxRecord& record, const QString& format, const ZeroTaxMarks& marks) {
    const bool unknownGround = !common::IsDigits(record.EXPORT_MODE) || record.EXPORT_MODE == u"0";
    const bool unknownMode = !IsInStrArray(record.PCTS_MODE, {u"1", u"2"});
    // A starred customs mode of "1" or "2" blocks only in this combination; elsewhere it stays a
    // warning.
    const bool wrongMode =
        marks.customsMode && format == u"31" && IsInStrArray(record.EXPORT_MODE, {u"8", u"9"});
    // With mode "8" a blank date is starred by MarkFields but doesn't block, while a wrong date
    // does.
    const bool missingDateTolerated = record.EXPORT_MODE == u"8" && IsBlank(record.FGN_EXCH_DATE);
    // The marks for month, invoice number, buyer and export mode are not consulted, so by
    // themselves they only warn.
    return unknownGround || unknownMode || wrongMode || !common::HasNoLowerCase(record.Track()) ||
           marks.declarationType || marks.declarationNo || marks.amount ||
           (marks.date && !missingDateTolerated);
}

}  // namespace audit
