#include "transfer/export/media_export.h"

#include <QFile>
#include <QTextStream>

#include "common/identity.h"
#include "common/work_period.h"
#include "database/applicants.h"
#include "database/codes.h"
#include "platform/progress.h"
#include "rules/declaration/stored_returns.h"
#include "transfer/export/export_kinds.h"
#include "transfer/media_files.h"
#include "transfer/tables.h"

namespace transfer {
namespace {

using database::GetErrorText;
using database::TBanRec;

/// False for an empty file and for one that begins with a short text, unless that has the length of a record
/// of `kind`. Such a file is not an earlier export, so it is kept even when the user allows overwriting.
bool HoldsRecords(const ExportKind& kind, const QString& path) {
    constexpr qsizetype kLongestStrayText = 72;
    constexpr qint64 kEnoughToTell = 1024;
    QFile file(platform::ResolveFile(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QString line = QTextStream(&file).readLine(kEnoughToTell);
    return line.size() == kind.layout.RecordSize() || common::Trim(line).size() > kLongestStrayText;
}

bool AskToOverwrite(TargetFile& target) {
    return target.AskToOverwrite(target.Path() + '\r' + GetErrorText("WRM2004"));
}

/// Writes the files of one business.
class BusinessExport {
public:
    BusinessExport(const ExportSite& site, QString ban) : site_(site), ban_(std::move(ban)) {}

    void WriteInvoiceFiles() {
        const QStringList group = FilingGroup(ban_);
        const bool overwrite = WriteInvoiceFile(group);
        WriteVoucherFile(kUsedVehicleExport, group, overwrite, GetErrorText("ERR2215"));
        WriteVoucherFile(kAuctionExport, group, overwrite,
                         "找不到相關之法院或行政執行機關拍定或承受貨物申報進項憑證資料");
    }

    void WriteZeroTaxFile() {
        const std::optional<TBanRec> business = RequireBusiness();
        if (business && HasRows(kZeroTaxExport, ban_)) {
            Report(AskAndWrite(kZeroTaxExport, {{"HSN_CD", business->HSN_CD}}));
        }
    }

    void WriteFixedAssetFile() {
        const std::optional<TBanRec> business = RequireBusiness();
        if (!business) {
            return;
        }
        if (HasRows(kFixedAssetExport, ban_)) {
            Report(AskAndWrite(kFixedAssetExport,
                               {{"HSN_CD", business->HSN_CD}, {"VAT_LOSN_X9", business->LOSN}}));
            return;
        }
        TargetFile target = Target(kFixedAssetExport);
        target.Retire();
        TellNoRows("於建檔資料中，查無固定資產退稅資料!");
        Report(target);
    }

    void WriteDeclarationFiles() {
        const database::SqlRow period{{"DATA_YYMM_X5", common::gWorkPeriod}};
        if (HasRows(kDeclarationExport, ban_)) {
            Report(AskAndWrite(kDeclarationExport, period));
        } else {
            platform::MsgInfo(
                "[" + ban_ + "]\r" + GetErrorText("ERR2217") + "\r請至『步驟7申報書登錄』新增申報書資料",
                kErrorCaption);
        }
        if (HasRows(kDeductionExport, ban_)) {
            site_.showResult(Outcome(AskAndWrite(kDeductionExport, period)));
        }
        WriteAdjustmentFile();
    }

private:
    /// True when the user allowed overwriting, which then holds for the voucher files too.
    bool WriteInvoiceFile(const QStringList& group) {
        TargetFile target = Target(kInvoiceExport);
        const bool overwrite =
            (target.Exists() || Target(kUsedVehicleExport).Exists()) && AskToOverwrite(target);
        for (const QString& member : group) {
            if (HasRows(kInvoiceExport, member)) {
                break;
            }
            target.AllowOverwriting(overwrite && HoldsRecords(kInvoiceExport, target.Path()));
            platform::MsgInfo("統一編號[" + member + "]\r" + GetErrorText("ERR2205"), kErrorCaption);
        }
        ExportFile(kInvoiceExport, RowsOf(group), target);
        Report(target);
        return overwrite;
    }

    void WriteVoucherFile(const ExportKind& kind, const QStringList& group, bool overwrite,
                          const QString& noRowsText) {
        TargetFile target = Target(kind);
        target.AllowOverwriting(overwrite);
        if (target.Exists() && !HasRows(kind, ban_)) {
            target.AllowOverwriting(HoldsRecords(kind, target.Path()) && AskToOverwrite(target));
            TellNoRows(noRowsText);
        }
        if (CountRows(kind, RowsOf(group)) > 0) {
            ExportFile(kind, RowsOf(group), target);
        } else if (target.Exists()) {
            target.Retire();
        } else {
            return;  // The result on show may tell where the former invoice file went.
        }
        Report(target);
    }

    void WriteAdjustmentFile() {
        const std::optional<TBanRec> business = database::LoadBanRec(ban_);
        const auto method = business ? rules::MethodOfMark(business->DCRD_MK) : std::nullopt;
        if (!method) {
            return;
        }
        ExportRows rows{.selections = {{ban_, rules::CodeOf(*method)}}};
        if (CountRows(kAdjustmentExport, rows) == 0) {
            return;
        }
        TargetFile target = Target(kAdjustmentExport);
        if (target.Exists()) {
            target.AskToOverwrite(target.Path() + "\r此營業人之稅額調整表媒體檔已經存在，是否覆蓋原有檔案？");
        }
        const rules::TAdjuTax year = rules::LoadAdjuTax(ban_, *method);
        rows.constants = {{"NO_CREDIT_RATE", year.NoCreditRate}, {"ADJ_TAX", year.AdjTax}};
        ExportFile(kAdjustmentExport, rows, target);
        site_.showResult(Outcome(target));
    }

    static bool HasRows(const ExportKind& kind, const QString& ban) {
        return database::dmQAV().dbQavWin.Find(kind.table, {{"BAN", ban}}).has_value();
    }

    TargetFile Target(const ExportKind& kind) const {
        return TargetFile::WithOldBackup(MediaPath(site_.folder, ban_, kind.layout));
    }

    TargetFile AskAndWrite(const ExportKind& kind, const database::SqlRow& constants) const {
        TargetFile target = Target(kind);
        if (target.Exists()) {
            AskToOverwrite(target);
        }
        ExportFile(kind, RowsOf({ban_}, constants), target);
        return target;
    }

    std::optional<TBanRec> RequireBusiness() const {
        std::optional<TBanRec> business = database::LoadBanRec(ban_);
        if (!business) {
            const QString text = "找不到" + ban_ + "營業人基本資料";
            site_.showStatus(text);
            platform::ShowMessage(text);
        }
        return business;
    }

    void TellNoRows(const QString& text) const {
        platform::MsgInfo("統一編號[ " + ban_ + " ]\r" + text, kErrorCaption);
    }

    /// The result of one file, which tells where the former file went. The moves are noted for the end of
    /// the run too, since the next file's result takes this one's place.
    QString Outcome(const TargetFile& target) const {
        for (const QString& move : target.Moves()) {
            site_.noteMove(move);
        }
        return "[" + ban_ + "]" + GetErrorText("INF0101") + target.RenameNote();
    }

    void Report(const TargetFile& target) const {
        const QString text = Outcome(target);
        site_.showResult(text);
        site_.showStatus(text);
    }

    const ExportSite& site_;
    QString ban_;
};

QStringList BansWithRows(const QStringList& tables) {
    QStringList bans;
    for (const QString& table : tables) {
        bans << database::dmQAV().dbQavWin.Texts("SELECT DISTINCT BAN FROM " + table);
    }
    bans.sort();
    bans.removeDuplicates();
    return bans;
}

/// Runs `write` for the given business, or else for each one that has rows in one of the tables.
void ForEachBusiness(const ExportSite& site, const QString& given, const QStringList& tables,
                     const std::function<void(BusinessExport&)>& write) {
    const QStringList bans = given.size() == common::kBanLength ? QStringList{given} : BansWithRows(tables);
    platform::Progress progress("轉檔中...", bans.size());
    for (const QString& ban : bans) {
        if (common::IsEightDigits(ban)) {
            BusinessExport business(site, ban);
            write(business);
        } else {
            platform::MsgWarning("統一編號[" + ban + "]不是8位數字，其資料未轉出。", kErrorCaption);
        }
        progress.Advance();
    }
}

}  // namespace

bool ExportInvoicesAndLists(const ExportSite& site, const QString& ban, const InvoiceExportChoice& choice) {
    bool allWritten = true;
    if (choice.invoices) {
        ForEachBusiness(site, ban, {kInvoiceTable}, &BusinessExport::WriteInvoiceFiles);
    }
    if (choice.zeroTax) {
        ForEachBusiness(site, ban, {kZeroTaxTable}, [&allWritten](BusinessExport& business) {
            try {
                business.WriteZeroTaxFile();
            } catch (const platform::Error& error) {
                allWritten = false;
                ReportFailure(kZeroTaxExportFailure, error);
            }
        });
    }
    if (choice.fixedAssets) {
        ForEachBusiness(site, ban, {kInvoiceTable, kFixedAssetTable}, &BusinessExport::WriteFixedAssetFile);
    }
    return allWritten;
}

void ExportDeclarations(const ExportSite& site, const QString& ban) {
    ForEachBusiness(site, ban, {kDeclarationTable}, &BusinessExport::WriteDeclarationFiles);
}

}  // namespace transfer
