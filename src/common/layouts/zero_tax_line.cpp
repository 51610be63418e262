#include "common/layouts/zero_tax_line.h"

#include "common/layouts/lists.h"
#include "components/record.h"

namespace common {

TT02Rec ParseT02Line(QStringView line) {
    constexpr qsizetype kYearLength = 3;
    constexpr qsizetype kTrackLength = 2;
    const components::Record record(kZeroTaxLayout, line);
    const auto text = [&record](const char* name) { return record[name].PlainText().toString(); };
    return {.SaleBAN = text("BAN"),
            .HSN_CD = text("HSN_CD"),
            .VAT_LOSN_X9 = text("VAT_LOSN_X9"),
            .Data_YR = text("DATA_YYMM_X5").left(kYearLength),
            .Data_MM = text("DATA_YYMM_X5").mid(kYearLength),
            .INVO_YR = text("INVO_YM").left(kYearLength),
            .INVO_MM = text("INVO_YM").mid(kYearLength),
            .INVO_TRACK_NO = text("INVO_TRACK").left(kTrackLength),
            .INVO_NO = text("INVO_TRACK").mid(kTrackLength),
            .BuyerBAN = text("BUYER_BAN"),
            .ZTX_MK = text("EXPORT_MODE"),
            .Pass_MK = text("PCTS_MODE"),
            .ExitPort_Type = text("BILL_OF_SIGHT_TP"),
            .ExitPort_No = text("BILL_OF_SIGHT_NO"),
            .ExitPort_AMT = text("ZTX_S_AMT"),
            .ExitPort_Date = text("FGN_EXCH_DATE")};
}

}  // namespace common
