#include "components/messages_manager.h"

#include <QRegularExpression>

#include "components/delimited_text.h"
#include "platform/error.h"
#include "platform/files.h"

namespace components {
namespace {

constexpr char kLineEnd[] = "\r\n";

QString FormatArgument(const QRegularExpressionMatch& placeholder, const QVariant& argument) {
    const QString digits = placeholder.captured("digits");
    QString text = argument.toString();
    if (placeholder.captured("type").toLower() == u"d") {
        text.insert(text.startsWith(u'-') ? 1 : 0,
                    QString(std::max<qsizetype>(digits.toInt() - text.size() + text.count(u'-'), 0), u'0'));
    } else if (!digits.isEmpty()) {
        text.truncate(digits.toInt());
    }
    const int width = placeholder.captured("width").toInt();
    return width < 0 ? text.leftJustified(-width) : text.rightJustified(width);
}

QString Format(const QString& text, const QVariantList& args) {
    static const QRegularExpression kPlaceholder(
        R"(%(?<width>-?\d{0,3})(?:\.(?<digits>\d{1,3}))?(?<type>.?))");
    QString result;
    qsizetype copied = 0;
    qsizetype nextArgument = 0;
    for (const QRegularExpressionMatch& placeholder : kPlaceholder.globalMatch(text)) {
        result += text.sliced(copied, placeholder.capturedStart() - copied);
        copied = placeholder.capturedEnd();
        const QString type = placeholder.captured("type").toLower();
        if (type == u"%") {
            result += u'%';
            continue;
        }
        const QVariant argument = args.value(nextArgument++);
        bool isNumber = false;
        argument.toString().toLongLong(&isNumber);
        if (!argument.isValid() || !(type == u"s" || (type == u"d" && isNumber))) {
            throw platform::Error("訊息格式\"" + text + "\"與參數不符.");
        }
        result += FormatArgument(placeholder, argument);
    }
    return result + text.sliced(copied);
}

/// The old format's rows: columns are quoted, or end at a "|" or a blank.
QStringList SplitOldRow(const QString& row) {
    static const QRegularExpression kColumn(R"re(\G\s*(?:"((?:[^"]|"")*+)"|([^|\s]*))\s*\|?)re");
    QStringList columns;
    for (const QRegularExpressionMatch& column : kColumn.globalMatch(row)) {
        if (column.capturedLength() > 0) {
            columns << column.captured(1).replace("\"\"", "\"") + column.captured(2);
        }
    }
    return columns;
}

}  // namespace

QString TMessagesManager::GetMsg(const QString& msgId, const QVariantList& args) const {
    if (!index_.contains(NormalMsgID(msgId))) {
        if (forward_) {
            return forward_->GetMsg(msgId, args);
        }
        if (RaiseExceptionIfNotFound) {
            throw platform::Error("訊息MsgID=\"" + msgId + "\"不存在.");
        }
    }
    const QString text = GetMsgText(msgId);
    QString output = QString(text).replace("\\n", kLineEnd);
    if (!args.isEmpty()) {
        output = Format(output, args);
    }
    if (OnGetMsg) {
        OnGetMsg(msgId.trimmed(), text, args, output);
    }
    return output;
}

QString TMessagesManager::GetMsgText(const QString& msgId) const {
    const auto found = index_.find(NormalMsgID(msgId));
    return found == index_.end() ? QString() : items_[*found].MsgText.join(kLineEnd).trimmed();
}

void TMessagesManager::SetMsgText(const QString& msgId, const QString& text) {
    FindOrAdd(msgId).MsgText = text.split(QRegularExpression("\r\n|\r|\n"));
}

void TMessagesManager::SetMsgID(const QString& msgId, const QString& newId) {
    if (index_.contains(NormalMsgID(newId))) {
        throw platform::Error("MsgID=\"" + newId + "\"已經存在.");
    }
    FindOrAdd(msgId).MsgID = NormalMsgID(newId);
    const size_t place = index_.take(NormalMsgID(msgId));
    index_.insert(NormalMsgID(newId), place);
}

void TMessagesManager::Clear() {
    items_.clear();
    index_.clear();
}

void TMessagesManager::SetMsgForward(const TMessagesManager* other) {
    for (const TMessagesManager* link = other; link; link = link->forward_) {
        if (link == this) {
            throw platform::Error("不可指定已經在MsgForward列表內的元件.");
        }
    }
    forward_ = other;
}

void TMessagesManager::LoadFromCSVFile(const QString& path, TextEncoding encoding) {
    for (const QString& row : ReadTextLines(path, encoding)) {
        if (QStringList columns = SplitOldRow(row); columns.size() >= 2) {
            FindOrAdd(columns[0]).MsgText
                << columns[1].replace("\\n", kLineEnd, Qt::CaseInsensitive).split(kLineEnd);
        }
    }
}

void TMessagesManager::LoadFromNewCSVFile(const QString& path, TextEncoding encoding, QChar separator) {
    for (const QString& row : ReadTextLines(path, encoding)) {
        if (const QStringList columns = SplitDelimited(row, separator); columns.size() >= 2) {
            FindOrAdd(columns[0]).MsgText << columns[1];
        }
    }
}

void TMessagesManager::SaveToCSVFile(const QString& path, TextEncoding encoding, bool writeBom) const {
    QStringList rows;
    for (const TMessageItem& item : items_) {
        for (const QString& line : item.MsgText) {
            rows << QuotedText({item.MsgID, line}, u'|');
        }
    }
    platform::WriteFile(path, EncodeTextLines(rows, encoding, writeBom));
}

TMessageItem& TMessagesManager::FindOrAdd(const QString& msgId) {
    const QString key = NormalMsgID(msgId);
    if (!index_.contains(key)) {
        index_.insert(key, items_.size());
        items_.push_back({msgId.trimmed()});
    }
    return items_[index_[key]];
}

}  // namespace components
