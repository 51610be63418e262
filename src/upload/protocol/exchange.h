#pragma once

#include "platform/http_client.h"
#include "upload/certificates/card_client.h"
#include "upload/certificates/gca_control.h"
#include "upload/dialogs.h"
#include "upload/protocol/replies.h"
#include "upload/request.h"

namespace upload {

/// One filer's dealings with the filing server: the credentials, and what the three flows have in common.
/// Password and key go with the object.
class Exchange {
public:
    Exchange(UploadRequest request, UploadDialogs& dialogs, CardClient& card);

    const UploadRequest& Request() const { return request_; }
    UploadDialogs& Dialogs() const { return dialogs_; }

    /// Gets the password, or checks the card or the diskette. False when the user cancelled or was told why
    /// not.
    bool Authenticate();

    // The values of the form fields "certtp", "passwd" and "debugMode", and the fields that name the system.
    QString CertType() const;
    QString Password() const;
    QString DebugMode() const;
    static platform::Form SystemFields();

    /// Writes <owner>.En64 afresh from the file `package` as the kind of certificate demands, and gives the
    /// value of the field "seal". A diskette's seal stands between `prefix` and `postfix`. Throws on failure.
    QString Seal(const QString& owner, const QString& package, const QString& prefix = {},
                 const QString& postfix = {});

    /// Gives the reply's text. With the switch WriteUploadText, and a `dumpName`, the request and the reply
    /// are also kept in files of that name, without the password.
    QString Post(const QString& url, const platform::Form& form, const QString& dumpName = {});

    /// Packs, seals and sends the large package of `ban` under the serial number that the server gave it.
    /// `batchSerial` is empty outside a batch.
    UploadReply SendLargePackage(const QString& ban, const QString& serial, const QString& batchSerial = {});

    /// Whether the reply has a result code at all; when not, the user is told.
    bool CheckAnswered(const ReplyHead& reply) const;

    /// Tells the user why an answered request was not accepted.
    UploadOutcome ExplainRefusal(const UploadReply& reply) const;

    /// Lets the caller know that the server has recorded the filing of `ban`.
    void ReportFiled(const QString& ban) const;

private:
    bool CardMatches();
    QString SealWithDiskette(const QString& package);
    platform::Form LargePackageForm(const QString& serial, const QString& batchSerial) const;

    UploadRequest request_;
    UploadDialogs& dialogs_;
    CardClient& card_;
    TGCACtrl diskette_;
    bool debug_;
    platform::HttpClient http_;
};

/// The text of result code 1.
inline constexpr char kOutOfSeasonText[] =
    "目前並非報稅期間，您的上傳資料將不予紀錄，請於營業稅報稅期間再行申報上傳。";

/// Traces `heading` and the reply's values.
void TraceReply(const QString& heading, const UploadReply& reply);

}  // namespace upload
