/*
 * Decodes, stores and reads back the server's answer, a text of fixed-width lines told apart by
 * their tags. DecodeQueryList and ReadAttachReceipt both end in ParseList, which cuts the summary
 * into fields but keeps the file lines whole; ParseQueryFileLine cuts one of those on demand. A
 * receipt's file name and its cipher both depend on the BAN, so it must be read with the BAN it
 * was written for.
 */
#include "annex/query_list.h"

#include "annex/folders.h"
#include "annex/store.h"
#include "common/identity.h"
#include "common/work_period.h"
#include "common/zlib_file.h"
#include "components/base64.h"
#include "components/cipher_container.h"
#include "components/text_file.h"
#include "platform/encoding.h"
#include "platform/files.h"

namespace annex {
namespace {

constexpr char kSummaryTag[] = "QAV000";
constexpr char kFileTag[] = "QAV001";
constexpr qsizetype kTagWidth = 6;
// The tag's 6 characters and the 158 that ParseQueryFileLine cuts: 2+4+2+21+3+20+20+14+14+8+50.
constexpr qsizetype kFileLineWidth = 164;

/// Cuts the fixed columns behind a line's tag, one after the other.
class ColumnCutter {
public:
    explicit ColumnCutter(const QString& line) : line_(line) {}

    QString operator()(qsizetype width) {
        // Moves on first, then cuts what was passed: the first cut(8) sets the position to 14 and
        // takes mid(6, 8). Past the end of a short line the fields come out empty, without an
        // error.
        position_ += width;
        return line_.mid(position_ - width, width).trimmed();
    }

private:
    // A reference, so the line must outlive the cutter.
    const QString& line_;
    qsizetype position_ = kTagWidth;
};

TQryQAV000 ParseSummary(const QString& line) {
    ColumnCutter cut(line);
    // Braced initializers run in the order written, so each cut starts where the last one ended,
    // and leaving one out shifts all that follow. The status, for example, lies at 6+8+3+5+3 = 25.
    return {.BAN = cut(8),
            .allowDayTimes = cut(3),
            .allowQuata = cut(5),
            .todayUpTimes = cut(3),
            .status = cut(1),
            .totalfileSize = cut(3),
            .totalCompressSize = cut(3),
            .antidrugFinishTime = cut(14),
            .isOverQuota = cut(1),
            .quota = cut(3),
            .isSameSeqNo = cut(1),
            .isSameT02CRC = cut(1),
            .isSameT08CRC = cut(1),
            .isLack = cut(1),
            .fileCount = cut(3),
            .fileTotal = cut(3)};
}

AttachQueryList ParseList(const QStringList& lines) {
    AttachQueryList list;
    for (const QString& line : lines) {
        // Lines with another tag are passed over. Without a summary line its fields stay empty,
        // and the status is then not "0".
        if (line.startsWith(kSummaryTag)) {
            list.summary = ParseSummary(line);
        } else if (line.startsWith(kFileTag)) {
            list.fileLines << line;
        }
    }
    return list;
}

QStringList LinesOf(const QByteArray& text) {
    return components::SplitLines(platform::FromUtf8OrCp950(text));
}

QByteArray TextOf(const QStringList& lines) {
    return components::EncodeTextLines(lines, components::TextEncoding::Utf8, true);
}

components::TEncrypt ReceiptCipher(const QString& ban) {
    components::TEncrypt cipher;
    cipher.CryptoType = components::TCryptoType::ctCBC;
    cipher.Tax = components::TTaxType::QAV;
    cipher.PW = ban;
    return cipher;
}

}  // namespace

TQryQAV001 ParseQueryFileLine(const QString& line) {
    ColumnCutter cut(line);
    return {.fileCd = cut(2),
            .fileNum1 = cut(4),
            .fileNum2 = cut(2),
            .fileName = cut(21),
            .fileSubName = cut(3),
            .fileSize = cut(20),
            .compressSize = cut(20),
            .receiveBeginTime = cut(14),
            .receiveEndTime = cut(14),
            .crc = cut(8),
            .status = cut(50)};
}

QString FormatReceiveTime(const QString& time) {
    // Cuts by position without checking: "20240131093005" gives "2024/01/31 09:30:05", and an
    // empty time just the separators.
    return QString("%1/%2/%3 %4:%5:%6")
        .arg(time.left(4), time.mid(4, 2), time.mid(6, 2), time.mid(8, 2), time.mid(10, 2), time.mid(12, 2));
}

AttachQueryList DecodeQueryList(const QString& encoded, const QString& ban) {
    const QStringList lines =
        LinesOf(common::DecompressStream(components::TBase64::Decode(encoded.trimmed())));
    AttachQueryList list = ParseList(lines);
    // For another status nothing is written. The plain file gets the file lines alone, the receipt
    // all lines, because ReadAttachReceipt needs the summary back.
    if (list.summary.status == "0") {
        platform::WriteFile(AttachReceiptPath() + ban + "QAV001.txt", TextOf(list.fileLines));
        platform::WriteFile(AttachReceiptFile(ban), ReceiptCipher(ban).EncryptBytes(TextOf(lines)));
    }
    return list;
}

QString AttachReceiptFile(const QString& ban) {
    return AttachReceiptPath() + ban + common::gNextPeriod + ".prn";
}

AttachQueryList ReadAttachReceipt(const QString& ban) {
    return ParseList(LinesOf(ReceiptCipher(ban).DecryptBytes(platform::ReadFile(AttachReceiptFile(ban)))));
}

QStringList BusinessesWithReceipts() {
    const QString wildcard = QString(common::kBanLength, '?') + common::gNextPeriod + ".prn";
    QStringList bans;
    for (const QString& name : platform::ListFiles(AttachReceiptPath(), wildcard)) {
        // The wildcard lets any characters stand in the BAN's place, so names that do not begin
        // with digits are dropped here.
        if (const QString ban = name.left(common::kBanLength); common::IsEightDigits(ban)) {
            bans << ban;
        }
    }
    bans.removeDuplicates();
    return bans;
}

void SaveAttachStatus(const QString& ban, const QStringList& fileLines) {
    platform::SqlTransaction transaction(PeriodDb());
    PeriodDb().Delete("QAVDB1_ATH_STATUS", {{"BAN", ban}});
    // Without file lines the old rows are still deleted and none replace them.
    for (const QString& line : fileLines) {
        PeriodDb().Insert("QAVDB1_ATH_STATUS", {{"BAN", ban},
                                                {"FILE_CD", ParseQueryFileLine(line).fileCd},
                                                {"STATUS_DATA", line.left(kFileLineWidth)}});
    }
    transaction.Commit();
}

QStringList LoadAttachStatus(const QString& ban) {
    return PeriodDb().Texts("SELECT STATUS_DATA FROM QAVDB1_ATH_STATUS WHERE BAN = ? ORDER BY STATUS_DATA",
                            {ban});
}

}  // namespace annex
