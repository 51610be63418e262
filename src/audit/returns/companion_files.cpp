/*
 * Decides which companion files take part in a filing's cross-check and whether they still match
 * their audit marks. The change checks share one comparison, by business number and kind of file,
 * and differ in how they treat an empty file. The need for a fixed-asset refund file is narrowed
 * down in steps: the purchases first, then the business's payment mark, then the boxes of the
 * return. That last step can ask the user and set a file aside, so calling it is not a mere query.
 */
#include "audit/returns/companion_files.h"

#include "common/audit_marks.h"
#include "common/layouts/vouchers.h"
#include "platform/prompter.h"
#include "rules/declaration/declaration_record.h"
#include "rules/declaration/tolerance.h"

namespace audit {
namespace {

using common::AuditedFile;
using components::Record;
using rules::Columns;

// A missing file counts as not unchanged, and the audit mark is then not looked up.
bool IsUnchanged(const Filing& filing, const QString& ending, AuditedFile kind) {
    return filing.Has(ending) && common::IsUnchangedSinceAudit(filing.Ban(), kind, filing.Path(ending));
}

bool IsEmptyOrUnchanged(const Filing& filing, const QString& ending, AuditedFile kind) {
    return filing.Has(ending) && (!filing.HasContent(ending) || IsUnchanged(filing, ending, kind));
}

bool HasFixedAssetPurchase(const components::RecordFile& file) {
    const components::TParsingFieldDef& deductionCode = file.Layout().FieldByName("CREDIT_DED_CD");
    for (const Record& record : file) {
        if (record[deductionCode].Trimmed() == u"2") {
            return true;
        }
    }
    return false;
}

QString NoFixedAssetTaxQuestion(const Filing& filing) {
    const QString gap = filing.IsHeadOffice() ? " " : "";
    const QString file = filing.IsHeadOffice() ? "T08_U" : "T08";
    return FailureLead(filing) +
           "本次申報書中無得扣抵之固定資產進項稅額(47欄位)資料，但審核路徑下有固定資產退稅資料檔(T08_U)" +
           gap + "請確認本期是否無須申報固定資產退稅：\r\r" +
           "1、如要申報固定資產退稅，請按〔Cancel〕取消勾稽審核後，回〔步驟二進項登錄〕或 "
           "〔步驟七申報書登錄〕修改。\r" +
           "2、如不申報固定資產退稅，請按〔Yes〕繼續執行勾稽審核，將由系統自動排除與" + file + "檔勾稽審核。";
}

/// What the tax computation of a business that bought fixed assets says about the refund file.
FixedAssetNeed NeedBySettlement(const Filing& filing, const Columns& columns) {
    const bool hasFile = filing.Has(kFixedAssetFile);
    if (columns[111] > 0) {
        return FixedAssetNeed::Optional;
    }
    if (columns[112] > 0) {
        // With box 23 at 100,000 and a rate of 5 percent the limit is 5,000. A box 114 of 5,001
        // requires the file; one of exactly 5,000 requires it only if the file is there, and
        // otherwise brings the reminder below.
        const int64_t zeroRateRefund =
            rules::PercentOf(columns[23], filing.Facts().rates[rules::kFivePercentRate]);
        if (columns[114] > zeroRateRefund || (columns[114] > 0 && hasFile)) {
            return FixedAssetNeed::Required;
        }
        if (columns[114] > 0) {
            platform::ShowMessage("提醒您，『本期應退稅額114欄』＞0)\r請留意是否有固定資產退稅資料要申報．");
            return FixedAssetNeed::Optional;
        }
    } else if (columns[47] == 0 && hasFile) {
        // The question's text promises what happens here: Yes sets the file aside and goes on
        // without it, while Cancel keeps it and makes it required.
        if (!platform::MsgYesCancel(NoFixedAssetTaxQuestion(filing))) {
            return FixedAssetNeed::Required;
        }
        filing.SetAside(kFixedAssetFile);
    }
    return FixedAssetNeed::Excluded;
}

bool ConfirmsRefundClaim(const Filing& filing) {
    return platform::MsgYesNo("統編[" + filing.Ban() + "]\r請再確認本期是否要申報固定資產退稅：\r\r" +
                              "1、如需申報固定資產退稅，請按〔Yes〕\r2、如無需申報固定資產退稅，請按〔No〕");
}

}  // namespace

bool CheckTxtHasModify(const Filing& filing) {
    return IsUnchanged(filing, kInvoiceFile, AuditedFile::Invoice);
}

bool CheckT07HasModify(const Filing& filing) {
    return IsUnchanged(filing, kAdjustmentFile, AuditedFile::Adjustment);
}

bool CheckZtxHasModify(const Filing& filing) {
    return filing.HasContent(kZeroTaxFile) && IsUnchanged(filing, kZeroTaxFile, AuditedFile::ZeroTax);
}

bool CheckT03HasModify(const Filing& filing) {
    return IsEmptyOrUnchanged(filing, kUsedVehicleFile, AuditedFile::UsedCar);
}

bool CheckT09HasModify(const Filing& filing) {
    return IsEmptyOrUnchanged(filing, kAuctionFile, AuditedFile::Auction);
}

// False covers a missing or empty file as well, so it does not by itself mean that the file was
// audited.
bool CheckT08HasModify(const Filing& filing) {
    return filing.HasContent(kFixedAssetFile) &&
           !IsUnchanged(filing, kFixedAssetFile, AuditedFile::FixedAsset);
}

QString GetT08RegData(const Filing& filing) {
    return common::ReadAuditCrc(filing.Ban(), AuditedFile::FixedAsset);
}

bool CheckNeedT02(const Filing& filing) {
    // Stays true when no record qualifies, so a head office without a unit return is asked for the
    // list. If several records qualify, the last one decides.
    bool needed = true;
    for (const Record& record : filing.Declaration()) {
        if (!filing.IsHeadOffice() || IsUnitReturn(record)) {
            needed = rules::LoadDeclarationColumns(record).Sum({7, 15}) > 0;
        }
    }
    return needed;
}

FixedAssetNeed CheckNeedT08(const Filing& filing) {
    const bool hasFile = filing.Has(kFixedAssetFile);
    // A merged branch's file is required as soon as it exists, whatever its purchases or boxes
    // say.
    if (filing.IsMergedBranch() && hasFile) {
        return FixedAssetNeed::Required;
    }
    if (!HasFixedAssetPurchase(filing.Invoices()) &&
        !HasFixedAssetPurchase(filing.RecordsOf(common::kAuctionLayout))) {
        return FixedAssetNeed::Excluded;
    }
    // For this payment mark the presence of the file settles the matter, and the boxes are not
    // consulted.
    if (filing.Business().PAID_MK == "2") {
        return hasFile ? FixedAssetNeed::Required : FixedAssetNeed::Excluded;
    }
    for (const Record& record : filing.Declaration()) {
        if (filing.IsHeadOffice() && !IsConsolidated(record)) {
            continue;
        }
        const FixedAssetNeed need = NeedBySettlement(filing, rules::LoadDeclarationColumns(record));
        // A head office's refund may stem from the assets of its branches, which file their own lists.
        const bool inDoubt = filing.IsHeadOffice() && need == FixedAssetNeed::Required && !hasFile;
        // The first record that is not skipped decides. The user is asked only in the doubtful
        // case, where No turns Required into Excluded; otherwise the need stands as found.
        return inDoubt && !ConfirmsRefundClaim(filing) ? FixedAssetNeed::Excluded : need;
    }
    return FixedAssetNeed::Excluded;
}

QString FailureLead(const Filing& filing) {
    return "統編[" + filing.Ban() + "]勾稽審核失敗原因為：\r";
}

// The file is touched only after Yes. False can mean Cancel or that setting it aside did not
// succeed, so callers must not go on as if it were gone.
bool OfferToSetAside(const Filing& filing, const QString& ending, const QString& reason) {
    return platform::MsgYesCancel(FailureLead(filing) + reason) && filing.SetAside(ending);
}

}  // namespace audit
