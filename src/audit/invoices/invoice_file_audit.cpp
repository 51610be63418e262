#include "audit/invoices/invoice_file_audit.h"

#include "audit/audit_run.h"
#include "audit/invoices/invoice_error_list.h"
#include "audit/invoices/invoice_statistics.h"
#include "audit/invoices/speed/invoice_file_preload.h"
#include "audit/invoices/speed/record_workers.h"
#include "common/log.h"
#include "common/media_lines.h"
#include "platform/progress.h"

namespace audit {

namespace {

using common::WriteLog;

constexpr int kRecordsPerProgressUpdate = 1024;

void WriteLogLines(std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
        WriteLog(line);
    }
}

QString ProgressText(const QString& ban, int audited, int faulty) {
    constexpr int kWidth = 12;
    return QString("進銷項資料[%1]媒體檔審核中...\r已審核筆數:%2\r  錯誤筆數:%3\r")
        .arg(ban)
        .arg(audited, kWidth)
        .arg(faulty, kWidth);
}

/// What the threads share while they audit the records, none of which they change.
struct SharedAudit {
    const BusinessAudit& audit;
    const InvoiceFile& file;
    const SalesOverlaps overlaps;
    const InvoiceErrorList& errors;
};

void AuditRecord(const SharedAudit& shared, const RecordAudit& records, int position, AuditedBlock& block) {
    const InvoiceLine line = shared.file[position];
    AuditedRecord audited = {.findings = records.AuditInvoiceRecord(position, line)};
    RecordFindings& findings = audited.findings;
    if (IsAbolishedOffice(shared.audit.context.business.HSN_CD, line[common::invoice::VAT_LOSN_X9])) {
        findings.codes.push_back(rules::invoice_code::kRegistrationNo);
        audited.abolishedOffice = true;
    }
    audited.blocking =
        std::ranges::any_of(findings.codes, [&line](int64_t code) { return IsBlocking(code, line); });
    audited.callsForDeductionCodeNotice =
        shared.errors.PartsOf(line, position, findings, block.lines).callsForDeductionCodeNotice;
    block.Add(std::move(audited));
}

/// Audits the positions [first, end) with a rule context of its own, for the track table given.
void AuditBlock(const SharedAudit& shared, const std::shared_ptr<rules::TrackTable>& tracks, int first,
                int end, AuditedBlock& block) {
    rules::RuleContext context = shared.audit.context;
    context.tracks = tracks;
    const RecordAudit records(shared.file, shared.overlaps, context);
    rules::HeldFailureLog log;
    block.records.reserve(end - first);
    for (int position = first; position < end; ++position) {
        shared.file.ReadAhead(position);
        try {
            AuditRecord(shared, records, position, block);
        } catch (...) {
            block.failure = std::current_exception();
            block.failureLog = log.Take();
            return;
        }
        block.records.back().log = log.Take();
    }
}

void WriteHeldLog(const QStringList& lines) {
    std::ranges::for_each(lines, [](const QString& line) { WriteLog(line); });
}

/// Audits the records until the user stops it, which counts as a blocking finding. The records are audited
/// in threads, but taken into the error list and the log one after the other, in order. The clashing sales
/// are found first, unless they were already.
void AuditRecords(const BusinessAudit& audit, InvoiceErrorList& errors, InvoiceFileResult& result,
                  std::optional<SalesOverlaps> overlaps) {
    const InvoiceFile& file = *result.file;
    const WorkSplit split = WorkSplit::For(file.Count());
    const SharedAudit shared = {
        .audit = audit,
        .file = file,
        .overlaps = overlaps ? std::move(*overlaps) : SalesOverlaps(file, split.threads),
        .errors = errors};
    platform::Progress progress(platform::WaitState{.text = ProgressText(audit.Ban(), 0, 0),
                                                    .maximum = file.Count(),
                                                    .showTimer = true,
                                                    .onCancel = StopCheck});
    RecordWorkers workers(file.Count(), split, audit.context.tracks,
                          [&shared](const std::shared_ptr<rules::TrackTable>& tracks, int first, int end,
                                    AuditedBlock& block) { AuditBlock(shared, tracks, first, end, block); });
    int position = 0;
    const auto keepWaiting = [&] {
        progress.SetPosition(position);
        return !platform::gStopFlag;
    };
    bool blocked = false;
    while (const AuditedBlock* block = platform::gStopFlag ? nullptr : workers.Next(keepWaiting)) {
        for (size_t i = 0; i < block->records.size() && !platform::gStopFlag; ++i) {
            const AuditedRecord& record = block->records[i];
            WriteHeldLog(record.log);
            result.abolishedOffice = result.abolishedOffice || record.abolishedOffice;
            blocked = blocked || record.blocking;
            errors.Add(position, record.findings, block->LineOf(i), record.callsForDeductionCodeNotice);
            if (position % kRecordsPerProgressUpdate == 0) {
                progress.SetText(ProgressText(audit.Ban(), position, errors.RecordsWithFindings()));
                progress.SetPosition(position);
            }
            ++position;
        }
        // Before the block goes back to the workers.
        errors.CopyHeldLines();
        if (block->failure && !platform::gStopFlag) {
            WriteHeldLog(block->failureLog);
            std::rethrow_exception(block->failure);
        }
    }
    if (!blocked && !platform::gStopFlag) {
        result.verdict = errors.RecordsWithFindings() == 0 ? Verdict::Clean : Verdict::Warnings;
    }
}

/// `sortedFile` gives the file in order, between the first lines of the sort's log and the rest.
InvoiceFileResult AuditLines(const BusinessAudit& audit,
                             const std::function<SortedInvoiceFile()>& sortedFile) {
    const rules::TBanRec& business = audit.context.business;
    WriteLogLines({"<資料排序...開始>", "<資料排序...001>"});
    SortedInvoiceFile sorted = sortedFile();
    InvoiceFileResult result = {.file = std::move(sorted.file)};
    if (result.file->Count() == 0 && IsAbolishedOffice(business.HSN_CD, business.LOSN)) {
        return {.abolishedOffice = true};
    }
    WriteLogLines({"<資料排序...002>", "<資料排序...003>", "<資料排序...004>", "<資料排序...結束>",
                   "<切割檔案...開始>", "<切割檔案...結束>"});

    DeleteErrorLists(business.BAN);
    InvoiceErrorList errors(*result.file, business);
    WriteLogLines({"<審核開始...開始>", "<審核開始...第 0 筆>"});
    AuditRecords(audit, errors, result, std::move(sorted.overlaps));
    WriteLog("<審核開始...結束>");
    errors.Finish();
    // The statistics are summed while the disk takes the error list, which takes long when it is large.
    std::optional<StatisticsSums> sums;
    if (result.verdict != Verdict::Blocked) {
        sums.emplace(*result.file, std::move(sorted.sums));
    }
    errors.Save();
    WriteLog("<釋放暫存記憶體>");

    if (sums && !ProduceStatistics(audit, *result.file, *sums)) {
        result.verdict = Verdict::Blocked;
    }
    WriteLog("<統計檔資料輸入結束>");
    if (audit.preview && errors.RecordsWithFindings() > 0) {
        PreviewErrorLists(business.BAN);
    }
    return result;
}

/// The file that was read and sorted while the program started, if it is still the one on disk. The wait for
/// it keeps the window alive, as the audit's own waits do.
std::optional<SortedInvoiceFile> TakePreparedFile(const BusinessAudit& audit, const QString& path) {
    std::optional<platform::Progress> progress;  // only once there is something to wait for
    return InvoiceFilePreload::Take(path, [&] {
        if (!progress) {
            progress.emplace(platform::WaitState{.text = ProgressText(audit.Ban(), 0, 0), .showTimer = true});
        }
        progress->SetPosition(0);
    });
}

}  // namespace

InvoiceFileResult CheckBuySaleFile(const BusinessAudit& audit) {
    WriteLogLines({"<清除舊有排序資料>", "<清除舊有統計資料>"});
    DeleteBanStatistics(audit.context.units.keys());

    const QString path = audit.PathOf(common::kInvoiceLayout);
    WriteLog("<檢查資料長度...開始>");
    std::optional<SortedInvoiceFile> prepared = TakePreparedFile(audit, path);
    std::optional<InvoiceFileText> text = prepared ? std::nullopt : ReadInvoiceFile(path);
    if (!prepared && !text) {
        WriteLog("<檢查資料長度...失敗>");
        return {};
    }
    WriteLog("<檢查資料長度...結束>");
    try {
        return AuditLines(audit, [&] {
            return prepared ? std::move(*prepared)
                            : SortedInvoiceFile{.file = InvoiceFile(path, std::move(*text))};
        });
    } catch (const std::exception& error) {
        throw platform::Error(AuditFailureText(error, ""));
    }
}

}  // namespace audit
