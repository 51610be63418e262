#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/error.h"

class QNetworkAccessManager;

namespace platform {

struct FormField {
    QString name;
    QString value;

    bool operator==(const FormField&) const = default;
};

/// The fields of an HTML form, in the order in which they are sent.
using Form = QList<FormField>;

/// `text` as UTF-8 with everything but letters, digits and "-._~" percent-encoded.
QByteArray UrlEncodeText(const QString& text);

/// The application/x-www-form-urlencoded body of `form`.
QByteArray EncodeForm(const Form& form);

/// `address` followed by "?" and the fields, each name and value percent-encoded, so that a value holding
/// "&", "#", "+" or "=" stays one value.
QString WithQuery(const QString& address, const Form& fields);

struct HttpProxy {
    QString host;
    int port = 0;
    QString user;
    QString password;
};

struct HttpOptions {
    /// Without one, the system's proxy configuration applies.
    std::optional<HttpProxy> proxy;
    /// Shortens the setting Network/ResponseTimeoutMs: how long the server may stay silent once connected.
    std::chrono::milliseconds responseTimeout = std::chrono::milliseconds::max();
    /// Further request headers.
    QList<std::pair<QByteArray, QByteArray>> headers;
    /// Told the announced length (0 when unknown) and the bytes read so far.
    std::function<void(qint64 total, qint64 read)> onProgress;
};

enum class HttpFailure {
    BadAddress,
    HostNotFound,
    CannotConnect,
    Certificate,
    TimedOut,
    ConnectionLost,
    BadRedirect,
    Status,  ///< The server answered, but not with 200.
    Aborted,
};

class HttpError : public Error {
public:
    HttpError(HttpFailure failure, const QString& message) : Error(message), failure_(failure) {}

    HttpFailure Failure() const { return failure_; }

private:
    HttpFailure failure_;
};

struct HttpRequest {
    QString url;
    /// An encoded form makes the request a POST.
    std::optional<QByteArray> form;
    QByteArray contentType = "application/x-www-form-urlencoded";
};

struct HttpResult {
    QByteArray body;
    std::optional<HttpError> error;
};

/// Makes one HTTP or HTTPS request at a time and keeps the cookies between them.
///
/// HTTPS needs TLS 1.2 or newer and a server certificate from one of the system's authorities or from the
/// file that the setting Network/CaFile names. Redirects are followed, but never from HTTPS to HTTP.
/// A form is never sent a second time after a broken connection: the server may have acted on it.
class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();

    /// These wait for the reply's body, repainting windows meanwhile. They throw HttpError.
    QByteArray Get(const QString& url);
    QByteArray Post(const QString& url, const Form& form);
    QByteArray Fetch(const HttpRequest& request);

    /// Starts a request and returns at once; `done`, which must not throw, is called from the event loop
    /// unless the client is destroyed first. Does nothing while another request is running.
    void Start(const HttpRequest& request, std::function<void(const HttpResult&)> done);
    bool IsRunning() const;
    /// Returns when the running request, if any, has ended.
    void Wait();
    /// Ends the running request, if any, with HttpFailure::Aborted.
    void Abort();

private:
    class Transfer;

    HttpOptions options_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<Transfer> transfer_;
};

/// The proxy that the system's configuration gives for `url` as "host:port"; empty for a direct connection.
QString GetProxyInfo(const QString& url);

}  // namespace platform
