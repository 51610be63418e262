#pragma once

#include "platform/http_client.h"

namespace launch {

/// The updater's requests. The window takes input while one runs, so that it can be cancelled.
class Downloader {
public:
    /// Takes the proxy of SetProxy.ini and forgets a cancellation. Throws for a port that is no number.
    void Prepare();

    /// Throws `HttpError`, also for an address that is not HTTPS, and `EQavCancel` once cancelled.
    QByteArray Get(const QString& url);

    void Cancel();
    void ThrowIfCancelled() const;

    std::function<void(qint64 total, qint64 read)> onProgress;

private:
    std::optional<platform::HttpClient> client_;
    bool cancelled_ = false;
};

}  // namespace launch
