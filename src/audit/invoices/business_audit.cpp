/*
 * Loads a business's media files and builds the texts that their audits share: the failure message
 * and the page header line.
 */
#include "audit/invoices/business_audit.h"

#include "common/failure_heading.h"
#include "common/period.h"
#include "common/text.h"
#include "components/crc32.h"
#include "platform/error.h"
#include "platform/files.h"
#include "rules/field_text.h"

namespace audit {

QString BusinessAudit::MediaFilePath(const QString& folder, const QString& ban,
                                     const components::RecordLayout& layout) {
    return platform::JoinPath(folder, ban + layout.Extension());
}

MediaFile MediaFile::Load(const QString& path, const components::RecordLayout& layout) {
    // One read serves both the parser and the checksum; with a second read, a file changed in
    // between would get a mark for bytes that were not audited.
    const QByteArray bytes = platform::ReadFile(path);
    return {components::RecordFile::Parse(bytes, path, layout, components::RowChecks::ExactSizes),
            components::TCRC32::GetCRC32ByBytes(bytes)};
}

QString AuditFailureText(const std::exception& error, const char* unknownSeparator) {
    const QString known = common::FailureHeading(error);
    const QString message = platform::MessageOf(error);
    // The inner parentheses are needed: two plain character pointers cannot be added, so `message`
    // has to join first.
    return known.isEmpty() ? kUnknownAuditFailure + (unknownSeparator + message) : known + "\r\n" + message;
}

QString HeaderLine(const QString& left, const QString& pageLabel, int page, qsizetype rightWidth) {
    constexpr qsizetype kLeftWidth = 118;
    const QString right = "製表日期：" + common::GetRocTodayText() + pageLabel + QString::number(page);
    // The padding goes before the right part, so its end stays in place when the page number grows
    // from 9 to 10.
    return rules::FillRight(left, kLeftWidth) + common::PadLeft(right, rightWidth);
}

}  // namespace audit
