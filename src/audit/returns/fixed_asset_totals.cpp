/*
 * Adds up the fixed-asset refund list and compares it with the boxes of the declaration. The
 * invoices are first indexed by voucher number; each line of the list is then matched to a
 * purchase, and lines without one are left out. What remains is summed into an amount and a tax,
 * which are held against the business's own return. The result is a text for the user, or an empty
 * string when nothing is exceeded.
 */
#include "audit/returns/fixed_asset_totals.h"

#include <QHash>

#include "audit/invoices/asset_purchase.h"
#include "common/amounts.h"
#include "common/layouts/invoice.h"
#include "common/layouts/lists.h"
#include "rules/declaration/declaration_record.h"
#include "rules/tax_checks.h"

namespace audit {
namespace {

using components::Record;
namespace invoice = common::invoice;

/// The fixed-asset purchases of an invoice file by voucher number.
class AssetPurchases {
public:
    explicit AssetPurchases(const components::RecordFile& invoices) {
        for (const Record& record : invoices) {
            if (IsFixedAssetPurchase(record)) {
                byNumber_[VoucherNumber(record)].push_back(record);
            }
        }
    }

    /// The first purchase that the line of the refund list refers to.
    std::optional<Record> DataInBuySale(const Record& asset) const {
        // The voucher number only narrows the search, since several purchases can share it; Fits
        // decides among them in file order.
        const auto found = byNumber_.constFind(asset["INVO_TRACK_NO"].Trimmed());
        if (found == byNumber_.constEnd()) {
            return std::nullopt;
        }
        const auto purchase =
            std::ranges::find_if(*found, [&asset](const Record& each) { return Fits(each, asset); });
        return purchase == found->end() ? std::nullopt : std::optional(*purchase);
    }

private:
    // Seller number and registration number always have to agree. The period is compared too,
    // except for customs certificates and for other vouchers whose list line has no date. Year and
    // month are joined for this, so "113" and "02" match the period "11302".
    static bool Fits(const Record& purchase, const Record& asset) {
        const bool undated = IsCustomsCertificate(purchase) ||
                             (IsOtherVoucher(purchase) && asset["INVO_DATE"].Trimmed().isEmpty());
        return purchase[invoice::P_FIELD1].Trimmed() == asset["BAN"].Trimmed() &&
               purchase[invoice::VAT_LOSN_X9].Trimmed() == asset["VAT_LOSN_X9"].Trimmed() &&
               (undated || purchase[invoice::DATA_YYMM_X5].PlainText() ==
                               RawText(asset, "BL_YR") + RawText(asset, "BL_MM"));
    }

    // The keys are views that own no text, so the invoice file given to the constructor has to
    // outlive this object. The filing's cached invoices do.
    QHash<QStringView, std::vector<Record>> byNumber_;
};

struct Totals {
    int64_t amount = 0;
    int64_t tax = 0;
};

Totals SumRefundList(const Filing& filing) {
    const AssetPurchases purchases(filing.Invoices());
    Totals totals;
    int64_t taxIncluded = 0;
    for (const Record& asset : filing.RecordsOf(common::kFixedAssetLayout)) {
        const std::optional<Record> purchase = purchases.DataInBuySale(asset);
        if (!purchase) {
            continue;
        }
        const int64_t amount = asset["FA_REF_AMT"].AsInteger();
        const int64_t tax = asset["FA_REF_TAX"].AsInteger();
        // An other voucher with a sale amount but no tax of its own counts as tax-included. Its
        // listed amount and tax are put back together, so 95 and 5 add 100 to the gross.
        if (IsOtherVoucher(*purchase) && (*purchase)[invoice::SALE_AMT_N12].AsInteger() > 0 &&
            (*purchase)[invoice::BUSI_TAX_N10].AsInteger() == 0) {
            taxIncluded += amount + tax;
        } else {
            totals.amount += amount;
            totals.tax += tax;
        }
    }
    // Split as one sum, as the statistics do, so that the roundings agree.
    const int64_t includedTax = rules::TaxInGross(taxIncluded, rules::kStandardRate);
    // The split only moves money between the two totals; their sum stays what the matched lines
    // add up to. Rounded to the nearest dollar at 5 percent, two grosses of 50 would hold a tax of
    // 2 each, but 100 as one sum holds 5.
    return {totals.amount + taxIncluded - includedTax, totals.tax + includedTax};
}

// All four values go into one call of arg, so a percent sign inside one of them is not taken for a
// placeholder.
QString ExcessText(const QString& what, int64_t listed, const QString& boxes, int64_t declared) {
    return QString("內容摘要%1總計( %2 )大於申報書(%3)欄( %4 )")
        .arg(what, common::FormatAmount(listed), boxes, common::FormatAmount(declared));
}

}  // namespace

QString FnChkRTN46And47(const Filing& filing) {
    const Totals listed = SumRefundList(filing);
    for (const Record& record : filing.Declaration()) {
        // Of a head office's returns only the unit return is its own; the consolidated one covers
        // other units' assets as well.
        if (filing.IsHeadOffice() && !IsUnitReturn(record)) {
            continue;
        }
        const rules::Columns columns = rules::LoadDeclarationColumns(record);
        const Totals declared{columns.Sum({42, 46}), columns.Sum({43, 47})};
        QStringList excesses;
        // Only an excess is reported. With 600 and 400 in the boxes, a list of 1000 passes and
        // 1001 does not.
        if (listed.amount > declared.amount) {
            excesses << ExcessText("金額", listed.amount, "42+46", declared.amount);
        }
        if (listed.tax > declared.tax) {
            excesses << ExcessText("稅額", listed.tax, "43+47", declared.tax);
        }
        if (!excesses.isEmpty()) {
            return " 固定資產退稅資料的" + excesses.join("，\r 及 ") + "。";
        }
    }
    return {};
}

}  // namespace audit
