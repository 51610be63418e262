#include "common/identity.h"
#include "common/media_lines.h"
#include "common/text.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "upload/last_upload.h"
#include "upload/messages.h"
#include "upload/protocol/flows.h"
#include "upload/receipts/receipt_writer.h"
#include "upload/sites.h"
#include "upload/work_files.h"

namespace upload {
namespace {

/// The server lists businesses as their BAN followed by a serial number or by an error code.
constexpr int kAcceptedRecordLength = 18;
constexpr int kRefusedRecordLength = 12;

/// The businesses of the agent's list: an application record a line, under the heading "*****<agent>.001".
std::map<QString, Filing> LoadListedFilings(const QString& agent) {
    const QStringList lines = common::LoadUtf8Lines(WorkFile(agent, ".lst"));
    constexpr int kBanColumn = common::kApplyRecLayout["BAN"].Index;
    std::map<QString, Filing> filings;
    const qsizetype heading = lines.indexOf("*****" + agent + ".001");
    for (const QString& line : heading < 0 ? QStringList() : lines.mid(heading + 1)) {
        const QString ban = line.section(',', kBanColumn, kBanColumn);
        if (common::IsDigits(ban)) {
            filings.emplace(ban, LoadPreparedFiling(ban));
        }
    }
    if (filings.empty()) {
        throw UploadError("代理申報檢核檔中沒有申報單位。");
    }
    return filings;
}

class Batch {
public:
    explicit Batch(Exchange& exchange)
        : exchange_(exchange),
          agent_(exchange.Request().ban),
          unsent_(LoadListedFilings(agent_)),
          count_(QString::number(unsent_.size())) {
        for (const auto& [ban, filing] : unsent_) {
            exchanged_.Add(ban);
        }
    }

    UploadOutcome Run() {
        Trace("BH Upload Count: " + count_);
        reply_ = SendList();
        if (!exchange_.CheckAnswered(reply_)) {
            return UploadOutcome::Failed;
        }
        StartMessageFile();
        const int code = *reply_.Code();
        if (code == result::kAccepted) {
            return SendAccepted();
        }
        if (code == result::kNoBusinessOfAgent) {
            ReportAllRefused();
        } else {
            ShowUpLoadError(code, reply_.result_data);
        }
        return UploadOutcome::Failed;
    }

private:
    BatchReply SendList() {
        const QString archive = WorkFile(agent_, ".zip");
        ZipPackage(WorkFile(agent_, ".lst"), archive);
        platform::Form form{
            {"ban", agent_},   {"passwd", exchange_.Password()},     {"certtp", exchange_.CertType()},
            {"bhcnt", count_}, {"debugMode", exchange_.DebugMode()}, {"version", common::gVersion}};
        form << Exchange::SystemFields();
        form.append({"seal", exchange_.Seal(agent_, archive)});
        const QString text = exchange_.Post(FilingUrl("/qav2/qavbatchcheck"), form, "BH_first");
        Trace("小包資料回傳資料部份 --> " + text);
        return ParseBatchReply(text);
    }

    void StartMessageFile() {
        if (reply_.result_seq.isEmpty()) {
            reply_.result_seq = "1";
        }
        if (!common::IsDigits(reply_.result_seq)) {
            throw UploadError("伺服器回傳的整批序號不正確：" + reply_.result_seq);
        }
        messageFile_ = common::gLogPath + agent_ + '_' + reply_.result_seq + ".TXT";
        platform::WriteFile(messageFile_, {});
        Note("整批申報代理人【" + agent_ + "】與申報單位代理關係資料檢核");
    }

    void Note(const QString& text) const {
        platform::AppendToFile(messageFile_, platform::ToCp950(text) + "\r\n");
    }

    QStringList Refused() const { return SplitRecords(reply_.result_errdata, kRefusedRecordLength); }

    static QString RefusalText(const QString& record, const QString& separator) {
        return "統一編號：" + record.left(common::kBanLength) + separator +
               GetErrCodeDesc("ERR" + record.mid(common::kBanLength));
    }

    QString MessageFileHint() const { return "上傳失敗原因請參考【整批申報訊息檔】，檔名：" + messageFile_; }

    void ReportAllRefused() const {
        Note("整批申報代理關係資料檢核錯誤！");
        Note("【錯誤原因】");
        for (const QString& record : Refused()) {
            Note(RefusalText(record, " --> "));
        }
        platform::ShowMessage("整批申報代理關係資料檢核全部錯誤！\r\n\r\n本次申報審核成功可上傳件數：" +
                              count_ + "\r\nserver端核對代理資料與繳稅資料失敗件數：" +
                              QString::number(Refused().size()) + "\r\n\r\n" + MessageFileHint());
    }

    UploadOutcome SendAccepted() {
        Note(reply_.result_errdata.isEmpty()
                 ? WithRunTime("整批申報代理關係資料檢核全部無誤！")
                 : "整批申報代理關係資料檢核錯誤訊息！\r\n【申報單位】           【錯誤原因】");
        for (const QString& record : Refused()) {
            Note(WithRunTime(RefusalText(record, "      ")));
        }
        if (!reply_.result_data.isEmpty()) {
            Note(WithRunTime("\r\n**********************************\r\n\r\n整批申報大包資料上傳開始"));
        }
        for (const QString& record : SplitRecords(reply_.result_data, kAcceptedRecordLength)) {
            const QString ban = record.left(common::kBanLength);
            const QString serial = record.mid(common::kBanLength);
            const QString heading = "申報單位：【" + ban + "】異動序號：【" + serial + "】";
            // Taking it out also keeps a business that the server names twice from being sent twice.
            const auto listed = unsent_.extract(ban);
            if (listed.empty()) {
                Note(WithRunTime(heading + "不在本次整批申報名單中，未上傳。"));
                continue;
            }
            try {
                if (!Send(listed.mapped(), serial, heading)) {
                    return UploadOutcome::Failed;
                }
            } catch (const platform::Error& error) {
                Note(WithRunTime(heading + error.Message()));
                throw;
            }
        }
        ShowSummary();
        return receipts_ > 0 ? UploadOutcome::Succeeded : UploadOutcome::Failed;
    }

    /// False, after a message, when the batch cannot go on.
    bool Send(const Filing& filing, const QString& serial, const QString& heading) {
        SaveUpdSuccessNo(filing.ban, GetDataYM(), serial);
        const UploadReply reply = exchange_.SendLargePackage(filing.ban, serial, reply_.result_seq);
        if (!reply.Code()) {
            Note(WithRunTime(heading + "伺服器無回傳值。"));
            return exchange_.CheckAnswered(reply);
        }
        const int code = *reply.Code();
        if (code < 0) {
            Note(WithRunTime("資料上傳失敗原因：" + GetResultIdText(code)));
            platform::ShowMessage("申報單位[統一編號" + filing.ban + "]之大包資料傳輸失敗，\r原因：" +
                                  reply.result_data);
            return false;
        }
        if (code == result::kAccepted) {
            return KeepReceipt(filing, reply, heading);
        }
        Note(WithRunTime(heading + (code == result::kOutOfSeason
                                        ? QString(kOutOfSeasonText)
                                        : QString("申報失敗。(錯誤碼:%1)").arg(code))));
        return true;
    }

    bool KeepReceipt(const Filing& filing, const UploadReply& reply, const QString& heading) {
        const ReplyLine line = ReadReplyPackage(filing.ban, reply);
        if (!line.Confirms(filing.ban)) {
            return Stop(heading + "申報失敗。回傳統編【" + line.ban + "】異常。收執聯資料編碼失敗。");
        }
        exchange_.ReportFiled(filing.ban);
        try {
            WritePrintFiles(filing, reply, line);
        } catch (const UploadError& error) {
            return Stop(heading + "申報成功。收執聯資料寫入失敗：\r\n" + error.Message());
        }
        ++receipts_;
        anyInstalments_ = anyInstalments_ || filing.asksForInstalments;
        Note(WithRunTime(heading + "申報成功。收執聯製作成功。"));
        return true;
    }

    bool Stop(const QString& reason) const {
        Note(WithRunTime(reason));
        platform::MsgError(reason + "\r\n" + MessageFileHint());
        return false;
    }

    void ShowSummary() const {
        const QString counts =
            QString(
                "本次申報審核成功可上傳件數：%1\r\n主機端核對代理資料與繳稅資料失敗件數：%2\r\n"
                "大包上傳成功件數：%3\r\n\r\n")
                .arg(count_)
                .arg(Refused().size())
                .arg(receipts_);
        Note(WithRunTime("\r\n整批申報完成！") + "\r\n" + counts +
             "申報收執聯製作成功者，請執行申報書收執聯列印作業並保留收執聯。");
        const bool open = platform::MsgOkCancel("整批申報完成！\r\n\r\n" + counts + MessageFileHint() +
                                                "\r\n是否開啟檔案？");
        if (anyInstalments_) {
            exchange_.Dialogs().ShowPage(platform::ProgramFile("Msg/msg-20200427001.html"), "上傳完成");
        }
        if (open) {
            platform::ShowFile(messageFile_, "整批申報訊息檔");
        }
    }

    Exchange& exchange_;
    const QString agent_;
    std::map<QString, Filing> unsent_;
    const QString count_;
    /// The receipt drafts of the businesses; the engine sweeps those of the agent.
    WorkFileSweep exchanged_;
    BatchReply reply_;
    QString messageFile_;
    int receipts_ = 0;
    bool anyInstalments_ = false;
};

}  // namespace

UploadOutcome BHCheckUpload(Exchange& exchange) {
    return Batch(exchange).Run();
}

}  // namespace upload
