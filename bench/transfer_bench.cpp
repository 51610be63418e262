// Importing and exporting 200,000 invoices, against bare prepared inserts of the rows as the import stores
// them and a bare SELECT of what the export reads, and against the quicker ways the engine has of storing
// rows: many rows to a statement, a loop inside the engine that makes the rows itself, each of these with
// the indexes built afterwards, and, quickest of all, the import's own rows copied inside the engine from a
// table without indexes by one statement. Each of them keeps the counts of the rows as an import does, from
// counts made before its time is taken.

#include <benchmark/benchmark.h>

#include "database/index_rebuild.h"
#include "database/row_counts.h"
#include "database/schema/apply_schema.h"
#include "milliseconds.h"
#include "support/database_sandbox.h"
#include "transfer/export/export_kinds.h"
#include "transfer/export/media_export.h"
#include "transfer/import/import_runs.h"

namespace {

constexpr int64_t kFirstNumber = 10'000'000;
constexpr int kRowsPerBlock = 100;

/// The columns that an import fills, with one row's values.
const QString kColumns =
    "SERIAL_NO_N7, INVO_B_NO, BAN, SELLER_BAN, BUYER_BAN, VAT_LOSN_X9, FORMAT_CD, DATA_YYMM_X5, INVO_TRACK,"
    " SALE_AMT_N12, BUSI_TAX_N10, LEVY_TP, CREATE_DATE";

platform::SqlParams RowValues(int64_t serial) {
    return {serial,
            QString::number(kFirstNumber + serial),
            support::kBan,
            support::kBan,
            support::kAgentBan,
            support::kLosn,
            "31",
            "11302",
            "AB",
            1000,
            50,
            "1",
            "1130310"};
}

/// The counts of the rows that each way stores, made beforehand: an import makes them as it makes the rows.
database::RowTally TallyOf(int64_t count) {
    QStringList names = kColumns.split(',');
    for (QString& name : names) {
        name = name.trimmed();
    }
    database::RowTally tally("QAVDB1_BUYSALE");
    for (int64_t serial = 1; serial <= count; ++serial) {
        tally.Add(platform::SqlRow(names, RowValues(serial)));
    }
    return tally;
}

/// Builds next to nothing per row. Like an import, these leave the counts to the end.
void InsertInvoices(database::SqlConnection& db, int64_t count, database::RowTally tally) {
    const QString insert =
        "INSERT INTO QAVDB1_BUYSALE (" + kColumns + ") VALUES (" + platform::SqlPlaceholders(13) + ")";
    platform::SqlParams values = RowValues(0);
    database::SqlTransaction transaction(db);
    database::BulkWrite uncounted(db, "QAVDB1_BUYSALE");
    for (int64_t serial = 1; serial <= count; ++serial) {
        values[0] = serial;
        values[1] = QString::number(kFirstNumber + serial);
        db.Execute(insert, values);
    }
    uncounted.Add(std::move(tally));
    uncounted.Finish();
    transaction.Commit();
}

/// One statement that inserts so many rows of invoices.
QString BlockOfRows(int rows) {
    const QStringList types{"BIGINT",     "VARCHAR(8)", "VARCHAR(8)", "VARCHAR(8)", "VARCHAR(8)",
                            "VARCHAR(9)", "VARCHAR(2)", "VARCHAR(5)", "VARCHAR(2)", "BIGINT",
                            "BIGINT",     "VARCHAR(1)", "VARCHAR(7)"};
    QStringList parameters;
    QStringList inserts;
    for (int row = 0; row < rows; ++row) {
        QStringList names;
        for (qsizetype column = 0; column < types.size(); ++column) {
            names << QString("P%1_%2").arg(row).arg(column);
            parameters << names.back() + ' ' + types[column] + " = ?";
        }
        inserts << "INSERT INTO QAVDB1_BUYSALE (" + kColumns + ") VALUES (:" + names.join(", :") + ");";
    }
    return "EXECUTE BLOCK (" + parameters.join(", ") + ") AS BEGIN " + inserts.join(' ') + " END";
}

/// The same rows, a hundred to a statement, and the rest in one of their own.
void InsertInvoicesInBlocks(database::SqlConnection& db, int64_t count, database::RowTally tally) {
    const QString block = BlockOfRows(kRowsPerBlock);
    database::SqlTransaction transaction(db);
    database::BulkWrite uncounted(db, "QAVDB1_BUYSALE");
    platform::SqlParams values;
    for (int64_t serial = 1; serial <= count; ++serial) {
        const platform::SqlParams row = RowValues(serial);
        values.insert(values.end(), row.begin(), row.end());
        if (serial % kRowsPerBlock == 0) {
            db.Execute(block, std::exchange(values, {}));
        }
    }
    if (const int rest = static_cast<int>(count % kRowsPerBlock); rest > 0) {
        db.Execute(BlockOfRows(rest), values);
    }
    uncounted.Add(std::move(tally));
    uncounted.Finish();
    transaction.Commit();
}

/// The same rows, made and stored by the engine without a call per row: no import can be quicker.
void InsertInvoicesInTheEngine(database::SqlConnection& db, int64_t count, database::RowTally tally) {
    database::SqlTransaction transaction(db);
    database::BulkWrite uncounted(db, "QAVDB1_BUYSALE");
    db.Execute(
        "EXECUTE BLOCK (N BIGINT = ?, BAN VARCHAR(8) = ?, AGENT VARCHAR(8) = ?, LOSN VARCHAR(9) = ?) AS "
        "DECLARE SERIAL BIGINT = 1; "
        "BEGIN WHILE (SERIAL <= N) DO BEGIN "
        "INSERT INTO QAVDB1_BUYSALE (" +
            kColumns +
            ") VALUES (:SERIAL, 10000000 + :SERIAL, :BAN, :BAN, :AGENT, :LOSN, '31', '11302', 'AB', 1000, 50,"
            " '1', '1130310'); "
            "SERIAL = SERIAL + 1; END END",
        {count, support::kBan, support::kAgentBan, support::kLosn});
    uncounted.Add(std::move(tally));
    uncounted.Finish();
    transaction.Commit();
}

/// Any of these ways, with the table's secondary indexes switched off and built once afterwards, as an import
/// does that is at least as large as the table.
template <class Insert>
void WithIndexesBuiltAfterwards(database::SqlConnection& db, int64_t count, const Insert& insert) {
    const database::IndexRebuild rebuild(db, "QAVDB1_BUYSALE", count);
    insert();
}

/// Each row by a prepared insert, in the open transaction.
void InsertEach(database::SqlConnection& db, const QString& table, const database::SqlRows& rows) {
    const QStringList& columns = rows.front().Names();
    const QString insert = QString("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(", "), platform::SqlPlaceholders(columns.size()));
    for (const database::SqlRow& row : rows) {
        db.Execute(insert, row.Values());
    }
}

/// The import's own rows, each by a prepared insert.
void InsertRows(database::SqlConnection& db, const database::SqlRows& rows, database::RowTally tally) {
    database::SqlTransaction transaction(db);
    database::BulkWrite uncounted(db, "QAVDB1_BUYSALE");
    InsertEach(db, "QAVDB1_BUYSALE", rows);
    uncounted.Add(std::move(tally));
    uncounted.Finish();
    transaction.Commit();
}

constexpr char kStage[] = "BENCH_STAGE";

/// A table like the invoices' without key or index, holding `rows`.
void Stage(database::SqlConnection& db, const database::SqlRows& rows) {
    const database::Schema schema = database::PeriodSchema();
    database::Table stage = *std::ranges::find(schema, "QAVDB1_BUYSALE", &database::Table::name);
    stage = {.name = kStage, .columns = stage.columns};
    database::ApplySchema(db, {stage});
    database::SqlTransaction transaction(db);
    InsertEach(db, kStage, rows);
    transaction.Commit();
}

/// The staged rows, copied inside the engine by one statement: no way of storing the import's rows, from
/// a file or from this program, can be quicker.
void CopyStagedRows(database::SqlConnection& db, const QStringList& columns, database::RowTally tally) {
    database::SqlTransaction transaction(db);
    database::BulkWrite uncounted(db, "QAVDB1_BUYSALE");
    db.Execute(QString("INSERT INTO QAVDB1_BUYSALE (%1) SELECT %1 FROM %2").arg(columns.join(", "), kStage));
    uncounted.Add(std::move(tally));
    uncounted.Finish();
    transaction.Commit();
}

/// What the export reads, and nothing more.
void SelectInvoices(database::SqlConnection& db) {
    db.ForEach(transfer::ExportQuery(transfer::kInvoiceExport, {}), {support::kBan},
               [](const database::SqlRow& row) { benchmark::DoNotOptimize(&row); });
}

using bench::Measure;
using bench::Milliseconds;

/// The ways that the bounds compare are measured a few times in turn, and each keeps its quickest: other
/// programs on the machine slow one measurement or another, and none then decides a ratio alone. A slow
/// spell can last for several seconds, so the reading side, a few seconds a round, takes more rounds.
constexpr int kRounds = 3;
constexpr int kReadingRounds = 6;

/// The quickest measurements of the ways that the bounds compare.
struct Quickest {
    Milliseconds inserting;  ///< The import's own rows, each by a prepared insert.
    Milliseconds selecting;
    Milliseconds exporting;
    Milliseconds importing;
    Milliseconds copying;  ///< The import's rows copied inside the engine, with the indexes built afterwards.
};

/// Each way of storing the rows starts from an empty period of its own.
class NewPeriods {
public:
    explicit NewPeriods(support::DatabaseSandbox& sandbox) : sandbox_(sandbox) {}

    void Next() {
        constexpr int kMonthsAPeriod = 2;
        constexpr int kLastMonth = 12;
        month_ += kMonthsAPeriod;
        if (month_ > kLastMonth) {
            month_ = kMonthsAPeriod;
            ++year_;
        }
        sandbox_.ChangePeriod(QString("%1%2").arg(year_).arg(month_, 2, 10, QChar('0')));
    }

private:
    support::DatabaseSandbox& sandbox_;
    int year_ = 113;
    int month_ = 2;  ///< That of the sandbox's own period, which holds the rows that are exported.
};

void TransferInvoices(benchmark::State& state) {
    const int64_t count = state.range(0);
    for (auto _ : state) {
        support::DatabaseSandbox sandbox;
        sandbox.AddBusiness();
        database::SqlConnection& db = sandbox.Period();
        NewPeriods periods(sandbox);
        const database::RowTally tally = TallyOf(count);
        const QString exported = sandbox.Home() + '/' + support::kBan + ".TXT";
        const auto exportInvoices = [&] {
            QFile::remove(exported);  // so that each export writes a new file and asks nothing
            return Measure([&] { transfer::ExportInvoicesAndLists({sandbox.Home()}, support::kBan, {}); });
        };
        // The made-up rows, which the export writes and the import reads back; the ways of storing them
        // that are measured once, for where they lie, are set against these inserts.
        const Milliseconds madeUpInserts = Measure([&] { InsertInvoices(db, count, tally); });
        Quickest quickest;
        SelectInvoices(db);  // so that neither side pays for the first reading of the new rows
        for (int round = 0; round < kReadingRounds; ++round) {
            quickest.selecting.KeepQuicker(Measure([&] { SelectInvoices(db); }));
            quickest.exporting.KeepQuicker(exportInvoices());
        }
        database::SqlRows imported;
        qsizetype progressUpdates = 0;
        for (int round = 0; round < kRounds; ++round) {
            periods.Next();
            const qsizetype shownBefore = sandbox.prompter.waitTexts.size();
            quickest.importing.KeepQuicker(
                Measure([&] { transfer::ImportInvoiceFiles(sandbox.Home(), {support::kBan}); }));
            progressUpdates = sandbox.prompter.waitTexts.size() - shownBefore;
            imported = db.Query("SELECT * FROM QAVDB1_BUYSALE");
            if (std::ssize(imported) != count) {
                state.SkipWithError("not every invoice arrived");
                return;
            }
            periods.Next();
            quickest.inserting.KeepQuicker(Measure([&] { InsertRows(db, imported, tally); }));
            periods.Next();
            Stage(db, imported);
            quickest.copying.KeepQuicker(Measure([&] {
                WithIndexesBuiltAfterwards(db, count,
                                           [&] { CopyStagedRows(db, imported.front().Names(), tally); });
            }));
        }
        // Measured once, for where they lie.
        const auto inNewPeriod = [&](const auto& store) {
            periods.Next();
            return Measure(store);
        };
        const auto rebuilt = [&](const auto& store) {
            return [&db, count, &store] { WithIndexesBuiltAfterwards(db, count, store); };
        };
        const auto engineLoop = [&] { InsertInvoicesInTheEngine(db, count, tally); };
        const auto inserts = [&] { InsertInvoices(db, count, tally); };
        const auto inBlocks = [&] { InsertInvoicesInBlocks(db, count, tally); };
        const auto sameRows = [&] { InsertRows(db, imported, tally); };
        const Milliseconds blocks = inNewPeriod(inBlocks);
        if (db.Scalar("SELECT COUNT(*) FROM QAVDB1_BUYSALE").Int() != count) {
            state.SkipWithError("not every invoice was stored in blocks");
            return;
        }
        const Milliseconds engine = inNewPeriod(engineLoop);
        const Milliseconds rebuilding = inNewPeriod(rebuilt(engineLoop));
        const Milliseconds insertsRebuilt = inNewPeriod(rebuilt(inserts));
        const Milliseconds blocksRebuilt = inNewPeriod(rebuilt(inBlocks));
        const Milliseconds sameRowsRebuilt = inNewPeriod(rebuilt(sameRows));

        const Milliseconds& inserting = quickest.inserting;
        const Milliseconds& importing = quickest.importing;
        const double once = madeUpInserts.processor;  // what the made-up rows' other ways are set against
        state.counters["import_ms"] = importing.processor;
        state.counters["export_ms"] = quickest.exporting.processor;
        state.counters["import_over_inserts"] = importing.processor / inserting.processor;
        state.counters["import_over_blocks"] = importing.processor / blocks.processor;
        state.counters["import_over_engine"] = importing.processor / engine.processor;
        state.counters["inserts_over_made_up_inserts"] = inserting.processor / once;
        state.counters["rebuilt_over_made_up_inserts"] = rebuilding.processor / once;
        state.counters["rebuilt_made_up_inserts_over_made_up_inserts"] = insertsRebuilt.processor / once;
        state.counters["rebuilt_blocks_over_made_up_inserts"] = blocksRebuilt.processor / once;
        state.counters["blocks_over_made_up_inserts"] = blocks.processor / once;
        state.counters["engine_over_made_up_inserts"] = engine.processor / once;
        state.counters["rebuilt_inserts_over_inserts"] = sameRowsRebuilt.processor / inserting.processor;
        state.counters["rebuilt_copy_over_inserts"] = quickest.copying.processor / inserting.processor;
        state.counters["import_over_rebuilt_inserts"] = importing.processor / sameRowsRebuilt.processor;
        state.counters["import_over_rebuilt_copy"] = importing.processor / quickest.copying.processor;
        state.counters["export_over_select"] = quickest.exporting.processor / quickest.selecting.processor;
        state.counters["wall_import_over_inserts"] = importing.wall / inserting.wall;
        state.counters["wall_import_over_rebuilt_copy"] = importing.wall / quickest.copying.wall;
        state.counters["wall_export_over_select"] = quickest.exporting.wall / quickest.selecting.wall;
        state.counters["progress_updates"] = static_cast<double>(progressUpdates);
    }
}
BENCHMARK(TransferInvoices)->Arg(200'000)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
