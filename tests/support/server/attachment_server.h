#pragma once

#include "support/server/filing_desk.h"

namespace support {

/// What the attachment server knows of the one filing that it takes attachments for. All of it is made up.
struct AttachmentRules {
    QString filingSerial;
    QString t02Crc;
    QString t08Crc;
    int uploadsPerDay = 3;
};

struct ReceivedAttachment {
    QMap<QString, QString> fields;
    QByteArray content;  ///< Deciphered and unpacked.

    QString Name() const { return fields["fileName"] + '.' + fields["fileSubName"]; }
};

/// A made-up attachment server: HTTPS on the loopback address. It checks field order, credentials and seals,
/// deciphers every file with code of its own, and holds each index file against the files before it.
class AttachmentServer {
public:
    /// Points the current program folder and registry at this server.
    AttachmentServer();

    /// Issues the card certificates whose signatures the server accepts.
    const Authority& Ca() const { return authority_; }
    void SetRules(const AttachmentRules& rules);
    /// The request after the next `skipped` ones is not processed, and gets `reply` for an answer.
    void FailAfter(int skipped, const WebReply& reply);

    qsizetype RequestCount() const { return web_.Requests().size(); }
    /// The files of the latest upload, in order.
    QList<ReceivedAttachment> Received() const;
    /// Why the server turned requests down. Empty as long as the client is right.
    QStringList Complaints() const;

private:
    using Fields = QMap<QString, QString>;

    WebReply Answer(const WebRequest& request);
    QStringList OpenSeal(const Fields& fields) const;
    QString Query(const WebRequest& request);
    QString Upload(const WebRequest& request);
    void CheckPlace(const ReceivedAttachment& file) const;
    QString List(const QString& ban, const QStringList& seal) const;

    const Authority authority_;
    const QByteArray salt_;
    mutable std::mutex mutex_;
    AttachmentRules rules_;
    QMap<int, WebReply> faults_;
    int requests_ = 0;
    int uploadsToday_ = 0;
    int lastSerial_ = 0;
    QList<ReceivedAttachment> received_;
    QStringList complaints_;
    WebServer web_;  // Last: its thread must end before the rest does.
};

}  // namespace support
