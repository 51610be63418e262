/*
 * Decides whether a business's attachments may go up by comparing the CRCs kept in the index, the
 * CRC of the last filing and the files now on disk. IsReadyForUpload runs the tests in order and
 * stops at the first that fails, by which time the user has seen a message or cancelled a
 * question. Row coverage is counted in SQL, with bonded-area sales held apart from other zero-rate
 * sales because they may go without evidence.
 */
#include "annex/checks.h"

#include "annex/index_loader.h"
#include "common/layouts/lists.h"
#include "components/crc32.h"
#include "components/record_file.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace annex {
namespace {

struct Coverage {
    int64_t rows = 0;
    int64_t withoutFiles = 0;
};

/// Of the category's rows that meet `condition`.
Coverage CoverageOf(const QString& ban, const Category& category, const QString& condition) {
    // The condition becomes part of the SQL text and has to name its columns through the alias i,
    // while the business number is bound as a parameter. An empty number drops the clause and the
    // parameter together, so the count then spans all businesses.
    const QString rows = QString("SELECT COUNT(*) FROM %1 i WHERE %2%3")
                             .arg(category.IndexTable(), condition, ban.isEmpty() ? "" : " AND i.BAN = ?");
    const QString withoutFiles =
        " AND NOT EXISTS (SELECT 1 FROM QAVDB_ATH_FILE f WHERE f.BAN = i.BAN AND f.FILE_SEQ = i.FILE_SEQ)";
    const platform::SqlParams params = ban.isEmpty() ? platform::SqlParams{} : platform::SqlParams{ban};
    return {PeriodDb().Scalar(rows, params).Int(), PeriodDb().Scalar(rows + withoutFiles, params).Int()};
}

Coverage BondedSales(const QString& ban) {
    return CoverageOf(ban, kZeroTaxSales, QString("i.EXPORT_MODE = '%1'").arg(kBondedArea));
}

Coverage OtherSales(const QString& ban) {
    // IS DISTINCT FROM also counts rows whose EXPORT_MODE is null. A plain inequality would leave
    // them out of both groups, and their missing files would go unnoticed.
    return CoverageOf(ban, kZeroTaxSales, QString("i.EXPORT_MODE IS DISTINCT FROM '%1'").arg(kBondedArea));
}

QString About(const QString& ban, const QString& text) {
    return "統編[" + ban + "]--" + text;
}

bool Refuse(const QString& ban, const QString& reason) {
    platform::ShowMessage(About(ban, reason));
    return false;
}

bool ConfirmBondedSales() {
    return platform::MsgYesCancel(
        QString("提醒您，%1請於上傳前再次確認！\r\n是否繼續上傳?").arg(kBondedAreaRule));
}

/// Zero-rate sales were filed but have no index. That is right only if none of them needs evidence, which
/// the filed list has to show.
bool ProveNoEvidenceNeeded(const Index& index, AnnexDialogs& dialogs) {
    const bool agreed = platform::MsgYesCancel(
        About(index.ban,
              "營業稅有申報上傳零稅率銷售額資料，但尚未設定「非經海關之零稅率銷售額」\r附件上傳檔案\r\r"
              "1.若無申報屬「非經海關之零稅率銷售額」者，按〔Yes〕後，\r"
              "　選擇申報上傳的零稅率資料檔(BAN.T02)存放位置，\r　程式確認無誤後將繼續執行上傳。\r\r"
              "2.若要設定上傳「非經海關之零稅率銷售額」附件檔案者，請按\r"
              "　〔Cancel〕後，回步驟1設定附件清單索引後，重新執行上傳。"));
    const std::optional<QString> folder = agreed ? dialogs.AskDeclaredFolder() : std::nullopt;
    if (!folder) {
        return false;
    }
    const QString path = DeclaredFile(index, *folder);
    if (!platform::FileExists(path)) {
        return Refuse(index.ban, "選擇的路徑下無相關申報檔");
    }
    const QByteArray content = platform::ReadFile(path);
    // Messages are switched off here because Refuse gives its own, which names the file to choose.
    if (!CheckDeclarationFileCrc(index, path, content, false)) {
        return Refuse(index.ban, "選擇的檔案非申報上傳的BAN.T02檔，請重新選擇");
    }
    bool hasBondedSales = false;
    for (const auto& record : components::RecordFile::Parse(content, path, common::kZeroTaxLayout)) {
        if (record["PCTS_MODE"].AsString() != kNotThroughCustoms) {
            continue;
        }
        // One sale outside customs and outside a bonded area settles it: that sale needs evidence,
        // so an index has to be set up first.
        if (record["EXPORT_MODE"].AsString() != kBondedArea) {
            return Refuse(index.ban, "請回到步驟1 設定附件清單索引後，重新執行上傳");
        }
        hasBondedSales = true;
    }
    return !hasBondedSales || ConfirmBondedSales();
}

// Compares the one CRC in the index with that of the last filing. Equal values pass, two different
// ones are refused, and where just one side has a value the category decides.
bool FitsLastFiling(const Index& index, AnnexDialogs& dialogs) {
    const QStringList crcs = IndexCrcs(index);
    // LoadIndex stamps its rows with the CRC of the file it read, so several CRCs mean rows from
    // different files.
    if (crcs.size() > 1) {
        return Refuse(index.ban, "附件資料登錄有誤，請重新設定!");
    }
    // Without an index this is an empty string, which equals an empty CRC of the last filing:
    // nothing indexed and nothing filed passes.
    const QString indexed = crcs.value(0);
    const QString filed = GetLastUploadCrc(index);
    const QString file = QString("(BAN.%1)").arg(index.category.fileType);
    if (indexed == filed) {
        return true;
    }
    if (!indexed.isEmpty() && !filed.isEmpty()) {
        return Refuse(index.ban, "附件資料登錄資料的來源檔" + file + "非前次上傳申報的檔案，請重新設定!");
    }
    // From here on exactly one of the two CRCs is empty. For a statement that is no obstacle,
    // whichever side it is.
    if (index.category.IsStatement()) {
        return true;
    }
    const bool zeroTax = index.category == kZeroTaxSales;
    if (filed.isEmpty()) {
        return Refuse(index.ban,
                      QString("營業稅未申報上傳%1%2，但本次附件上傳有相關附件檔案，請取消設定後重新執行上傳!")
                          .arg(zeroTax ? "零稅率資料" : "固定資產退稅清單的資料", file));
    }
    // Filed but not indexed. Zero-rate sales may still pass if the filed list shows no need for
    // evidence; fixed assets have no such way out.
    return zeroTax ? ProveNoEvidenceNeeded(index, dialogs)
                   : Refuse(index.ban,
                            "營業稅有申報上傳固定資產退稅清單的資料，但本次附件上傳無相關附件檔案，"
                            "請設定後重新執行上傳!");
}

bool RefuseAsIncomplete() {
    platform::ShowMessage("請檢查附件資料登錄是否完整！");
    return false;
}

}  // namespace

// Bonded-area sales matter only when there are no other rows. With 3 other rows, one of them
// without a file, the answer is false; with 5 bonded rows alone, 4 without files pass and 5 do
// not. No rows at all gives true.
bool IndexRowsHaveFiles(const QString& ban) {
    const Coverage sales = OtherSales(ban);
    const Coverage assets = CoverageOf(ban, kFixedAssets, "TRUE");
    if (sales.rows + assets.rows > 0) {
        return sales.withoutFiles + assets.withoutFiles == 0;
    }
    const Coverage bonded = BondedSales(ban);
    return bonded.rows == 0 || bonded.withoutFiles < bonded.rows;
}

bool OnlyBondedRowsWithoutFiles(const QString& ban) {
    return OtherSales(ban).withoutFiles == 0 && BondedSales(ban).withoutFiles > 0;
}

QByteArray ReadAttachedFile(const Category& category, const SqlRow& file) {
    const QString path = file.Text("FILE_PATH_NM");
    const auto problem = [&](const QString& state) {
        return platform::Error(QString("附件清單中，%1的檔案：%2 %3，\r請重新設定．")
                                   .arg(GetAttachCategoryName(category.code), path, state));
    };
    if (!platform::FileExists(path)) {
        throw problem("不存在");
    }
    QByteArray content = platform::ReadFile(path);
    // The stored CRC is trimmed because blanks around it would make an unchanged file look
    // altered.
    if (components::TCRC32::GetCRC32ByBytes(content) != file.Text("FILE_CRC").trimmed()) {
        throw problem("內容已被更改");
    }
    return content;
}

// Reads the files category by category and drops their content; the exception's message becomes
// the result. Other exception types than platform::Error pass through to the caller.
QString CheckAttachFilesUnchanged(const QString& ban) {
    for (const Category& category : kCategories) {
        for (const SqlRow& file : AttachedFiles({ban, category})) {
            try {
                ReadAttachedFile(category, file);
            } catch (const platform::Error& error) {
                return error.Message();
            }
        }
    }
    return {};
}

bool CheckBeforeUpload(const QString& ban, AnnexDialogs& dialogs) {
    // The first refusal ends the chain, so the user is not shown a second one for the next
    // category.
    return FitsLastFiling({ban, kZeroTaxSales}, dialogs) && FitsLastFiling({ban, kFixedAssets}, dialogs) &&
           FitsLastFiling({ban, kRightsStatement}, dialogs);
}

bool IsReadyForUpload(const QString& ban, AnnexDialogs& dialogs) {
    // IndexRowsHaveFiles accepts a business without index rows, so one that has no attachments is
    // turned away here.
    if (CountBusinessAttachFiles(ban) == 0) {
        return RefuseAsIncomplete();
    }
    if (!CheckBeforeUpload(ban, dialogs)) {
        return false;
    }
    if (!IndexRowsHaveFiles(ban)) {
        return RefuseAsIncomplete();
    }
    if (OnlyBondedRowsWithoutFiles(ban) && !ConfirmBondedSales()) {
        return false;
    }
    // Comes last because it reads the attached files from disk, while the coverage tests before it
    // need just the database.
    const QString problem = CheckAttachFilesUnchanged(ban);
    if (!problem.isEmpty()) {
        platform::ShowMessage(problem);
    }
    return problem.isEmpty();
}

}  // namespace annex
