/*
 * Converts fixed-width record files of the formats in TabDumpFormats() into "|"-separated lines,
 * either for a preview or into new files. Both ways go through WithLines, which reads a file,
 * checks the length of each record and only then hands the lines to the caller's work. A
 * platform::FileError from any of these steps becomes a message and a false result, so the loop
 * goes on with the next file. ConvertFiles adds up the failures and the files the user chose to
 * keep, and ReportOutcome turns those counts into one closing message.
 */
#include "converters/tab_dump.h"

#include <QFileInfo>

#include "components/record_file.h"
#include "platform/files.h"
#include "platform/progress.h"

namespace converters {
namespace {

// The closing line of a preview has this number in its text, so the two must change together.
constexpr qsizetype kPreviewedRecords = 5;

// Dropped fields count too, since they take up bytes in the record. For T03 the widths add up to
// 168.
qsizetype RecordBytes(const OldLayout& layout) {
    qsizetype bytes = 0;
    for (const OldField& field : layout) {
        bytes += field.width;
    }
    return bytes;
}

/// A file of another kind, or one already converted, would turn into columns of garbage.
void CheckRecordLengths(const OldLayout& layout, const QString& file, const QList<QByteArray>& lines) {
    // Lengths are compared in bytes, before any decoding, because the old widths count bytes and a
    // Chinese character takes more than one. An empty file has no records and passes.
    const qsizetype expected = RecordBytes(layout);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (lines[index].size() != expected) {
            throw platform::FileError(QString("檔案 %1 第 %2 筆資料長度為 %3 位元組，所選格式應為 %4 位元組，"
                                              "請確認檔案與格式相符；本檔未轉換。")
                                          .arg(file)
                                          .arg(index + 1)
                                          .arg(lines[index].size())
                                          .arg(expected));
        }
    }
}

/// Runs `work` with the file's lines. False, after a message, when the file is missing, its records are not
/// of the format's length, or the work fails.
bool WithLines(const TabDumpFormat& format, const QString& file,
               const std::function<void(const QList<QByteArray>&)>& work) {
    if (!platform::FileExists(file)) {
        platform::ShowMessage("來源檔案不存在");
        return false;
    }
    try {
        const QList<QByteArray> lines = SplitOldLines(platform::ReadFile(file));
        // The check covers the whole file before the work starts, so one record of the wrong
        // length keeps the entire file from being converted, even if it is the last.
        CheckRecordLengths(format.layout, file, lines);
        work(lines);
        return true;
    } catch (const platform::FileError& error) {
        // Only file errors are turned into a message here; an exception of another type leaves the
        // function and ends the caller's loop.
        platform::MsgError(error.Message());
        return false;
    }
}

QStringList Converted(const OldLayout& layout, const QList<QByteArray>& lines) {
    platform::Progress progress("轉換中...", lines.size());
    QStringList converted;
    for (const QByteArray& line : lines) {
        converted << FormatLine(layout, line);
        progress.Advance();
    }
    return converted;
}

/// The old declaration ends in four unused bytes, which count for the record's length.
OldLayout DeclarationRecord() {
    OldLayout layout = OldDeclarationLayout();
    layout.emplace_back(4, OldField::Dropped);
    return layout;
}

/// Says "完成轉換" only when every file was written; a refused replacement was not.
void ReportOutcome(qsizetype written, int failures, const QStringList& kept) {
    if (failures == 0 && kept.isEmpty()) {
        platform::ShowMessage("完成轉換");
        return;
    }
    QStringList summary;
    if (failures > 0) {
        summary << QString("有 %1 個檔案未能轉換").arg(failures);
    }
    if (!kept.isEmpty()) {
        summary
            << QString("已轉換 %1 個檔案；%2 個檔案已存在，未覆蓋，未寫入：").arg(written).arg(kept.size())
            << kept;
    }
    if (failures > 0) {
        platform::MsgWarning(summary.join('\r'));
    } else {
        platform::ShowMessage(summary.join('\r'));
    }
}

}  // namespace

// The list is built once and lives until the program ends, so references to its entries stay
// valid. The window finds a format by its position here, which is also its position in the
// selection box.
const std::vector<TabDumpFormat>& TabDumpFormats() {
    // The widths stand in the order of the fields of today's layouts (common/layouts).
    static const std::vector<TabDumpFormat> formats{
        {"營業人購買舊乘人小汽車及機車進項憑證明細資料檔 (T03 → T03_U)",
         "*.T03",
         {1, 9, 7, 5, 8, 10, 10, 7, 12, 12, 10, 7, 12, 12, 12, 12, 1, 20, 1}},
        {"營業人申報固定資產退稅清單資料檔 (T08 → T08_U)",
         "*.T08",
         {3, 2, 1, 8, 9, 7, 14, 150, 12, 12, 10, 300}},
        {"營業人向法院或行政執行機關拍定或承受貨物申報進項憑證明細表資料檔  (T09 → T09_U)",
         "*.T09",
         {1, 5, 8, 9, 30, 3, 12, 6, 150, 8, 52, 7, 14, 7, 14, 14, 1}},
        {"銷售額與稅額申報書檔  (TET → TET_U)", "*.TET", DeclarationRecord()},
        {"零稅率DB檔 (D02 → D02_U)", "*.D02", {8,  1, 9, 5,  5,  10, 8,  1,  1,  2, 14,
                                               12, 7, 2, 40, 20, 10, 24, 14, 24, 7}},
        {"營業人基本資料 (QAVDBT_APPLYER.DXT → QAVDBT_APPLYER.DXT_U)",
         "QAVDBT_APPLYER.DXT",
         {8, 60, 9, 1, 1, 1, 8, 30, 1, 100, 30, 4, 11, 5, 1, 10, 13, 1, 10, 12, 4, 50, 11, 5}},
        {"代理人基本資料 (QAVDBT_AGENTCONTACT.DXT → QAVDBT_AGENTCONTACT.DXT_U)",
         "QAVDBT_AGENTCONTACT.DXT",
         {10, 60, 1, 100, 4, 11, 5, 40, 20, 4, 11, 5, 40, 13}},
    };
    return formats;
}

QStringList PreviewFiles(const TabDumpFormat& format, const QStringList& files) {
    QStringList preview;
    for (const QString& file : files) {
        // Even a preview reads and checks the whole file, so a file that shows here has passed the
        // same length check as in a conversion. A file with fewer than five records shows all of
        // them.
        WithLines(format, file, [&](const QList<QByteArray>& lines) {
            preview << "來源檔案: " + file;
            for (const QByteArray& line : lines.mid(0, kPreviewedRecords)) {
                preview << FormatLine(format.layout, line);
            }
            preview << "顯示前5筆紀錄"
                    << "";
        });
    }
    return preview;
}

void ConvertFiles(const TabDumpFormat& format, const QStringList& files, const QString& folder) {
    QStringList kept;
    int failures = 0;
    for (const QString& file : files) {
        // The suffix goes after the extension: A.T03 becomes A.T03_U, which the mask "*.T03" does
        // not pick up again as a source.
        const QString target = platform::JoinPath(folder, QFileInfo(file).fileName() + "_U");
        const bool handled = WithLines(format, file, [&](const QList<QByteArray>& lines) {
            // The question comes only after the source has been read and checked, so nobody is
            // asked to replace a file for a source that cannot be converted.
            if (platform::FileExists(target) &&
                !platform::MsgYesNoDestructive("檔案已存在，是否覆蓋?", target)) {
                kept << target;
                // Leaves only the lambda. WithLines still returns true, so a kept file is not
                // counted as a failure as well.
                return;
            }
            // All lines are converted before WriteFile is called, so an error in a record leaves
            // an existing target as it was.
            platform::WriteFile(target, components::EncodeRecordLines(Converted(format.layout, lines)));
        });
        failures += handled ? 0 : 1;
    }
    // Each file is either failed, kept or written, so the written ones are what remains: of 5
    // files with 1 missing and 1 kept, 5 - 1 - 1 = 3.
    ReportOutcome(files.size() - failures - kept.size(), failures, kept);
}

}  // namespace converters
