#pragma once

#include "components/record_file.h"
#include "rules/rule_context.h"

// What the audits of one business's invoice, used-vehicle and auction files have in common.
namespace audit {

struct BusinessAudit {
    QString folder;
    rules::RuleContext context;
    bool console = false;  ///< Nobody is there to answer a question.
    bool preview = false;  ///< The invoice error list is shown when it has entries.

    const QString& Ban() const { return context.business.BAN; }
    /// The business's media file of that layout.
    QString PathOf(const components::RecordLayout& layout) const {
        return MediaFilePath(folder, Ban(), layout);
    }

    static QString MediaFilePath(const QString& folder, const QString& ban,
                                 const components::RecordLayout& layout);
};

/// How the audit of one file ended, from best to worst.
enum class Verdict {
    Clean,
    Warnings,  ///< Counts as a failure, yet the file gets its statistics and its mark.
    Blocked,
};

/// A media file in memory. Its audit mark is the checksum of the very bytes that were audited.
struct MediaFile {
    components::RecordFile records;
    QString crc;

    static MediaFile Load(const QString& path, const components::RecordLayout& layout);
};

/// Begins the message of any unexpected failure while a file is audited.
inline constexpr char kUnknownAuditFailure[] =
    "審核發生不明原因錯誤,請檢查檔案是否符合 < 媒體申報格式 > ,再進行審核.";

/// What the user is told of a failure while a file is audited: a heading that names its kind where that is
/// known (the file's encoding, the disk), and then on a line of its own what failed; else
/// `kUnknownAuditFailure`, then `unknownSeparator`, then what failed.
QString AuditFailureText(const std::exception& error, const char* unknownSeparator = "\r\n");

/// The line of a page header that has the business at its left and the date and page at its right.
QString HeaderLine(const QString& left, const QString& pageLabel, int page, qsizetype rightWidth);

}  // namespace audit
