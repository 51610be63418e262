#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// The filing server answers with one text of "key=value" items in a fixed order and without a separator
/// that could be relied on.
namespace upload {

/// The value of each of `keys` (given without "="): the text up to the next key that is present, trimmed on
/// the right. Each key is sought after the previous one; a missing key gives an empty value.
QStringList SplitReply(const QString& reply, const QStringList& keys);

/// The result codes that the client acts on.
namespace result {
constexpr int kAccepted = 0;
constexpr int kOutOfSeason = 1;
constexpr int kPaymentIncomplete = 100;
constexpr int kContentErrors = -5;
constexpr int kNoBusinessOfAgent = -555;
}  // namespace result

/// What every reply begins with.
struct ReplyHead {
    QString result_id;
    QString result_data;
    QString date_time;

    /// result_id as a number; nothing when the reply is empty or garbled.
    std::optional<int> Code() const;
};

/// The reply to the two requests of an upload and to a re-issue.
struct UploadReply : ReplyHead {
    QString url;
    QString checkcode;  ///< Empty when the server sent "null".
    QString dueday;
    QString udrPage;  ///< The tax portal's page for instalments; empty when there is none.
    QString udrData;  ///< The form field to post to it, as name=value.
};

struct InfoQueryReply : ReplyHead {
    QString result_hsncd;
    QString result_yearmon;
    QString result_cnt;
    QString last_flgdate;
    QString handle_pc;
};

struct BatchReply : ReplyHead {
    QString result_errdata;
    QString result_seq;
    QString result_bhcnt;
};

UploadReply ParseUploadReply(const QString& reply);
InfoQueryReply ParseInfoQueryReply(const QString& reply);
BatchReply ParseBatchReply(const QString& reply);

/// `text` cut into records of `width` characters; a shorter rest is dropped.
QStringList SplitRecords(const QString& text, int width);

/// The fixed text of a negative result code.
QString GetResultIdText(int code);

}  // namespace upload
