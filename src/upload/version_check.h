#pragma once

#include <QString>

namespace upload {

/// What the filing server says about program versions, notices and dates. All empty when it did not answer.
struct VersionReply {
    QString result_id;
    QString dueDay;       ///< The deadline for payment, Gregorian YYYYMMDD.
    QString version;      ///< The current program version.
    QString versionDate;  ///< YYYMMDD
    QString noticeDate;
    QString noticeUrl;
    QString noticeTitle;
    QString serverDateTime;  ///< YYYMMDD, a separator, hhmmss.
    QString payYearMonth;    ///< The period for which online payment is open.

    QString DueDayOfMonth() const { return dueDay.mid(6, 2); }
    bool HasNotice() const { return !noticeDate.isEmpty() && !noticeUrl.isEmpty() && !noticeTitle.isEmpty(); }
};

/// Asks the filing server. A failure is shown and logged, and gives an empty reply.
VersionReply CheckVersion();
/// The same behind a wait window.
VersionReply CheckVersionWaiting();

VersionReply ParseVersionReply(const QString& reply);

/// Whether this program may upload. When not, or when the server did not answer, the user is told to update.
bool RequireCurrentVersion(const VersionReply& reply);

/// Tells the user when the server's date lies outside the days 1 to 17 on which it takes uploads.
/// Throws `EConvertError` for a date that is no date.
void CheckUploadPeriod(const VersionReply& reply, bool isBatch);

enum class VersionState {
    Current = 0,
    Reinstall = 1,      ///< Too old for the updater.
    UpdateAdvised = 2,  ///< Only the date differs.
    UpdateRequired = 3,
};

VersionState CompareVersion(const QString& localVersion, const QString& localDate,
                            const QString& onlineVersion, const QString& onlineDate);

/// The two version lines of the check's window and of the log.
QString LocalVersionText();
QString OnlineVersionText(const VersionReply& reply);

/// Starts the updater, to outlive this program, which should then end. Throws when it cannot be started.
void StartUpdater();

}  // namespace upload
