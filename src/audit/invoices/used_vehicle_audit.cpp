/*
 * Checks the used-vehicle vouchers one by one and against the invoices they name, then lets the
 * worst finding decide what happens to the statistics. CheckVouchers goes through the records
 * once, keeps the codes of each and gathers its claim on an invoice; CheckClaims weighs the claims
 * when all are in. Both fill one UsedVehicleFindings, whose vouchers run parallel to the records,
 * so that an index means the same voucher in both. CheckUsedCarFile has the error list written
 * from these findings before it acts on the verdict.
 */
#include "audit/invoices/used_vehicle_audit.h"

#include "audit/error_list.h"
#include "audit/invoices/sales_index.h"
#include "audit/invoices/used_vehicle_list.h"
#include "audit/invoices/voucher_file.h"
#include "audit/statistics_rows.h"
#include "common/audit_marks.h"
#include "common/layouts/vouchers.h"
#include "rules/tax_checks.h"
#include "rules/voucher_rules.h"

namespace audit {

namespace {

namespace code = rules::vehicle_code;
using components::Record;
using components::RecordFile;
using rules::DigitsToInt64;

/// A field of the voucher file, found when the program is built.
consteval const components::TParsingFieldDef& Field(std::string_view name) {
    return common::kUsedVehicleLayout[name];
}

rules::UsedVehicleVoucher VoucherOf(const Record& record, const QString& county) {
    const auto text = [&record](const components::TParsingFieldDef& field) {
        return record[field].PlainText();
    };
    // One field holds track and number together. The first kTrackLength characters are the track
    // and all the rest is the number: with a length of 2, AB12345678 gives AB and 12345678.
    const QStringView invoiceNo = text(Field("INVO_TRACK_NO"));
    return {.HSN_CD = county,
            .SELLER_BAN = text(Field("SELLER_BAN")),
            .VAT_LOSN = text(Field("VAT_LOSN")),
            .DATA_YM = text(Field("DATA_YM")),
            .INVO_TRACK = invoiceNo.left(InvoiceLine::kTrackLength),
            .INVO_NO = invoiceNo.mid(InvoiceLine::kTrackLength),
            .CAR_NO = text(Field("CAR_NO")),
            .INVO_DATE = text(Field("INVO_DATE")),
            .SALE_AMT = text(Field("SALE_AMT")),
            .S_ITEM_TAX = text(Field("S_ITEM_TAX")),
            .O_C_OWNER_BAN = text(Field("O_C_OWNER_BAN")),
            .O_C_OWNER_NAME = text(Field("O_C_OWNER_BAN")),  // The file has no name.
            .BUY_DATE = text(Field("BUY_DATE")),
            .BUYER_AMT = text(Field("BUYER_AMT")),
            .PRS_AMT = text(Field("PRS_AMT")),
            .PRS_TAX = text(Field("PRS_TAX")),
            .PT_CRD_PURCHS = text(Field("PT_CRD_PURCHS")),
            .VOUCH_TP = text(Field("VOUCH_TP")),
            .OTH_VOUCH_NM = text(Field("OTH_VOUCH_NM")),
            .CAR_TYPE = text(Field("CAR_TYPE"))};
}

// An invoice without a tax of its own is taken to include the tax in its amount. The tax is then
// what the net leaves over, not a second calculation, so rounding cannot make the two miss the
// amount: if NetOfGross makes 10000 of 10500, the tax is 500.
NetAndTax SaleOnInvoice(const SalesIndex::Sale& invoice, int rate) {
    if (invoice.tax > 0) {
        return {invoice.amount, invoice.tax};
    }
    const int64_t net = rules::NetOfGross(invoice.amount, rate);
    return {net, invoice.amount - net};
}

/// A voucher that names an invoice of the file.
struct Claim {
    // Points into the SalesIndex, which must outlive the claim.
    const SalesIndex::Sale* invoice;
    // Index in the findings' vouchers, where CheckClaims adds its code.
    size_t voucher;
    NetAndTax sale;
};

/// Marks the vouchers that together claim more than their invoice sold, and adds up what the claimed invoices
/// sold.
void CheckClaims(std::vector<Claim> claims, int rate, UsedVehicleFindings& findings) {
    // Brings the claims on one invoice together. The loop ends a group at the first claim on
    // another invoice, so unsorted claims would split a group, miss an excess and add the same
    // invoice to the total twice.
    std::ranges::stable_sort(claims, {}, [](const Claim& claim) { return claim.invoice->position; });
    for (auto first = claims.begin(); first != claims.end();) {
        const auto last = std::find_if(first, claims.end(),
                                       [&](const Claim& claim) { return claim.invoice != first->invoice; });
        NetAndTax claimed;
        std::for_each(first, last, [&](const Claim& claim) { claimed += claim.sale; });
        const NetAndTax invoiced = SaleOnInvoice(*first->invoice, rate);
        findings.invoiceSales += invoiced;
        // The gross sums are compared, so a different split into net and tax is no excess. Claims
        // of 6000 and 5000 on an invoice of 10500 make 11000, and both vouchers get the code; 5500
        // and 5000 just reach it, and neither does.
        if (claimed.Gross() > invoiced.Gross()) {
            std::for_each(first, last, [&](const Claim& claim) {
                findings.vouchers[claim.voucher].codes.push_back(code::kExceedsInvoice);
            });
        }
        first = last;
    }
}

UsedVehicleFindings CheckVouchers(const BusinessAudit& audit, const RecordFile& records,
                                  const SalesIndex& index) {
    VoucherProgress progress("T03_U資料與進銷項資料比對中...\r已核對筆數：", records.RecordCount());
    CountyUpdate counties("中古車申報檔", audit.console);
    VoucherOwners owners;
    UsedVehicleFindings findings;
    findings.vouchers.reserve(records.RecordCount());
    std::vector<Claim> claims;
    for (const Record& record : records) {
        const QString county = counties.CountyOf(record[Field("HSN_CD")].PlainText());
        const rules::UsedVehicleVoucher voucher = VoucherOf(record, county);
        const QStringView invoiceNo = record[Field("INVO_TRACK_NO")].PlainText();
        const auto& seller = owners.Find(voucher.SELLER_BAN);
        // A seller that owners does not find is checked with the data of the audited business
        // instead, so no voucher goes without these checks.
        rules::Findings found = {rules::CheckUsedVehicleVoucher(
            voucher, seller ? *seller : audit.context.business, audit.context)};
        found.AddIf(!index.IsUsableInvoiceNo(invoiceNo), code::kTrack);
        found.AddIf(!common::IsDigits(record[Field("SEQ_NO")].PlainText()), code::kSerialNo);

        const NetAndTax sale = {DigitsToInt64(voucher.SALE_AMT, -1), DigitsToInt64(voucher.S_ITEM_TAX, -1)};
        // Every voucher counts here, even one whose invoice is not found, while invoiceSales takes
        // only claimed invoices, once each.
        findings.voucherSales += sale;
        if (const SalesIndex::Sale* invoice = index.Find(voucher.SELLER_BAN, invoiceNo)) {
            // The size before the push_back below is the index this voucher is about to get, 2 for
            // the third record. Each record must therefore push exactly one voucher, after its
            // claim.
            claims.push_back({invoice, findings.vouchers.size(), sale});
        } else {
            // Without an invoice there is no claim, so a voucher never has both this code and
            // kExceedsInvoice.
            found.Add(code::kInvoiceNotFound);
        }
        findings.vouchers.push_back({county, std::move(found.codes)});
        progress.Advance();
    }
    // Has to wait for the last record: any voucher may add to an earlier claim, and the codes go
    // to entries that must exist by then.
    CheckClaims(std::move(claims), audit.context.usedVehicleRate, findings);
    return findings;
}

// The worst code of any voucher decides, and a file without codes stays Clean. std::max relies on
// the verdicts being declared in order of rising severity.
Verdict VerdictOf(const UsedVehicleFindings& findings) {
    Verdict verdict = Verdict::Clean;
    for (const UsedVehicleFindings::Voucher& voucher : findings.vouchers) {
        for (const int64_t found : voucher.codes) {
            verdict = std::max(verdict, IsVehicleCodeBlocking(found) ? Verdict::Blocked : Verdict::Warnings);
        }
    }
    return verdict;
}

/// The vouchers count among the purchases of format 22, and once more in a row of their own.
void AddVouchersToStatistics(const RecordFile& records) {
    std::map<QString, StatisticsRow> rows;
    for (const Record& record : records) {
        // One row for each seller, made when its first voucher turns up; the later ones add to it.
        StatisticsRow& row = rows[record[Field("SELLER_BAN")].AsString()];
        ++row.P_S_ITEM_NUMS;
        row.TXL_S_AMT += DigitsToInt64(record[Field("PRS_AMT")].PlainText());
        row.TXL_TAX += DigitsToInt64(record[Field("PT_CRD_PURCHS")].PlainText());
    }
    database::SqlTransaction transaction(database::dmQAV().dbQavWin);
    for (auto& [ban, row] : rows) {
        row.BAN = ban;
        row.LEVY_TP = "1";
        row.CREDIT_DED_CD = "1";
        row.INCLUDE_TAX = "1";
        // Only the format differs between the two rows: a seller with three vouchers gets a count
        // of 3 and the same sums in both.
        for (const char* format : {"22", "99"}) {
            row.FORMAT_CD = format;
            AddToStatistics(row);
        }
    }
    transaction.Commit();
}

}  // namespace

Verdict CheckUsedCarFile(const BusinessAudit& audit, const SalesIndex& sales) {
    const QString listName = UsedVehicleListName(audit);
    return AuditVoucherFile(audit, common::kUsedVehicleLayout, listName, [&](const MediaFile& file) {
        const UsedVehicleFindings findings = CheckVouchers(audit, file.records, sales);
        WriteUsedVehicleList(audit, file.records, findings);
        const Verdict verdict = VerdictOf(findings);
        if (verdict == Verdict::Blocked) {
            DeleteBanStatistics(audit.context.units.keys());
        } else {
            AddVouchersToStatistics(file.records);
            // The mark comes after the statistics, so a file whose vouchers could not be added,
            // because that threw, gets none.
            common::WriteAuditCrc(audit.Ban(), common::AuditedFile::UsedCar, file.crc);
        }
        // Warnings show the list too, though their vouchers went into the statistics.
        if (verdict != Verdict::Clean) {
            PreviewErrorLists(listName);
        }
        return verdict;
    });
}

}  // namespace audit
