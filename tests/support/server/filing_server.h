#pragma once

#include "support/server/filing_desk.h"

namespace support {

// The paths that the filing server serves.
inline constexpr char kVersionPath[] = "/qav2/qavversion";
inline constexpr char kInfoQueryPath[] = "/qav2/qavInfoQuery";
inline constexpr char kFirstUploadPath[] = "/qav2/qavfirstupload";
inline constexpr char kSecondUploadPath[] = "/qav2/qavsecondupload";
inline constexpr char kReissuePath[] = "/qav2/qavregetchkcode";
inline constexpr char kBatchCheckPath[] = "/qav2/qavbatchcheck";
inline constexpr char kSignCheckPath[] = "/qav2/qavsignvaild";
inline constexpr char kOwnerPath[] = "/qav2/qavorgntp";

/// A made-up filing server: HTTPS on the loopback address, under an authority made for this run.
/// It answers on a thread of its own, so the client may be this process or a child.
///
///     support::FilingServer server;
///     server.ConfigureClient();
///     server.FailNext(support::kSecondUploadPath, {.delivery = support::WebReply::Delivery::Dropped});
class FilingServer {
public:
    /// Port 0 takes a free one.
    explicit FilingServer(quint16 port = 0);

    /// "127.0.0.1:port".
    QString Host() const { return web_.Host(); }
    /// Issues the certificates whose signatures the server accepts.
    const Authority& Ca() const { return authority_; }

    /// Points the current program folder and registry at this server (hosts, CA file, server.cer, ssl_ip),
    /// loads that folder's program version and announces it as the newest.
    void ConfigureClient();

    /// Changes what the server knows and answers.
    void Change(const std::function<void(FilingRules&)>& change);

    /// The next request for `path` is processed as usual, but gets `reply` for an answer.
    void FailNext(const QString& path, const WebReply& reply);
    /// The next request for `path` is not processed, and is refused with this code and text.
    void RefuseNext(const QString& path, int code, const QString& text = {});

    QList<WebRequest> Requests() const { return web_.Requests(); }
    /// The paths of all requests, in order.
    QStringList Paths() const;
    /// The filings whose large package arrived and passed, oldest first.
    QList<RecordedFiling> Filings() const;
    /// Why the server turned requests down of its own accord. Empty as long as the client is right.
    QStringList Complaints() const;

    /// The certificate and key to which diskette certificates seal.
    const Identity& SealingIdentity() const { return sealing_; }

    /// Told of every request and its answer, on the server's thread. Set it before the first request.
    std::function<void(const WebRequest&, const WebReply&)> onAnswered;

private:
    struct Fault {
        WebReply reply;
        bool processed = false;
    };

    WebReply Answer(const WebRequest& request);
    WebReply Process(const WebRequest& request);

    const Authority authority_;
    const Identity sealing_;
    mutable std::mutex mutex_;
    FilingDesk desk_;
    QMap<QString, QList<Fault>> faults_;
    QStringList complaints_;
    WebServer web_;  // Last: its thread must end before the rest does.
};

}  // namespace support
