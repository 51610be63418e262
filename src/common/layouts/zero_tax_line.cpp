#include "common/layouts/zero_tax_line.h"

#include "common/layouts/lists.h"
#include "components/characters.h"
#include "components/record.h"

namespace common {

TT02Rec ParseT02Line(QStringView line) {
    constexpr qsizetype kYearLength = 3;
    constexpr qsizetype kTrackLength = 2;
    const components::Record record(kZeroTaxLayout, line);
    const auto text = [&record](const char* name) { return record[name].PlainText().toString(); };
    // Parts of a field, cut where a character ends.
    const auto first = [&record](const char* name, qsizetype count) {
        return components::FirstCharacters(record[name].PlainText(), count).toString();
    };
    const auto rest = [&record](const char* name, qsizetype start) {
        return components::CharactersOf(record[name].PlainText(), start).toString();
    };
    return {.SaleBAN = text("BAN"),
            .HSN_CD = text("HSN_CD"),
            .VAT_LOSN_X9 = text("VAT_LOSN_X9"),
            .Data_YR = first("DATA_YYMM_X5", kYearLength),
            .Data_MM = rest("DATA_YYMM_X5", kYearLength),
            .INVO_YR = first("INVO_YM", kYearLength),
            .INVO_MM = rest("INVO_YM", kYearLength),
            .INVO_TRACK_NO = first("INVO_TRACK", kTrackLength),
            .INVO_NO = rest("INVO_TRACK", kTrackLength),
            .BuyerBAN = text("BUYER_BAN"),
            .ZTX_MK = text("EXPORT_MODE"),
            .Pass_MK = text("PCTS_MODE"),
            .ExitPort_Type = text("BILL_OF_SIGHT_TP"),
            .ExitPort_No = text("BILL_OF_SIGHT_NO"),
            .ExitPort_AMT = text("ZTX_S_AMT"),
            .ExitPort_Date = text("FGN_EXCH_DATE")};
}

}  // namespace common
