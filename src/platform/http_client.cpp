/*
 * Runs one HTTP request at a time over Qt's network classes, with its own rules for redirects,
 * timeouts and repeated sending. `Start` hands the request to a `Transfer`, which sends it,
 * follows redirects by sending again and reports through `done` exactly one outcome, body or
 * error, unless it is destroyed first. `Get` and `Post` go through `Fetch`, which turns this into
 * a blocking call by running the event loop until the transfer has finished. A transfer counts as
 * running for as long as it still holds its `done` handler.
 */
#include "platform/http_client.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

#include "platform/paths.h"
#include "platform/settings.h"

namespace platform {
namespace {

constexpr int kMaxRedirects = 5;
constexpr int kOk = 200;
/// Only these two redirects ask for the form again; after the others the new address is fetched by GET.
constexpr int kTemporaryRedirect = 307;
constexpr int kPermanentRedirect = 308;

/// A body that can be read once. Qt silently repeats a request whose connection broke before the reply, which
/// would file a return twice; it cannot when the body does not rewind.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes) : bytes_(std::move(bytes)) { open(ReadOnly); }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return bytes_.size() - read_ + QIODevice::bytesAvailable(); }

protected:
    // A 10-byte body read in pieces of up to 8 gives 8, then 2, then -1. The -1 marks the end; 0
    // would mean that more may come.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 size = std::min<qint64>(maxSize, bytes_.size() - read_);
        std::copy_n(bytes_.constData() + read_, size, data);
        read_ += size;
        return size > 0 ? size : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 read_ = 0;
};

// `toInt` gives 0 for an empty or non-numeric setting, so these fall back to one minute, as do
// negative values.
std::chrono::milliseconds TimeoutSetting(const char* key) {
    constexpr std::chrono::minutes kWhenUnusable{1};
    const int milliseconds = Setting("Network", key).toInt();
    return milliseconds > 0 ? std::chrono::milliseconds(milliseconds) : kWhenUnusable;
}

QSslConfiguration TlsConfiguration() {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString caFile = Setting("Network", "CaFile");
    if (!caFile.isEmpty()) {
        // Added to the system's certificates, not put in their place. A relative path counts from
        // the program's folder.
        tls.addCaCertificates(QSslCertificate::fromPath(QDir(ProgramFolder()).absoluteFilePath(caFile)));
    }
    return tls;
}

QString StatusText(int status) {
    switch (status) {
        case 401:
            return "401( 未授權的請求訊息！)";
        case 404:
            return "404( 找不到網頁！)";
        case 500:
            return "500( 伺服器內部發生錯誤！)";
        default:
            return QString::number(status) + "( 無法取得主機回應！)";
    }
}

// Reached only with status 200 or with none at all. `ContentReSendError` is Qt wanting to send the
// form again and `OneShotBody` refusing to rewind, so it counts as a lost connection.
HttpError NetworkFailure(const QNetworkReply& reply) {
    switch (reply.error()) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::ProxyNotFoundError:
            return {HttpFailure::HostNotFound, reply.errorString()};
        case QNetworkReply::SslHandshakeFailedError:
            return {HttpFailure::Certificate, reply.errorString()};
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ContentReSendError:
            return {HttpFailure::ConnectionLost, "連線中斷，未收到完整的回應。"};
        default:
            return {HttpFailure::CannotConnect, reply.errorString()};
    }
}

}  // namespace

/// One request with the redirects that it leads to.
class HttpClient::Transfer : public QObject {
public:
    Transfer(QNetworkAccessManager& network, const HttpOptions& options, QByteArray contentType,
             std::function<void(const HttpResult&)> done)
        : network_(network), options_(options), contentType_(std::move(contentType)), done_(std::move(done)) {
        watchdog_.setSingleShot(true);
        connect(&watchdog_, &QTimer::timeout, this, [this] { Fail({HttpFailure::TimedOut, "連線逾時。"}); });
    }

    ~Transfer() override { DropReply(); }

    bool IsRunning() const { return done_ != nullptr; }

    void Send(const QUrl& url, const std::optional<QByteArray>& form) {
        if (url.host().isEmpty() || (url.scheme() != "https" && url.scheme() != "http")) {
            const HttpError error(HttpFailure::BadAddress, "網址不正確：" + url.toString());
            // Reported from the event loop, so that `done` never runs before `Send` has returned.
            // Until then the transfer still counts as running.
            QTimer::singleShot(0, this, [this, error] { Fail(error); });
            return;
        }
        form_ = form;
        reply_ = form ? Post(url, *form) : network_.get(NewRequest(url));
        // The connect timeout runs until the first sign of life; each later one restarts the
        // watchdog with `patience`. A redirect begins again with the connect timeout.
        watchdog_.start(TimeoutSetting("ConnectTimeoutMs"));

        // Limits the silence between two signals, not the whole transfer: with 90 s in the options
        // and 60 s in the settings, a download may last for minutes as long as no gap reaches 60
        // s.
        const auto patience = std::min(options_.responseTimeout, TimeoutSetting("ResponseTimeoutMs"));
        const auto alive = [this, patience] { watchdog_.start(patience); };
        connect(reply_, &QNetworkReply::requestSent, this, alive);
        connect(reply_, &QNetworkReply::uploadProgress, this, alive);
        connect(reply_, &QNetworkReply::downloadProgress, this, [this, alive](qint64 read, qint64 total) {
            alive();
            if (options_.onProgress) {
                // Qt gives a total of -1 while the length is unknown; the handler gets 0 then. The
                // total comes first here, unlike in Qt's signal.
                options_.onProgress(std::max<qint64>(total, 0), read);
            }
        });
        connect(reply_, &QNetworkReply::finished, this, [this] { OnFinished(); });
    }

    void Fail(const HttpError& error) { Finish({{}, error}); }

private:
    QNetworkRequest NewRequest(const QUrl& url) const {
        QNetworkRequest request(url);
        // Qt must not follow redirects itself: `Redirect` checks the scheme, counts them and
        // decides whether the form goes along.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        // A kept connection may have gone stale by the next request, and a form gets no second try.
        request.setRawHeader("Connection", "close");
        // Set last, so a header of the same name in the options replaces the one above.
        for (const auto& [name, value] : options_.headers) {
            request.setRawHeader(name, value);
        }
        if (url.scheme() == "https") {
            request.setSslConfiguration(TlsConfiguration());
        }
        return request;
    }

    QNetworkReply* Post(const QUrl& url, const QByteArray& form) {
        QNetworkRequest request = NewRequest(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType_);
        // A sequential body has no size that Qt could ask for, and an unbuffered upload of one
        // needs the length stated.
        request.setHeader(QNetworkRequest::ContentLengthHeader, form.size());
        // Otherwise Qt would copy the body into a buffer of its own, which can rewind, and
        // `OneShotBody` would no longer prevent a repeat.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* body = new OneShotBody(form);
        QNetworkReply* reply = network_.post(request, body);
        // Qt reads the body while it sends, so it has to live as long as the reply, which now
        // deletes it.
        body->setParent(reply);
        return reply;
    }

    // The order of the cases matters. A redirect would otherwise fail as a status other than 200,
    // and Qt also reports a 404 as a network error, which would hide the status text. A 200 whose
    // connection broke midway still has an error, so a partial body is never delivered.
    void OnFinished() {
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl target = reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (!target.isEmpty()) {
            // The target may be relative: `c` seen from `/a/b` becomes `/a/c`.
            Redirect(reply_->url().resolved(target), status);
        } else if (status != 0 && status != kOk) {
            Fail({HttpFailure::Status, StatusText(status)});
        } else if (reply_->error() != QNetworkReply::NoError) {
            Fail(NetworkFailure(*reply_));
        } else {
            Finish({reply_->readAll(), std::nullopt});
        }
    }

    void Redirect(const QUrl& target, int status) {
        // A step from http up to https is allowed; only the way down is refused.
        if (reply_->url().scheme() == "https" && target.scheme() != "https") {
            Fail({HttpFailure::BadRedirect, "伺服器要求改用未加密的連線：" + target.toString()});
        } else if (++redirects_ > kMaxRedirects) {
            Fail({HttpFailure::BadRedirect, "重新導向的次數過多。"});
        } else {
            DropReply();
            const bool keepsForm = status == kTemporaryRedirect || status == kPermanentRedirect;
            Send(target, keepsForm ? form_ : std::nullopt);
        }
    }

    void Finish(const HttpResult& result) {
        watchdog_.stop();
        // The result holds its own copy of the body, so the reply can go before the handler sees
        // it.
        DropReply();
        // The handler may start the next request, which replaces this object: nothing may follow the call.
        if (const auto done = std::exchange(done_, nullptr)) {
            done(result);
        }
    }

    // Disconnected first, since `abort` emits `finished` and would lead back into `OnFinished`.
    // Deletion is deferred because this often runs inside one of the reply's own signals.
    void DropReply() {
        if (QNetworkReply* reply = std::exchange(reply_, nullptr)) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }

    QNetworkAccessManager& network_;
    // A reference to the client's options, which therefore have to outlive the transfer.
    const HttpOptions& options_;
    const QByteArray contentType_;
    std::function<void(const HttpResult&)> done_;
    std::optional<QByteArray> form_;
    QNetworkReply* reply_ = nullptr;
    QTimer watchdog_;
    int redirects_ = 0;
};

// A space becomes `%20`, not `+`: `a b&c` gives `a%20b%26c`, so separators inside a value cannot
// split it.
QByteArray UrlEncodeText(const QString& text) {
    return text.toUtf8().toPercentEncoding();
}

QByteArray EncodeForm(const Form& form) {
    QByteArrayList items;
    for (const FormField& field : form) {
        items << UrlEncodeText(field.name) + '=' + UrlEncodeText(field.value);
    }
    return items.join('&');
}

// The `?` is added in any case, so `address` must not have a query yet.
QString WithQuery(const QString& address, const Form& fields) {
    return address + '?' + QString::fromLatin1(EncodeForm(fields));
}

HttpClient::HttpClient(HttpOptions options)
    : options_(std::move(options)), network_(std::make_unique<QNetworkAccessManager>()) {
    if (const auto& proxy = options_.proxy) {
        network_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy->host,
                                         static_cast<quint16>(proxy->port), proxy->user, proxy->password));
    }
}

// Defined here, where `Transfer` is complete. A request still running is dropped without a call of
// its handler.
HttpClient::~HttpClient() = default;

QByteArray HttpClient::Get(const QString& url) {
    return Fetch({url, std::nullopt});
}

QByteArray HttpClient::Post(const QString& url, const Form& form) {
    return Fetch({url, EncodeForm(form)});
}

// While another request runs, this one is ignored and its `done` is never called. `done` may
// itself call `Start`, since the transfer has stopped counting as running by then.
void HttpClient::Start(const HttpRequest& request, std::function<void(const HttpResult&)> done) {
    if (!IsRunning()) {
        transfer_ = std::make_unique<Transfer>(*network_, options_, request.contentType, std::move(done));
        transfer_->Send(QUrl(request.url), request.form);
    }
}

bool HttpClient::IsRunning() const {
    return transfer_ && transfer_->IsRunning();
}

void HttpClient::Wait() {
    // The ticks keep the loop from sleeping on when the end of the request has brought no further event.
    QTimer ticks;
    ticks.start(std::chrono::milliseconds(50));
    QEventLoop loop;
    // Also waits for a request that the handler of the first one starts. Timers and other sockets
    // keep being served meanwhile, so other code of the program can run inside this call.
    while (IsRunning()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }
}

void HttpClient::Abort() {
    if (IsRunning()) {
        // The handler runs before `Abort` returns, with `Aborted` and an empty message.
        transfer_->Fail({HttpFailure::Aborted, {}});
    }
}

QByteArray HttpClient::Fetch(const HttpRequest& request) {
    // Without this wait `Start` would ignore the request while another runs, and the untouched
    // `result` would pass for an empty body.
    Wait();
    HttpResult result;
    Start(request, [&result](const HttpResult& finished) { result = finished; });
    Wait();
    if (result.error) {
        throw HttpError(*result.error);
    }
    return result.body;
}

QString GetProxyInfo(const QString& url) {
    // Takes just the first proxy that the system proposes; a direct connection has no host name
    // and gives an empty string.
    const QNetworkProxy proxy =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(QUrl(url))).value(0);
    return proxy.hostName().isEmpty() ? QString() : proxy.hostName() + ':' + QString::number(proxy.port());
}

}  // namespace platform
