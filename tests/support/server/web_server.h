#pragma once

#include <QThread>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/http_client.h"
#include "support/server/authority.h"

class QSslSocket;

namespace support {

struct WebRequest {
    QByteArray method;
    QString target;                        ///< Path and query, as sent.
    QMap<QByteArray, QByteArray> headers;  ///< By lower-case name.
    QByteArray body;

    QString Path() const { return target.section('?', 0, 0); }
    /// The body decoded as servers do it: "+" is a blank.
    platform::Form Form() const;
    QStringList FieldNames() const;
    QString Field(const QString& name) const;
};

struct WebReply {
    enum class Delivery {
        Whole,
        WithoutLength,  ///< No Content-Length; closing the connection ends the body.
        CutShort,       ///< The connection closes half-way through the body.
        Dropped,        ///< The connection closes without a reply.
        Stalled,        ///< The connection stays open and silent.
    };

    QByteArray body;
    int status = 200;
    QString location;
    Delivery delivery = Delivery::Whole;
};

/// An HTTP or HTTPS server on the loopback address. It runs on a thread of its own, so it answers while the
/// test waits for a child process.
class WebServer {
public:
    /// Runs on the server's thread.
    using Handler = std::function<WebReply(const WebRequest&)>;

    /// Without an identity it speaks plain HTTP. Port 0 takes a free one.
    WebServer(std::optional<Identity> tls, Handler handler, quint16 port = 0);
    ~WebServer();

    /// "127.0.0.1:port".
    QString Host() const;
    QString Url(const QString& target) const;
    /// Every request received so far, in order.
    QList<WebRequest> Requests() const;

private:
    void Accept(QSslSocket& socket);
    void Read(QSslSocket& socket, QByteArray& received);

    const std::optional<Identity> tls_;
    const Handler handler_;
    quint16 port_ = 0;
    mutable std::mutex mutex_;
    QList<WebRequest> requests_;
    QThread thread_;
};

}  // namespace support
