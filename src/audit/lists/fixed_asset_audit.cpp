/*
 * Audits the fixed-asset refund list (T08_U) of one business after another and, unless the filing
 * is that of a merged branch, checks its claims against the recorded purchases. ListRun hands each
 * BAN to AuditBusiness, which opens the filing; AuditFiling checks what must be there first, and
 * FixedAssetAudit then goes through the lines. Faults gather in a ListVerdict, and marked lines
 * become entries of the error list. A set platform::gStopFlag makes the list in hand Blocked and
 * keeps its error list from being shown.
 */
#include "audit/lists/fixed_asset_list.h"
#include "audit/lists/list_audits.h"
#include "audit/lists/list_run.h"
#include "audit/lists/refundable_purchases.h"
#include "audit/returns/companion_files.h"
#include "common/audit_marks.h"
#include "common/layouts/lists.h"
#include "common/log.h"
#include "common/text.h"
#include "common/zoned_number.h"
#include "platform/progress.h"
#include "rules/fixed_asset_fields.h"

namespace audit {
namespace {

using common::AuditedFile;
using common::HasZonedSign;

/// The first of the record's figures that has a sign character and should not, or the other way round.
QString WronglySignedField(const TFARRec528& record) {
    if (HasZonedSign(record.FA_REF_QTY)) {
        return "內容摘要數量";
    }
    if (!HasZonedSign(record.FA_REF_AMT_Singl)) {
        return "內容摘要金額";
    }
    // An empty text tells CheckRecord that all three figures passed.
    return HasZonedSign(record.FA_REF_TAX_Singl) ? "" : "內容摘要稅額";
}

/// The checks of the lines of one business's refund list.
class FixedAssetAudit {
public:
    // claims_ adds up the whole list here, before a single line is checked. CheckRecord can
    // therefore go backwards and still see the full claim of an invoice.
    FixedAssetAudit(ListRun& run, const Filing& filing, const components::RecordFile& list)
        : run_(run),
          filing_(filing),
          list_(list),
          context_(rules::LoadRuleContext(filing.Business())),
          claims_(list) {
        if (!filing.IsMergedBranch()) {
            purchases_.emplace(filing);
        }
    }

    Verdict Run() {
        platform::Progress progress(run_.WaitText(filing_.Ban()));
        // Marked lines are prepended, so the entries end up in file order although the pass runs
        // backwards. With three records number_ is 3, 2, 1 and the index 2, 1, 0.
        for (number_ = list_.RecordCount(); number_ > 0 && !platform::gStopFlag; --number_) {
            CheckRecord(TFARRec528(list_[number_ - 1]));
            progress.Advance();
        }
        // EndRun in CheckRecord reaches Run only through this flag. The entries may then cover
        // just the lines from the end of the file up to the stop, so they are not shown.
        if (platform::gStopFlag) {
            return Verdict::Blocked;
        }
        if (!entries_.isEmpty()) {
            // An entry exists only if a record was checked, so the index is valid.
            const TFARRec528 last(list_[list_.RecordCount() - 1]);
            ShowListPages(filing_.Ban(),
                          {kFixedAssetListTitle, FixedAssetHeader(last.BAN), entries_, FixedAssetFooter()});
        }
        return verdict_.Value();
    }

private:
    void CheckRecord(const TFARRec528& record) {
        // A wrong sign ends the whole run, not just this business, and the return keeps the line
        // from being judged further.
        if (const QString field = WronglySignedField(record); !field.isEmpty()) {
            platform::MsgError("檔案 [" + FileName() + "] [" + field + "] 欄位資料格式不符");
            common::WriteLog("<T08_U 檔, 檢查 [ " + field + " ] 資料 Sign Bit...格式錯誤>");
            EndRun();
            return;
        }
        CheckOwner(record);
        // Unlike the faults found by CheckOwner, after which the same line is still checked, this
        // one stops the run.
        if (common::HasDoubleByteChar(record.INVO_TRACK_NO)) {
            Refuse("統一編號 " + filing_.Ban() + " 之固定資產退稅檔案",
                   "發票字軌中含有中文(或全形空白)，請修正後再行審核。");
            EndRun();
            return;
        }
        // The claim is the total for the invoice, not the line's own figures: two lines of 30000
        // and 20000 are both checked as 50000.
        const AmountAndTax claim = claims_.SumFarInvoice(record);
        FixedAssetMarks marks = MarkFields(record, claim);
        const RefundablePurchase* purchase = nullptr;
        // A missing number is marked already and needs no lookup. Without purchases_ the mark
        // stays as MarkFields set it, and the claim is compared with nothing.
        if (purchases_ && !marks.invoiceNo) {
            purchase = purchases_->Find(record);
            marks.invoiceNo = purchase == nullptr;
        }
        // This must stand before the comparison with the purchase. Marks set so far block the
        // list, while those added below only warn; one test at the end would make an excess claim
        // block as well.
        if (marks.Any()) {
            verdict_.Block();
        }
        if (purchase) {
            CheckBuyer(record, *purchase);
            // A claim above the purchase is only a warning here; the cross-check limits the total.
            const Excess excess = CheckAgainstPurchase(*purchase, claim);
            // A mark from MarkFields survives even when the claim stays within the purchase.
            marks.amount = marks.amount || excess.amount;
            marks.tax = marks.tax || excess.tax;
        }
        if (marks.Any()) {
            verdict_.Warn();
            entries_.prepend(FixedAssetEntry(number_, record, marks));
        }
    }

    void CheckOwner(const TFARRec528& record) {
        const database::TBanRec& business = filing_.Business();
        const QString file = "固定資產退稅檔案(" + FileName() + ")";
        if (record.BAN != business.BAN) {
            Refuse("固定資產退稅資料檔案(" + FileName() + ")",
                   OtherBanText(record.BAN, "檔名之", business.BAN));
        }
        if (record.HSN_CD != business.HSN_CD) {
            // Each wrong line blocks, even when it gives no message. ListRun holds the flag, so
            // the one message is for the whole run and not for each business.
            verdict_.Block();
            if (run_.IsFirstWrongCounty()) {
                Refuse(file, NotAsRegisteredText("縣市代碼", record.HSN_CD, business.HSN_CD));
            }
        }
        if (record.VAT_LOSN_X9 != business.LOSN) {
            Refuse(file, NotAsRegisteredText("稅籍編號", record.VAT_LOSN_X9, business.LOSN));
        }
        if (record.Period() != context_.workPeriod) {
            Refuse(file, QString("資料所屬年月( %1 )與進入系統時所屬年月( %2 )不一致，請檢查 ！！")
                             .arg(record.Period(), context_.workPeriod));
        }
    }

    // Purchase invoices are looked up by buyer and registration number, so one that was found
    // agrees with the record. These tests matter for auction vouchers, whose key contains neither.
    void CheckBuyer(const TFARRec528& record, const RefundablePurchase& purchase) {
        if (purchase.buyer != record.BAN) {
            Refuse("固定資產退稅檔案", "統一編號與進銷項資料的買受人統一編號有不一致情形，請檢查 ！");
        }
        if (purchase.registrationNo != record.VAT_LOSN_X9) {
            Refuse("固定資產退稅檔案", "稅籍編號與進銷項資料的稅籍編號有不一致情形，請檢查 ！");
        }
    }

    // Amount and tax are judged as totals of the invoice. A rule answers with a text that is empty
    // when it finds nothing: the figures need only know whether there is one, while the remarks
    // keep it for the error list.
    FixedAssetMarks MarkFields(const TFARRec528& record, const AmountAndTax& claim) const {
        using enum rules::FixedAssetField;
        // The rules of these five fields look at no other field of the row.
        const auto finding = [this](rules::FixedAssetField field, const QString& value) {
            return rules::FixAssetsValidate(field, value, {}, context_);
        };
        FixedAssetMarks marks = {
            .invoiceNo = record.INVO_TRACK_NO.isEmpty(),
            .quantity = !finding(FIXED_ASSETS_QTY_X, record.FA_REF_QTY).isEmpty(),
            .amount = !finding(FIXED_ASSETS_AMT_X, QString::number(claim.amount)).isEmpty(),
            .tax = !finding(FIXED_ASSETS_TAX_X, QString::number(claim.tax)).isEmpty(),
            .remarks = {finding(FIXED_ASSETS_NM_X, record.FA_REF_NM),
                        finding(FIXED_ASSETS_USE_X, record.USE_NM)}};
        // Without this, two empty texts would count as remarks, and FixedAssetMarks::Any() would
        // be true for a faultless line.
        marks.remarks.removeAll(QString());
        return marks;
    }

    QString FileName() const { return filing_.Ban() + kFixedAssetFile; }

    /// `file` is how this message names the file.
    void Refuse(const QString& file, const QString& fault) {
        verdict_.Refuse("檢查出" + file + "第 < " + QString::number(number_) + " > 筆，" + fault);
    }

    ListRun& run_;
    const Filing& filing_;
    const components::RecordFile& list_;
    const rules::RuleContext context_;
    const InvoiceClaims claims_;
    /// Nothing for a branch whose invoices are in its head office's file.
    std::optional<RefundablePurchases> purchases_;
    /// The line in hand, from 1. The lines are checked from the last to the first.
    int number_ = 0;
    ListVerdict verdict_;
    QStringList entries_;
};

/// True when the user claims no refund and the empty file is out of the way.
bool OfferToDropEmptyList(const Filing& filing) {
    // The file is set aside only after the user's yes, and the result of SetAside decides whether
    // the audit may go on.
    return platform::MsgYesCancel("統編[" + filing.Ban() +
                                  "]固定資產退稅資料審核失敗原因：\r"
                                  "固定資產退稅資料檔(T08_U)為空檔\r"
                                  "請確認本期是否無須申報固定資產退稅：\r\r"
                                  "1、如要申報固定資產退稅，請按〔Cancel〕取消審核後，\r"
                                  "　 回〔步驟二進項登錄〕修改\r"
                                  "2、如不申報固定資產退稅，請按〔Yes〕繼續執行審核，\r"
                                  "　 將由系統自動排除T08_U檔審核。") &&
           filing.SetAside(kFixedAssetFile);
}

Verdict AuditFiling(ListRun& run, const Filing& filing) {
    const MediaFile list = MediaFile::Load(filing.Path(kFixedAssetFile), common::kFixedAssetLayout);
    // A merged branch skips both tests, as its claims are not compared with invoices in this
    // audit.
    if (!filing.IsMergedBranch()) {
        if (!filing.Has(kInvoiceFile)) {
            platform::MsgWarning(filing.Ban() + "未d找到進銷項資料檔(.TXT)及法拍進項憑證資料檔(T09_U)！");
            return Verdict::Blocked;
        }
        if (!CheckTxtHasModify(filing)) {
            return run.RefuseUnauditedInvoices(filing.Ban());
        }
    }
    if (list.records.IsEmpty()) {
        return OfferToDropEmptyList(filing) ? Verdict::Clean : Verdict::Blocked;
    }
    const Verdict verdict = FixedAssetAudit(run, filing, list.records).Run();
    // A list with warnings gets its mark too. An empty list that was set aside has returned above
    // and gets none.
    if (verdict != Verdict::Blocked) {
        common::WriteAuditCrc(filing.Ban(), AuditedFile::FixedAsset, list.crc);
    }
    return verdict;
}

Verdict AuditBusiness(ListRun& run, const QString& ban) {
    // Whatever happens from here on, only a list that passes now has a mark.
    common::DeleteAuditCrc(ban, AuditedFile::FixedAsset);
    const std::optional<Filing> filing = run.OpenFiling(ban);
    try {
        return filing ? AuditFiling(run, *filing) : Verdict::Blocked;
    } catch (const components::ERowRefused&) {
        // A refused row also ends the run for the businesses after this one; other exceptions pass
        // through to the run.
        return EndRun();  // The loader has told the user.
    }
}

}  // namespace

void AuditFixedAssetLists(const QString& folder, const QStringList& bans) {
    ListRun run("固定資產退稅資料", folder);
    run.ForEachBusiness(bans, [&run](const QString& ban) { return AuditBusiness(run, ban); });
    platform::ShowMessage(run.Result().Summary("1.固定資產退稅資料審核", "　") +
                          "\r\n\r\n2.「依營業稅電子資料申報繳稅作業要點，營業人仍須檢附固定\r\n"
                          "　資產退稅清單及證明文件，送交主管稽徵機關審查。」");
}

}  // namespace audit
