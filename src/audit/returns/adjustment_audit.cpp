/*
 * Audits the yearly adjustment file of a filing, works out the tax from its records and moves a
 * file of another period out of the way. In CheckDataT07 control passes to AuditAndMark, which
 * keeps the audit marks and turns platform errors into a failure text, and from there to
 * CheckFile, which tests line lengths, the number of records and the signs before the records
 * themselves. The other public functions read the file without auditing it.
 */
#include "audit/returns/adjustment_audit.h"

#include "audit/audit_run.h"
#include "audit/error_list.h"
#include "audit/invoices/business_audit.h"
#include "audit/returns/adjustment_record.h"
#include "common/audit_marks.h"
#include "common/layouts/adjustment.h"
#include "common/log.h"
#include "common/media_lines.h"
#include "common/period.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace audit {
namespace {

using common::AuditedFile;
using common::kAdjustmentLayout;
using common::WriteLog;
using components::Record;
using components::RecordFile;

/// From April of one year to December of the next.
constexpr int kMaxMonths = 21;

// The two lines of the error list's column captions.
constexpr auto kUpperCaptions =
    " 所屬 所屬    所屬  所屬  所屬  所屬   統一編號 縣市別    稅籍編號  扣抵     開業    全年不得  "
    "調整稅額       應稅銷售額      零稅率銷售額      免稅銷售額          特種稅額      應比例計算得     "
    "     得扣抵之      購買國外勞務應比例     專供課稅營業    供課稅及免稅營業   供免稅營業用之購買國   "
    " 供共同使用之購買   購買國外勞務           在  檔  ";
// The blanks set each caption over its column of the error lines and below its upper half, so a
// change of width has to be made in both captions.
constexpr auto kLowerCaptions =
    " 起年 起月    迄年  迄月   年    月                                 註記     日期    扣抵比例       "
    "                                            (不含土地)            銷售額      扣抵進項稅額          "
    "進項稅額      計算之進項稅額         用得扣抵稅額    共同使用之稅額     外勞務應納營業稅額      "
    "國外勞務給付額     之應納稅額             位  置  ";

// Adds up the amounts of all records and works out the tax from the sums. The method decides which
// columns are read as well as how the tax is calculated.
rules::TAdjuTax SumYear(const RecordFile& file, rules::AdjustmentMethod method) {
    rules::AdjustmentAmounts sums;
    for (const Record& record : file) {
        for (const rules::AdjustmentColumn& column : rules::AdjustmentColumns(method)) {
            // `column.amount` is a pointer to a member of the sums, so the table of columns alone
            // says which field goes into which sum.
            sums.*column.amount += record[column.name].AsInteger();
        }
    }
    return rules::CalcAdjuTax(method, sums);
}

QStringList ListHeader(const Filing& filing) {
    return {
        common::VersionLine() + Blanks(29) + "***  稅額調整計算表資料檔審核錯誤清單  ***",
        " [QAVWR220] *** 網路申報審核系統 *** ",
        "統一編號：" + filing.Ban() + " (" + common::gWorkPeriod + ")      聯絡人電話：" +
            ContactPhone(filing.Ban()) + Blanks(145) + "製表日期：" + common::GetRocTodayText() + "  PAGE：1",
        "公司名稱：" + filing.Business().Name,
        " ",
        kUpperCaptions,
        kLowerCaptions,
        " ",
        Blanks(26) + "備註: 加註[*]者，表示該欄項資料有誤，請予以修正。",
    };
}

/// Unlike the other error lists, this one is a single page in the ANSI code page.
void WriteErrorList(const Filing& filing, const QStringList& entries) {
    // The number of entries is set to the right within this width: 3 stands after eleven blanks.
    constexpr int kTotalWidth = 12;
    QStringList lines = ListHeader(filing) + entries;
    lines << "" << QString("【*****錯誤總筆數*****】：%1 筆").arg(entries.size(), kTotalWidth) << "";
    platform::WriteFile(ErrorListPath(filing.Ban()), platform::ToCp950(lines.join("\r\n")));
}

// CheckRecords relies on these tests: it takes the first record without asking whether there is
// one, and it sums the amounts of all records, whose signs must be readable by then.
bool CheckShape(const RecordFile& file, const QString& path) {
    if (file.IsEmpty()) {
        platform::ShowMessage("年底調整資料媒體檔之筆數有誤！至少要有一筆申報資料。");
        return false;
    }
    // Nine months from April to December and twelve of the next year make 21, so 21 records pass
    // and 22 are refused.
    if (file.RecordCount() > kMaxMonths) {
        platform::ShowMessage("年底調整資料媒體檔之筆數有誤！不可超過 21 筆。");
        return false;
    }
    for (const Record& record : file) {
        if (!CheckZonedSigns(record, path, kAdjustmentLayout.FieldCount())) {
            return false;
        }
    }
    return true;
}

/// The error list's lines for the records that are wrong.
QStringList CheckRecords(const Filing& filing, const RecordFile& file) {
    // The ratio is the same by either method, so it can be checked for a business without one too.
    const auto method =
        rules::MethodOfMark(filing.Business().DCRD_MK).value_or(rules::AdjustmentMethod::Proportional);
    // One checker serves all the records. It is given the first record and the tax for the whole
    // file, so the sums must be complete before any record is checked.
    AdjustmentRecordChecker checker(filing.Business(), file[0], SumYear(file, method));
    QStringList entries;
    for (int index = 0; index < file.RecordCount(); ++index) {
        WriteLog(QString("<審核開始...第 %1 筆>").arg(index));
        const WrongFields wrong = checker.CheckAdjuTaxRecord(file[index]);
        if (!wrong.empty()) {
            // The error list counts the records from 1, the log above from 0, so the first record
            // is 0 there and 1 here.
            entries << AdjustmentErrorLine(file[index], wrong, index + 1);
        }
    }
    return entries;
}

// Tells whether the file passed. The steps build on each other: the line lengths are tested before
// the lines are read as records, and the shape of the file before its records are checked.
bool CheckFile(const Filing& filing) {
    const QString path = filing.Path(kAdjustmentFile);
    WriteLog("<檢查資料長度...開始>");
    if (!common::CheckMediaFileLines(path, kAdjustmentLayout.RecordSize())) {
        WriteLog("<檢查資料長度...失敗>");
        return false;
    }
    WriteLog("<檢查資料長度...結束>");
    WriteLog("<資料排序...開始>");
    const RecordFile file = filing.RecordsOf(kAdjustmentLayout);
    WriteLog("<資料排序...結束>");

    // Done before the shape is tested, so that a file refused there isn't left with the error list
    // of an earlier audit.
    DeleteErrorLists(filing.Ban());
    WriteLog("<審核開始...開始>");
    if (!CheckShape(file, path)) {
        return false;
    }
    const QStringList entries = CheckRecords(filing, file);
    WriteLog("<審核開始...結束>");
    // The list is written even when nothing is wrong, with a total of 0, but it is previewed only
    // when it has entries.
    WriteErrorList(filing, entries);
    // These two lines only go to the log: the error list is already written, and the records are
    // released when the method returns.
    WriteLog("<釋放暫存記憶體>");
    WriteLog("<關閉錯誤檔 fpBSError>");
    if (!entries.isEmpty()) {
        WriteLog("<錯誤檔預覽開始>");
        WriteLog("<開啟錯誤清單>");
        PreviewErrorLists(filing.Ban());
    }
    return entries.isEmpty();
}

/// How the audit failed; empty when it passed.
QString AuditAndMark(const Filing& filing) {
    // Only platform::Error becomes a failure text here; any other exception goes on to the caller.
    try {
        const bool passed = CheckFile(filing);
        if (passed) {
            common::MarkAudited(filing.Ban(), AuditedFile::Adjustment, filing.Path(kAdjustmentFile));
        } else {
            common::DeleteAuditCrc(filing.Ban(), AuditedFile::Adjustment);
            // A failed adjustment file takes the mark of the invoice file with it, so the invoices
            // no longer count as audited either.
            common::DeleteAuditCrc(filing.Ban(), AuditedFile::Invoice);
        }
        WriteLog(filing.Ban() + "審核完畢");
        return passed ? "" : "審核失敗";
    } catch (const platform::Error& error) {
        const QString text = AuditFailureText(error, "");
        WriteLog(text);
        platform::ShowMessage(text);
        return "出現Exception";
    }
}

}  // namespace

// Moves the adjustment file aside when it ends in another period than the one being worked on. A
// file without a valid period stays where it is.
void RetireStaleAdjustment(const Filing& filing) {
    if (!filing.Has(kAdjustmentFile)) {
        return;
    }
    const QString path = platform::ResolveFile(filing.Path(kAdjustmentFile));
    const Record first(kAdjustmentLayout, QString::fromUtf8(platform::ReadFile(path)));
    // The end of the period is taken from the first record alone. A year of "112" and a month of
    // "12" give "11212", which is stale when the work period is "11304".
    const QString end = RawText(first, "DATA_ED_YR") + RawText(first, "DATA_ED_MM");
    // A file that names no period is broken rather than stale; its audit will say so.
    if (!common::IsValidPeriod(end) || end == common::gWorkPeriod) {
        return;
    }
    QString retired = path + ".old";
    // Looks for a free name, so that files retired before are not overwritten: first ".old", then
    // ".old2", ".old3" and so on.
    for (int copy = 2; platform::FileExists(retired); ++copy) {
        retired = path + ".old" + QString::number(copy);
    }
    platform::MoveFileAside(path, retired);
}

rules::AdjustmentFile StateOfAdjustmentFile(const Filing& filing) {
    if (!filing.Has(kAdjustmentFile)) {
        return rules::AdjustmentFile::Missing;
    }
    return common::IsAdjustmentFile(filing.Path(kAdjustmentFile)) ? rules::AdjustmentFile::Present
                                                                  : rules::AdjustmentFile::Malformed;
}

// Gives an empty result when the business has no adjustment method or the file is missing or
// malformed, so SumYear only reads a file of the right form. Unlike CheckRecords, it doesn't fall
// back on the proportional method.
rules::TAdjuTax CalcAdjuTaxFromFile(const Filing& filing) {
    const auto method = rules::MethodOfMark(filing.Business().DCRD_MK);
    if (!method || StateOfAdjustmentFile(filing) != rules::AdjustmentFile::Present) {
        return {};
    }
    return SumYear(filing.RecordsOf(kAdjustmentLayout), *method);
}

// Having no adjustment file counts as passing. Otherwise an empty failure text means success, and
// any other text goes to the run log with the BAN.
bool CheckDataT07(const Filing& filing) {
    if (!filing.Has(kAdjustmentFile)) {
        return true;
    }
    const AuditRun run;
    const QString failure = AuditAndMark(filing);
    if (!failure.isEmpty()) {
        run.WriteRunLog({"年底調整表資料[" + filing.Ban() + "]" + failure});
        WriteLog("<建立錯誤檔預覽表單>");
    }
    return failure.isEmpty();
}

}  // namespace audit
