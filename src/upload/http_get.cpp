/*
 * Wraps platform::HttpClient in an object with settings and events. GetString and GetFile differ
 * only in the member function they pass to Start, which builds the options and the request from
 * the public fields, and calls that function on success or OnError on failure. The fields must
 * therefore be set before the transfer starts.
 */
#include "upload/http_get.h"

#include <QUrl>

#include "platform/encoding.h"
#include "platform/files.h"

namespace upload {

void THTTPGet::GetString() {
    Start(&THTTPGet::DeliverString);
}

void THTTPGet::GetFile() {
    Start(&THTTPGet::DeliverFile);
}

void THTTPGet::Abort() {
    // The local copy keeps the client alive for the whole call, even if an event handler replaces
    // client_ meanwhile.
    if (const auto client = client_) {
        client->Abort();
    }
}

void THTTPGet::Start(Deliver deliver) {
    // A call during a running transfer is dropped without any event.
    if (client_ && client_->IsRunning()) {
        return;
    }
    // A handler may start the next transfer, so the client that calls it must outlive its replacement.
    const auto client = std::make_shared<platform::HttpClient>(Options());
    previous_ = std::exchange(client_, client);
    client->Start(Request(), [this, deliver](const platform::HttpResult& result) {
        if (result.error) {
            ReportError(result.error->Message());
        } else {
            (this->*deliver)(result.body);
        }
    });
    if (WaitThread) {
        client->Wait();
    }
}

platform::HttpOptions THTTPGet::Options() const {
    platform::HttpOptions options{.onProgress = OnProgress};
    const auto addHeader = [&options](const char* name, const QString& value) {
        if (!value.isEmpty()) {
            options.headers.append({name, value.toUtf8()});
        }
    };
    addHeader("Accept", AcceptTypes);
    addHeader("User-Agent", Agent);
    addHeader("Referer", Referer);
    addHeader("Pragma", UseCache ? "" : "no-cache");
    if (UseProxy) {
        options.proxy = {ProxyURL, ProxyPort.toInt()};
    }
    return options;
}

platform::HttpRequest THTTPGet::Request() const {
    QUrl url(URL);
    if (!HTTPPort.isEmpty()) {
        url.setPort(HTTPPort.toInt());
    }
    if (!UserName.isEmpty()) {
        url.setUserName(UserName);
        url.setPassword(Password);
    }
    platform::Form form;
    // Only the first "=" divides a pair and empty pieces are skipped: "a=1&&b=x=y" gives a with
    // "1" and b with "x=y".
    for (const QString& pair : PostQuery.split('&', Qt::SkipEmptyParts)) {
        form.append({pair.section('=', 0, 0), pair.section('=', 1)});
    }
    return {url.toString(QUrl::FullyEncoded),
            form.isEmpty() ? std::nullopt : std::optional(platform::EncodeForm(form))};
}

void THTTPGet::DeliverString(const QByteArray& body) const {
    // An empty reply counts as an error with an empty message here, whereas DeliverFile writes an
    // empty file.
    if (body.isEmpty()) {
        ReportError({});
    } else if (OnDoneString) {
        OnDoneString(platform::FromUtf8OrCp950(body));
    }
}

void THTTPGet::DeliverFile(const QByteArray& body) const {
    // Handlers must not throw, so a failed write is turned into OnError and OnDoneFile is not
    // called.
    try {
        platform::WriteFile(FileName, body);
    } catch (const platform::FileError& error) {
        ReportError(error.Message());
        return;
    }
    if (OnDoneFile) {
        OnDoneFile(FileName, body.size());
    }
}

void THTTPGet::ReportError(const QString& message) const {
    if (OnError) {
        OnError(message);
    }
}

}  // namespace upload
