#include "basicdata/invoice_tracks.h"

#include <QRegularExpression>

#include "database/data_module.h"
#include "platform/encoding.h"
#include "platform/excerpt.h"
#include "platform/files.h"

namespace basicdata {
namespace {

constexpr char kTable[] = "QAVDB1_INVOWORD";

const QStringList& Columns() {
    static const QStringList columns{"INVO_YYMM", "INVO_TRACK", "INVO_KIND", "FORMAT_CD", "INVO_TYPE"};
    return columns;
}

void InsertLine(database::SqlConnection& codes, const QString& line, qsizetype number) {
    const auto refusal = [&](const QString& reason) {
        return platform::Error(QString("發票字軌檔第 %1 行%2，原有字軌未變更：\r%3")
                                   .arg(QString::number(number), reason, platform::Excerpt(line)));
    };
    const QStringList fields = line.split(',').mid(0, Columns().size());
    if (fields.size() < Columns().size()) {
        throw refusal("欄位不足");
    }
    try {
        codes.Insert(kTable, database::SqlRow(Columns(), {fields.begin(), fields.end()}));
    } catch (const database::DuplicateKey&) {
        throw refusal("與前面的資料重複");
    } catch (const platform::SqlError&) {
        throw refusal("資料有誤");
    }
}

}  // namespace

void ExportInvoiceTracks(const QString& path) {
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
    platform::WriteFile(path, platform::ToCp950(text));
}

qsizetype ImportInvoiceTracks(const QString& path) {
    const QStringList lines =
        platform::FromUtf8OrCp950(platform::ReadFile(path)).split(QRegularExpression("\r\n|\r|\n"));
    if (lines.join("").trimmed().isEmpty()) {
        throw platform::Error("發票字軌檔沒有資料，原有字軌未變更。");
    }
    database::SqlConnection& codes = database::dmQAV().dbQavCode;
    database::SqlTransaction transaction(codes);
    codes.Execute(QString("DELETE FROM ") + kTable);
    qsizetype stored = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (const QString line = lines[index].trimmed(); !line.isEmpty()) {
            InsertLine(codes, line, index + 1);
            ++stored;
        }
    }
    transaction.Commit();
    return stored;
}

}  // namespace basicdata
