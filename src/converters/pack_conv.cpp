/*
 * Walks the period folders of the source and gives each .b64 file a counterpart of the same name
 * in the target. Payment slips are copied as they are; receipts are decoded, rewritten as
 * "|"-separated lines and encoded again. CheckParams must succeed before DoTrans, as it sets both
 * folders. A receipt that cannot be converted is counted and the run goes on, while a file error
 * ends it.
 */
#include "converters/pack_conv.h"

#include <QDir>

#include "components/base64.h"
#include "components/record_file.h"
#include "converters/old_records.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/system_info.h"

namespace converters {
namespace {

constexpr char kHelp[] = R"help(
營業稅Lumivane系統-舊系統B64資料轉換工具(QavPackConv.exe)

主控台模式使用方式: QavPackConv [-s SourcePath] [-t TargetPath]

主控台選項參數: 必須至少含有一個選項參數，每個選項均有預設值可省略
      -s:  來源檔路徑(可省略，系統預設)
      -t:  目的檔路徑(可省略，系統預設)
          (注意: 路徑中若含有空白字元,請將路徑雙邊加上雙引號""，如: "C:\QAV B64 TRANS\")
)help";

QString DefaultSource() {
    const QString db = OldSystemDbPath();
    // The folder lies beside the database folder: "C:/X/DB/" leads to "C:/X/Upload/ApplyTET" once
    // cleanPath has resolved the "..".
    return QDir::cleanPath((db.isEmpty() ? platform::GetPublicDataPath() : db + "../") + "Upload/ApplyTET");
}

QString DefaultTarget() {
    const QString db = NewSystemDbPath();
    return QDir::cleanPath((db.isEmpty() ? platform::ProgramFolder() : db + "..") + "/UpLoad/ApplyTET");
}

/// Throws when the content is not Base64, or holds no record.
QByteArray ConvertReceipt(const QByteArray& oldFile) {
    QStringList lines;
    for (const QByteArray& line : SplitOldLines(components::TBase64::Decode(QString::fromLatin1(oldFile)))) {
        // A blank line would become a declaration of nothing but zeros.
        if (!line.trimmed().isEmpty()) {
            lines << FormatLine(OldReceiptLayout(), line) + "||";  // the line end is a last, empty field
        }
    }
    // An empty result must not be written: later runs would find the target there and skip the
    // receipt.
    if (lines.isEmpty()) {
        throw platform::Error("no record");
    }
    return components::TBase64::Encode(components::EncodeRecordLines(lines)).toLatin1() + "\r\n";
}

class PackConverter {
public:
    explicit PackConverter(const LineWriter& print) : print_(print) {}

    bool CheckParams(const QStringList& arguments) {
        for (const Argument& argument : PairSwitches(arguments)) {
            if (!TakeArgument(argument)) {
                return false;
            }
        }
        // The source has to exist already, whereas a default target may be missing, since DoTrans
        // creates it.
        if (source_.isEmpty() && (source_ = ExistingFolder(DefaultSource())).isEmpty()) {
            print_("找不到來源路徑");
            return false;
        }
        print_("來源路徑:" + source_);
        if (target_.isEmpty()) {
            // cleanPath leaves no slash at the end, and the period's name is appended directly to
            // this path.
            target_ = DefaultTarget() + '/';
        }
        print_("目地路徑:" + target_);
        return true;
    }

    bool DoTrans() {
        print_("開始轉換...");
        QString stoppedBy;
        try {
            platform::MakeFolder(target_);
            // Only files one level down are found; those lying directly in the source folder are
            // passed over.
            for (const QString& period : QDir(source_).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                for (const QString& name :
                     QDir(source_ + period).entryList({"*.b64"}, QDir::Files | QDir::CaseSensitive)) {
                    ConvertPackFile(period + '/', name);
                }
            }
        } catch (const platform::FileError& error) {
            stoppedBy = error.Message();
        }
        print_(stoppedBy.isEmpty() ? "轉換完成." : "轉換中斷.");
        // The counts are printed after an interruption too, since the files finished before it
        // stay in place. Copied slips are not among them.
        print_("轉換檔案數:" + QString::number(converted_));
        if (failed_ > 0) {
            print_("失敗檔案數:" + QString::number(failed_));
        }
        if (!stoppedBy.isEmpty()) {
            print_(stoppedBy);
        }
        return failed_ == 0 && stoppedBy.isEmpty();
    }

private:
    bool TakeArgument(const Argument& argument) {
        if (argument.text != "-s" && argument.text != "-t") {
            if (argument.IsSwitch()) {
                print_("錯誤的參數: " + argument.text);
            }
            // A loose word gets no message of its own; the caller answers it with the help text.
            return false;
        }
        if (argument.value) {
            const QString folder = ExistingFolder(*argument.value);
            if (folder.isEmpty()) {
                // Falling back to the default folder would convert into the live one.
                print_("錯誤的路徑: " + argument.text + ' ' + *argument.value);
                return false;
            }
            (argument.text == "-s" ? source_ : target_) = folder;
        }
        return true;
    }

    void ConvertPackFile(const QString& period, const QString& name) {
        const QString source = source_ + period + name;
        const QString target = target_ + period + name;
        if (!QFileInfo::exists(target_ + period)) {
            platform::MakeFolder(target_ + period);
            print_("建立目地路徑:" + target_ + period);
        }
        // This makes a run repeatable: after an interruption or a failure, the next one handles
        // just the files that have no target yet.
        if (platform::FileExists(target)) {
            return;
        }
        const QByteArray content = platform::ReadFile(source);
        // The name alone tells a slip from a receipt: "1b.b64" is copied, "1a.b64" converted.
        if (name.contains("b.b64", Qt::CaseInsensitive)) {
            platform::WriteFile(target, content);
            print_("複製檔案:" + source + " => " + target);
            return;
        }
        QByteArray receipt;
        // Only the conversion is guarded here. A failed read or write is no fault of the receipt
        // and goes up to DoTrans, which stops.
        try {
            receipt = ConvertReceipt(content);
        } catch (const platform::Error&) {
            ++failed_;
            print_("轉檔失敗:" + source);
            return;
        }
        platform::WriteFile(target, receipt);
        ++converted_;
        print_("轉換完成:" + source + " => " + target);
    }

    // Held by reference, so the writer must outlive the converter.
    const LineWriter& print_;
    QString source_;
    QString target_;
    int converted_ = 0;
    int failed_ = 0;
};

}  // namespace

bool RunPackConv(const QStringList& arguments, const LineWriter& print) {
    PackConverter converter(print);
    if (!converter.CheckParams(arguments)) {
        print(kHelp);
        return false;
    }
    return converter.DoTrans();
}

}  // namespace converters
