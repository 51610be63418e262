#pragma once

#include "annex/index_xml.h"
#include "annex/query_list.h"
#include "annex/seal.h"
#include "common/tax_reply_xml.h"
#include "platform/http_client.h"

namespace annex {

/// One file of an upload: an attached file or an index file.
struct OutgoingFile {
    QString fileCd;
    QString fileNum1;  ///< The index row, and the position in it; empty for an index file.
    QString fileNum2;
    QString fileName;
    QString fileSubName;
    QByteArray content;
    int fileNo = 0;  ///< Counts from 1 within the category.
    int fileTotal = 0;
};

/// One business's dealings with the attachment server. Each query asks for the credentials, which the uploads
/// after it use as well. A call that gives nothing or false has told the user why, unless the user cancelled.
class AttachClient {
public:
    AttachClient(QString ban, AnnexDialogs& dialogs) : ban_(std::move(ban)), dialogs_(dialogs) {}

    /// What has become of the uploads so far. The list of a finished upload is kept as the receipt.
    std::optional<AttachQueryList> QueryAttachResult();

    /// Asks for leave to upload.
    std::optional<UploadTicket> QueryBeforeUpload();

    /// Packs, enciphers, seals and sends a file; true when the server has accepted it.
    bool Upload(const UploadTicket& ticket, const OutgoingFile& file);

private:
    struct QueryKind;

    bool HasFilingFor(const QueryKind& kind) const;
    bool AskCredentials();
    platform::Form CommonFields(const QString& systemField) const;
    std::optional<common::TaxReplyXml> Query(const QueryKind& kind);
    platform::Form UploadFields(const UploadTicket& ticket, const OutgoingFile& file,
                                qsizetype packedSize) const;

    QString ban_;
    AnnexDialogs& dialogs_;
    std::optional<Sealer> sealer_;
    QString password_;
};

}  // namespace annex
