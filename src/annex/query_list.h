#pragma once

#include <QStringList>

// The list with which the attachment server answers a query: a summary line and a line for each file
// received. The list of a finished upload is kept, enciphered, as the business's receipt.
namespace annex {

/// The summary line, trimmed.
struct TQryQAV000 {
    QString BAN;
    QString allowDayTimes;  ///< Uploads allowed in a day.
    QString allowQuata;
    QString todayUpTimes;
    QString status;  ///< "0": all files have been processed.
    QString totalfileSize;
    QString totalCompressSize;
    QString antidrugFinishTime;
    QString isOverQuota;
    QString quota;
    QString isSameSeqNo;  ///< This and the next two are "N" when the server knows another filing than we do.
    QString isSameT02CRC;
    QString isSameT08CRC;
    QString isLack;
    QString fileCount;
    QString fileTotal;

    bool LacksFiles() const {
        return status == "6" || (status == "2" && fileCount.toInt() != fileTotal.toInt());
    }
};

/// A file line, trimmed. Times are yyyymmddhhnnss.
struct TQryQAV001 {
    QString fileCd;
    QString fileNum1;
    QString fileNum2;
    QString fileName;
    QString fileSubName;
    QString fileSize;
    QString compressSize;
    QString receiveBeginTime;
    QString receiveEndTime;
    QString crc;
    QString status;
};

struct AttachQueryList {
    TQryQAV000 summary;
    QStringList fileLines;
};

TQryQAV001 ParseQueryFileLine(const QString& line);

/// As "yyyy/mm/dd hh:nn:ss".
QString FormatReceiveTime(const QString& time);

/// Decodes the item "list" of an answer and, when it is that of a finished upload, writes the receipt.
/// Throws for a damaged list.
AttachQueryList DecodeQueryList(const QString& encoded, const QString& ban);

QString AttachReceiptFile(const QString& ban);
/// Throws when the receipt is missing or does not decipher.
AttachQueryList ReadAttachReceipt(const QString& ban);
/// The businesses that have a receipt for the work period, in ascending order.
QStringList BusinessesWithReceipts();

/// Replaces the business's rows of QAVDB1_ATH_STATUS by these file lines, all or nothing.
void SaveAttachStatus(const QString& ban, const QStringList& fileLines);
/// The stored lines, sorted.
QStringList LoadAttachStatus(const QString& ban);

}  // namespace annex
