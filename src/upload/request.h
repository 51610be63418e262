#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace upload {

/// How the filer proves who they are. The numbers go to the server as "certtp".
enum class CertKind { Diskette = 0, Password = 1, BusinessCard = 2, CitizenCard = 3 };

/// What is sent, and which files in `gTempPath` the caller must have written for it.
enum class UploadMode {
    /// <BAN>.PKT_U (its checksum saved by `SaveUploadCRC`), .CSV, .PZF, .UTET, and perhaps .PAY and .PAID.
    /// Diskette, password or business card.
    Single,
    /// <BAN>.RGD, with the media folder saved as the registry value UploadPath. Password or business card.
    Reissue,
    /// <agent>.lst, and of each business in it .PKT_U, .PZF, .UTET and perhaps .PAY. Password or either card.
    Batch,
};

struct UploadRequest {
    QString ban;  ///< The business; in a batch the agent's BAN or personal ID.
    CertKind kind = CertKind::Password;
    UploadMode mode = UploadMode::Single;
    /// For CertKind::Password. Without one the engine asks.
    std::optional<QString> password;
    /// When the server wants the tax paid first: open its payment page, or only say so.
    bool opensPaymentPage = true;
    /// Told of each business as soon as the server has recorded its filing.
    std::function<void(const QString& ban)> onFiled;
    /// Told of each step as it begins and ends, for a caller that keeps a log of its own.
    std::function<void(const QString& step)> onStep;
};

enum class UploadOutcome {
    /// The receipt is written; in a batch, at least one is and the batch ran to its end.
    Succeeded,
    /// The user cancelled, or has been told what went wrong.
    Failed,
    /// The server wants the tax paid first.
    PaymentIncomplete,
    /// Given up before anything was sent, and nothing more is to follow: the password was not given, or the
    /// prepared package has changed since its checksum was saved.
    Abandoned,
};

}  // namespace upload
