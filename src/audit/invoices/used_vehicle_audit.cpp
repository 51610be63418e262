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

rules::UsedVehicleVoucher VoucherOf(const Record& record, const QString& county) {
    const auto text = [&record](const char* field) { return record[field].PlainText(); };
    return {.HSN_CD = county,
            .SELLER_BAN = text("SELLER_BAN"),
            .VAT_LOSN = text("VAT_LOSN"),
            .DATA_YM = text("DATA_YM"),
            .INVO_TRACK = text("INVO_TRACK_NO").left(InvoiceLine::kTrackLength),
            .INVO_NO = text("INVO_TRACK_NO").mid(InvoiceLine::kTrackLength),
            .CAR_NO = text("CAR_NO"),
            .INVO_DATE = text("INVO_DATE"),
            .SALE_AMT = text("SALE_AMT"),
            .S_ITEM_TAX = text("S_ITEM_TAX"),
            .O_C_OWNER_BAN = text("O_C_OWNER_BAN"),
            .O_C_OWNER_NAME = text("O_C_OWNER_BAN"),  // The file has no name.
            .BUY_DATE = text("BUY_DATE"),
            .BUYER_AMT = text("BUYER_AMT"),
            .PRS_AMT = text("PRS_AMT"),
            .PRS_TAX = text("PRS_TAX"),
            .PT_CRD_PURCHS = text("PT_CRD_PURCHS"),
            .VOUCH_TP = text("VOUCH_TP"),
            .OTH_VOUCH_NM = text("OTH_VOUCH_NM"),
            .CAR_TYPE = text("CAR_TYPE")};
}

NetAndTax SaleOnInvoice(const InvoiceLine& invoice, int rate) {
    const int64_t amount = DigitsToInt64(invoice[common::invoice::SALE_AMT_N12]);
    const int64_t tax = DigitsToInt64(invoice[common::invoice::BUSI_TAX_N10]);
    if (tax > 0) {
        return {amount, tax};
    }
    const int64_t net = rules::NetOfGross(amount, rate);
    return {net, amount - net};
}

/// The vouchers that name one invoice.
struct Claims {
    std::vector<size_t> vouchers;
    NetAndTax sales;
};

UsedVehicleFindings CheckVouchers(const BusinessAudit& audit, const RecordFile& records,
                                  const InvoiceFile& invoices) {
    VoucherProgress progress("T03_U資料與進銷項資料比對中...\r已核對筆數：", records.RecordCount());
    const SalesIndex index(invoices);
    CountyUpdate counties("中古車申報檔", audit.console);
    VoucherOwners owners;
    UsedVehicleFindings findings;
    std::map<int, Claims> claimsByInvoice;
    for (const Record& record : records) {
        const QString county = counties.CountyOf(record);
        const rules::UsedVehicleVoucher voucher = VoucherOf(record, county);
        const QStringView invoiceNo = record["INVO_TRACK_NO"].PlainText();
        const auto& seller = owners.Find(voucher.SELLER_BAN);
        rules::Findings found = {rules::CheckUsedVehicleVoucher(
            voucher, seller ? *seller : audit.context.business, audit.context)};
        found.AddIf(!index.IsUsableInvoiceNo(invoiceNo), code::kTrack);
        found.AddIf(!common::IsDigits(record["SEQ_NO"].PlainText()), code::kSerialNo);

        const NetAndTax sale = {DigitsToInt64(voucher.SALE_AMT, -1), DigitsToInt64(voucher.S_ITEM_TAX, -1)};
        findings.voucherSales += sale;
        if (const std::optional<int> invoice = index.Find(voucher.SELLER_BAN, invoiceNo)) {
            claimsByInvoice[*invoice].vouchers.push_back(findings.vouchers.size());
            claimsByInvoice[*invoice].sales += sale;
        } else {
            found.Add(code::kInvoiceNotFound);
        }
        findings.vouchers.push_back({county, std::move(found.codes)});
        progress.Advance();
    }
    for (const auto& [position, claims] : claimsByInvoice) {
        const NetAndTax invoiced = SaleOnInvoice(invoices[position], audit.context.usedVehicleRate);
        findings.invoiceSales += invoiced;
        if (claims.sales.Gross() > invoiced.Gross()) {
            for (const size_t voucher : claims.vouchers) {
                findings.vouchers[voucher].codes.push_back(code::kExceedsInvoice);
            }
        }
    }
    return findings;
}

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
        StatisticsRow& row = rows[record["SELLER_BAN"].AsString()];
        ++row.P_S_ITEM_NUMS;
        row.TXL_S_AMT += DigitsToInt64(record["PRS_AMT"].PlainText());
        row.TXL_TAX += DigitsToInt64(record["PT_CRD_PURCHS"].PlainText());
    }
    database::SqlTransaction transaction(database::dmQAV().dbQavWin);
    for (auto& [ban, row] : rows) {
        row.BAN = ban;
        row.LEVY_TP = "1";
        row.CREDIT_DED_CD = "1";
        row.INCLUDE_TAX = "1";
        for (const char* format : {"22", "99"}) {
            row.FORMAT_CD = format;
            AddToStatistics(row);
        }
    }
    transaction.Commit();
}

}  // namespace

Verdict CheckUsedCarFile(const BusinessAudit& audit, const InvoiceFile& invoices) {
    const QString listName = UsedVehicleListName(audit);
    return AuditVoucherFile(audit, common::kUsedVehicleLayout, listName, [&](const MediaFile& file) {
        const UsedVehicleFindings findings = CheckVouchers(audit, file.records, invoices);
        WriteUsedVehicleList(audit, file.records, findings);
        const Verdict verdict = VerdictOf(findings);
        if (verdict == Verdict::Blocked) {
            DeleteBanStatistics(audit.context.units.keys());
        } else {
            AddVouchersToStatistics(file.records);
            common::WriteAuditCrc(audit.Ban(), common::AuditedFile::UsedCar, file.crc);
        }
        if (verdict != Verdict::Clean) {
            PreviewErrorLists(listName);
        }
        return verdict;
    });
}

}  // namespace audit
