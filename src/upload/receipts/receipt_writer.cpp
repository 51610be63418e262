#include "upload/receipts/receipt_writer.h"

#include <QFileInfo>

#include "common/base64_files.h"
#include "common/identity.h"
#include "common/layouts/receipt.h"
#include "common/media_lines.h"
#include "common/text.h"
#include "common/work_period.h"
#include "components/base64.h"
#include "components/record_builder.h"
#include "components/record_file.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "upload/last_upload.h"
#include "upload/messages.h"
#include "upload/packages/application_record.h"
#include "upload/receipts/receipt_files.h"
#include "upload/work_files.h"

namespace upload {
namespace {

/// Where a value stands in the reply line, counted from 1 behind the BAN.
struct Span {
    int first;
    int length;
};

constexpr Span kCorrectionDate{20, 7};
constexpr Span kFilingCount{33, 3};
constexpr Span kFilingDate{36, 7};
constexpr Span kAmount{93, 10};

/// The reply's date_time begins with the date and ends with the time.
constexpr int kDateLength = 7;
constexpr int kTimeLength = 6;

/// What a user whose print files could not all be written must hear: the server holds the filing.
constexpr char kReceiptRefetchHint[] =
    "\r\r申報已完成，不需重新申報。\r請排除上述問題後，執行「申報書收執聯補發」重新取得收執聯。";

/// The receipt holds the counts in two runs, with the check code and the payment method between them.
constexpr std::array kFirstCounts{"P_S_ITEM_NUMS", "DCRD_NUMS", "ZTX_S_ITEM_NUM", "MOTO_PS_NUMS"};
constexpr std::array kLaterCounts{"REFUND_NUMS",   "REFUND_DEBIT_NUMS", "REFUND_PAY_NUMS",
                                  "ADJU_TAX_NUMS", "FAR_APLY_NUMS",     "AUC_APLY_NUMS"};

QMap<QString, QString> ReadCounts(const std::function<QString(const char*)>& valueOf) {
    QMap<QString, QString> counts;
    for (const char* name : kFirstCounts) {
        counts[name] = valueOf(name);
    }
    for (const char* name : kLaterCounts) {
        counts[name] = valueOf(name);
    }
    return counts;
}

/// What a prepared and an earlier filing have in common.
Filing LoadDeclaration(const QString& ban) {
    Filing filing{.ban = ban, .declaration = common::LoadUtf8Lines(WorkFile(ban, ".UTET"))};
    const auto payment = database::dmQAV().dbQavWin.First(
        "SELECT BILL_MK, INSTAL_MK FROM QAVDB1_ATBANKPAY WHERE BAN = ?", {ban});
    filing.getsSlip = payment && payment->Text("BILL_MK") == "Y";
    filing.asksForInstalments = payment && payment->Text("INSTAL_MK") == "Y";
    return filing;
}

QString DecodedFirstLine(const QString& package, const QString& decodedFile) {
    try {
        const auto text = common::ConvertBase64File(package, decodedFile, common::Base64Mode::Decode);
        return common::SplitLines(text.value_or(QString())).value(0);
    } catch (const platform::Error& error) {
        Trace(error.Message());
        return {};
    }
}

QString MakeReceiptText(const Filing& filing, const UploadReply& reply, const ReplyLine& line) {
    const QString filedAt = reply.date_time.left(kDateLength) + reply.date_time.right(kTimeLength);
    QStringList fields{"", filing.tradeDate, filing.paidTax, filedAt, line.filingCount};
    const qsizetype untrimmed = fields.size();
    fields << line.filingDate << "";
    for (const char* name : kFirstCounts) {
        fields << filing.counts[name];
    }
    fields << reply.checkcode << filing.payMode;
    for (const char* name : kLaterCounts) {
        fields << filing.counts[name];
    }
    QString text;
    for (qsizetype index = 0; index < fields.size(); ++index) {
        text += '|' + (index == untrimmed ? fields[index] : common::Trim(fields[index]));
    }
    return text;
}

void BackupReceiptFile(const QByteArray& encoded, const QString& file, const QString& document) {
    const QString target = common::gBackUpPath + QFileInfo(file).fileName();
    const QString action = "備份" + document + "檔案---";
    Trace(WithRunTime(action + target));
    try {
        platform::WriteFile(target, encoded);
        Trace(action + "完成");
    } catch (const platform::FileError& error) {
        Trace(action + "失敗：" + error.Message());
    }
}

/// Writes `content` to `workFile` and its Base64 text to `file` and to the back-up. Each is tried whatever
/// became of the others, so that a full folder costs only its own copy. Answers why `file` could not be
/// written; empty when it was. `document` names it in messages.
QString Store(const QByteArray& content, const QString& workFile, const QString& file,
              const QString& document) {
    try {
        platform::WriteFile(workFile, content);
    } catch (const platform::FileError& error) {
        Trace(error.Message());
    }
    const QByteArray encoded = platform::kUtf8Bom + components::TBase64::Encode(content).toUtf8();
    QString failure;
    try {
        platform::WriteFile(file, encoded);
        Trace(WithRunTime(document + "製作成功！"));
    } catch (const platform::FileError& error) {
        Trace(error.Message());
        failure = error.Message();
    }
    BackupReceiptFile(encoded, file, document);
    return failure;
}

/// Writes a new receipt; answers why it could not.
QString StoreReceipt(const Filing& filing, const UploadReply& reply, const ReplyLine& line) {
    // An earlier filing's slip shows an amount that no longer holds, whether or not a new one follows.
    platform::RemoveFile(PaymentSlipFile(filing.ban));
    const QString suffix = MakeReceiptText(filing, reply, line);
    QStringList lines = filing.declaration;
    for (QString& declaration : lines) {
        if (!common::IsBlank(declaration)) {
            declaration += suffix;
        }
    }
    return Store(components::EncodeRecordLines(lines), WorkFile(filing.ban, ".rpt"), ReceiptFile(filing.ban),
                 "回執聯");
}

/// Writes the payment slip when one is due; answers why it could not.
QString StorePaymentSlip(const Filing& filing, const UploadReply& reply) {
    Trace(QString("BILL_MK = ") + (filing.getsSlip ? "Y" : "N"));
    if (!filing.getsSlip) {
        return {};
    }
    const QString record = components::RecordBuilder(common::kPaymentSlipLayout)
                               .Set("DATA_YYMM_X5", filing.period)
                               .Set("BAN", filing.ban)
                               .Set("VAT_LOSN_X9", filing.losn)
                               .Set("FLG_TAX_N10", filing.slipAmount)
                               .Set("CHECK_CODE", reply.checkcode)
                               .Set("DUEDATE", reply.dueday)
                               .Line();
    return Store(platform::ToCp950(record) + "\r\n", WorkFile(filing.ban, "b.rpt"),
                 PaymentSlipFile(filing.ban), "繳款書");
}

}  // namespace

ReplyLine ReadReplyPackage(const QString& ban, const UploadReply& reply) {
    const QString package = WorkFile(ban, ".En64");
    try {
        platform::WriteFile(package, reply.result_data.toLatin1());
    } catch (const platform::FileError&) {
        throw UploadError("無法產生回傳檔案");
    }
    const QString text = DecodedFirstLine(package, WorkFile(ban, ".De64"));
    const QString rest = text.mid(common::kBanLength);
    Trace("取出回傳字串 : " + rest);
    const auto cut = [&rest](Span span) { return rest.mid(span.first - 1, span.length); };
    const QString amount = common::Trim(cut(kAmount));
    return {.ban = text.left(common::kBanLength),
            .correctionDate = cut(kCorrectionDate),
            .filingCount = cut(kFilingCount),
            .filingDate = cut(kFilingDate),
            .amount = amount.isEmpty() ? "0" : amount,
            .payMode = rest.right(1),
            .complete = cut(kFilingDate).size() == kFilingDate.length &&
                        reply.date_time.size() >= kDateLength + kTimeLength};
}

Filing LoadPreparedFiling(const QString& ban) {
    const components::Record record = LoadApplyRec(ban);
    const auto field = [&record](const char* name) { return record[name].Trimmed().toString(); };
    const QString paidFile = WorkFile(ban, ".PAID");

    Filing filing = LoadDeclaration(ban);
    filing.period = field("DATA_YYMM_X5");
    filing.losn = field("VAT_LOSN_X9");
    filing.tradeDate = field("TRADE_DATE");
    filing.paidTax =
        platform::FileExists(paidFile) ? common::LoadUtf8Lines(paidFile).value(0) : field("PAID_TAX_N10");
    filing.payMode = GetPayMode(ban);
    filing.slipAmount = field("FLG_TAX_N10");
    filing.counts = ReadCounts(field);
    filing.getsSlip = filing.getsSlip && record["FLG_TAX_N10"].AsInteger() != 0;
    return filing;
}

Filing LoadEarlierFiling(const QString& ban, const database::SqlRow& lastUpload) {
    Filing filing = LoadDeclaration(ban);
    const auto returns = components::RecordFile::Load(WorkFile(ban, ".UTET"), common::kDeclarationLayout);
    if (returns.IsEmpty()) {
        throw UploadError("無申報書資料檔，請重新確認位置。");
    }
    const components::Record declaration = SettlingReturn(returns);
    filing.period = lastUpload.Text("DATA_YYMM_X5");
    filing.losn = declaration["VAT_LOSN_X9"].AsString();
    filing.counts = ReadCounts([&lastUpload](const char* name) { return lastUpload.Text(name); });
    filing.counts["MOTO_PS_NUMS"] = QString::number(filing.counts["MOTO_PS_NUMS"].toLongLong());
    filing.getsSlip = filing.getsSlip && declaration["FLG_TAX_S10"].AsInteger() != 0;
    return filing;
}

QString ReceiptFile(const QString& ban) {
    return ReceiptFolder(ReceiptFolder::DefaultPath()).ReceiptPath(ban);
}

QString PaymentSlipFile(const QString& ban) {
    return ReceiptFolder(ReceiptFolder::DefaultPath()).PaymentPath(ban);
}

void WritePrintFiles(const Filing& filing, const UploadReply& reply, const ReplyLine& line) {
    QStringList failures;
    for (const QString& failure : {StoreReceipt(filing, reply, line), StorePaymentSlip(filing, reply)}) {
        if (!failure.isEmpty()) {
            failures << failure;
        }
    }
    if (!failures.isEmpty()) {
        // The filing stays marked as awaiting its receipt, which is what lets the re-issue fetch it again.
        throw UploadError(failures.join("\r") + kReceiptRefetchHint);
    }
    SetAwaitingReceipt(filing.ban, false);
}

}  // namespace upload
