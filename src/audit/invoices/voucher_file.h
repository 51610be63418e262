#pragma once

#include <functional>
#include <map>
#include <optional>

#include "audit/invoices/business_audit.h"
#include "components/record_builder.h"
#include "platform/progress.h"

// What the audits of the two "|"-separated voucher files share.
namespace audit {

/// Deletes the old error list `listName`, loads the file and has `check` audit it. A field of the wrong
/// length, which the loader reports, blocks the file; any other failure is thrown on.
Verdict AuditVoucherFile(const BusinessAudit& audit, const components::RecordLayout& layout,
                         const QString& listName, const std::function<Verdict(const MediaFile&)>& check);

/// Replaces, for this audit only, the codes of counties that were merged into cities. The user is asked once.
class CountyUpdate {
public:
    CountyUpdate(QString fileKind, bool console) : fileKind_(std::move(fileKind)), console_(console) {}

    /// `county` is the voucher's field HSN_CD.
    QString CountyOf(QStringView county);

private:
    QString Update(const QString& county);

    QString fileKind_;
    bool console_;
    std::optional<bool> agreed_;
    /// Vouchers name a handful of counties: each is worked out once, and its text is shared.
    std::map<QString, QString, std::less<>> counties_;
};

/// The basic data of the businesses that the vouchers name, each read once.
class VoucherOwners {
public:
    const std::optional<rules::TBanRec>& Find(QStringView ban);

private:
    std::map<QString, std::optional<rules::TBanRec>, std::less<>> owners_;
};

/// The wait window of a pass over the vouchers, with their running count.
class VoucherProgress {
public:
    /// `text` ends with the label of the count.
    VoucherProgress(QString text, int total);

    void Advance();

private:
    QString Text() const;

    QString text_;
    int total_;
    int done_ = 0;
    platform::Progress progress_;
};

/// Fills the columns of an error line that are named like fields of the voucher.
void CopyColumns(const components::Record& voucher, components::RecordBuilder& line, bool trimmed);

/// `MarkFieldText` on a column of an error line.
void MarkColumn(components::RecordBuilder& line, const char* column, bool blocking);

/// What stands between two pages of a voucher list; `gap` is its first line. Nothing before page 1.
QStringList PageBreak(int page, const QString& gap);

/// The last line of a voucher list.
QString VoucherErrorTotal(int count);

}  // namespace audit
