// Importing and exporting 200,000 invoices, against bare prepared inserts and a bare SELECT of the same rows.

#include <benchmark/benchmark.h>

#include "support/database_sandbox.h"
#include "transfer/export/media_export.h"
#include "transfer/import/import_runs.h"

namespace {

constexpr int64_t kFirstNumber = 10'000'000;

/// Fills the columns that an import fills, and builds next to nothing per row.
void InsertInvoices(database::SqlConnection& db, int64_t count) {
    const QString insert =
        "INSERT INTO QAVDB1_BUYSALE (SERIAL_NO_N7, INVO_B_NO, BAN, SELLER_BAN, BUYER_BAN, VAT_LOSN_X9, "
        "FORMAT_CD,"
        " DATA_YYMM_X5, INVO_TRACK, SALE_AMT_N12, BUSI_TAX_N10, LEVY_TP, CREATE_DATE) VALUES (" +
        platform::SqlPlaceholders(13) + ")";
    platform::SqlParams values{
        0,    "", support::kBan, support::kBan, support::kAgentBan, support::kLosn, "31", "11302", "AB",
        1000, 50, "1",           "1130310"};
    database::SqlTransaction transaction(db);
    for (int64_t serial = 1; serial <= count; ++serial) {
        values[0] = serial;
        values[1] = QString::number(kFirstNumber + serial);
        db.Execute(insert, values);
    }
    transaction.Commit();
}

void SelectInvoices(database::SqlConnection& db) {
    db.ForEach("SELECT * FROM QAVDB1_BUYSALE WHERE BAN = ? ORDER BY BAN, FORMAT_CD, INVO_TRACK, INVO_B_NO",
               {support::kBan}, [](const database::SqlRow& row) { benchmark::DoNotOptimize(&row); });
}

template <class Work>
double Milliseconds(const Work& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.elapsed());
}

void TransferInvoices(benchmark::State& state) {
    const int64_t count = state.range(0);
    for (auto _ : state) {
        support::DatabaseSandbox sandbox;
        sandbox.AddBusiness();
        database::SqlConnection& db = sandbox.Period();
        const double inserting = Milliseconds([&] { InsertInvoices(db, count); });
        SelectInvoices(db);  // so that neither side pays for the first reading of the new rows
        const double selecting = Milliseconds([&] { SelectInvoices(db); });
        const double exporting =
            Milliseconds([&] { transfer::ExportInvoicesAndLists({sandbox.Home()}, support::kBan, {}); });
        sandbox.ChangePeriod("11304");
        const double importing =
            Milliseconds([&] { transfer::ImportInvoiceFiles(sandbox.Home(), {support::kBan}); });
        if (db.Scalar("SELECT COUNT(*) FROM QAVDB1_BUYSALE").Int() != count) {
            state.SkipWithError("not every invoice arrived");
        }
        state.counters["import_ms"] = importing;
        state.counters["export_ms"] = exporting;
        state.counters["import_over_inserts"] = importing / inserting;
        state.counters["export_over_select"] = exporting / selecting;
        state.counters["progress_updates"] = static_cast<double>(sandbox.prompter.waitTexts.size());
    }
}
BENCHMARK(TransferInvoices)->Arg(200'000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
