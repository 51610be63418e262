/*
 * Cuts the server's reply text into values and gives them names. SplitReply walks through the text
 * once, looking for each key behind the previous one, so the key lists in the parsers have to keep
 * the order in which the server sends them. The parsers then pick values by their index in that
 * list, which means that a key added in the middle shifts the indices after it.
 */
#include "upload/protocol/replies.h"

#include "common/base64_files.h"
#include "common/text.h"
#include "upload/sites.h"

namespace upload {
namespace {

// Kept out of the table because its text contains the download address, which is only known at run
// time.
constexpr int kBadFormat = -4;

constexpr std::pair<int, const char*> kResultTexts[] = {
    {-1,
     "申報資料於上傳過程中失敗，您的網路連線可能中斷，或是您的Proxy設定錯誤，"
     "請洽詢您的網際網路服務業者或系統管理員，並再一次上傳申報資料。"},
    {-2, "Time Out"},
    {-3, "上傳成功，但與財金中心連繫失敗"},
    {-5, "上傳資料內容錯誤"},
    {-6, "申報資料轉入資料庫作業錯誤，請洽詢ISP中心後重新傳檔。"},
    {-110, "伺服器憑證資料有誤"},
    {-111, "伺服器Key Pair資料有誤"},
    {-112, "DECODE BASE 64資料有誤"},
    {-113, "伺服器解密失敗"},
    {-114, "伺服器加密失敗"},
    {-120, "與財金資訊連線失敗"},
    {-121, "與財金資訊比對資料失敗"},
    {-122,
     "單筆資料超過200萬元，未申報成功:申報資料之繳款金額大於金融機構規定限額，"
     "請分次繳納或攜帶網路申報相關附件資料，逕向所轄稅捐稽徵處辦理申報。"},
    {-123,
     "當天繳費超過300萬元，未申報成功:申報資料之繳款金額大於金融機構規定限額，"
     "請分次繳納或攜帶網路申報相關附件資料，逕向所轄稅捐稽徵處辦理申報。"},
    {-124, "連結財金資訊回傳非協定之錯誤，請通報網路報稅客服中心。"},
    {-125, "無法連接財金資訊！"},
    {-743, "上傳失敗！請嘗試重新上傳！"},
    {-744, "帳號或密碼有誤，請確認帳號或密碼後再上傳！"},
    {-745, "本日已上傳超過3次，若還需更正申報，請於明日再上傳！"},
    {-746, "今日密碼錯誤超過3次，請洽Venhal或明日再試！"},
    {-748, "上傳資料寫入資料庫失敗"},
    {-749, "上傳失敗！請嘗試重新上傳！"},
    {-750, "網路報稅主機無申報上傳營利事業單位之稅籍資料，無法採網路申報，請改採媒體或人工申報方式！"},
};

/// Where `key` and its "=" next stand, other than as the tail of a longer key ("url" in "udrurl").
qsizetype FindKey(const QString& reply, const QString& key, const QStringList& keys, qsizetype from) {
    for (qsizetype at = reply.indexOf(key + '=', from); at >= 0; at = reply.indexOf(key + '=', at + 1)) {
        const QStringView upToKey = QStringView(reply).first(at + key.size());
        const auto endsHere = [&](const QString& other) {
            return other.size() > key.size() && upToKey.endsWith(other);
        };
        // Looking for "url" in "udrurl=x" first hits position 3, but the text up to there ends
        // with the longer key "udrurl", so the hit is skipped. Only listed keys are compared: a
        // new field whose name ends in a listed key has to join the list.
        if (std::none_of(keys.begin(), keys.end(), endsHere)) {
            return at;
        }
    }
    return -1;
}

/// The server closes a reply that reaches `lastKey` with one character that belongs to no value.
QString WithoutTerminator(const QString& reply, const QString& lastKey) {
    const QString key = lastKey + '=';
    // A reply that ends right at "udrurl=" has no character to spare and stays whole, as does one
    // that never reaches the key.
    return reply.contains(key) && !reply.endsWith(key) ? reply.chopped(1) : reply;
}

/// The filing is accepted by now, so a damaged address must cost no more than the instalment page.
QString DecodeInstalmentAddress(const QString& udrurl) {
    try {
        return udrurl.isEmpty() ? QString() : common::DecodeZippedBase64Text(udrurl);
    } catch (const platform::Error&) {
        return {};
    }
}

}  // namespace

// With "result_id=0result_data=17date_time=", the first value starts at 10 and is closed by the
// key at 11, giving "0"; the second runs from 23 to 25, giving "17"; the third starts at the end
// of the text and is empty.
QStringList SplitReply(const QString& reply, const QStringList& keys) {
    QStringList values(keys.size());
    // Stays -1 until a key is found, so text in front of the first key is dropped.
    qsizetype openKey = -1;
    qsizetype valueStart = 0;
    const auto closeValue = [&](qsizetype end) {
        if (openKey >= 0) {
            values[openKey] =
                common::TrimRight(QStringView(reply).mid(valueStart, end - valueStart)).toString();
        }
    };
    for (qsizetype index = 0; index < keys.size(); ++index) {
        const qsizetype at = FindKey(reply, keys[index], keys, valueStart);
        // A missing key leaves valueStart and the open value as they are, so the next key is
        // sought from the same place.
        if (at >= 0) {
            closeValue(at);
            openKey = index;
            valueStart = at + keys[index].size() + 1;
        }
    }
    closeValue(reply.size());
    return values;
}

std::optional<int> ReplyHead::Code() const {
    bool isNumber = false;
    const int code = result_id.toInt(&isNumber);
    // A failed toInt gives 0, which equals kAccepted, so only isNumber may decide whether there is
    // a code.
    return isNumber ? std::optional(code) : std::nullopt;
}

UploadReply ParseUploadReply(const QString& reply) {
    const QStringList values =
        SplitReply(WithoutTerminator(reply, "udrurl"),
                   {"result_id", "result_data", "date_time", "url", "checkcode", "dueday", "udrurl"});
    // The decoded text is cut at its first "?" only: "P?d=1?2" gives the page "P" and the data
    // "d=1?2".
    const QString instalments = DecodeInstalmentAddress(values[6]);
    return {{values[0], values[1], values[2]},
            values[3],
            values[4] == "null" ? QString() : values[4],
            values[5],
            instalments.section('?', 0, 0),
            common::TrimRight(instalments.section('?', 1)).toString()};
}

InfoQueryReply ParseInfoQueryReply(const QString& reply) {
    const QStringList values = SplitReply(WithoutTerminator(reply, "handle_pc"),
                                          {"result_id", "result_data", "date_time", "result_hsncd",
                                           "result_yearmon", "result_cnt", "last_flgdate", "handle_pc"});
    return {{values[0], values[1], values[2]}, values[3], values[4], values[5], values[6], values[7]};
}

BatchReply ParseBatchReply(const QString& reply) {
    const QStringList values = SplitReply(
        reply, {"result_id", "result_data", "result_errdata", "date_time", "result_seq", "result_bhcnt"});
    // In this reply result_errdata stands before date_time, hence index 3 for the head's last
    // value.
    return {{values[0], values[1], values[3]}, values[2], values[4], values[5]};
}

// Ten characters at width 4 give two records, and the last two characters are dropped. The width
// has to be positive, or start never advances.
QStringList SplitRecords(const QString& text, int width) {
    QStringList records;
    for (qsizetype start = 0; start + width <= text.size(); start += width) {
        records << text.mid(start, width);
    }
    return records;
}

QString GetResultIdText(int code) {
    if (code == kBadFormat) {
        return "上傳格式錯誤,請檢查檔案格式，或至下載網頁(" + DownloadPageUrl() + ")檢查版本";
    }
    for (const auto& [known, text] : kResultTexts) {
        if (known == code) {
            return text;
        }
    }
    return "傳輸過程錯誤";
}

}  // namespace upload
