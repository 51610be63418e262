/*
 * Gives the records of invoice files new consecutive serial numbers, starting from a number the
 * user supplies for each file. Each file is checked, loaded, and rewritten only if all its serials
 * fit into the field. The outcome per business is collected and shown in one message at the end. A
 * user who gives no first serial skips just that file, while a cancellation during writing travels
 * on as EQavCancel.
 */
#include "audit/serial_renumbering.h"

#include "audit/audit_run.h"
#include "common/exceptions.h"
#include "common/failure_heading.h"
#include "common/layouts/invoice.h"
#include "common/log.h"
#include "common/media_lines.h"
#include "common/work_period.h"
#include "components/record_file.h"
#include "database/applicants.h"
#include "platform/files.h"
#include "platform/progress.h"

namespace audit {

namespace {

using common::invoice::SERIAL_NO_N7;

constexpr int kLargestSerial = 9'999'999;
constexpr int kLinesPerProgressUpdate = 100;

// Serves as the cancel handler of the progress display. The flag is read after StopCheck, and only
// a set flag throws, which leaves WriteRenumbered before its Commit.
void StopRenumbering() {
    StopCheck();
    if (platform::gStopFlag) {
        throw common::EQavCancel("進銷項流水號重整作業已被中斷!!");
    }
}

void WriteRenumbered(const QString& path, const QString& ban, const components::RecordFile& records,
                     int first) {
    const auto progressText = [&ban](int done) {
        constexpr int kWidth = 12;
        return QString("進銷項資料[%1]媒體檔流水號轉換中...\r已轉換筆數:%2").arg(ban).arg(done, kWidth);
    };
    platform::Progress progress(platform::WaitState{.text = progressText(0),
                                                    .maximum = records.RecordCount(),
                                                    .showTimer = true,
                                                    .onCancel = StopRenumbering});
    platform::AtomicFile file(path);
    for (int index = 0; index < records.RecordCount(); ++index) {
        // Padded with zeros to the full width of the field: at a width of 7, a first serial of 1
        // gives "0000001", then "0000002". The replacement must be exactly as long as the field,
        // or the fields behind it would shift; the limit checked in RenumberFile sees to that.
        const QString serial = QString::number(first + index).rightJustified(SERIAL_NO_N7.Size, u'0');
        QString line = records.Line(index).toString();
        file.Write(line.replace(SERIAL_NO_N7.StartPos, SERIAL_NO_N7.Size, serial).append(u"\r\n").toUtf8());
        // The display is refreshed at every hundredth record, so 250 records update it at 100 and
        // 200.
        if (const int done = index + 1; done % kLinesPerProgressUpdate == 0) {
            progress.SetText(progressText(done));
            progress.SetPosition(done);
        }
    }
    // Has to stay the last step: an exception in the loop leaves the function before it, and the
    // new content is not put in place.
    file.Commit();
}

enum class FileOutcome { Renumbered, Cancelled, Refused };

/// Refused after a message that says why; cancelled when the user gave no first serial.
FileOutcome RenumberFile(const QString& path, const QString& ban, const AskFirstSerial& ask) {
    if (!common::CheckMediaFileLines(path, common::kInvoiceLayout.RecordSize())) {
        return FileOutcome::Refused;
    }
    try {
        const auto records = components::RecordFile::Load(path, common::kInvoiceLayout);
        platform::CloseWait();  // Nothing is working while the user is asked.
        const std::optional<int> first = ask();
        if (!first) {
            return FileOutcome::Cancelled;
        }
        // The right side is the number of serials left from the first one on. From 9999990 there
        // are 10, so 10 records pass and 11 are refused.
        if (records.RecordCount() > kLargestSerial - *first + 1) {
            platform::MsgError(
                QString("進銷項資料[%1]共 %2 筆，自 %3 起編號將超過流水號上限 %4，檔案未轉換。")
                    .arg(ban)
                    .arg(records.RecordCount())
                    .arg(*first)
                    .arg(kLargestSerial));
            return FileOutcome::Refused;
        }
        WriteRenumbered(path, ban, records, *first);
        // The file has been committed by now, so this outcome is reported only for a completed
        // rewrite.
        return FileOutcome::Renumbered;
    } catch (const common::EQavCancel&) {
        platform::ShowMessage("進銷資料流水號轉換程式被中斷...");
        throw;
    } catch (const std::exception& error) {
        common::WriteLog(platform::MessageOf(error));
        // An error with a known heading keeps its own message below it. Any other is shown as a
        // general hint about the file format, and its details are found only in the log.
        if (const QString known = common::FailureHeading(error); !known.isEmpty()) {
            throw platform::Error(known + "\r\n" + platform::MessageOf(error));
        }
        throw platform::Error(
            "進銷項流水號重整發生不明原因錯誤,請檢查檔案是否符合 < 媒體申報格式 > ,再進行審核.");
    }
}

/// What became of each file of a run.
class RunOutcome {
public:
    // Only a success is logged here; refusals and cancellations are just kept for the final text.
    void Add(const QString& ban, FileOutcome outcome) {
        switch (outcome) {
            case FileOutcome::Renumbered:
                common::WriteLog(ban + "進銷項資料無誤,流水號轉換成功");
                renumbered_ << ban;
                break;
            case FileOutcome::Cancelled:
                cancelled_ << ban;
                break;
            case FileOutcome::Refused:
                refused_ << ban;
                break;
        }
    }

    /// "進銷項流水號轉換完成." only when every file was renumbered: the others were left as they were.
    QString Text() const {
        if (cancelled_.isEmpty() && refused_.isEmpty()) {
            return "進銷項流水號轉換完成.";
        }
        // The first line says whether anything was converted at all. With A renumbered and B
        // refused, the text names A on the first line and B on the second.
        QStringList lines{renumbered_.isEmpty() ? "進銷項流水號未轉換任何檔案。"
                                                : "進銷項流水號轉換完成：" + renumbered_.join("、")};
        if (!cancelled_.isEmpty()) {
            lines << "已取消，檔案未變動：" + cancelled_.join("、");
        }
        if (!refused_.isEmpty()) {
            lines << "未轉換，檔案未變動：" + refused_.join("、");
        }
        return lines.join('\r');
    }

private:
    QStringList renumbered_;
    QStringList cancelled_;
    QStringList refused_;
};

}  // namespace

void RenumberInvoiceFiles(const QString& folder, const QStringList& bans, const AskFirstSerial& ask) {
    AuditRun run;
    RunOutcome outcome;
    const auto renumber = [&](const QString& ban) {
        // In debug mode a business without basic data is renumbered all the same. The record
        // itself is not needed, only the fact that it exists.
        if (!database::LoadBanRec(ban) && !common::gDebugMode) {
            platform::ShowMessage("統編：" + ban + "\r營業人基本資料檔找不到此營業人資料,請先設定好基本資料");
            outcome.Add(ban, FileOutcome::Refused);
        } else {
            const QString path = platform::JoinPath(folder, ban + common::kInvoiceLayout.Extension());
            outcome.Add(ban, RenumberFile(path, ban, ask));
        }
    };
    // The closing message appears only when the loop reports that it ran to its end.
    if (run.ForEachBusiness(bans, {.waiting = "進銷項資料[%1]流水號轉換中..."}, renumber)) {
        platform::ShowMessage(outcome.Text());
    }
}

}  // namespace audit
