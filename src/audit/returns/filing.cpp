/*
 * Finds, loads and sets aside the media files of one business, and reads raw fields from their
 * records. Paths are made of the folder, the business number and an ending. The declaration, the
 * invoices and the facts are loaded on first use and then kept in mutable members, so later calls
 * see the same data even if the file has changed or been moved since. The references handed out
 * are valid as long as the Filing lives.
 */
#include "audit/returns/filing.h"

#include "audit/audit_run.h"
#include "common/layouts/declaration.h"
#include "common/layouts/invoice.h"
#include "common/media_lines.h"
#include "common/zoned_number.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/free_name.h"
#include "platform/prompter.h"

namespace audit {

using components::Record;
using components::RecordFile;

Filing::Filing(QString folder, database::TBanRec business)
    : folder_(std::move(folder)), business_(std::move(business)) {}

QString Filing::Path(const QString& ending) const {
    return platform::JoinPath(folder_, Ban() + ending);
}

bool Filing::Has(const QString& ending) const {
    return platform::FileExists(Path(ending));
}

bool Filing::HasContent(const QString& ending) const {
    return !common::IsEmptyMediaFile(Path(ending));
}

bool Filing::SetAside(const QString& ending) const {
    // A file set aside earlier the same day keeps its name: the later one takes a count.
    const QString dated = platform::FreeName(Path(ending) + platform::Now().toString(".yyyyMMdd"));
    try {
        platform::MoveFileAside(Path(ending), dated);
        return true;
    } catch (const platform::FileError&) {
        // The ending is shown without its dot, so ".T01" becomes "T01".
        platform::MsgWarning(ending.mid(1) + "檔更名失敗(檔案可能被鎖住)，請手動處理。", kAuditCaption);
        return false;
    }
}

// If loading throws, nothing is kept and the next call tries again.
const RecordFile& Filing::Declaration() const {
    if (!declaration_) {
        declaration_ = RecordFile::Load(Path(kDeclarationFile), common::kDeclarationLayout,
                                        components::RowChecks::ExactSizes);
    }
    return *declaration_;
}

const RecordFile& Filing::Invoices() const {
    if (!invoices_) {
        invoices_ = RecordsOf(common::kInvoiceLayout);
    }
    return *invoices_;
}

// Reads the file anew on each call and hands the result to the caller. A missing file gives an
// empty record file that still knows its path and layout, so callers can loop over it without a
// test.
RecordFile Filing::RecordsOf(const components::RecordLayout& layout) const {
    const QString path = Path(layout.Extension());
    return platform::FileExists(path) ? RecordFile::Load(path, layout) : RecordFile::Parse({}, path, layout);
}

const rules::DeclarationFacts& Filing::Facts() const {
    if (!facts_) {
        facts_ = rules::LoadDeclarationFacts(business_);
    }
    return *facts_;
}

QString RawText(const Record& record, QAnyStringView field) {
    return record[field].PlainText().toString();
}

bool IsConsolidated(const Record& declaration) {
    return RawText(declaration, "TOTAL_PAID_MK") == "1";
}

bool IsUnitReturn(const Record& declaration) {
    return RawText(declaration, "TOTAL_PAID_MK") == "2";
}

// lastField is a count from the start of the layout and must not exceed its number of fields. The
// message counts fields from 1, hence the added one.
bool CheckZonedSigns(const Record& record, const QString& path, int lastField) {
    for (const components::TParsingFieldDef& field : record.Layout().FieldDefs().first(lastField)) {
        if (common::IsZoned(field) && !common::HasZonedSign(record[field].PlainText())) {
            platform::MsgError("檔案 [ " + path + " ] 第 " + QString::number(field.Index + 1) +
                               " 欄位資料格式不符");
            return false;
        }
    }
    return true;
}

}  // namespace audit
