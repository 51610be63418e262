#pragma once

#include "support/server/packages.h"
#include "support/server/web_server.h"

namespace support {

/// The made-up password of every account, unless a test changes it.
inline constexpr char kAccountPassword[] = "Test1234!";

/// What the filing server knows and answers. All of it is made up.
struct FilingRules {
    QString password = kAccountPassword;

    // The version check.
    QString version;
    QString versionDate;
    QString versionResult = "1";
    QString payDueDay;     ///< YYYYMMDD; empty: the 15th of this month.
    QString payYearMonth;  ///< Empty: last month.
    QString noticeDate;
    QString noticeUrl;
    QString noticeTitle;

    // The reply to an accepted filing.
    QString checkcode = "CHK1234567";
    QString slipDueDay = "1130315";
    QString url;
    QString instalmentAddress;  ///< "page?name=value", sent compressed.

    /// The businesses that a batch may not file, each with its four-character error code.
    QMap<QString, QString> refusedInBatch;
    /// The ID of each business's responsible person.
    QMap<QString, QString> owners;
};

struct RecordedFiling {
    QString ban;
    QString serial;
    QString filer;  ///< The business itself, or its agent.
    QString certType;
    QString batchSerial;  ///< Empty outside a batch.
    Application application;
    Sections smallPackage;  ///< In a batch, the agent's list.
    Sections largePackage;
    QString filedAt;  ///< YYYMMDDhhmmss
};

/// The filing server's side of the protocol. Each service checks its request strictly, and gives the reply's
/// text or throws a `Refusal`.
class FilingDesk {
public:
    explicit FilingDesk(SealOpener opener) : opener_(std::move(opener)) {}

    QString Version(const WebRequest& request);
    QString InfoQuery(const WebRequest& request);
    QString FirstUpload(const WebRequest& request);
    QString SecondUpload(const WebRequest& request);
    QString Reissue(const WebRequest& request);
    QString BatchCheck(const WebRequest& request);
    QString SignCheck(const WebRequest& request);
    QString Owner(const WebRequest& request);

    static QString RefusalText(bool asXml, const Refusal& refusal);

    const QList<RecordedFiling>& Filings() const { return filings_; }

    FilingRules rules;

private:
    void CheckCredentials(const WebRequest& request) const;
    QByteArray Unseal(const QString& certType, const QString& seal, const QString& filer) const;
    QString Announce(RecordedFiling filing);
    void CheckSecondFields(const WebRequest& request, const RecordedFiling& filing) const;
    QList<RecordedFiling> FilingsOf(const QString& ban, const QString& period) const;
    QString ReceiptReply(const RecordedFiling& filing) const;

    SealOpener opener_;
    /// The filings whose large package is still to come, by serial number.
    QMap<QString, RecordedFiling> announced_;
    QList<RecordedFiling> filings_;
    int lastSerial_ = 0;
    int lastBatch_ = 0;
};

}  // namespace support
