/*
 * Plays the server that takes attachments from the upload client, under a certificate it issues
 * itself. Answer receives each request: a query hands out a new serial and the list of files held,
 * and an upload has its seal checked and its file deciphered, unpacked and measured against its
 * fields before it is kept. A demand that is not met reaches Answer as an exception, which becomes
 * a refusal for the client and a complaint for the test. One mutex guards the state between Answer
 * and the test's calls; the methods that Answer calls rely on its lock and take none.
 */
#include "support/server/attachment_server.h"

#include <QCryptographicHash>
#include <QXmlStreamReader>

#include "components/crc32.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace support {
namespace {

constexpr char kTime[] = "20240310093000";
// Compared with the joined names of a request, so a missing, extra or misplaced field is refused.
constexpr char kQueryFields[] = "ban certtp passwd version versionDate ostp clientIp yearMon isNew seal";
constexpr char kUploadFields[] =
    "ban certtp passwd version versionDate osTp clientIp yearMon updSerial fileCd fileNum1 fileNum2 fileNo "
    "fileTotal status fileName fileSubName fileSize compressSize crc seal uploadFile";

void Demand(bool condition, const QString& complaint) {
    Require(condition, Refusal::kBadContent, complaint);
}

QByteArray Md5(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

QString Crc(const QByteArray& bytes) {
    return components::TCRC32::GetCRC32ByBytes(bytes);
}

/// Works byte by byte, where the client works in blocks and passes.
QByteArray Decipher(const QByteArray& data, const QByteArray& password, const QByteArray& salt) {
    Demand(data.size() >= 64 && data.size() % 16 == 0, "length of the enciphered file");
    QByteArray reversed = password;
    std::ranges::reverse(reversed);
    const QByteArray first = Md5(password + salt);
    const QByteArray second = Md5(reversed + salt);
    // Takes off the second mask, which lies on blocks 0, 2, 4 and so on; odd blocks pass
    // unchanged.
    const auto chained = [&](qsizetype at) { return data[at] ^ (at / 16 % 2 == 0 ? second[at % 16] : 0); };
    QByteArray plain;
    for (qsizetype at = 16; at < data.size(); ++at) {
        // Each block is chained to the one before it: byte 16 comes from data[16], data[0] without
        // its second mask, and first[0].
        plain += static_cast<char>(chained(at) ^ chained(at - 16) ^ first[at % 16]);
    }
    // The first block is masked with the digest of all that follows it, so it can be recovered
    // only now, and the digest must be taken before bytes go in at the front.
    const QByteArray digest = Md5(plain);
    for (qsizetype at = 0; at < 16; ++at) {
        plain.insert(at, static_cast<char>(chained(at) ^ digest[at] ^ first[at]));
    }
    // The hex digits of the last byte are read as a decimal number: twelve bytes of padding each
    // hold 0x12, while 0x0C does not parse, gives 0 and is refused.
    const int padding = plain.right(1).toHex().toInt();
    Demand(padding >= 1 && padding <= 16 && plain.endsWith(plain.right(1).repeated(padding)), "padding");
    plain.chop(padding);
    Demand(plain.right(8) == Crc(plain.chopped(8)), "check text");
    return plain.chopped(8);
}

/// The parts' names and contents, in order.
QList<std::pair<QString, QByteArray>> PartsOf(const WebRequest& request) {
    const QByteArray prefix = "multipart/form-data; boundary=";
    const QByteArray type = request.headers["content-type"];
    const QByteArray divider = "\r\n--" + type.mid(prefix.size());
    // The added line break makes the first divider look like the later ones, so one search finds
    // them all.
    const QByteArray body = "\r\n" + request.body;
    Demand(type.startsWith(prefix) && body.startsWith(divider) && body.endsWith(divider + "--\r\n"),
           "multipart");
    QList<std::pair<QString, QByteArray>> parts;
    for (qsizetype start = 0, end = 0; (end = body.indexOf(divider, start + 1)) > 0; start = end) {
        // The divider begins with its line break, so the content ends before that break. The name
        // is the text between the first two quotes of the part's head.
        const qsizetype content = body.indexOf("\r\n\r\n", start) + 4;
        parts.append(
            {QString(body.mid(start, content - start)).section('"', 1, 1), body.mid(content, end - content)});
    }
    return parts;
}

QStringList TextsOfElement(const QByteArray& xml, const QString& element) {
    QStringList texts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element) {
            // Child elements inside the element make the reader fail here, and the demand after
            // the loop then refuses the file.
            texts << reader.readElementText();
        }
    }
    Demand(!reader.hasError(), "index file: " + reader.errorString());
    return texts;
}

QString Reply(int code, const QString& message, const QList<std::pair<QString, QString>>& items = {}) {
    QString data;
    for (const auto& [name, text] : items) {
        data += QString(R"(<Data Name="%1">%2</Data>)").arg(name, text);
    }
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?><TAX Name="QAV"><Code>%1</Code><Msg>%2</Msg>)"
                   "<Date>%3</Date><DataList>%4</DataList></TAX>")
        .arg(QString::number(code), message.toHtmlEscaped(), kTime, data);
}

QString FileLine(const QMap<QString, QString>& fields) {
    QString line = "QAV001";
    for (const auto& [name, width] :
         std::initializer_list<std::pair<const char*, int>>{{"fileCd", 2},
                                                            {"fileNum1", 4},
                                                            {"fileNum2", 2},
                                                            {"fileName", 21},
                                                            {"fileSubName", 3},
                                                            {"fileSize", 20},
                                                            {"compressSize", 20}}) {
        // Pads on the right to a fixed column width but never cuts, so a longer value would shift
        // every column after it.
        line += fields[name].leftJustified(width);
    }
    return line + kTime + kTime + fields["crc"] + "主機作業處理完成(上傳成功)\n";
}

}  // namespace

AttachmentServer::AttachmentServer()
    : salt_(platform::Setting("Cipher", "AttachmentSalt").toLatin1()),
      web_(authority_.IssueServer(), [this](const WebRequest& request) { return Answer(request); }) {
    // These writes lead the client here: the certificate to accept, the setting that names its
    // file, and the host. The program folder must be set before the server is made.
    platform::WriteFile(platform::ProgramFile("attachment-ca.pem"), authority_.Certificate());
    platform::WriteSetting("Network", "CaFile", "attachment-ca.pem");
    platform::QavRegistry().Write("ath_upd", web_.Host());
}

void AttachmentServer::SetRules(const AttachmentRules& rules) {
    const std::scoped_lock lock(mutex_);
    rules_ = rules;
}

void AttachmentServer::FailAfter(int skipped, const WebReply& reply) {
    const std::scoped_lock lock(mutex_);
    // Counts from the present: after three requests, numbered 0 to 2, a `skipped` of 0 hits number
    // 3 and one of 2 hits number 5.
    faults_[requests_ + skipped] = reply;
}

QList<ReceivedAttachment> AttachmentServer::Received() const {
    const std::scoped_lock lock(mutex_);
    return received_;
}

QStringList AttachmentServer::Complaints() const {
    const std::scoped_lock lock(mutex_);
    return complaints_;
}

WebReply AttachmentServer::Answer(const WebRequest& request) {
    const std::scoped_lock lock(mutex_);
    // A planned reply is used once and goes out before the request is looked at, so serials and
    // received files stay as they were.
    if (const int number = requests_++; faults_.contains(number)) {
        return faults_.take(number);
    }
    try {
        if (request.Path() == "/qavatt2/ClientVersion.jsp") {
            return {"VERSION:1 VERSION DATE:1130101"};
        }
        if (request.Path() == "/qavatt2/qavAttachQuery") {
            return {Query(request).toUtf8()};
        }
        Demand(request.Path() == "/qavatt2/qavAttachUpload", "path");
        return {Upload(request).toUtf8()};
    } catch (const std::exception& error) {
        complaints_ << error.what();
        return {Reply(Refusal::kBadContent, error.what()).toUtf8()};
    }
}

// With certtp 1 the password vouches for the sender and the seal is plain text in Base64; with 2
// the password must be empty and the text comes out of a verified signature. The result has at
// least six entries, so callers may read up to index 5 unchecked.
QStringList AttachmentServer::OpenSeal(const Fields& fields) const {
    QByteArray text = StrictBase64(fields["seal"]);
    if (fields["certtp"] == "1") {
        Demand(fields["passwd"] == kAccountPassword, "密碼錯誤");
    } else {
        Demand(fields["certtp"] == "2" && fields["passwd"].isEmpty(), "certtp or passwd");
        text = SealOpener(authority_.Certificate(), {}).Verify(text, fields["ban"]);
    }
    const QStringList seal = QString(text).split(',');
    Demand(
        seal.size() >= 6 && seal[0].size() == 14 && seal[1] == fields["ban"] && seal[2] == fields["yearMon"],
        "seal");
    return seal;
}

QString AttachmentServer::Query(const WebRequest& request) {
    Demand(request.FieldNames().join(' ') == kQueryFields && request.Field("isNew") == "Y", "query fields");
    Fields fields;
    for (const platform::FormField& field : request.Form()) {
        fields[field.name] = field.value;
    }
    const QStringList seal = OpenSeal(fields);
    // qCompress puts four bytes of length before the zlib stream; the list travels without them.
    const QByteArray list = qCompress(List(fields["ban"], seal).toUtf8()).mid(4).toBase64();
    return Reply(0, "查詢成功", {{"list", list}, {"updserial", QString::number(++lastSerial_)}});
}

QString AttachmentServer::List(const QString& ban, const QStringList& seal) const {
    const qsizetype total = received_.isEmpty() ? 0 : received_.first().fields["fileTotal"].toInt();
    // With a fileTotal of 3, two files held give "2" and three give "0"; with nothing held it is
    // "1".
    const char* status = total == 0 ? "1" : (total == received_.size() ? "0" : "2");
    const auto number = [](qsizetype value) { return QString::number(value).rightJustified(3); };
    const auto same = [&](int index, const QString& known) { return seal[index] == known ? "Y" : "N"; };
    QString list = "QAV000" + ban + number(rules_.uploadsPerDay) + "   45" + number(uploadsToday_) + status +
                   "  1  1" + kTime + "N 45" + same(3, rules_.filingSerial) + same(4, rules_.t02Crc) +
                   same(5, rules_.t08Crc) + "N" + number(received_.size()) + number(total) + '\n';
    for (const ReceivedAttachment& file : received_) {
        list += FileLine(file.fields);
    }
    return list;
}

QString AttachmentServer::Upload(const WebRequest& request) {
    const auto parts = PartsOf(request);
    QStringList names;
    Fields fields;
    for (const auto& [name, content] : parts) {
        names << name;
        fields[name] = QString::fromUtf8(content);
    }
    Demand(names.join(' ') == kUploadFields && fields["status"] == "I", "upload fields");
    // Only the serial of the latest query counts; a further query makes the earlier one stale.
    Demand(fields["updSerial"].toInt() == lastSerial_, "updSerial");
    Demand(OpenSeal(fields).mid(3) == QStringList{rules_.filingSerial, rules_.t02Crc, rules_.t08Crc,
                                                  fields["fileName"], fields["fileSubName"]},
           "seal of the upload");

    // Taken from the parts because the text in `fields` has been through UTF-8, which spoils
    // binary data. The check of the names makes the last part uploadFile.
    const QByteArray& enciphered = parts.last().second;
    const QByteArray packed = Decipher(enciphered, fields["ban"].toLatin1(), salt_);
    // The stream comes without the length that qUncompress expects in front, so one is added;
    // 4,096 is a first guess at the size, not a limit.
    const ReceivedAttachment file{fields, qUncompress(QByteArray::fromHex("00001000") + packed)};
    // compressSize counts the enciphered bytes, padding and check text included, and fileSize the
    // unpacked ones.
    Demand(fields["compressSize"].toInt() == enciphered.size() &&
               fields["fileSize"].toInt() == file.content.size() && fields["crc"] == Crc(file.content),
           "sizes or CRC");
    // A new serial starts a new set and counts as one upload of the day, however many files follow
    // under it. The old set must go before CheckPlace, which numbers the file against those still
    // held.
    if (received_.isEmpty() || received_.first().fields["updSerial"] != fields["updSerial"]) {
        received_.clear();
        ++uploadsToday_;
    }
    CheckPlace(file);
    received_ << file;
    return Reply(0, "上傳成功",
                 {{"ban", fields["ban"]}, {"updserial", fields["updSerial"]}, {"file", file.Name()}});
}

void AttachmentServer::CheckPlace(const ReceivedAttachment& file) const {
    QStringList before;
    for (const ReceivedAttachment& other : received_) {
        if (other.fields["fileCd"] == file.fields["fileCd"]) {
            before << other.Name();
        }
    }
    const Fields& fields = file.fields;
    // Numbering runs from 1 within one fileCd: with two such files held, the next must carry
    // fileNo 3 and a new name.
    Demand(fields["fileNo"].toInt() == before.size() + 1 && !before.contains(file.Name()), "fileNo");
    if (fields["fileSubName"] == "xml") {
        // The index has to follow the files it lists, since it must name exactly those already
        // held under its fileCd, in the order of their arrival.
        Demand(TextsOfElement(file.content, "影像檔案名稱") == before, "the index names other files");
        Demand(TextsOfElement(file.content, "上傳序號").value(0) == fields["updSerial"],
               "serial of the index");
    } else {
        Demand(fields["fileName"] == fields["yearMon"] + fields["ban"] + fields["fileCd"] +
                                         fields["fileNum1"] + fields["fileNum2"],
               "fileName");
    }
}

}  // namespace support
