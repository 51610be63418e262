// Storing invoices in one transaction, against a commit for each; and streaming them back. Looking up one
// invoice at a time, each in a reading transaction of its own as a statement outside a transaction is,
// against the same look-ups inside one transaction.

#include <benchmark/benchmark.h>

#include "support/database_sandbox.h"

namespace {

// Opens no transaction itself, so the caller decides whether the rows share one. Serial 7 gives
// number 10000007, amount 140 and tax 7; the offset keeps numbers at eight digits for serials
// below 90,000,000.
void InsertInvoices(database::SqlConnection& db, int64_t firstSerial, int64_t count) {
    for (int64_t serial = firstSerial; serial < firstSerial + count; ++serial) {
        db.Insert("QAVDB1_BUYSALE", {{"BAN", support::kBan},
                                     {"SERIAL_NO_N7", serial},
                                     {"FORMAT_CD", "31"},
                                     {"INVO_TRACK", "AB"},
                                     {"INVO_B_NO", QString::number(10'000'000 + serial)},
                                     {"SALE_AMT_N12", serial * 20},
                                     {"BUSI_TAX_N10", serial}});
    }
}

// The steps depend on their order: streaming and look-ups read the rows that the batched insert
// stored.
void StoreAndReadInvoices(benchmark::State& state) {
    constexpr int64_t kSingleCommits = 500;
    const int64_t count = state.range(0);
    for (auto _ : state) {
        support::DatabaseSandbox sandbox;
        database::SqlConnection& db = sandbox.Period();
        QElapsedTimer timer;
        // Restarts the shared timer on each call and divides by the rows, so that runs of 500 and
        // of 100,000 rows can be compared.
        const auto nanosecondsPerRow = [&timer](int64_t rows, const auto& work) {
            timer.start();
            work();
            return static_cast<double>(timer.nsecsElapsed()) / static_cast<double>(rows);
        };
        const double batched = nanosecondsPerRow(count, [&] {
            // Begun and committed inside the timed work, so the batched figure includes the cost
            // of both.
            database::SqlTransaction transaction(db);
            InsertInvoices(db, 0, count);
            transaction.Commit();
        });
        const double streamed = nanosecondsPerRow(count, [&] {
            db.ForEach("SELECT * FROM QAVDB1_BUYSALE", {}, [](const database::SqlRow& row) {
                benchmark::DoNotOptimize(row.Int("SALE_AMT_N12"));
            });
        });
        // Serials 0 to count - 1 are all stored by now, so each look-up finds its row.
        const auto lookUps = [&] {
            for (int64_t serial = 0; serial < count; ++serial) {
                benchmark::DoNotOptimize(
                    db.Exists("SELECT 1 FROM QAVDB1_BUYSALE WHERE BAN = ? AND SERIAL_NO_N7 = ?",
                              {support::kBan, serial}));
            }
        };
        const double lookedUpAlone = nanosecondsPerRow(count, lookUps);
        const double lookedUpTogether = nanosecondsPerRow(count, [&] {
            // Only reads follow, so there is nothing to commit.
            const database::SqlTransaction together(db);
            lookUps();
        });
        // Starts at serial `count`, after the batched rows: 100,000 to 100,499 for the registered
        // argument. Running last keeps these rows out of the reads above.
        const double single =
            nanosecondsPerRow(kSingleCommits, [&] { InsertInvoices(db, count, kSingleCommits); });
        state.counters["commit_each_over_batched"] = single / batched;
        state.counters["batched_over_streamed"] = batched / streamed;
        state.counters["look_up_alone_over_together"] = lookedUpAlone / lookedUpTogether;
        state.counters["look_up_alone_ns"] = lookedUpAlone;
    }
}
// Counters are assigned, not summed, so with more iterations only the last one's figures would
// remain.
BENCHMARK(StoreAndReadInvoices)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
