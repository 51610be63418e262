#pragma once

#include "platform/http_client.h"

// The requests to the attachment server, whose host is the registry value ath_upd or else the setting
// [Hosts] Attachment. Each gives the answer's text, or throws `platform::Error` with a message for the user.
namespace annex {

QString AttachQueryUrl();

QString PostQuery(const platform::Form& fields);

/// Checks that the server can be reached, then posts the fields and the file as one multipart form.
QString SendFileWithParams(const platform::Form& fields, const QString& fileName, const QByteArray& content);

}  // namespace annex
