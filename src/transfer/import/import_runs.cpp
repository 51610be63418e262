#include "transfer/import/import_runs.h"

#include <QScopeGuard>

#include "common/work_period.h"
#include "platform/files.h"
#include "platform/prompter.h"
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

/// The closing message of a run, with the number of rows that it stored.
QString WithCount(const QString& closing, int64_t storedRows) {
    return closing + QString("\r共匯入%1筆資料。").arg(storedRows);
}

bool IsAdded(const ImportResult& result) {
    return result.outcome == ImportOutcome::Stored || result.outcome == ImportOutcome::Appended;
}

/// Whether the closing message tells how many rows each business of the file holds now: where the file
/// may have been added to the stored rows, or holds rows of several businesses, the count of the run does
/// not say it.
bool TellsHeldRows(const ImportKind& kind, const ImportResult& result) {
    return IsAdded(result) && (kind.mayAppend || result.held.size() > 1);
}

/// For the closing message of a run over several businesses, which tells of each one that it did not import.
QString NotImported(const QString& ban) {
    return QString("\r統一編號：%1未匯入，原有資料未變動。").arg(ban);
}

/// For the closing message of a run: what became of each business, once, in the order that they came up.
/// A file may change the rows of another business than its own, and so the last count of a business
/// stands, and a business whose own file was not imported may still have changed.
class Fates {
public:
    void Changed(const ImportKind& kind, const ImportResult& result) {
        if (TellsHeldRows(kind, result)) {
            for (const auto& [ban, rows] : result.held) {
                Of(ban).held = rows;
            }
        }
    }
    /// The business's own file changed nothing.
    void Unchanged(const QString& ban) { Of(ban).ownFileLeftOut = true; }

    QString Text() const {
        QString text;
        for (const QString& ban : order_) {
            const Fate& fate = fates_.at(ban);
            if (!fate.held) {
                text += NotImported(ban);
            } else {
                const char* told = fate.ownFileLeftOut ? "\r統一編號：%1的檔案未匯入，現有%2筆資料。"
                                                       : "\r統一編號：%1現有%2筆資料。";
                text += QString(told).arg(ban).arg(*fate.held);
            }
        }
        return text;
    }

private:
    struct Fate {
        std::optional<int64_t> held;  ///< once a file has changed its rows
        bool ownFileLeftOut = false;
    };

    Fate& Of(const QString& ban) {
        if (!fates_.contains(ban)) {
            order_ << ban;
        }
        return fates_[ban];
    }

    QStringList order_;
    std::map<QString, Fate> fates_;
};

bool HasFile(const ImportKind& kind, const QString& folder, const QString& ban) {
    return platform::FileExists(platform::JoinPath(folder, ban + kind.layout.Extension()));
}

void ImportDeclarationParts(const ImportKind& kind, const QString& folder, const QStringList& bans) {
    int64_t stored = 0;
    Fates held;
    for (const QString& ban : bans) {
        const ImportResult result = Reporting([&] { return ImportFile(kind, folder, ban); });
        stored += result.storedRows;
        held.Changed(kind, result);
    }
    platform::ShowMessage(WithCount(QString(kind.subject) + "匯入作業結束.", stored) + held.Text());
}

/// A file that cannot be read stops the run. The closing message tells of every business once any file
/// was stored, so that one that was declined or could not be taken leaves the others' outcome told.
void ImportLists(const ImportKind& kind, const QString& folder, const QStringList& bans) {
    bool anyAdded = false;
    int64_t stored = 0;
    Fates fates;
    for (auto ban = bans.begin(); ban != bans.end(); ++ban) {
        const ImportResult result = ImportFile(kind, folder, *ban);
        if (result.outcome == ImportOutcome::Unreadable) {
            std::for_each(ban, bans.end(), [&](const QString& left) { fates.Unchanged(left); });
            break;
        }
        anyAdded = anyAdded || IsAdded(result);
        stored += result.storedRows;
        if (IsAdded(result)) {
            fates.Changed(kind, result);
        } else {
            fates.Unchanged(*ban);
        }
    }
    if (anyAdded) {
        platform::MsgInfo(WithCount("資料已轉入！", stored) + fates.Text());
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

void ImportInvoiceFiles(const QString& folder, const QStringList& bans) {
    int64_t stored = 0;
    for (const QString& ban : bans) {
        ReplaceAnswers answers;  // The question about the invoices covers the used vehicles too.
        for (const ImportKind* kind : {&kInvoiceImport, &kUsedVehicleImport}) {
            if (HasFile(*kind, folder, ban)) {
                stored += Reporting([&] { return ImportFile(*kind, folder, ban, answers); }).storedRows;
            }
        }
        if (HasFile(kAuctionImport, folder, ban)) {
            const ImportResult auctions = Reporting([&] { return ImportFile(kAuctionImport, folder, ban); });
            stored += auctions.storedRows;
            if (TellsHeldRows(kAuctionImport, auctions)) {
                Fates held;
                held.Changed(kAuctionImport, auctions);
                platform::MsgInfo("法院拍賣進項資料已轉入！" + held.Text());
            }
        }
    }
    platform::ShowMessage(WithCount("進銷項資料匯入作業結束.", stored));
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

void ImportZeroTaxDbText(const QString& folder, const QStringList& bans) {
    bool bIsSuccess = true;
    int64_t stored = 0;
    Fates fates;
    for (const QString& ban : bans) {
        const ImportResult result = Reporting([&] { return ImportFile(kZeroTaxTextImport, folder, ban); });
        bIsSuccess = bIsSuccess &&
                     (result.outcome == ImportOutcome::Stored || result.outcome == ImportOutcome::Declined);
        stored += result.storedRows;
        fates.Changed(kZeroTaxTextImport, result);
        if (result.outcome == ImportOutcome::Declined) {
            fates.Unchanged(ban);
        }
    }
    if (bIsSuccess) {
        platform::ShowMessage(WithCount("零稅率DB文字檔資料，轉入資料庫作業完成.", stored) + fates.Text());
    }
}

void ImportInvoiceBookText(const QString& folder, const QStringList& bans) {
    bool bIsSuccess = true;
    QString declined;
    for (const QString& ban : bans) {
        const ImportOutcome outcome = Reporting([&] { return ImportInvoiceBooks(folder, ban); }).outcome;
        bIsSuccess = bIsSuccess && (outcome == ImportOutcome::Stored || outcome == ImportOutcome::Declined);
        declined += outcome == ImportOutcome::Declined ? NotImported(ban) : QString();
    }
    if (bIsSuccess) {
        platform::ShowMessage("營業人購買發票DB文字檔資料，轉入資料庫作業完成." + declined);
    }
}

void ImportZeroTaxFiles(const QString& folder, const QStringList& bans) {
    ImportLists(kZeroTaxImport, folder, bans);
}

void ImportFixedAssetFiles(const QString& folder, const QStringList& bans) {
    ImportLists(kFixedAssetImport, folder, bans);
}

}  // namespace transfer
