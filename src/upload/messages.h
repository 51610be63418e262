#pragma once

#include "platform/http_client.h"

// What the upload tells the user, and what it writes to its trace.
namespace upload {

/// Ends an upload with a message that is shown as it stands.
class UploadError : public platform::Error {
public:
    using Error::Error;
};

/// Appends to the upload trace, once `UploadInit` has started it. A trace that fails never stops a filing.
void Trace(const QString& text);

/// `text` followed by the current time, as milestones are logged.
QString WithRunTime(const QString& text);

/// "(" + code + ")" and the catalogue's text for a code such as "ERR2209".
QString GetErrCodeDesc(const QString& code);

/// Shows the catalogue's text for each four-character code in `codes`.
void ShowErrCodes(const QString& codes);

/// Shows `text` with the server's result code.
void ShowUpLoadError(int code, const QString& text);

/// Shows and traces a failed request.
void ShowRequestError(const platform::HttpError& error);

}  // namespace upload
