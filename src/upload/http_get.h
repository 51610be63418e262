#pragma once

#include "platform/http_client.h"

namespace upload {

/// Fetches one address into a text or a file, by GET or by a form POST, and reports through events.
/// Code that can simply wait and catch an exception uses platform::HttpClient instead.
class THTTPGet {
public:
    /// Start a transfer, unless one is running; with WaitThread they return when it has ended.
    void GetString();
    /// An existing file is replaced only by a complete one.
    void GetFile();
    /// A running transfer ends in OnError. Destroying the object ends it without any event.
    void Abort();

    QString URL;
    QString HTTPPort;   ///< Replaces the port of the address.
    QString PostQuery;  ///< name=value pairs joined by "&", not yet encoded; empty means GET.
    QString FileName;
    QString AcceptTypes = "*/*";
    QString Agent = "HTTPGet";
    QString Referer;
    QString UserName;
    QString Password;
    bool UseCache = false;
    bool UseProxy = false;
    QString ProxyURL;
    QString ProxyPort;
    bool WaitThread = false;

    // The handlers run inside the event loop and must not throw.
    std::function<void(qint64 totalSize, qint64 readed)> OnProgress;
    std::function<void(const QString& fileName, qint64 fileSize)> OnDoneFile;
    std::function<void(const QString& result)> OnDoneString;
    std::function<void(const QString& result)> OnError;

private:
    using Deliver = void (THTTPGet::*)(const QByteArray&) const;

    void Start(Deliver deliver);
    platform::HttpOptions Options() const;
    platform::HttpRequest Request() const;
    void DeliverString(const QByteArray& body) const;
    void DeliverFile(const QByteArray& body) const;
    void ReportError(const QString& message) const;

    std::shared_ptr<platform::HttpClient> client_;
    std::shared_ptr<platform::HttpClient> previous_;
};

}  // namespace upload
