/*
 * A small HTTP server that records each complete request and lets a handler choose the reply. The
 * listener and its sockets live on the server's own thread: Accept gives a connection its buffer
 * and, with an identity, TLS; Read gathers bytes until Parse finds a whole request, records it and
 * passes the handler's reply to Deliver. The list of requests is shared with the threads that call
 * Requests(), so a mutex guards it. A connection is meant for one request.
 */
#include "support/server/web_server.h"

#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

namespace support {
namespace {

class Listener : public QTcpServer {
public:
    explicit Listener(std::function<void(QSslSocket&)> accept) : accept_(std::move(accept)) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        // As a child of the listener, a socket that never disconnects, as after a stalled reply,
        // is still deleted with it.
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        accept_(*socket);
    }

private:
    std::function<void(QSslSocket&)> accept_;
};

/// Nothing until the whole request has arrived.
std::optional<WebRequest> Parse(const QByteArray& received) {
    constexpr QByteArrayView kEndOfHead = "\r\n\r\n";
    const qsizetype headSize = received.indexOf(kEndOfHead);
    if (headSize < 0) {
        return std::nullopt;
    }
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes
    // from the header values.
    QByteArrayList lines = received.left(headSize).split('\n');
    const QByteArrayList firstLine = lines.takeFirst().split(' ');
    WebRequest request{firstLine.value(0), firstLine.value(1)};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers[line.left(colon).toLower()] = line.mid(colon + 1).trimmed();
    }
    const qsizetype bodyStart = headSize + kEndOfHead.size();
    // A request without Content-Length counts as 0 and is complete once its head is. With a length
    // of 10 and 6 bytes of body so far, the caller has to wait for more.
    if (received.size() - bodyStart < request.headers.value("content-length").toLongLong()) {
        return std::nullopt;
    }
    request.body = received.mid(bodyStart);
    return request;
}

void Deliver(QSslSocket& socket, const WebReply& reply) {
    using Delivery = WebReply::Delivery;
    // Leaves the socket open, so that the client runs into its own time limit.
    if (reply.delivery == Delivery::Stalled) {
        return;
    }
    if (reply.delivery != Delivery::Dropped) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Reply\r\nConnection: close\r\n";
        if (reply.delivery != Delivery::WithoutLength) {
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        }
        if (!reply.location.isEmpty()) {
            head += "Location: " + reply.location.toUtf8() + "\r\n";
        }
        // Content-Length above still announces the whole body: of 9 bytes, 4 are sent, and the
        // client can tell that 5 are missing.
        const bool cut = reply.delivery == Delivery::CutShort;
        socket.write(head + "\r\n" + (cut ? reply.body.left(reply.body.size() / 2) : reply.body));
    }
    // Qt closes the connection only after the pending bytes are written, so the reply is not lost.
    socket.disconnectFromHost();
}

QString Decoded(QByteArray text) {
    // The plus signs go first, since an encoded one must survive: "a+b%2Bc" becomes "a b+c".
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
}

}  // namespace

platform::Form WebRequest::Form() const {
    platform::Form form;
    // Splitting an empty body would yield one empty item, and so a field without a name.
    for (const QByteArray& item : body.isEmpty() ? QByteArrayList() : body.split('&')) {
        const qsizetype equals = item.indexOf('=');
        form.append({Decoded(item.left(equals)), Decoded(item.mid(equals + 1))});
    }
    return form;
}

QStringList WebRequest::FieldNames() const {
    QStringList names;
    for (const platform::FormField& field : Form()) {
        names << field.name;
    }
    return names;
}

QString WebRequest::Field(const QString& name) const {
    // Of several fields with the same name, the first counts.
    return Form().value(FieldNames().indexOf(name)).value;
}

WebServer::WebServer(std::optional<Identity> tls, Handler handler, quint16 port)
    : tls_(std::move(tls)), handler_(std::move(handler)) {
    auto listener = std::make_unique<Listener>([this](QSslSocket& socket) { Accept(socket); });
    // Listening starts on the caller's thread, so that a port in use throws from the constructor
    // and port_ is known before the thread runs.
    if (!listener->listen(QHostAddress::LocalHost, port)) {
        throw std::runtime_error("cannot listen: " + listener->errorString().toStdString());
    }
    port_ = listener->serverPort();
    listener->moveToThread(&thread_);
    // From here the thread owns the listener: it is deleted there as the thread finishes, together
    // with its sockets.
    QObject::connect(&thread_, &QThread::finished, listener.release(), &QObject::deleteLater);
    thread_.start();
}

WebServer::~WebServer() {
    // The thread uses the handler, the mutex and the list, so it has to end before these members
    // are destroyed.
    thread_.quit();
    thread_.wait();
}

QString WebServer::Host() const {
    return "127.0.0.1:" + QString::number(port_);
}

QString WebServer::Url(const QString& target) const {
    return (tls_ ? "https://" : "http://") + Host() + target;
}

QList<WebRequest> WebServer::Requests() const {
    const std::scoped_lock lock(mutex_);
    return requests_;
}

void WebServer::Accept(QSslSocket& socket) {
    // The buffer lives in the connected lambda, one for each connection, and goes with the socket.
    QObject::connect(&socket, &QSslSocket::readyRead, &socket,
                     [this, &socket, received = QByteArray()]() mutable { Read(socket, received); });
    if (tls_) {
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.setLocalCertificate(QSslCertificate(tls_->certificate));
        socket.setPrivateKey(QSslKey(tls_->key, QSsl::Ec));
        socket.startServerEncryption();
    }
}

void WebServer::Read(QSslSocket& socket, QByteArray& received) {
    received += socket.readAll();
    const std::optional<WebRequest> request = Parse(received);
    if (!request) {
        return;
    }
    received.clear();
    {
        // Recorded before the reply goes out, so a client that has its answer finds the request in
        // the list. The lock ends before the handler runs, which may therefore call Requests()
        // itself.
        const std::scoped_lock lock(mutex_);
        requests_ << *request;
    }
    Deliver(socket, handler_(*request));
}

}  // namespace support
