#pragma once

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "components/text_file.h"

namespace components {

struct TMessageItem {
    QString MsgID;
    QStringList MsgText;  ///< its lines
};

/// A catalogue of message texts by ID. IDs are compared without regard to case or surrounding blanks.
class TMessagesManager {
public:
    /// The text of an ID, from this catalogue or those it forwards to, with "\n" turned into CR LF.
    /// Arguments, when there are any, fill in "%s" and "%d" (with an optional "-", width and ".digits"); a
    /// mismatch throws. An unknown ID gives an empty text.
    QString GetMsg(const QString& msgId, const QVariantList& args = {}) const;

    /// The stored text, from this catalogue only.
    QString GetMsgText(const QString& msgId) const;
    void SetMsgText(const QString& msgId, const QString& text);
    /// Gives an entry another ID; throws when that is taken.
    void SetMsgID(const QString& msgId, const QString& newId);
    const std::vector<TMessageItem>& MsgItems() const { return items_; }
    void Clear();

    /// `other` answers the IDs unknown here, and must outlive this catalogue. A cycle throws.
    void SetMsgForward(const TMessagesManager* other);

    /// Files hold an ID and one line of its text in each row; loading adds to what is here. In the old format
    /// "|" and blanks both separate, and "\n" breaks the line at once.
    void LoadFromCSVFile(const QString& path, TextEncoding encoding = TextEncoding::Utf8);
    void LoadFromNewCSVFile(const QString& path, TextEncoding encoding, QChar separator);
    /// Both loaders read the result.
    void SaveToCSVFile(const QString& path, TextEncoding encoding = TextEncoding::Utf8,
                       bool writeBom = false) const;

    /// An ID that nobody knows throws; the last catalogue of a chain decides.
    bool RaiseExceptionIfNotFound = false;
    /// May change `output`, the text about to be handed out.
    std::function<void(const QString& msgId, const QString& text, const QVariantList& args, QString& output)>
        OnGetMsg;

private:
    TMessageItem& FindOrAdd(const QString& msgId);

    std::vector<TMessageItem> items_;
    QHash<QString, size_t> index_;
    const TMessagesManager* forward_ = nullptr;
};

/// A message ID as it is compared: trimmed and in upper case.
inline QString NormalMsgID(const QString& msgId) {
    return msgId.trimmed().toUpper();
}

}  // namespace components
