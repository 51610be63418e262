#pragma once

#include <optional>

#include "components/record_file.h"

namespace upload {

/// Reads the receipt and payment-slip files that an upload of the work period left in one folder.
/// They are decoded in memory; nothing is ever written.
class ReceiptFolder {
public:
    explicit ReceiptFolder(QString path) : path_(std::move(path)) {}

    /// The folder into which the upload writes.
    static QString DefaultPath();

    /// The files are named by the month in which the work period is filed.
    QString ReceiptPath(const QString& ban) const;
    QString PaymentPath(const QString& ban) const;

    /// The businesses with a payment slip or, unless `slipsOnly`, a receipt.
    QStringList Bans(bool slipsOnly) const;
    bool HasReceipt(const QString& ban) const;

    /// One record for each declaration. Nothing when the file is missing, or newer than this program, which
    /// the user is told. Throws when it is damaged.
    std::optional<components::RecordFile> LoadReceipts(const QString& ban) const;
    /// The same for the one record of the payment slip.
    std::optional<components::RecordFile> LoadPayment(const QString& ban) const;

    /// When the business's declaration was uploaded; empty when no readable receipt says so.
    QString GetB64FLG_DATE(const QString& ban) const;

private:
    QString PathOf(const QString& ban, const char* ending) const;

    QString path_;
};

}  // namespace upload
