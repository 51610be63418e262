/*
 * Shared steps for auditing voucher files. AuditVoucherFile frames an audit: it clears the old
 * error list, loads the file, runs the caller's check and turns failures into a verdict or an
 * error. CountyUpdate and VoucherOwners answer questions that come up per voucher and remember the
 * answers for their own lifetime. The remaining functions build progress texts and lines of the
 * error lists.
 */
#include "audit/invoices/voucher_file.h"

#include "audit/error_list.h"
#include "common/identity.h"
#include "common/log.h"
#include "platform/prompter.h"

namespace audit {

Verdict AuditVoucherFile(const BusinessAudit& audit, const components::RecordLayout& layout,
                         const QString& listName, const std::function<Verdict(const MediaFile&)>& check) {
    // The old list goes first, so a load that fails leaves no outdated findings behind.
    try {
        DeleteErrorLists(listName);
        return check(MediaFile::Load(audit.PathOf(layout), layout));
    } catch (const components::ERowRefused&) {
        return Verdict::Blocked;
    } catch (const std::exception& error) {
        throw platform::Error(AuditFailureText(error));
    }
}

QString CountyUpdate::CountyOf(QStringView county) {
    if (const auto known = counties_.find(county); known != counties_.end()) {
        return known->second;
    }
    const QString key = county.toString();
    return counties_.emplace(key, Update(key)).first->second;
}

/// Once the user has answered, the answer holds for every county of the file.
QString CountyUpdate::Update(const QString& county) {
    const QString merged = common::MapMergedCountyCode(county);
    // This asks whether there is an answer yet, not what it was: a "no" is an answer too and stops
    // further questions. A console run counts as a yes without a prompt.
    if (merged != county && !agreed_) {
        const QString outdated = fileKind_ + "的『縣市別』代碼尚未配合縣市改制更新，";
        agreed_ = console_ || platform::MsgYesNo(outdated + "是否執行『縣市別』代碼更新？", "資料更新");
        if (*agreed_) {
            common::WriteLog(outdated + "執行代碼更新");
        }
    }
    return agreed_.value_or(false) ? merged : county;
}

const std::optional<rules::TBanRec>& VoucherOwners::Find(QStringView ban) {
    // Most vouchers name a business met before: no copy of its BAN is made for them.
    if (const auto known = owners_.find(ban); known != owners_.end()) {
        return known->second;
    }
    const QString key = ban.toString();
    return owners_.emplace(key, database::LoadBanRec(key)).first->second;
}

// progress_ calls Text() while it is being built, so text_, total_ and done_ must stay declared
// before it.
VoucherProgress::VoucherProgress(QString text, int total)
    : text_(std::move(text)), total_(total), progress_(Text(), total) {}

void VoucherProgress::Advance() {
    ++done_;
    progress_.SetPosition(done_, [this] { return Text(); });
}

QString VoucherProgress::Text() const {
    return text_ + QString::number(done_) + "\r總筆數：" + QString::number(total_);
}

// Fields are matched by name alone; a voucher field without a column of that name is skipped, and
// columns without such a field keep their content.
void CopyColumns(const components::Record& voucher, components::RecordBuilder& line, bool trimmed) {
    for (const components::TParsingFieldDef& field : voucher.Layout().FieldDefs()) {
        if (const auto* column = line.Layout().FindField(field.Name())) {
            const QStringView text = voucher[field].PlainText();
            line.Set(*column, (trimmed ? common::Trim(text) : text).toString());
        }
    }
}

void MarkColumn(components::RecordBuilder& line, const char* column, bool blocking) {
    QString text = line[column].PlainText().toString();
    MarkFieldText(text, blocking);
    line.Set(column, text);
}

QStringList PageBreak(int page, const QString& gap) {
    constexpr int kPagesPerNote = 1000;
    if (page == 1) {
        return {};
    }
    // Page 2 gets the gap and a form feed; pages 1000, 2000 and so on also get the note that more
    // errors follow.
    return page % kPagesPerNote == 0 ? QStringList{gap, "   * 尚有錯誤檔...", "\f"} : QStringList{gap, "\f"};
}

QString VoucherErrorTotal(int count) {
    return QString("【*****錯誤總筆數*****】： %1 筆").arg(count);
}

}  // namespace audit
