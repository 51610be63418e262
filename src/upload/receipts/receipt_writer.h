#pragma once

#include "database/data_module.h"
#include "upload/protocol/replies.h"

// The receipt and payment-slip files that printing reads, made from the server's reply package.
namespace upload {

/// The fixed-width line in the reply package: the filing as the server recorded it.
struct ReplyLine {
    QString ban;
    QString correctionDate;
    QString filingCount;
    QString filingDate;
    QString amount;  ///< "0" when blank.
    QString payMode;
    /// The line reaches the filing date and the reply has a whole time stamp.
    bool complete = false;

    bool Confirms(const QString& expectedBan) const { return complete && ban == expectedBan; }
};

/// Keeps the package of an accepted reply as <BAN>.En64, decodes it to <BAN>.De64 and reads its first line.
/// A package that does not decode gives an empty line. Throws an `UploadError` when it cannot be kept.
ReplyLine ReadReplyPackage(const QString& ban, const UploadReply& reply);

/// The client's own share of a receipt.
struct Filing {
    QString ban;
    QStringList declaration;  ///< The lines of <BAN>.UTET.
    QString period;
    QString losn;
    QString tradeDate;
    QString paidTax;
    QString payMode;
    QString slipAmount;
    /// How many records of each media file were sent, by the names of the receipt's fields.
    QMap<QString, QString> counts;
    bool getsSlip = false;
    bool asksForInstalments = false;
};

/// From the work files of a business that is about to be sent. Throws when one is missing, so that nothing is
/// filed whose receipt could not be made.
Filing LoadPreparedFiling(const QString& ban);

/// From <BAN>.UTET and the business's last-upload row. Dates and amounts are left to the server's reply.
Filing LoadEarlierFiling(const QString& ban, const database::SqlRow& lastUpload);

/// In the work period's folder, named by the month in which that period is filed.
QString ReceiptFile(const QString& ban);
QString PaymentSlipFile(const QString& ban);

/// Writes the receipt and, when one is due, the payment slip, each with its back-up; writing a receipt
/// removes the slip that went with the one before. Every copy that can be written is. Only when all are
/// written is the filing's receipt taken as received; otherwise throws an `UploadError` that names each
/// failure and tells the user that the filing is done and how to fetch the receipt again.
void WritePrintFiles(const Filing& filing, const UploadReply& reply, const ReplyLine& line);

}  // namespace upload
