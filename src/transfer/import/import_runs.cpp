#include "transfer/import/import_runs.h"

#include <QScopeGuard>

#include "common/work_period.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "transfer/import/closing_message.h"
#include "transfer/import/import_kinds.h"
#include "transfer/media_files.h"

namespace transfer {
namespace {

/// Turns a failure into its error box.
template <class Import>
ImportResult Reporting(const Import& import) {
    try {
        return import();
    } catch (const platform::Error& error) {
        ReportFailure(kImportFailure, error);
        return {ImportOutcome::Refused};
    }
}

bool HasFile(const ImportKind& kind, const QString& folder, const QString& ban) {
    return platform::FileExists(platform::JoinPath(folder, ban + kind.layout.Extension()));
}

/// Whether a run whose every file failed ends with its closing message too.
enum class AfterOnlyFailures { Closing, Nothing };

/// A file that fails has been told in its own box; the closing message names it beside the declined ones.
void ImportEachFile(const ImportKind& kind, const QString& folder, const QStringList& bans,
                    const QString& closing, AfterOnlyFailures afterOnlyFailures) {
    bool anyToTell = afterOnlyFailures == AfterOnlyFailures::Closing;
    RunCount count;
    Fates fates;
    for (const QString& ban : bans) {
        const ImportResult result = Reporting([&] { return ImportFile(kind, folder, ban); });
        anyToTell = anyToTell || IsAdded(result) || result.outcome == ImportOutcome::Declined;
        count.Add(kind, result);
        fates.Changed(kind, result);
        if (!IsAdded(result)) {
            fates.Unchanged(ban);
        }
    }
    if (anyToTell) {
        platform::ShowMessage(WithCount(closing, count.Rows()) + fates.Text());
    }
}

void ImportDeclarationParts(const ImportKind& kind, const QString& folder, const QStringList& bans) {
    ImportEachFile(kind, folder, bans, QString(kind.subject) + "匯入作業結束.", AfterOnlyFailures::Closing);
}

/// The run ends with one message that tells of every business: what it holds once a file changed its
/// rows, or that its file was not imported, with the reason where the file was refused. A file that
/// cannot be read stops the run; a file that is refused for another reason does not, so that the user is
/// never left without word of the files stored before it.
void ImportLists(const ImportKind& kind, const QString& folder, const QStringList& bans) {
    bool anyAdded = false;
    bool anyRefused = false;
    RunCount count;
    Fates fates;
    for (auto ban = bans.begin(); ban != bans.end(); ++ban) {
        const ImportResult result = ImportFileWithReason(kind, folder, *ban);
        if (result.outcome == ImportOutcome::Unreadable) {
            std::for_each(ban, bans.end(), [&](const QString& left) { fates.Unchanged(left); });
            break;
        }
        anyAdded = anyAdded || IsAdded(result);
        anyRefused = anyRefused || !result.reason.isEmpty();
        count.Add(kind, result);
        if (IsAdded(result)) {
            fates.Changed(kind, result);
        } else {
            fates.Unchanged(*ban, result.reason);
        }
    }
    const QString closing = anyAdded ? QString("資料已轉入！") : kind.subject + QString("匯入作業結束.");
    const QString text = WithCount(closing, count.Rows()) + fates.Text();
    if (anyRefused) {
        platform::MsgWarning(text);
    } else {
        platform::MsgInfo(text);
    }
}

void ShowBadLines(const std::vector<QStringList>& badLines) {
    QStringList faults;
    for (const QStringList& line : badLines) {
        faults << line;
    }
    const QString path = platform::JoinPath(common::gTempPath, "InvoiceBookErrors.txt");
    const auto remove = qScopeGuard([&path] { platform::RemoveFile(path); });
    platform::WriteFile(path, components::EncodeRecordLines(faults));
    platform::ShowFile({.path = path, .caption = "純文字編輯器", .printName = "營業人購買發票轉入錯誤清單"});
}

ImportResult ImportInvoiceBooks(const QString& folder, const QString& ban) {
    ImportResult result;
    try {
        result = ImportFile(kInvoiceBookImport, folder, ban);
    } catch (const platform::SqlError& error) {
        ReportFailure("轉檔資料庫寫入錯誤", error);
    }
    const QString stored = QString("轉檔資料庫寫入成功筆數:%1").arg(result.storedRows);
    if (!result.badLines.empty()) {
        platform::MsgError(stored + QString("    錯誤筆數:%1\r檔案中有錯誤資料，未匯入，原有資料未變動。")
                                        .arg(result.badLines.size()));
        ShowBadLines(result.badLines);
    } else if (result.outcome == ImportOutcome::Stored) {
        platform::MsgInfo(stored);
    }
    return result;
}

}  // namespace

/// The closing message names each business of which a file was declined: by its data where another of
/// its files came in.
void ImportInvoiceFiles(const QString& folder, const QStringList& bans) {
    RunCount count;
    QString declined;
    for (const QString& ban : bans) {
        ReplaceAnswers invoiceAnswers;  // The question about the invoices covers the used vehicles too.
        ReplaceAnswers auctionAnswers;  // Its question offers appending as well.
        QStringList left;
        bool anyAdded = false;
        for (const ImportKind* kind : {&kInvoiceImport, &kUsedVehicleImport, &kAuctionImport}) {
            if (!HasFile(*kind, folder, ban)) {
                continue;
            }
            ReplaceAnswers& answers = kind == &kAuctionImport ? auctionAnswers : invoiceAnswers;
            const ImportResult result = Reporting([&] { return ImportFile(*kind, folder, ban, answers); });
            count.Add(*kind, result);
            anyAdded = anyAdded || IsAdded(result);
            if (result.outcome == ImportOutcome::Declined) {
                left << kind->subject;
            }
            if (kind == &kAuctionImport && TellsHeldRows(kAuctionImport, result)) {
                Fates held;
                held.Changed(kAuctionImport, result);
                platform::MsgInfo("法院拍賣進項資料已轉入！" + held.Text());
            }
        }
        if (!left.isEmpty()) {
            declined += NotImported(ban, anyAdded ? left : QStringList());
        }
    }
    platform::ShowMessage(WithCount("進銷項資料匯入作業結束.", count.Rows()) + declined);
}

void ImportDeclarationFiles(const QString& folder, const QStringList& bans) {
    ImportDeclarationParts(kDeclarationImport, folder, bans);
}

void ImportDeductScheduleFiles(const QString& folder, const QStringList& bans) {
    ImportDeclarationParts(kDeductionImport, folder, bans);
}

void ImportTaxAdjustmentFiles(const QString& folder, const QStringList& bans) {
    QStringList present;  // A file may have gone since the chooser listed it.
    std::copy_if(bans.begin(), bans.end(), std::back_inserter(present),
                 [&](const QString& ban) { return HasFile(kAdjustmentImport, folder, ban); });
    ImportDeclarationParts(kAdjustmentImport, folder, present);
}

/// Where nothing but failures happened, their own boxes are all.
void ImportZeroTaxDbText(const QString& folder, const QStringList& bans) {
    ImportEachFile(kZeroTaxTextImport, folder, bans, "零稅率DB文字檔資料，轉入資料庫作業完成.",
                   AfterOnlyFailures::Nothing);
}

/// As the zero-tax text run: a file that fails has been told in its own box, and is named beside the others.
void ImportInvoiceBookText(const QString& folder, const QStringList& bans) {
    bool anyToTell = false;
    QString notImported;
    for (const QString& ban : bans) {
        const ImportOutcome outcome = Reporting([&] { return ImportInvoiceBooks(folder, ban); }).outcome;
        anyToTell = anyToTell || outcome == ImportOutcome::Stored || outcome == ImportOutcome::Declined;
        notImported += outcome == ImportOutcome::Stored ? QString() : NotImported(ban);
    }
    if (anyToTell) {
        platform::ShowMessage("營業人購買發票DB文字檔資料，轉入資料庫作業完成." + notImported);
    }
}

void ImportZeroTaxFiles(const QString& folder, const QStringList& bans) {
    ImportLists(kZeroTaxImport, folder, bans);
}

void ImportFixedAssetFiles(const QString& folder, const QStringList& bans) {
    ImportLists(kFixedAssetImport, folder, bans);
}

}  // namespace transfer
