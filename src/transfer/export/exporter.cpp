#include "transfer/export/exporter.h"

#include <QFileInfo>

#include "database/row_counts.h"
#include "platform/progress.h"

namespace transfer {
namespace {

using components::TParsingFieldDef;
using database::SqlRow;

/// Lines are gathered up to this many characters before they are encoded and written.
constexpr qsizetype kChunkSize = 32'768;

QString FromClause(const ExportKind& kind) {
    return QString(" FROM %1 WHERE %2").arg(kind.table, kind.condition);
}

/// Turns the rows of one query into lines.
class LineMaker {
public:
    LineMaker(const ExportKind& kind, const SqlRow& constants)
        : kind_(kind),
          constants_(constants),
          serialField_(kind.serialField ? &kind.layout.FieldByName(kind.serialField) : nullptr),
          line_(kind.layout) {
        for (const QString& name : constants.Names()) {
            SetField(line_, kind.layout.FieldByName(name), constants.Value(name));
        }
    }

    QString LineOf(const SqlRow& row) {
        if (serial_++ == 0) {
            MatchColumns(row.Names());
        }
        for (const auto& [field, column] : copies_) {
            SetField(line_, *field, row.Values()[column]);
        }
        if (serialField_) {
            line_.Set(*serialField_, serial_);
        }
        if (kind_.complete) {
            kind_.complete(line_, row);
        }
        return line_.Line();
    }

private:
    void MatchColumns(const QStringList& columns) {
        for (qsizetype column = 0; column < columns.size(); ++column) {
            const TParsingFieldDef* field = kind_.layout.FindField(columns[column]);
            if (field && field != serialField_ && !constants_.Has(columns[column])) {
                copies_.emplace_back(field, column);
            }
        }
    }

    const ExportKind& kind_;
    const SqlRow& constants_;
    const TParsingFieldDef* serialField_;
    components::RecordBuilder line_;
    std::vector<std::pair<const TParsingFieldDef*, qsizetype>> copies_;
    int64_t serial_ = 0;
};

/// The columns that the lines take. The engine neither reads nor sorts the others.
QString ColumnsRead(const ExportKind& kind, const SqlRow& constants, database::SqlConnection& db) {
    const QStringList completeReads = QString(kind.completeReads).split(u' ', Qt::SkipEmptyParts);
    QStringList read;
    for (const platform::SqlColumn& column : db.Columns(kind.table)) {
        const bool copied = kind.layout.FindField(column.name) && !constants.Has(column.name) &&
                            column.name != QLatin1StringView(kind.serialField);
        if (copied || completeReads.contains(column.name)) {
            read << column.name;
        }
    }
    return read.join(", ");
}

}  // namespace

ExportRows RowsOf(const QStringList& keys, SqlRow constants) {
    ExportRows rows{.constants = std::move(constants)};
    for (const QString& key : keys) {
        rows.selections.push_back({key});
    }
    return rows;
}

int64_t CountRows(const ExportKind& kind, const ExportRows& rows) {
    database::SqlConnection& db = database::dmQAV().*kind.database;
    int64_t count = 0;
    // The database keeps the number of a business's rows in its long tables.
    const bool kept = QLatin1StringView(kind.condition) == QLatin1StringView(kRowsOfBusiness) &&
                      kind.database == &database::TdmQAV::dbQavWin && database::CountedTable(kind.table);
    for (const platform::SqlParams& selection : rows.selections) {
        count += kept ? database::KeptCountOf(db, kind.table, selection.front().Text())
                      : db.Scalar("SELECT COUNT(*)" + FromClause(kind), selection).Int();
    }
    return count;
}

QString ExportQuery(const ExportKind& kind, const SqlRow& constants) {
    database::SqlConnection& db = database::dmQAV().*kind.database;
    return "SELECT " + ColumnsRead(kind, constants, db) + FromClause(kind) + " ORDER BY " + kind.order;
}

void ExportFile(const ExportKind& kind, const ExportRows& rows, TargetFile& target) {
    database::SqlConnection& db = database::dmQAV().*kind.database;
    const QString query = ExportQuery(kind, rows.constants);
    platform::Progress progress("[" + QFileInfo(target.Path()).fileName() + "]轉出中...",
                                CountRows(kind, rows));
    platform::AtomicFile content(target.Path());
    LineMaker maker(kind, rows.constants);
    QString chunk;
    for (const platform::SqlParams& selection : rows.selections) {
        db.ForEach(query, selection, [&](const SqlRow& row) {
            chunk += maker.LineOf(row);
            chunk += u"\r\n";
            if (chunk.size() >= kChunkSize) {
                content.Write(chunk.toUtf8());
                chunk.resize(0);
            }
            progress.Advance();
        });
    }
    content.Write(chunk.toUtf8());
    target.Commit(content);
}

void SetField(components::RecordBuilder& line, const TParsingFieldDef& field,
              const database::SqlValue& value) {
    if (!field.codec) {
        line.Set(field, value.Text());
    } else if (const double* fraction = std::get_if<double>(&value.Raw())) {
        // Databases of earlier releases may hold fractions.
        line.Set(field, static_cast<int64_t>(*fraction));
    } else {
        line.Set(field, value.Int());
    }
}

}  // namespace transfer
