#include "transfer/export/export_kinds.h"

#include "common/layouts/adjustment.h"
#include "common/layouts/database_text.h"
#include "common/layouts/declaration.h"
#include "common/layouts/deduction.h"
#include "common/layouts/invoice.h"
#include "common/layouts/lists.h"
#include "common/layouts/vouchers.h"
#include "common/period.h"
#include "common/text.h"
#include "components/characters.h"
#include "transfer/media_files.h"
#include "transfer/tables.h"

namespace transfer {
namespace {

using common::IsBlank;
using components::CharactersOf;
using components::FirstCharacters;
using components::RecordBuilder;
using database::SqlRow;
namespace invoice = common::invoice;

/// The track, filled with blanks to its two characters, and the number.
QString TrackAndNumber(const SqlRow& row, const char* numberColumn) {
    const QString track = row.Text("INVO_TRACK");
    const qsizetype fill = std::max<qsizetype>(kTrackLength - components::CharacterCount(track), 0);
    return track + QString(fill, u' ') + row.Text(numberColumn);
}

/// The first of the texts that is not blank.
QString FirstGiven(std::initializer_list<QString> texts) {
    const auto* found = std::find_if(texts.begin(), texts.end(), [](auto& text) { return !IsBlank(text); });
    return found == texts.end() ? QString() : *found;
}

void CompleteInvoice(RecordBuilder& line, const SqlRow& row) {
    const QString format = row.Text("FORMAT_CD");
    const QString buyer = row.Text("BUYER_BAN");
    if (IsCustomsPurchase(format)) {
        const QString certificate = row.Text("CS_COLL_VAT_NO");
        line.Set(invoice::P_FIELD1, buyer);
        line.Set(invoice::P_FIELD2, "    " + FirstCharacters(certificate, kCustomsHeadLength).toString());
        line.Set(invoice::P_FIELD3,
                 CharactersOf(certificate, kCustomsHeadLength, invoice::P_FIELD3.Size).toString());
        return;
    }
    const bool countsInvoices = IsPurchase(format) && IsSummary(row.Text("SUMY_MK"));
    line.Set(invoice::P_FIELD1, format == u"36" ? buyer : FirstGiven({buyer, row.Text("INVO_E_NO")}));
    line.Set(invoice::P_FIELD2, countsInvoices
                                    ? row.Text("SUMY_COPY").rightJustified(kSummaryCountLength, u'0')
                                    : row.Text("SELLER_BAN"));
    line.Set(invoice::P_FIELD3, FirstGiven({row.Text("OTH_VOUCH_NO"), TrackAndNumber(row, "INVO_B_NO")}));
}

void CompleteUsedVehicle(RecordBuilder& line, const SqlRow& row) {
    line.Set("DATA_YM", FirstCharacters(row.Text("DATA_YYMM_X5"), common::kPeriodLength).toString());
    line.Set("SELLER_BAN", row.Text("BAN"));
    line.Set("INVO_TRACK_NO", TrackAndNumber(row, "INVO_NO"));
}

void CompleteZeroTax(RecordBuilder& line, const SqlRow& row) {
    line.Set("DATA_YYMM_X5", row.Text("BL_YM"));
    line.Set("INVO_TRACK", TrackAndNumber(row, "INVO_NO"));
    const bool throughCustoms = row.Text("PCTS_MODE") == "2";
    if (!throughCustoms) {
        line.Set("BILL_OF_SIGHT_NO", QString());
    }
}

void CompleteZeroTaxText(RecordBuilder& line, const SqlRow& row) {
    line.Set("DATA_YYMM_X5", row.Text("BL_YM"));
    // A number without a track must not be read back as one that begins with its track.
    line.Set("INVO_TRACK",
             IsBlank(row.Text("INVO_NO")) ? row.Text("INVO_TRACK") : TrackAndNumber(row, "INVO_NO"));
}

void CompleteFixedAsset(RecordBuilder& line, const SqlRow& row) {
    constexpr const auto& kLayout = common::kFixedAssetLayout;
    constexpr int kYearLength = kLayout["BL_YR"].Size;
    const QString period = row.Text("BL_YM");
    line.Set("BL_YR", FirstCharacters(period, kYearLength).toString());
    line.Set("BL_MM", CharactersOf(period, kYearLength).toString());
    line.Set("INVO_DATE", row.Text("INVO_YMD"));
    line.Set("INVO_TRACK_NO", FirstGiven({row.Text("INVO_TRACK") + row.Text("INVO_NO"),
                                          row.Text("OTH_VOUCH_NO"), row.Text("CS_COLL_VAT_NO")}));
    line.Set("FA_REF_NM", row.Text("FIXED_ASSETS_NM"));
    line.Set("FA_REF_QTY", row.Text("FIXED_ASSETS_QTY"));
    SetField(line, kLayout["FA_REF_AMT"], row.Value("FIXED_ASSETS_AMT"));
    SetField(line, kLayout["FA_REF_TAX"], row.Value("FIXED_ASSETS_TAX"));
    line.Set("USE_NM", row.Text("FIXED_ASSETS_USE"));
}

void CompleteDeclaration(RecordBuilder& line, const SqlRow& row) {
    constexpr QChar kFullWidthBlank = u'\u3000';
    line.Set("VAT_PFN_X8", FirstGiven({row.Text("VAT_PFN_X8"), "00000000"}));
    line.Set("DECLNT", row.Text("DECLNT").remove(kFullWidthBlank));
    const QString telephone = row.Text("DECLNT_TEL");
    qsizetype start = 0;
    for (const char* part : kTelephoneFields) {
        const auto& field = common::kDeclarationLayout.FieldByName(part);
        line.Set(field, CharactersOf(telephone, start, field.Size).toString());
        start += field.Size;
    }
}

}  // namespace

// A missing track or number sorts as an empty one, which is how an import stores it.
constexpr ExportKind kInvoiceExport{
    .layout = common::kInvoiceLayout,
    .table = kInvoiceTable,
    .order = "FORMAT_CD, COALESCE(INVO_TRACK, ''), COALESCE(INVO_B_NO, ''), SERIAL_NO_N7",
    .serialField = "SERIAL_NO_N7",
    .complete = CompleteInvoice,
    .completeReads =
        "FORMAT_CD BUYER_BAN CS_COLL_VAT_NO SUMY_MK INVO_E_NO SUMY_COPY SELLER_BAN OTH_VOUCH_NO INVO_TRACK "
        "INVO_B_NO",
};

constexpr ExportKind kUsedVehicleExport{
    .layout = common::kUsedVehicleLayout,
    .table = kUsedVehicleTable,
    .order = "INVO_TRACK, INVO_NO, SERIAL_NO_N7",
    .serialField = "SEQ_NO",
    .complete = CompleteUsedVehicle,
    .completeReads = "DATA_YYMM_X5 BAN INVO_TRACK INVO_NO",
};

constexpr ExportKind kAuctionExport{
    .layout = common::kAuctionLayout,
    .table = kAuctionTable,
    .order = "ITEM_NO",
};

constexpr ExportKind kZeroTaxExport{
    .layout = common::kZeroTaxLayout,
    .table = kZeroTaxTable,
    .order = "PCTS_MODE, EXPORT_MODE, FGN_EXCH_DATE, COALESCE(BILL_OF_SIGHT_TP, ''), ITEM_NO",
    .complete = CompleteZeroTax,
    .completeReads = "BL_YM INVO_TRACK INVO_NO PCTS_MODE",
};

constexpr ExportKind kFixedAssetExport{
    .layout = common::kFixedAssetLayout,
    .table = kFixedAssetTable,
    .order = "INVO_YMD, COALESCE(INVO_TRACK, ''), COALESCE(INVO_NO, ''), ITEM_NO",
    .complete = CompleteFixedAsset,
    .completeReads =
        "BL_YM INVO_YMD INVO_TRACK INVO_NO OTH_VOUCH_NO CS_COLL_VAT_NO FIXED_ASSETS_NM FIXED_ASSETS_QTY "
        "FIXED_ASSETS_AMT FIXED_ASSETS_TAX FIXED_ASSETS_USE",
};

constexpr ExportKind kDeclarationExport{
    .layout = common::kDeclarationLayout,
    .table = kDeclarationTable,
    .order = "FLG_TMS, DATA_TP",
    .complete = CompleteDeclaration,
    .completeReads = "VAT_PFN_X8 DECLNT DECLNT_TEL",
};

constexpr ExportKind kDeductionExport{
    .layout = common::kDeductionLayout,
    .table = kDeductionTable,
    .order = "FLG_TMS",
};

constexpr ExportKind kAdjustmentExport{
    .layout = common::kAdjustmentLayout,
    .table = kAdjustmentTable,
    .condition = "BAN = ? AND DCRD_MK = ?",
    .order = "DATA_YR, DATA_MM",
};

constexpr ExportKind kZeroTaxTextExport{
    .layout = common::kZeroTaxTextLayout,
    .table = kZeroTaxTable,
    .order = "ITEM_NO",
    .complete = CompleteZeroTaxText,
    .completeReads = "BL_YM INVO_TRACK INVO_NO",
};

constexpr ExportKind kInvoiceBookExport{
    .layout = common::kInvoiceBookLayout,
    .table = kInvoiceBookTable,
    .order = "INVO_TRACK, INVO_B_NO",
};

constexpr ExportKind kApplicantExport{
    .layout = common::kApplicantTextLayout,
    .table = kApplicantTable,
    .database = &database::TdmQAV::dbQavMain,
    .order = "BAN",
};

constexpr ExportKind kAgentExport{
    .layout = common::kAgentTextLayout,
    .table = kAgentTable,
    .database = &database::TdmQAV::dbQavMain,
    .condition = "AGENT_BAN_IDN = ?",
    .order = "AGENT_BAN_IDN",
};

}  // namespace transfer
