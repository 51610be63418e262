/*
 * Plays the filing service's part in the protocol, turning a parsed request into reply text. A
 * filing normally takes two steps: FirstUpload or BatchCheck opens the small package and announces
 * a serial number, then SecondUpload redeems that number with the large package and records the
 * filing. InfoQuery, Reissue and the receipts read the recorded filings, while announced ones stay
 * invisible to them. A failed check throws a Refusal, which the caller must turn into a reply. The
 * class takes no lock, so its caller must serialise access to the rules, lists and counters.
 */
#include "support/server/filing_desk.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include "common/period.h"
#include "components/compression.h"
#include "platform/clock.h"
#include "platform/encoding.h"

namespace support {
namespace {

// Values of the certificate type field. Unseal treats a type that is neither of these as a card.
constexpr char kDiskette[] = "0";
constexpr char kPassword[] = "1";
constexpr char kLineEnd[] = "\r\n";
// Result code of a batch in which no business was accepted.
constexpr int kAllRefused = -555;

QString Today() {
    return common::GetRocToday();
}

QString TimeOfDay() {
    return platform::Now().toString("HHmmss");
}

// Builds the line format of most replies: code 0 with data 0000000001 gives "result_id=0",
// "result_data=0000000001", then one name=value line for each further item. The data is filled in
// last, so a percent sign in it is not taken for a placeholder.
QString Reply(int code, const QString& data, const platform::Form& further) {
    QString text = QString("result_id=%1\nresult_data=%2\n").arg(code).arg(data);
    for (const platform::FormField& item : further) {
        text += item.name + '=' + item.value + '\n';
    }
    return text;
}

platform::FormField Stamp() {
    return {"date_time", Today() + ' ' + TimeOfDay()};
}

// Compares the names as one joined string, so a missing, extra or misplaced field is refused
// alike. The order in `names` is part of the protocol.
void RequireFields(const WebRequest& request, const QString& names) {
    const QString sent = request.FieldNames().join(' ');
    Require(request.method == "POST" && sent == names, Refusal::kBadFormat, "fields: " + sent);
}

void RequireValue(const WebRequest& request, const QString& name, const QString& expected) {
    Require(request.Field(name) == expected, Refusal::kBadFormat, name + " should be " + expected);
}

/// The field "seal" without the line end that it must have.
QString SealOf(const WebRequest& request) {
    const QString seal = request.Field("seal");
    Require(seal.endsWith(kLineEnd), Refusal::kBadFormat, "the seal lacks its line end");
    return seal.chopped(2);
}

/// The one record of a re-issue request file, which the record writer begins with a byte-order mark.
QString ReissueRecord(const QByteArray& file) {
    Require(file.startsWith(platform::kUtf8Bom), Refusal::kBadFormat,
            "the request lacks its byte-order mark");
    const std::optional<QString> text = platform::FromStrictUtf8(file.sliced(sizeof(platform::kUtf8Bom) - 1));
    // Ending with CR LF and containing it once together mean exactly one line; a second record
    // would raise the count to 2.
    Require(text && text->endsWith(kLineEnd) && text->count(kLineEnd) == 1, Refusal::kBadFormat,
            "the request is not one UTF-8 line with CR LF");
    return text->chopped(2);
}

// Matches a seal that carries further form fields inside it. The pattern is anchored at both ends,
// so text before or after the expected fields is refused.
QRegularExpressionMatch Nested(const QString& seal, const QString& pattern) {
    QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(seal);
    Require(match.hasMatch(), Refusal::kBadFormat, "wrong fields inside the seal");
    return match;
}

}  // namespace

QString FilingDesk::Version(const WebRequest& request) {
    Require(request.method == "GET", Refusal::kBadFormat, "not a GET");
    // The 15 in the format stands for itself: a clock in March 2024 gives 20240315.
    const QString dueDay = rules.payDueDay.isEmpty() ? platform::Now().toString("yyyyMM15") : rules.payDueDay;
    const QString period = rules.payYearMonth.isEmpty()
                               ? common::AddMonths(Today().left(common::kPeriodLength), -1)
                               : rules.payYearMonth;
    return QStringList{"result_id=" + rules.versionResult, "qav_dueday=" + dueDay,
                       "qav_id_dueday=" + dueDay,          "qav_ver=" + rules.version,
                       "qav_date=" + rules.versionDate,    "anc_date=" + rules.noticeDate,
                       "anc_url=" + rules.noticeUrl,       "anc_title=" + rules.noticeTitle,
                       "date_time=" + Stamp().value,       "year_mon=" + period}
        .join('\n');
}

QString FilingDesk::InfoQuery(const WebRequest& request) {
    RequireFields(request, "ban yearMon hsnCd");
    // Counts completed filings only. They come oldest first, which is why the last one supplies
    // the date below, cut from the front of its YYYMMDDhhmmss time.
    const QList<RecordedFiling> earlier = FilingsOf(request.Field("ban"), request.Field("yearMon"));
    return Reply(
        0, {},
        {Stamp(),
         {"result_hsncd", request.Field("hsnCd")},
         {"result_yearmon", request.Field("yearMon")},
         {"result_cnt", QString::number(earlier.size())},
         {"last_flgdate", earlier.isEmpty() ? "" : earlier.back().filedAt.left(common::kRocDateLength)},
         {"handle_pc", ""}});
}

QString FilingDesk::FirstUpload(const WebRequest& request) {
    const QString ban = request.Field("ban");
    const QString certType = request.Field("certtp");
    // A diskette's form has no password or ostp fields; its password entry sits inside the seal
    // and must be empty there.
    RequireFields(request, certType == kDiskette ? "ban certtp debugMode version seal"
                                                 : "ban certtp debugMode version passwd ostp ostp2 seal");
    CheckCredentials(request);
    QString seal = SealOf(request);
    if (certType == kDiskette) {
        // The BAN comes from the request, so it is escaped to be matched literally. What remains
        // is the inner seal, the part that Unseal can decode.
        seal = Nested(seal, "ban=" + QRegularExpression::escape(ban) + "&certtp=0&passwd=&seal=(.*)")
                   .captured(1);
    }
    const Sections package = OpenPackage(Unseal(certType, seal, ban), ban + ".CSV");
    // A section without lines yields an empty string here instead of an out-of-range access.
    const Application application(package.lines.value(ban + ".001").value(0));
    Require(application.Field("BAN") == ban, Refusal::kBadContent, "the application is another business's");
    // Comes after all checks, so a refused first upload uses up no serial number.
    const QString serial = Announce({.ban = ban,
                                     .filer = ban,
                                     .certType = certType,
                                     .application = application,
                                     .smallPackage = package});
    return Reply(0, serial, {Stamp(), {"url", ""}, {"checkcode", "null"}});
}

QString FilingDesk::SecondUpload(const WebRequest& request) {
    QString seal = SealOf(request);
    QString serial = request.Field("seq_no");
    // A lone field marks a diskette upload: the serial number travels inside the seal, as in
    // "seal=...&seq_no=0000000001&certtp=0". Other types send it as a field of its own.
    if (request.FieldNames().size() == 1) {
        const QRegularExpressionMatch nested = Nested(seal, "seal=(.*)&seq_no=(\\d+)&certtp=0");
        seal = nested.captured(1);
        serial = nested.captured(2);
    }
    Require(announced_.contains(serial), Refusal::kUnknownFiling, "unknown serial number " + serial);
    // Taking the entry removes it before the remaining checks. If one of them refuses the request,
    // the serial number is spent and the client must start again with a first upload or batch
    // check.
    RecordedFiling filing = announced_.take(serial);
    CheckSecondFields(request, filing);
    // The seal is checked against the filer, which in a batch is the agent, but the package is
    // named after the business.
    filing.largePackage = OpenPackage(Unseal(filing.certType, seal, filing.filer), filing.ban + ".PZF");
    // Holds the large package against the application that arrived with the first step.
    filing.application.CheckCounts(filing.largePackage);
    filing.filedAt = Today() + TimeOfDay();
    // Must precede the receipt, whose count includes this filing: the first for a business and
    // period reads 001.
    filings_ << filing;
    return ReceiptReply(filing);
}

QString FilingDesk::Reissue(const WebRequest& request) {
    Require(request.target.endsWith('?'), Refusal::kBadFormat, "the address lacks its question mark");
    RequireFields(request, "ban certtp debugMode version ostp ostp2 seal passwd");
    CheckCredentials(request);
    const QString ban = request.Field("ban");
    const QString record = ReissueRecord(Unseal(request.Field("certtp"), SealOf(request), ban));
    // Searches from the newest filing back, so that among filings with the same five values the
    // latest answers. The record is those values joined without separators, in the order of the
    // list below.
    const auto latest = std::find_if(filings_.crbegin(), filings_.crend(), [&](const RecordedFiling& filing) {
        QString expected;
        for (const char* field : {"BAN", "DATA_YYMM_X5", "HSN_CD", "TXT_CRC", "TET_CRC"}) {
            expected += filing.application.Field(field);
        }
        return filing.ban == ban && record == expected;
    });
    Require(latest != filings_.crend(), Refusal::kUnknownFiling, "no filing matches " + record);
    // The receipt is built anew, so its filing count is today's, not the one at the time of
    // filing.
    return ReceiptReply(*latest);
}

QString FilingDesk::BatchCheck(const WebRequest& request) {
    RequireFields(request, "ban passwd certtp bhcnt debugMode version ostp ostp2 seal");
    CheckCredentials(request);
    const QString agent = request.Field("ban");
    const QString certType = request.Field("certtp");
    const Sections list = OpenPackage(Unseal(certType, SealOf(request), agent), agent + ".lst");
    // The list must hold exactly these two sections in this order; the businesses' applications
    // are the lines of the second.
    Require(list.names == QStringList{agent + ".000", agent + ".001"}, Refusal::kBadFormat, "wrong headings");
    const QStringList lines = list.lines[agent + ".001"];
    RequireValue(request, "bhcnt", QString::number(lines.size()));

    // One number for the whole batch. Each accepted filing keeps it, and its second upload must
    // send it back as bhseq.
    const QString batchSerial = QString::number(++lastBatch_);
    QString accepted;
    QString refused;
    for (const QString& line : lines) {
        const Application application(line);
        const QString ban = application.Field("BAN");
        if (rules.refusedInBatch.contains(ban)) {
            // Both lists are runs of entries without separators: here the BAN and its error code,
            // below the BAN and its new ten-digit serial number.
            refused += ban + rules.refusedInBatch[ban];
        } else {
            // The empty second value is the serial number, which Announce fills in. The agent
            // becomes the filer, and the whole list is kept as the small package.
            accepted += ban + Announce({ban, {}, agent, certType, batchSerial, application, list});
        }
    }
    // One accepted business is enough for code 0, with the refused ones listed beside it. An empty
    // list also gives the all-refused code.
    return Reply(accepted.isEmpty() ? kAllRefused : 0, accepted,
                 {{"result_errdata", refused},
                  Stamp(),
                  {"result_seq", batchSerial},
                  {"result_bhcnt", request.Field("bhcnt")}});
}

QString FilingDesk::SignCheck(const WebRequest& request) {
    RequireFields(request, "tax ban certKind certTp seal");
    RequireValue(request, "tax", "qav");
    RequireValue(request, "certKind", "cht");
    RequireValue(request, "certTp", "2");
    const QString ban = request.Field("ban");
    // Type 2 takes the card path of Unseal, so the signed content must be the BAN's Base64 text.
    // Unlike the uploads, this seal is used as sent, with no line end to remove.
    Require(Unseal("2", request.Field("seal"), ban) == ban.toUtf8(), Refusal::kBadSeal,
            "the BAN was not signed");
    // Success uses the same XML form as a refusal, with code 0.
    return RefusalText(true, {0, "OK"});
}

QString FilingDesk::Owner(const WebRequest& request) {
    const QString ban = QUrlQuery(QUrl(request.target)).queryItemValue("ban");
    // An unknown business gets an ordinary reply with code -1; nothing is thrown, so it does not
    // count as a client error.
    return rules.owners.contains(ban) ? Reply(0, ban + rules.owners[ban], {Stamp()})
                                      : Reply(-1, {}, {Stamp()});
}

QString FilingDesk::RefusalText(bool asXml, const Refusal& refusal) {
    return asXml ? QString("<Reply><Code>%1</Code><Msg>%2</Msg></Reply>")
                       .arg(refusal.code)
                       .arg(refusal.Message())
                 : Reply(refusal.code, refusal.Message(), {Stamp()});
}

void FilingDesk::CheckCredentials(const WebRequest& request) const {
    RequireValue(request, "version", rules.version);
    // Only the password type is held to the account's password; the others must leave the field
    // empty.
    const QString expected = request.Field("certtp") == kPassword ? rules.password : QString();
    Require(request.Field("passwd") == expected, Refusal::kWrongPassword,
            "帳號或密碼有誤，請確認帳號或密碼後再上傳！");
}

// Undoes the sealing for each type: a password seal is plain Base64, a diskette's is decoded,
// decrypted and verified, and a card's is decoded, verified and decoded once more. `filer` is the
// party handed to the signature check.
QByteArray FilingDesk::Unseal(const QString& certType, const QString& seal, const QString& filer) const {
    const QByteArray bytes = StrictBase64(seal);
    if (certType == kPassword) {
        return bytes;
    }
    // A diskette signs the package itself, a card the package's Base64 text.
    return certType == kDiskette ? opener_.Verify(opener_.Decrypt(bytes), filer)
                                 : StrictBase64(opener_.Verify(bytes, filer));
}

// Numbers are shared by single and batch filings and padded to ten digits, so the first is
// 0000000001. The filing waits under that key until SecondUpload takes it.
QString FilingDesk::Announce(RecordedFiling filing) {
    filing.serial = QString::number(++lastSerial_).rightJustified(10, '0');
    announced_[filing.serial] = filing;
    return filing.serial;
}

void FilingDesk::CheckSecondFields(const WebRequest& request, const RecordedFiling& filing) const {
    // A diskette's serial number and type were already matched inside the seal, so no other field
    // may appear.
    if (filing.certType == kDiskette) {
        RequireFields(request, "seal");
        return;
    }
    const bool inBatch = !filing.batchSerial.isEmpty();
    // The batch form adds bhban and moves ban to the front, hence two separate orders.
    RequireFields(request, inBatch ? "ban seq_no certtp bhban bhseq bhsnd debugMode version seal"
                                   : "seq_no certtp bhseq bhsnd debugMode ban version seal");
    RequireValue(request, "ban", filing.filer);
    RequireValue(request, "certtp", filing.certType);
    // Outside a batch this field is not sent, and its value must read as empty; so must bhseq,
    // because the batch serial is empty then.
    RequireValue(request, "bhban", inBatch ? filing.filer : QString());
    RequireValue(request, "bhseq", filing.batchSerial);
    RequireValue(request, "bhsnd", inBatch ? "1" : "0");
    RequireValue(request, "version", rules.version);
}

QList<RecordedFiling> FilingDesk::FilingsOf(const QString& ban, const QString& period) const {
    // Filters a copy, which keeps the order of filing that InfoQuery relies on.
    QList<RecordedFiling> found = filings_;
    found.removeIf([&](const RecordedFiling& filing) {
        return filing.ban != ban || filing.application.Field("DATA_YYMM_X5") != period;
    });
    return found;
}

QString FilingDesk::ReceiptReply(const RecordedFiling& filing) const {
    const Application& application = filing.application;
    const QString count = QString::number(FilingsOf(filing.ban, application.Field("DATA_YYMM_X5")).size());
    // A fixed-width record without separators, so order and widths are the format. Tax of 1500
    // becomes 000000001500. Padding never shortens a value, so one longer than its column shifts
    // all that follow.
    const QStringList line{filing.ban,
                           application.Field("TRADE_DATE").leftJustified(7),
                           application.Field("PAID_TAX_N10").rightJustified(12, '0'),
                           filing.filedAt,
                           count.rightJustified(3, '0'),
                           filing.filedAt.left(common::kRocDateLength),
                           QString("虛構測試營業人").leftJustified(50),
                           application.Field("FLG_TAX_N10").rightJustified(10, '0'),
                           application.Field("PAY_MODE").leftJustified(1)};
    platform::Form further{
        Stamp(), {"url", rules.url}, {"checkcode", rules.checkcode}, {"dueday", rules.slipDueDay}};
    // The entry is left out entirely when no address is set, rather than sent empty.
    if (!rules.instalmentAddress.isEmpty()) {
        further.append({"udrurl", components::Deflate(rules.instalmentAddress.toUtf8()).toBase64()});
    }
    return Reply(0, (line.join("") + kLineEnd).toUtf8().toBase64(), further);
}

}  // namespace support
