/*
 * Finds the Base64 receipt and payment-slip files of a folder by name, decodes them to records in
 * memory and refuses those that were cut short. Listing, testing and loading depend on the same
 * name pattern: eight digits of BAN, the filing month, then an ending. Both loads pass through
 * DecodeLogged to Decode, and differ only in path and layout. The names use the global next
 * period, so that must be set before a folder is asked for anything.
 */
#include "upload/receipts/receipt_files.h"

#include <QFileInfo>

#include "common/base64_files.h"
#include "common/identity.h"
#include "common/layouts/receipt.h"
#include "common/log.h"
#include "common/media_lines.h"
#include "common/period.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "upload/receipts/receipt_texts.h"

namespace upload {
namespace {

using components::Record;
using components::RecordFile;

constexpr char kReceiptEnding[] = ".b64";
// This also ends in ".b64", so a wildcard for receipts matches payment slips as well.
constexpr char kPaymentEnding[] = "b.b64";

/// The fields of a record that was cut short would read as zeros, and print as if that had been filed.
bool IsWhole(const Record& record) {
    if (record.Layout().IsDelimited()) {
        // Index counts from zero, so an index of n needs at least n + 1 columns; a line cut before
        // ID_TP has fewer.
        return record.ColumnCount() > common::kReceiptLayout["ID_TP"].Index;
    }
    // A fixed-width line has no columns to count, so the due date must be there in full; a line
    // that breaks off earlier leaves it short or blank.
    return record["DUEDATE"].Trimmed().size() >= common::kRocDateLength;
}

std::optional<RecordFile> Decode(const QString& path, const components::RecordLayout& layout) {
    const std::optional<QString> text = common::ConvertBase64File(path, {}, common::Base64Mode::Decode);
    if (!text) {
        return std::nullopt;
    }
    QStringList lines = common::SplitLines(*text);
    // A blank line would become a record of its own, fail IsWhole and condemn an otherwise good
    // file.
    lines.removeIf([](const QString& line) { return common::IsBlank(line); });
    RecordFile file =
        RecordFile::Parse(components::EncodeRecordLines(lines), QFileInfo(path).fileName(), layout);
    // A file without records counts as damaged too, so a returned file has at least one record,
    // which GetB64FLG_DATE relies on when it takes record 0. One short record rejects the whole
    // file.
    bool whole = !file.IsEmpty();
    for (const Record& record : file) {
        whole = whole && IsWhole(record);
    }
    if (!whole) {
        throw platform::Error("檔案內容不完整：" + QFileInfo(path).fileName());
    }
    return file;
}

std::optional<RecordFile> DecodeLogged(const QString& path, const components::RecordLayout& layout) {
    // A missing file is an ordinary answer and leaves no log entry; a damaged one is logged and
    // the error passed on to the caller.
    if (!platform::FileExists(path)) {
        return std::nullopt;
    }
    common::WriteLog("解壓開紿:" + path);
    try {
        std::optional<RecordFile> file = Decode(path, layout);
        if (file) {
            common::WriteLog("解壓成功");
        }
        return file;
    } catch (const platform::Error& error) {
        common::WriteLog("解壓失敗:" + error.Message());
        throw;
    }
}

}  // namespace

QString ReceiptFolder::DefaultPath() {
    return common::AddBackslash(common::gApplyTETPath + common::gWorkPeriod);
}

QString ReceiptFolder::PathOf(const QString& ban, const char* ending) const {
    return platform::ResolveFile(platform::JoinPath(path_, ban + common::gNextPeriod + ending));
}

QString ReceiptFolder::ReceiptPath(const QString& ban) const {
    return PathOf(ban, kReceiptEnding);
}

QString ReceiptFolder::PaymentPath(const QString& ban) const {
    return PathOf(ban, kPaymentEnding);
}

QStringList ReceiptFolder::Bans(bool slipsOnly) const {
    // Without slipsOnly the pattern finds both kinds of file, so a business with a receipt and a
    // slip turns up twice until the duplicates are removed.
    const QString wildcard =
        "????????" + common::gNextPeriod + "*" + (slipsOnly ? kPaymentEnding : kReceiptEnding);
    QStringList bans;
    for (const QString& name : platform::ListFiles(path_, wildcard)) {
        // The question marks match any character, so the first eight are checked to be digits
        // before they pass for a BAN.
        if (const QString ban = name.left(common::kBanLength); common::IsEightDigits(ban)) {
            bans << ban;
        }
    }
    bans.removeDuplicates();
    return bans;
}

bool ReceiptFolder::HasReceipt(const QString& ban) const {
    return platform::FileExists(ReceiptPath(ban));
}

std::optional<RecordFile> ReceiptFolder::LoadReceipts(const QString& ban) const {
    return DecodeLogged(ReceiptPath(ban), common::kReceiptLayout);
}

std::optional<RecordFile> ReceiptFolder::LoadPayment(const QString& ban) const {
    return DecodeLogged(PaymentPath(ban), common::kPaymentSlipLayout);
}

QString ReceiptFolder::GetB64FLG_DATE(const QString& ban) const {
    try {
        // Calls Decode directly, so that filling a list does not write log lines for each
        // business.
        const std::optional<RecordFile> file = Decode(ReceiptPath(ban), common::kReceiptLayout);
        return file ? FilingTimeText((*file)[0]) : QString();
    } catch (const platform::Error&) {
        // The business is still listed; printing it tells what is wrong.
        return {};
    }
}

}  // namespace upload
