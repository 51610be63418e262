/*
 * Audits one business's auction file in passes: CheckVouchers collects the findings of the
 * records, WriteErrorList turns them into the list, and only a file without findings goes on to
 * statistics and its audit mark. CheckAuctionFile runs these passes in a callback to
 * AuditVoucherFile. The checked vouchers run parallel to the records, and the list pairs the two
 * by index. A voucher of a business outside the audit ends the passes before the list is written.
 */
#include "audit/invoices/auction_audit.h"

#include "audit/error_list.h"
#include "audit/invoices/voucher_file.h"
#include "audit/statistics_rows.h"
#include "common/audit_marks.h"
#include "common/layouts/vouchers.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "platform/progress.h"
#include "rules/tax_checks.h"
#include "rules/voucher_rules.h"

namespace audit {

namespace {

using common::field::Text;
using components::Record;
using components::RecordFile;

// clang-format off
constexpr auto kErrorFields = components::DefineFields({
    Text("HSN_CD", 6), Text("BL_YM", 12), Text("BAN", 20), Text("VAT_LOSN_X9", 14), Text("CB_NO_1", 20),
    Text("CB_NO_2", 12), Text("CB_NO_3", 12), Text("CB_NO_4", 12), Text("GOODS_NAME", 20), Text("OWNER_BAN", 12),
    Text("OWNER_NAME", 20), Text("AUC_DATE", 12), Text("AUC_AMT", 18), Text("CERT_DATE", 14), Text("PRS_AMT", 16),
    Text("PRS_TAX", 16), Text("SPACE", 20)});
// clang-format on
constexpr components::RecordLayout kErrorLayout(kErrorFields, {.padByDisplayWidth = true});

constexpr qsizetype kRuleLength = 244;

// The element at index i belongs to record i. `county` is what CountyOf returned, which the list
// shows in place of the record's own HSN_CD.
struct CheckedVoucher {
    QString county;
    common::TRtn codes;
};

QString ListName(const BusinessAudit& audit) {
    return audit.Ban() + "_T09";
}

/// A field of the voucher file, found when the program is built.
consteval const components::TParsingFieldDef& Field(std::string_view name) {
    return common::kAuctionLayout[name];
}

// The values are matched to the voucher's members by position, so their order matters: a swapped
// pair of texts would compile unnoticed.
rules::AuctionVoucher VoucherOf(const Record& record, const QString& county) {
    const auto text = [&record](const components::TParsingFieldDef& field) {
        return record[field].PlainText();
    };
    return {county,
            text(Field("BL_YM")),
            text(Field("BAN")),
            text(Field("VAT_LOSN_X9")),
            text(Field("CB_NO_1")),
            text(Field("CB_NO_2")),
            text(Field("CB_NO_3")),
            text(Field("CB_NO_4")),
            text(Field("GOODS_NAME")),
            text(Field("OWNER_BAN")),
            text(Field("OWNER_NAME")),
            text(Field("AUC_DATE")),
            text(Field("AUC_AMT")),
            text(Field("CERT_DATE")),
            text(Field("PRS_AMT")),
            text(Field("PRS_TAX"))};
}

// The wording depends on how the check failed. Without basic data, the user is told that the
// number is unknown; with it, the business exists but is not among the audited units, and the
// console leaves out the hint to check the branch data.
void ReportForeignVoucher(const BusinessAudit& audit, int number, QStringView ban, bool hasBasicData) {
    const char* fault = " 未在營業人基本資料中，請確認基本資料有該統編之相關資料!";
    if (hasBasicData) {
        fault = audit.console ? " 有誤" : " 有誤，請確認該統編是否在總分支機構相關資料中!";
    }
    // One call of arg fills the four places in a single pass, so a percent sign in the path is not
    // taken for a placeholder.
    platform::ShowMessage(
        QString("[檔案：%1]審核有誤!!\r\r第 %2 筆資料的統編：%3%4")
            .arg(audit.PathOf(common::kAuctionLayout), QString::number(number), ban, fault));
}

/// Nothing, after a message, when a voucher belongs to some other business.
std::optional<std::vector<CheckedVoucher>> CheckVouchers(const BusinessAudit& audit,
                                                         const RecordFile& records) {
    CountyUpdate counties("法院拍賣進項憑證申報檔", audit.console);
    VoucherOwners owners;
    platform::Progress progress("進銷項資料[" + audit.Ban() + "]審核中...", records.RecordCount());
    std::vector<CheckedVoucher> vouchers;
    for (const Record& record : records) {
        const QString county = counties.CountyOf(record[Field("HSN_CD")].PlainText());
        const rules::AuctionVoucher voucher = VoucherOf(record, county);
        const auto& owner = owners.Find(voucher.BAN);
        // The owner is tested first because the second test reads it. A voucher passes only when
        // its business has basic data and is one of the units under audit.
        if (!owner || !audit.context.units.contains(owner->BAN)) {
            // Each earlier record left one element, so size + 1 is the number of this one: with
            // two checked, it is the third.
            ReportForeignVoucher(audit, static_cast<int>(vouchers.size()) + 1, voucher.BAN,
                                 owner.has_value());
            return std::nullopt;
        }
        vouchers.push_back({county, rules::CheckAuctionVoucher(voucher, *owner, audit.context)});
        progress.Advance();
    }
    return vouchers;
}

ErrorList::Header ListHeader(const rules::TBanRec& business) {
    const QString contact = "統一編號: " + business.BAN + " (" + common::gWorkPeriod +
                            ")      聯絡人電話:" + ContactPhone(business.BAN);
    // The texts are captured as copies, since the header is made after ListHeader has returned and
    // its local `contact` is gone.
    return [contact, name = business.Name](int page) {
        // clang-format off
        return PageBreak(page, "") + QStringList{
            "",
            "版本 " + common::gVersion + "   " + common::gVersionDateText + "     ***  法院或行政執行機關拍定或承受貨物申報進項憑證明細資料檔審核錯誤清單  ***",
            "[QAVWR210] *** 網路申報審核系統 ***  ",
            HeaderLine(contact, "        PAGE:", page, 100),
            "公司名稱: " + name,
            " ",
            "縣市  所屬        營業人(拍定人/      稅籍          執行                         執行       執行           執行        應稅貨物              原所有人    原所有人名稱            拍定或          拍定或        證（明）書    進項憑證金額    得扣抵          在  檔",
            "代號  年月        承受人)統一編號     編號          案號(機關名稱)               案號(年度) 案號(字)       案號(第)    品  名                統一編號                            承受日期        承受價額      發文日期                      進項稅額        位  置",
            " "};
        // clang-format on
    };
}

// The order of the steps matters: the copied columns are shortened, the county is replaced, and
// the marks go on last, because a later Set would replace the marked text.
QString ErrorLine(const Record& record, const CheckedVoucher& voucher, int number) {
    using namespace rules::auction_code;
    // clang-format off
    static const std::map<int64_t, const char*> kMarkedColumns = {
        {kBan, "BAN"}, {kCounty, "HSN_CD"}, {kRegistrationNo, "VAT_LOSN_X9"}, {kPeriod, "BL_YM"},
        {kCaseAuthority, "CB_NO_1"}, {kCaseYear, "CB_NO_2"}, {kCaseWord, "CB_NO_3"}, {kCaseNo, "CB_NO_4"},
        {kGoodsName, "GOODS_NAME"}, {kOwnerBan, "OWNER_BAN"}, {kOwnerName, "OWNER_NAME"},
        {kSaleDate, "AUC_DATE"}, {kSaleAfterPeriod, "AUC_DATE"}, {kCertificateDate, "CERT_DATE"},
        {kCertificateOutOfRange, "CERT_DATE"}, {kCertificateBeforeSale, "CERT_DATE"}, {kPrice, "AUC_AMT"},
        {kInputAmount, "PRS_AMT"}, {kInputTax, "PRS_TAX"}, {kInputTaxMismatch, "PRS_TAX"}};
    // clang-format on
    constexpr std::pair<const char*, int> kShortened[] = {
        {"CB_NO_1", 8}, {"CB_NO_3", 3}, {"GOODS_NAME", 10}, {"OWNER_NAME", 10}};

    components::RecordBuilder line(kErrorLayout);
    CopyColumns(record, line, false);
    // The lengths count characters while the layout pads by display width: eight double-width
    // characters of CB_NO_1 take 16 of its 20 places.
    for (const auto& [column, length] : kShortened) {
        line.Set(column, record[column].PlainText().left(length).toString());
    }
    line.Set("HSN_CD", voucher.county).Set("SPACE", "  " + QString::number(number));
    for (const int64_t code : voucher.codes) {
        // `at` throws for a code that the map lacks, so a new auction code needs an entry there.
        // Codes may share a column, as kInputTax and kInputTaxMismatch do.
        MarkColumn(line, kMarkedColumns.at(code), true);
    }
    return line.Line();
}

/// Returns the number of vouchers with findings.
int WriteErrorList(const BusinessAudit& audit, const RecordFile& records,
                   const std::vector<CheckedVoucher>& vouchers) {
    ErrorList list(ErrorListPath(ListName(audit)), ListHeader(audit.context.business));
    int listed = 0;
    for (int index = 0; index < records.RecordCount(); ++index) {
        list.EnsurePage();
        if (!vouchers[index].codes.empty()) {
            list.AddEntry(ErrorLine(records[index], vouchers[index], index + 1));
            ++listed;
        }
    }
    list.AddLines({QString(kRuleLength, u'='), QString(kRuleLength, u'-'),
                   "      備註：(1)加註[*]者，表示該欄項資料有誤，請核對原始憑證，釐正「登錄」錯誤資料，"
                   "經核對無誤者始可上傳網路申報。",
                   VoucherErrorTotal(listed)});
    list.Save();
    return listed;
}

// Adds the vouchers up to one row for each pair of business and deduction code. Two vouchers of
// one business with the same code and taxes of 50 and 70 share a row, adding 2 to its items and
// 120 to TXL_TAX.
void BuildAuctionStatistics(const RecordFile& records) {
    std::map<std::pair<QString, QString>, StatisticsRow> rows;
    for (const Record& record : records) {
        const QString ban = record[Field("BAN")].AsString();
        const QString deduction = record[Field("CREDIT_DED_CD")].AsString();
        const StatisticsRow empty = {
            .BAN = ban, .FORMAT_CD = "AU", .LEVY_TP = "1", .CREDIT_DED_CD = deduction};
        // try_emplace inserts the empty row only for a new key, and otherwise gives back the one
        // already being summed.
        StatisticsRow& row = rows.try_emplace({ban, deduction}, empty).first->second;
        ++row.P_S_ITEM_NUMS;
        row.TXL_S_AMT += rules::DigitsToInt64(record[Field("PRS_AMT")].PlainText());
        row.TXL_TAX += rules::DigitsToInt64(record[Field("PRS_TAX")].PlainText());
    }
    database::SqlTransaction transaction(database::dmQAV().dbQavWin);
    for (const auto& [key, row] : rows) {
        InsertStatistics(row);
    }
    transaction.Commit();
}

}  // namespace

Verdict CheckAuctionFile(const BusinessAudit& audit, bool withStatistics) {
    return AuditVoucherFile(audit, common::kAuctionLayout, ListName(audit), [&](const MediaFile& file) {
        const auto vouchers = CheckVouchers(audit, file.records);
        if (!vouchers) {
            return Verdict::Blocked;
        }
        if (WriteErrorList(audit, file.records, *vouchers) > 0) {
            DeleteBanStatistics(audit.context.units.keys());
            PreviewErrorLists(ListName(audit));
            return Verdict::Blocked;
        }
        if (withStatistics) {
            BuildAuctionStatistics(file.records);
        }
        // The mark comes last, so it is not written here when building the statistics throws. It
        // does not depend on statistics being asked for.
        common::WriteAuditCrc(audit.Ban(), common::AuditedFile::Auction, file.crc);
        return Verdict::Clean;
    });
}

}  // namespace audit
