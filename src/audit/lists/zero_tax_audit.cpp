/*
 * Audits the zero-rate lists of a run's businesses, each against its registration, the field rules
 * and the sales of its invoice file. AuditBusiness settles whether the files allow an audit;
 * ZeroTaxAudit then takes the totals, checks the records, shows the error list and, if nothing
 * blocks, builds the statistics and writes the audit CRC. TakeTotals has to come before the first
 * CheckRecord, which needs both the totals and the lookup of sales. The findings of all records
 * gather in one verdict and one list of entries.
 */
#include "audit/lists/list_audits.h"
#include "audit/lists/list_run.h"
#include "audit/lists/zero_rate_sales.h"
#include "audit/lists/zero_tax_list.h"
#include "audit/returns/companion_files.h"
#include "audit/statistics_rows.h"
#include "common/audit_marks.h"
#include "common/identity.h"
#include "common/layouts/invoice.h"
#include "common/layouts/lists.h"
#include "common/media_lines.h"
#include "common/period.h"
#include "common/text.h"
#include "database/codes.h"
#include "platform/progress.h"

namespace audit {
namespace {

using common::AuditedFile;
using common::IsBlank;
using common::IsDigits;
using common::kZeroTaxLayout;
using common::Trim;

constexpr char kStatisticsFormat[] = "ZT";
constexpr char kOtherPeriod[] = "資料所屬年月與進入系統時所屬年月不一致，請檢查 ！！";

/// The audit of one business's zero-rate list, whose lines have the right length.
class ZeroTaxAudit {
public:
    // Members are initialised in the order of their declaration. LoadingText reads `run_` and
    // `filing_`, so both must be declared before `progress_`, and `progress_` before `file_`, so
    // that the progress is there while the list loads.
    ZeroTaxAudit(ListRun& run, const Filing& filing)
        : run_(run),
          filing_(filing),
          context_(rules::LoadRuleContext(filing.Business())),
          progress_({.text = LoadingText(kZeroTaxFile), .showTimer = true, .onCancel = StopCheck}),
          file_(MediaFile::Load(filing.Path(kZeroTaxFile), kZeroTaxLayout)) {}

    Verdict Run() {
        TakeTotals();
        progress_.Restart(LoadingText(kZeroTaxFile), file_.records.RecordCount());
        // The stop flag is read between records, so the one in hand is finished before a stop
        // takes effect.
        for (number_ = file_.records.RecordCount(); number_ > 0 && !platform::gStopFlag; --number_) {
            CheckRecord(ZeroTaxRecord(file_.records[number_ - 1]));
            progress_.Advance();
        }
        // A stopped run leaves here without an error list, and neither the statistics nor the
        // audit CRC are touched.
        if (platform::gStopFlag) {
            return Verdict::Blocked;
        }
        // Shown before the verdict is looked at, because a list that only has warnings must be
        // seen as well as one that is blocked.
        ShowErrorList();
        if (verdict_.Value() == Verdict::Blocked) {
            // A blocked list must not keep the CRC of an earlier audit, which would still mark it
            // as passed.
            common::DeleteAuditCrc(filing_.Ban(), AuditedFile::ZeroTax);
            return Verdict::Blocked;
        }
        BuildZtxStatistics();
        if (common::IsEmptyMediaFile(filing_.Path(kZeroTaxFile), true)) {
            return Verdict::Blocked;
        }
        common::WriteAuditCrc(filing_.Ban(), AuditedFile::ZeroTax, file_.crc);
        return verdict_.Value();
    }

private:
    QString LoadingText(const QString& ending) const {
        return run_.WaitText(filing_.Ban()) + "\r\n匯入資料檔[" + filing_.Path(ending) + "]...";
    }

    void TakeTotals() {
        for (const components::Record& line : file_.records) {
            const ZeroTaxRecord record(line);
            // An amount that is no number adds nothing to the sum, but its record still counts
            // when its mode is "1" or "2".
            totals_.listed.Add(record.PCTS_MODE, record.Amount().value_or(0));
        }
        // For a merged branch `sales_` and `totals_.invoiced` stay empty, so its totals can't
        // differ.
        if (!filing_.IsMergedBranch()) {
            progress_.Restart(LoadingText(kInvoiceFile));
            const components::RecordFile& invoices = filing_.Invoices();
            progress_.Restart(run_.WaitText(filing_.Ban()) + "\r\n銷項資料檢核中...");
            // `sales_` keeps a reference to the invoice records beyond this method, so the filing
            // must hold them for as long as the audit runs.
            totals_.invoiced = sales_.emplace(invoices, filing_.Ban()).Totals();
        }
    }

    void CheckRecord(const ZeroTaxRecord& record) {
        CheckOwner(record);
        CheckShapes(record);
        if (common::HasDoubleByteChar(record.INVO_TRACK)) {
            verdict_.Refuse(
                QString("檢查出統一編號 %1 之零稅率檔案第 < %2 > 筆，發票字軌中含有中文，請修正後再行審核。")
                    .arg(filing_.Ban(), QString::number(number_)));
            EndRun();
            return;
        }
        const Invoice invoice = FindInvoice(record);
        // A record of another period is refused before its fields are marked, so it gets no entry
        // in the error list.
        if (record.DATA_YYMM_X5 != context_.workPeriod) {
            Refuse(kOtherPeriod);
            EndRun();
            return;
        }
        ZeroTaxMarks marks = MarkFields(record, invoice.format, context_);
        marks.unmatched = invoice.unmatched;
        // Any record may be the cause of a difference in the totals, so it lists them all.
        const bool totalsDiffer = totals_.CustomsDiffer() || totals_.NonCustomsDiffer();
        if (marks.Any() || totalsDiffer) {
            verdict_.Warn();
            // A difference in the totals blocks even if no field is starred. With customs sales of
            // 1,000 listed and 900 invoiced, a list of five faultless records gets five entries
            // without stars, and the verdict is blocked.
            if (totalsDiffer || IsBlocking(record, invoice.format, marks)) {
                verdict_.Block();
            }
            // The records come from the last to the first, so putting each entry in front leaves
            // the list in the order of the file.
            entries_.prepend(ZeroTaxEntry(number_, record, marks));
        }
    }

    // Compares the record's seller with the registered business. The BAN is compared without its
    // outer blanks, the county code and the tax registration number as they stand in the file.
    void CheckOwner(const ZeroTaxRecord& record) {
        const database::TBanRec& business = filing_.Business();
        if (Trim(record.BAN) != business.BAN) {
            Refuse("銷售人" + OtherBanText(Trim(record.BAN), "零稅率媒體檔，檔名", business.BAN));
        }
        if (record.HSN_CD != business.HSN_CD) {
            // Every record with a wrong county code blocks, but the message depends on the run,
            // which keeps it from coming up again for each record.
            verdict_.Block();
            if (run_.IsFirstWrongCounty()) {
                Refuse("銷售人" + NotAsRegisteredText("縣市代碼", record.HSN_CD, business.HSN_CD));
            }
        }
        if (record.VAT_LOSN_X9 != business.LOSN) {
            Refuse("銷售人" + NotAsRegisteredText("稅籍編號", record.VAT_LOSN_X9, business.LOSN));
        }
    }

    // Refuses fields whose form is wrong, whatever the field rules say of them later. Blank fields
    // other than the amount are passed over here.
    void CheckShapes(const ZeroTaxRecord& record) {
        if (!IsBlank(record.DATA_YYMM_X5) && Trim(record.DATA_YYMM_X5).size() != common::kPeriodLength) {
            Refuse(kOtherPeriod);
        }
        if (!IsBlank(record.BUYER_BAN) && !common::IsEightDigits(record.BUYER_BAN)) {
            Refuse("含有不正確買受人統編，請檢查 ！！");
        }
        // The year and the whole month are judged apart. "1120A" has a good year and gets only the
        // second message, "10A01" gets both, and "00001" only the first, since it is all digits.
        if (const QStringView year = record.INVO_YM.left(3);
            !IsBlank(year) && (!IsDigits(year) || year == u"000")) {
            Refuse("開立年資料型態有誤，請檢查 ！！");
        }
        if (!IsBlank(record.INVO_YM) && !IsDigits(record.INVO_YM)) {
            Refuse("開立年月長度或資料型態有誤，請檢查 ！！");
        }
        // One message at most: an amount with outer blanks is not searched for a decimal point as
        // well.
        if (Trim(record.ZTX_S_AMT).size() != record.ZTX_S_AMT.size()) {
            Refuse(QString("銷售金額 %1\r資料含有空白，請檢查！").arg(record.ZTX_S_AMT));
        } else if (record.ZTX_S_AMT.contains(u'.')) {
            Refuse(QString("銷售金額 %1\r資料須為整數，不可有小數點，請檢查！").arg(record.ZTX_S_AMT));
        }
    }

    struct Invoice {
        QString format;  ///< Empty when the track is unknown.
        bool unmatched = false;
    };

    // Finds the format by which the record's fields are judged. A blank track gives the fixed
    // format for sales without an invoice, a matching sale gives its own, and otherwise the
    // track's format is looked up. Only the last case can be unmatched, and only where there are
    // sales to compare with, which a merged branch doesn't have.
    Invoice FindInvoice(const ZeroTaxRecord& record) {
        if (IsBlank(record.INVO_TRACK)) {
            return {kFormatWithoutInvoice};
        }
        const auto sale = sales_ ? sales_->FindSalesInvoice(record) : std::nullopt;
        if (!sale) {
            return {TrackFormat(record), sales_.has_value()};
        }
        // The tax registration number is not part of the lookup key, so a sale that matches can
        // still carry another one.
        if ((*sale)[common::invoice::VAT_LOSN_X9].Trimmed() != Trim(record.VAT_LOSN_X9)) {
            Refuse("銷售人稅籍編號與進銷項資料的稅籍編號有不一致情形，請檢查 ！");
        }
        return {RawText(*sale, "FORMAT_CD")};
    }

    // Asks the database once for each track and month. An empty answer is kept too, so an unknown
    // track isn't looked up again for each of its records. The keys are views, so the text of the
    // list must stay in place while the map is in use.
    QString TrackFormat(const ZeroTaxRecord& record) {
        const auto [known, isNew] = trackFormats_.try_emplace({record.Track(), record.INVO_YM});
        if (isNew) {
            known->second =
                database::GetSalesTrackFormat(record.Track().toString(), record.INVO_YM.toString());
        }
        return known->second;
    }

    void Refuse(const QString& fault) {
        verdict_.Refuse("檢查出零稅率檔案第 < " + QString::number(number_) + " > 筆，" + fault);
    }

    void ShowErrorList() const {
        if (!entries_.isEmpty()) {
            // Entries come from records, so when there is one the file has a last record to take
            // the BAN from.
            const ZeroTaxRecord last(file_.records[file_.records.RecordCount() - 1]);
            ShowListPages(filing_.Ban(), {kZeroTaxListTitle, ZeroTaxHeader(last.BAN.toString()), entries_,
                                          ZeroTaxFooter(totals_)});
        }
    }

    void BuildZtxStatistics() const {
        const platform::Progress progress("零稅率資料[" + filing_.Ban() + "]統計檔產製中...");
        std::vector<StatisticsRow> rows;
        // Mode "1" stands for sales outside customs and "2" for those through customs, as in
        // ZeroRateTotals::Add. Sums of 0 and 500 give a single row, with mode "2" and the amount
        // 500.
        for (const auto& [mode, sum] :
             {std::pair("1", totals_.listed.nonCustoms.sum), std::pair("2", totals_.listed.customs.sum)}) {
            if (sum > 0) {
                rows.push_back({.BAN = filing_.Ban(),
                                .FORMAT_CD = kStatisticsFormat,
                                .LEVY_TP = "2",
                                .PCTS_MODE = mode,
                                .ZTX_AMT = sum});
            }
        }
        // Called even when no sum is above zero, with an empty set of rows.
        ReplaceStatistics(filing_.Ban(), kStatisticsFormat, rows);
    }

    ListRun& run_;
    const Filing& filing_;
    const rules::RuleContext context_;
    platform::Progress progress_;
    const MediaFile file_;
    std::optional<ZeroRateSales> sales_;
    ZeroRateComparison totals_;
    /// By track and month.
    std::map<std::pair<QStringView, QStringView>, QString> trackFormats_;
    /// The line in hand, from 1. The lines are checked from the last to the first.
    int number_ = 0;
    ListVerdict verdict_;
    QStringList entries_;
};

Verdict AuditBusiness(ListRun& run, const QString& ban) {
    const std::optional<Filing> filing = run.OpenFiling(ban);
    if (!filing) {
        return Verdict::Blocked;
    }
    // A merged branch is audited without an invoice file; any other business needs one whose own
    // audit still holds. The used vehicle file is asked about only when there is one.
    if (!filing->IsMergedBranch()) {
        if (!filing->Has(kInvoiceFile)) {
            platform::MsgWarning(ban + "進銷項資料檔不存在！");
            return Verdict::Blocked;
        }
        if (!CheckTxtHasModify(*filing) || (filing->Has(kUsedVehicleFile) && !CheckT03HasModify(*filing))) {
            return run.RefuseUnauditedInvoices(ban);
        }
    }
    // A list that has vanished is left to the loader, which says so.
    if (filing->Has(kZeroTaxFile) &&
        !common::CheckMediaFileLines(filing->Path(kZeroTaxFile), kZeroTaxLayout.RecordSize())) {
        return EndRun();
    }
    return ZeroTaxAudit(run, *filing).Run();
}

}  // namespace

void AuditZeroTaxLists(const QString& folder, const QStringList& bans) {
    // One ListRun serves all the businesses, and the summary is taken from it after the last one.
    ListRun run("零稅率資料", folder);
    run.ForEachBusiness(bans, [&run](const QString& ban) { return AuditBusiness(run, ban); });
    platform::ShowMessage(run.Result().Summary("零稅率資料審核"));
}

}  // namespace audit
