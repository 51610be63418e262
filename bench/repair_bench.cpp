// Repairing a period database of 200,000 invoices whose server died under a program that wrote to it, against
// a plain open of the same database, the import that stored its rows and a bare copy of its file. The death
// is made up: a writer's slot names a run of the server that is not the running one, as a program that wrote
// through a server that was killed leaves it, and the open that finds it so makes the database again. The
// repair runs inside the server, so its time is the wall time that the user waits for.

#include <QFile>

#include <benchmark/benchmark.h>

#include "milliseconds.h"
#include "platform/firebird/writer_slots.h"
#include "support/database_sandbox.h"
#include "support/invoice_lines.h"
#include "transfer/import/import_runs.h"

namespace {

using bench::Measure;
using bench::Milliseconds;

/// A made-up run of the server, which is not the running one.
constexpr int64_t kDeadRun = (int64_t{1} << 50) + 1;

/// Each way is measured in a few rounds, each in a period of its own, and keeps its quickest: other programs
/// on the machine slow one measurement or another, and none then decides a ratio alone.
constexpr int kRounds = 2;

/// What a program that wrote to the database at `path` leaves when its server dies under it: its slot names
/// the server's run, and the system has dropped its lock.
void DieWhileWriting(const QString& path) {
    platform::firebird::WriterSlot writer(path);
    writer.Note(kDeadRun);
}

struct Quickest {
    Milliseconds importing;
    Milliseconds opening;
    Milliseconds copying;
    Milliseconds repairing;
};

void RepairPeriod(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const QByteArray file = support::ManyInvoicesFileContent(count);
    for (auto _ : state) {
        support::DatabaseSandbox sandbox;
        sandbox.AddBusiness();
        sandbox.Write("home/" + QString(support::kBan) + ".TXT", file);
        database::SqlConnection& db = sandbox.Period();
        const auto rows = [&] { return db.Scalar("SELECT COUNT(*) FROM QAVDB1_BUYSALE").Int(); };
        Quickest quickest;
        double databaseMib = 0;
        for (int round = 0; round < kRounds; ++round) {
            sandbox.ChangePeriod(QString("1130%1").arg(2 * round + 2));
            const QString path = db.Path();
            quickest.importing.KeepQuicker(
                Measure([&] { transfer::ImportInvoiceFiles(sandbox.Home(), {support::kBan}); }));
            if (rows() != count) {
                state.SkipWithError("not every invoice arrived");
                return;
            }
            db.Close();
            quickest.opening.KeepQuicker(Measure([&] { db.Open(path); }));
            db.Close();
            const QString copy = path + ".copy";
            quickest.copying.KeepQuicker(Measure([&] { QFile::copy(path, copy); }));
            databaseMib = static_cast<double>(QFile(copy).size()) / (1 << 20);
            QFile::remove(copy);

            DieWhileWriting(path);
            sandbox.prompter.waitTexts.clear();
            quickest.repairing.KeepQuicker(Measure([&] { db.Open(path); }));
            if (!db.WasRepaired() || !sandbox.prompter.waitTexts.contains("資料庫修復中...")) {
                state.SkipWithError("the open did not repair the database");
                return;
            }
            if (rows() != count) {
                state.SkipWithError("the repair did not keep every invoice");
                return;
            }
        }
        const Milliseconds& repairing = quickest.repairing;
        state.counters["repair_ms"] = repairing.wall;
        state.counters["open_ms"] = quickest.opening.wall;
        state.counters["import_ms"] = quickest.importing.wall;
        state.counters["copy_ms"] = quickest.copying.wall;
        state.counters["database_mib"] = databaseMib;
        state.counters["repair_over_open"] = repairing.wall / quickest.opening.wall;
        state.counters["repair_over_import"] = repairing.wall / quickest.importing.wall;
        state.counters["repair_over_copy"] = repairing.wall / quickest.copying.wall;
    }
}
BENCHMARK(RepairPeriod)->Arg(200'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
