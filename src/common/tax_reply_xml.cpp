/*
 * Reads a server's XML answer into a `TaxReplyXml` in one forward pass. `BindTaxReplyXml` finds
 * the root and hands the reader to `ReadRoot`, which sends each child to a list reader or, by a
 * table of pointers, to a field. A helper that consumes an element starts on its start tag and
 * leaves the reader on the matching end tag, which keeps the nested loops in step. Errors are not
 * checked on the way: they stay in the reader, end the loops and are thrown once at the end.
 */
#include "common/tax_reply_xml.h"

#include <QXmlStreamReader>
#include <map>

#include "platform/error.h"

namespace common {
namespace {

/// Where the text of each child element goes.
using Targets = std::map<QStringView, QString*>;

/// Stores the text of the reader's element, unless it is unknown or has been seen before.
void ReadValue(QXmlStreamReader& reader, Targets& targets) {
    // Taking the entry out makes the first of repeated elements count: a second `Code` finds no
    // entry and its text is dropped. The lookup must precede the read, which moves the reader on.
    const auto target = targets.extract(reader.name());
    // Read even for an unknown element, so that the reader gets past it.
    const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
    if (target) {
        *target.mapped() = text;
    }
}

QString NameAttribute(const QXmlStreamReader& reader) {
    return reader.attributes().value("Name").toString();
}

void ReadDataList(QXmlStreamReader& reader, QList<TaxReplyXml::Data>& items) {
    while (reader.readNextStartElement()) {
        if (reader.name() != u"Data") {
            reader.skipCurrentElement();
            continue;
        }
        // Fetched before the text, since reading that leaves the reader on the end tag, which has
        // no attributes.
        const QString name = NameAttribute(reader);
        items.append({name, reader.readElementText(QXmlStreamReader::SkipChildElements)});
    }
}

TaxReplyXml::UpdateItem ReadUpdateItem(QXmlStreamReader& reader) {
    TaxReplyXml::UpdateItem item;
    Targets targets{{u"Name", &item.Name},
                    {u"Version", &item.Version},
                    {u"VersionDate", &item.VersionDate},
                    {u"DownloadPath", &item.DownloadPath},
                    {u"InstallPath", &item.InstallPath},
                    {u"Action", &item.Action},
                    {u"CRC", &item.CRC}};
    while (reader.readNextStartElement()) {
        ReadValue(reader, targets);
    }
    return item;
}

TaxReplyXml ReadRoot(QXmlStreamReader& reader) {
    TaxReplyXml reply;
    reply.Name = NameAttribute(reader);
    Targets targets{{u"Code", &reply.Code},
                    {u"Msg", &reply.Msg},
                    {u"Date", &reply.Date},
                    {u"Version", &reply.Version},
                    {u"VersionDate", &reply.VersionDate}};
    while (reader.readNextStartElement()) {
        if (reader.name() == u"DataList") {
            ReadDataList(reader, reply.DataList);
        } else if (reader.name() == u"UpdateList") {
            // Each `UpdateList` element is one file, not a wrapper around several.
            reply.UpdateList.append(ReadUpdateItem(reader));
        } else {
            ReadValue(reader, targets);
        }
    }
    return reply;
}

}  // namespace

// An item with empty text gives an empty string; an absent one gives nothing.
std::optional<QString> TaxReplyXml::DataByName(const QString& name) const {
    for (const Data& item : DataList) {
        if (item.Name == name) {
            return item.Text;
        }
    }
    return std::nullopt;
}

TaxReplyXml BindTaxReplyXml(const QString& text) {
    // Servers put a byte-order mark or blank lines before the declaration, where XML allows none.
    QXmlStreamReader reader(text.mid(text.startsWith(QChar::ByteOrderMark) ? 1 : 0).trimmed());
    TaxReplyXml reply;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isDTD()) {
            reader.raiseError("不接受文件類型宣告");
        } else if (reader.isStartElement() && reader.name() != u"TAX") {
            reader.raiseError("根元素不是TAX");
        } else if (reader.isStartElement()) {
            // The loop goes on after the root, so malformed content behind it still raises an
            // error and the reply is not returned.
            reply = ReadRoot(reader);
        }
    }
    if (reader.hasError()) {
        throw platform::Error("主機回覆的訊息格式錯誤：" + reader.errorString());
    }
    return reply;
}

}  // namespace common
