/*
 * Gives names to the fields of a zero-rate line, reads its amount and adds amounts up by customs
 * mode. The fields are views and hold no text, so a ZeroTaxRecord must not outlive the text of its
 * line.
 */
#include "audit/lists/zero_tax_record.h"

#include <QRegularExpression>

#include "common/amounts.h"
#include "common/text.h"

namespace audit {

ZeroTaxRecord::ZeroTaxRecord(const components::Record& line)
    : BAN(line["BAN"].PlainText()),
      HSN_CD(line["HSN_CD"].PlainText()),
      VAT_LOSN_X9(line["VAT_LOSN_X9"].PlainText()),
      DATA_YYMM_X5(line["DATA_YYMM_X5"].PlainText()),
      INVO_YM(line["INVO_YM"].PlainText()),
      INVO_TRACK(line["INVO_TRACK"].PlainText()),
      BUYER_BAN(line["BUYER_BAN"].PlainText()),
      EXPORT_MODE(line["EXPORT_MODE"].PlainText()),
      PCTS_MODE(line["PCTS_MODE"].PlainText()),
      BILL_OF_SIGHT_TP(line["BILL_OF_SIGHT_TP"].PlainText()),
      BILL_OF_SIGHT_NO(line["BILL_OF_SIGHT_NO"].PlainText()),
      ZTX_S_AMT(line["ZTX_S_AMT"].PlainText()),
      FGN_EXCH_DATE(line["FGN_EXCH_DATE"].PlainText()) {}

std::optional<int64_t> ZeroTaxRecord::Amount() const {
    static const QRegularExpression kDecimal(R"(^[-+]?[0-9]*\.[0-9]*$)");
    const QStringView text = common::Trim(ZTX_S_AMT);
    if (const std::optional<int64_t> whole = common::TryToInt(text)) {
        return whole;
    }
    if (kDecimal.match(text.toString()).hasMatch()) {
        return common::RoundOff(text.toDouble());
    }
    return std::nullopt;
}

void ZeroRateTotals::Add(QStringView PCTS_MODE, int64_t amount) {
    if (PCTS_MODE == u"1" || PCTS_MODE == u"2") {
        Total& total = PCTS_MODE == u"2" ? customs : nonCustoms;
        ++total.count;
        total.sum += amount;
    }
}

}  // namespace audit
