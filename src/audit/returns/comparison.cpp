/*
 * Holds the boxes of a declaration against figures rebuilt from the invoice statistics, and
 * against the invoices themselves where special-rate sales are concerned. A consolidated return is
 * compared with the group's statistics and any other with the business's own, through one table of
 * box sums and tolerances; differences go to a report. Separate checks match line counts with the
 * statistics, two boxes of form 404 with the sales, and a branch's zero-rate list first with its
 * invoices and then with its declaration.
 */
#include "audit/returns/comparison.h"

#include <cstdlib>

#include "audit/audit_run.h"
#include "audit/returns/companion_files.h"
#include "common/amounts.h"
#include "common/layouts/invoice.h"
#include "common/layouts/vouchers.h"
#include "platform/prompter.h"
#include "rules/declaration/declaration_record.h"
#include "rules/declaration/from_statistics.h"
#include "rules/declaration/tolerance.h"

namespace audit {
namespace {

using components::Record;
using rules::Columns;
using rules::FormKind;
namespace invoice = common::invoice;

/// One compared figure: a sum of boxes and how many dollars it may be off.
struct Slot {
    int number;
    std::vector<int> boxes;
    int tolerance = 0;
    // Must stay declared after tolerance, from which it takes its default. {9, {9}, 100, 2000}
    // lets box 9 be off by 100, or by 2,000 on a consolidated return; a slot that names no
    // tolerance must match to the dollar.
    int consolidatedTolerance = tolerance;
};

// Slot numbers are the keys of the comparison and must be unique, or one result would overwrite
// another. Slots 44 and 45 are totals in which the negative boxes, 40 to 43, are taken off.
const std::vector<Slot>& Slots() {
    static const std::vector<Slot> slots = {
        // Taxable sales and their tax.
        {1, {1}, 100},
        {5, {5}, 100},
        {9, {9}, 100, 2000},
        {13, {13}, 100},
        {17, {17}},
        {52, {52, 54, 56, 58, 60, 62, 84}, 100},
        {63, {63}},
        {2, {2}, 5},
        {6, {6}, 5},
        {10, {10}, 5, 100},
        {14, {14}, 5},
        {18, {18}},
        {53, {53, 55, 57, 59, 61, 85}, 5},
        // Zero-rate and exempt sales.
        {23, {23}},
        {7, {7, 15}},
        {19, {19}},
        {4, {4}},
        {8, {8}},
        {12, {12}},
        {16, {16}},
        {62, {62}},
        {20, {20}},
        {24, {24}},
        // Purchases and their tax.
        {28, {28, 30}},
        {32, {32, 34}},
        {36, {36, 38}, 100},
        {78, {78, 80}, 1},
        {40, {40, 42}},
        {44, {28, 30, 32, 34, 36, 38, 78, 80, -40, -42}, 100},
        {29, {29, 31}},
        {33, {33, 35}, 5},
        {37, {37, 39}, 5},
        {79, {79, 81}, 1},
        {41, {41, 43}},
        {45, {29, 31, 33, 35, 37, 39, 79, 81, -41, -43}, 5},
    };
    return slots;
}

/// The amounts of the invoices that `wanted` picks, by their special-rate code.
template <typename Predicate>
std::map<int, int64_t> SumBySpecialRate(const Filing& filing, QStringView format, Predicate wanted) {
    std::map<int, int64_t> sums;
    for (const Record& record : filing.Invoices()) {
        if (record[invoice::FORMAT_CD].PlainText() == format && wanted(record)) {
            // A blank or unreadable code becomes 0 through toInt, so its amount lands under a key
            // that the sum over codes 1 to 7 does not read.
            sums[record[invoice::SP_TAX_RATE].PlainText().toInt()] +=
                record[invoice::SALE_AMT_N12].AsInteger();
        }
    }
    return sums;
}

/// Box 64 equals the tax on the returned special-rate sales of `seller`, or of anybody when that is empty.
bool FnChkRtnData64(const Filing& filing, int64_t declared, const QString& seller) {
    constexpr int kLastSalesRate = 7;
    auto returns = SumBySpecialRate(filing, u"38", [&seller](const Record& record) {
        return seller.isEmpty() || record[invoice::P_FIELD2].PlainText() == seller;
    });
    int64_t tax = 0;
    for (int code = 1; code <= kLastSalesRate; ++code) {
        // The tax is worked out on each code's total, not invoice by invoice, so rounding does not
        // add up over many small returns. A code without returns reads as 0.
        tax += rules::PercentOf(returns[code], filing.Facts().rates[code]);
    }
    return declared == tax;
}

bool CompareRecord(const Filing& filing, const Record& record, ReturnReports& reports) {
    const FormKind kind = rules::FormKindOf(record);
    const bool consolidated = IsConsolidated(record);
    const rules::DeclarationFacts& facts = filing.Facts();
    const Columns expected =
        rules::BuildDeclarationFromStat(kind, consolidated ? facts.group : facts.own, facts.rates);
    const Columns declared = rules::LoadDeclarationColumns(record);

    Comparison comparison;
    for (const Slot& slot : Slots()) {
        const int64_t media = expected.Sum(slot.boxes);
        const int64_t stated = declared.Sum(slot.boxes);
        const int tolerance = consolidated ? slot.consolidatedTolerance : slot.tolerance;
        // The difference must exceed the tolerance: at 100, sums of 50,100 and 50,000 still agree,
        // while 50,101 and 50,000 do not.
        comparison[slot.number] = {media, stated, std::abs(media - stated) > tolerance};
    }
    if (kind != FormKind::Form401 && filing.Has(kInvoiceFile) &&
        !FnChkRtnData64(filing, declared[64], consolidated ? QString() : filing.Ban())) {
        // The test used the invoices but the report shows the statistics' box 64, so the two
        // figures may look equal. That is why the flag is set outright.
        comparison[64] = {expected[64], declared[64], true};
    }

    const bool differs =
        std::ranges::any_of(comparison, [](const auto& entry) { return entry.second.differs; });
    if (differs) {
        reports.PrintError230(record, comparison);
    }
    return !differs;
}

/// All that can be said of a consolidated return whose branches' invoices are not at hand.
bool CheckReturnedSpecialTax(const Filing& filing, const Record& record) {
    const Columns declared = rules::LoadDeclarationColumns(record);
    if (rules::FormKindOf(record) == FormKind::Form401 ||
        declared[64] <= rules::PercentOf(declared[63], filing.Facts().rates[rules::kFivePercentRate])) {
        return true;
    }
    platform::MsgWarning("申報書(總機構彙總報繳)的64 欄金額有誤!", kAuditCaption);
    return false;
}

/// Zero-rate amounts by way of export; `kNoRows` where the statistics have none.
struct ZeroRated {
    // Keeps "no rows" apart from rows that add up to 0, which count as existing.
    static constexpr int64_t kNoRows = -1;

    ZeroRated(const database::Statistics& statistics, const QStringList& formats) {
        const auto sum = [&](const char* mode) {
            const database::StatFilter filter{.formats = formats, .PCTS_MODE = mode};
            return statistics.Has(filter) ? statistics.Sum(filter).ZAMT : kNoRows;
        };
        outsideCustoms = sum(rules::kNotThroughCustoms);
        throughCustoms = sum(rules::kThroughCustoms);
    }

    bool Exists() const { return outsideCustoms != kNoRows || throughCustoms != kNoRows; }

    int64_t outsideCustoms;
    int64_t throughCustoms;
};

QString ListAgainstInvoices(const QString& lead, const ZeroRated& listed, const ZeroRated& invoiced) {
    // A list without matching invoices is not refused here but goes on to be held against the
    // declaration. The message is for the case where neither has rows.
    if (!invoiced.Exists()) {
        return listed.Exists() ? QString() : "無" + lead + "之零稅率統計資料！請重新執行零稅率審核作業。";
    }
    if (listed.outsideCustoms + listed.throughCustoms != invoiced.outsideCustoms + invoiced.throughCustoms) {
        return lead + "之進銷項零稅率金額與零稅率資料統計金額不符！";
    }
    // With equal sums, the amounts through customs differ exactly when these do.
    if (listed.outsideCustoms != invoiced.outsideCustoms) {
        return lead + "之進銷項零稅率非經海關金額與零稅率資料統計金額不符！";
    }
    return {};
}

// Box 7 takes the amounts outside customs and box 15 those through customs. A mode without rows is
// not compared, and both messages can appear together.
QString ListAgainstDeclaration(const QString& lead, const ZeroRated& listed, const Columns& declared) {
    QString text;
    if (listed.outsideCustoms != ZeroRated::kNoRows && listed.outsideCustoms != declared[7]) {
        text += lead + "之零稅率非經海關金額與申報書金額不一致！\r";
    }
    if (listed.throughCustoms != ZeroRated::kNoRows && listed.throughCustoms != declared[15]) {
        text += lead + "之零稅率經海關金額與申報書金額不一致！";
    }
    return text;
}

}  // namespace

// The loop does not stop at the first difference, so each differing return gets its report. The
// uncovered consolidated return waits until the end and is checked only if the others agree, which
// keeps its warning from following their reports.
bool CompareWithStatistics(const Filing& filing, ReturnReports& reports) {
    bool agrees = true;
    std::optional<Record> uncovered;
    for (const Record& record : filing.Declaration()) {
        if (IsConsolidated(record) && !filing.SharesInvoices()) {
            uncovered = record;
        } else if (!CompareRecord(filing, record, reports)) {
            agrees = false;
        }
    }
    return agrees && (!uncovered || CheckReturnedSpecialTax(filing, *uncovered));
}

bool CheckTXTCnt(const Filing& filing) {
    const database::Statistics& statistics = filing.InvoiceStatistics();
    // Used vehicles are counted in rows of their own, and once more among the purchases.
    const int64_t items = statistics.Sum({.formats = {"AU", "99"}, .otherFormats = true}).NUMS;
    const int64_t vehicles = filing.Has(kUsedVehicleFile) ? statistics.Sum({{"99"}}).NUMS : 0;
    return vehicles == filing.RecordsOf(common::kUsedVehicleLayout).RecordCount() &&
           items - vehicles == filing.Invoices().RecordCount();
}

bool FnChkSpecByTET_Field58_Field84(const Filing& filing, const Columns& declared) {
    if (!filing.Has(kInvoiceFile)) {
        return true;
    }
    auto sales = SumBySpecialRate(
        filing, u"37", [](const Record& record) { return record[invoice::LEVY_TP].PlainText() == u"1"; });
    QStringList items;
    for (const auto& [code, box] : {std::pair{rules::kFivePercentRate, 58}, {rules::kBankingRate, 84}}) {
        // No tolerance applies. A code without sales reads as 0, so a box filled in without any
        // such invoice is reported too.
        if (sales[code] != declared[box]) {
            items << QString(
                         "%1.銷項資料中，特種稅額稅率代號%2的銷售金額合計數(%3)，需與404申報書的%4欄位的金額("
                         "%5)相符．")
                         .arg(items.size() + 1)
                         .arg(code)
                         .arg(common::FormatAmount(sales[code]))
                         .arg(box)
                         .arg(common::FormatAmount(declared[box]));
        }
    }
    if (!items.isEmpty()) {
        platform::ShowMessage(FailureLead(filing) + "\r" + items.join("\r\r"));
    }
    return items.isEmpty();
}

bool CheckZtxStat(const Filing& filing) {
    // Expects at least one record in the declaration. If the first is not a unit return, the
    // result is false without a message.
    const Record declaration = filing.Declaration()[0];
    if (!IsUnitReturn(declaration)) {
        return false;
    }
    const QString lead = "統編[" + filing.Ban() + "]";
    const ZeroRated listed(filing.Facts().own, {"ZT"});
    QString text = ListAgainstInvoices(lead, listed, ZeroRated(filing.Facts().own, {"31", "32", "35", "36"}));
    // The declaration is looked at only once the list has passed against the invoices, so the user
    // gets the findings of one stage at a time.
    if (text.isEmpty()) {
        text = ListAgainstDeclaration(lead, listed, rules::LoadDeclarationColumns(declaration));
    }
    if (!text.isEmpty()) {
        platform::ShowMessage(text);
    }
    return text.isEmpty();
}

}  // namespace audit
