#include "basicdata/invoice_tracks.h"

#include <QHash>
#include <QRegularExpression>
#include <array>

#include "common/period.h"
#include "common/target_file.h"
#include "common/text.h"
#include "components/record_file.h"
#include "components/text_file.h"
#include "database/data_module.h"
#include "platform/encoding.h"
#include "platform/excerpt.h"
#include "platform/files.h"
#include "rules/invoice/codes.h"

namespace basicdata {
namespace {

constexpr char kTable[] = "QAVDB1_INVOWORD";

const QStringList& Columns() {
    static const QStringList columns{"INVO_YYMM", "INVO_TRACK", "INVO_KIND", "FORMAT_CD", "INVO_TYPE"};
    return columns;
}

/// What a field of a track must be, column by column.
struct FieldRule {
    const char* label;
    const char* expected;
    bool (*holds)(QStringView value);
};

const std::array<FieldRule, 5>& FieldRules() {
    static const std::array<FieldRule, 5> fieldRules{{
        {"年月", "應為民國年月（5位數字）", common::IsValidPeriod},
        {"字軌", "應為兩個大寫英文字母（A到ZZ）",
         [](QStringView value) { return value.size() == 2 && common::IsUpperLetters(value); }},
        {"發票種類", "應為一個大寫英文字母或數字",
         [](QStringView value) { return value.size() == 1 && common::IsUpperAlphaNumeric(value); }},
        {"格式代號", "應為進項或銷項的格式代號（21到29、31到38）",
         [](QStringView value) {
             const int format = value.toInt();
             return common::IsDigits(value) && value.size() == 2 &&
                    (rules::IsPurchaseFormat(format) || rules::IsSalesFormat(format));
         }},
        {"發票類別", "應為一位數字",
         [](QStringView value) { return value.size() == 1 && common::IsDigits(value); }},
    }};
    return fieldRules;
}

platform::Error Refusal(qsizetype number, const QString& reason, const QString& line) {
    return platform::Error(QString("發票字軌檔第 %1 行%2，原有字軌未變更：\r%3")
                               .arg(QString::number(number), reason, platform::Excerpt(line)));
}

/// The fields of a line, each trimmed. Throws, naming the line and its first wrong field, unless every
/// field holds what the track table holds.
QStringList CheckedFields(const QString& line, qsizetype number) {
    QStringList fields = line.split(',');
    if (fields.size() != Columns().size()) {
        throw Refusal(number, fields.size() < Columns().size() ? "欄位不足" : "欄位過多", line);
    }
    for (qsizetype column = 0; column < fields.size(); ++column) {
        fields[column] = fields[column].trimmed();
        const FieldRule& rule = FieldRules().at(column);
        if (!rule.holds(fields[column])) {
            throw Refusal(number,
                          QString("第%1欄%2「%3」%4")
                              .arg(QString::number(column + 1), rule.label, platform::Excerpt(fields[column]),
                                   rule.expected),
                          line);
        }
    }
    return fields;
}

/// Every track of the file, each checked, so that a bad line is found before any stored track goes.
std::vector<database::SqlRow> ReadTracks(const QString& path) {
    const std::optional<QString> text = platform::FromStrictUtf8(platform::ReadFile(path));
    // NUL is UTF-8 too, but no text holds it: it is the other half of a character of UTF-16.
    if (!text || text->contains(QChar::Null)) {
        throw platform::Error("檔案" + path + components::kNotUtf8Text + "原有字軌未變更。");
    }
    const QStringList lines = text->split(QRegularExpression("\r\n|\r|\n"));
    std::vector<database::SqlRow> tracks;
    QHash<QString, qsizetype> lineOfTrack;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const QStringList fields = CheckedFields(line, index + 1);
        const qsizetype earlier = lineOfTrack.value(fields.join(','), 0);
        if (earlier > 0) {
            throw Refusal(index + 1, QString("與第 %1 行重複").arg(earlier), line);
        }
        lineOfTrack.insert(fields.join(','), index + 1);
        tracks.emplace_back(Columns(), std::vector<database::SqlValue>(fields.begin(), fields.end()));
    }
    if (tracks.empty()) {
        throw platform::Error(components::NoRecordText(path));
    }
    return tracks;
}

}  // namespace

QString ExportInvoiceTracks(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    common::TargetFile target = common::TargetFile::WithStampedBackup(path, path.left(dot), path.mid(dot));
    if (target.Exists()) {
        target.AskToOverwrite(path + "已存在，是否覆蓋？");
    }
    QString text;
    const QString query =
        QString("SELECT %1 FROM %2 ORDER BY 1, 2, 3, 4, 5").arg(Columns().join(','), kTable);
    database::dmQAV().dbQavCode.ForEach(query, {}, [&](const database::SqlRow& row) {
        QStringList fields;
        for (const database::SqlValue& value : row.Values()) {
            fields << value.Text();
        }
        text += fields.join(',') + "\r\n";
    });
    platform::AtomicFile content(path);
    content.Write(platform::ToCp950(text));
    target.Commit(content);
    return target.RenameNote();
}

qsizetype ImportInvoiceTracks(const QString& path) {
    const std::vector<database::SqlRow> tracks = ReadTracks(path);
    database::SqlConnection& codes = database::dmQAV().dbQavCode;
    database::SqlTransaction transaction(codes);
    codes.Execute(QString("DELETE FROM ") + kTable);
    for (const database::SqlRow& track : tracks) {
        codes.Insert(kTable, track);
    }
    transaction.Commit();
    return std::ssize(tracks);
}

}  // namespace basicdata
