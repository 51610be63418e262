// A printed list of a quarter of a million purchases: how long each part of its preview takes, against a list
// of a hundred, and how soon the wait window comes up while its rows are read.
#include <benchmark/benchmark.h>

#include "declarations/ui/printouts/reports.h"
#include "milliseconds.h"
#include "reports/painter.h"
#include "support/database_sandbox.h"
#include "window_main.h"

namespace {

using platform::SqlRow;

constexpr int kFewRows = 100;
constexpr int kManyRows = 250'000;

void Fill(database::SqlConnection& db, const QString& ban, int count) {
    platform::SqlTransaction transaction(db);
    SqlRow row{{"BAN", ban},
               {"FORMAT_CD", "21"},
               {"LEVY_TP", "1"},
               {"INVO_TRACK", "AB"},
               {"SALE_AMT_N12", 1000},
               {"BUSI_TAX_N10", 50},
               {"DATA_YYMM_X5", "11302"},
               {"CREATE_DATE", "1130305"},
               {"CREDIT_DED_CD", "1"},
               {"SELLER_BAN", support::kAgentBan}};
    for (int number = 1; number <= count; ++number) {
        row.Set("SERIAL_NO_N7", number);
        row.Set("INVO_B_NO", QString::number(10'000'000 + number));
        db.Insert("QAVDB1_BUYSALE", row);
    }
    transaction.Commit();
}

/// When the wait window first came up.
class WaitWatch : public support::ScriptedPrompter {
public:
    void Start() { sinceStart_.start(); }
    void ShowWait(const platform::WaitState& state) override {
        if (shownAfterMs < 0) {
            shownAfterMs = static_cast<double>(sinceStart_.nsecsElapsed()) / 1e6;
        }
        ScriptedPrompter::ShowWait(state);
    }

    double shownAfterMs = -1;

private:
    QElapsedTimer sinceStart_;
};

void PurchaseList(benchmark::State& state) {
    support::DatabaseSandbox sandbox;
    const QString few = support::MadeUpBan(0);
    const QString many = support::MadeUpBan(1);
    for (const auto& [ban, count] : {std::pair{few, kFewRows}, std::pair{many, kManyRows}}) {
        sandbox.AddBusiness(ban);
        Fill(sandbox.Period(), ban, count);
    }
    std::map<std::string, std::map<QString, bench::Milliseconds>> quickest;
    for (auto _ : state) {
        for (const QString& ban : {few, many}) {
            const auto measure = [&](const std::string& name, const std::function<void()>& work) {
                quickest[name][ban].KeepQuicker(bench::Measure(work));
            };
            // When the engine hands over the first row, after sorting them all: the earliest that a window
            // could come up that waits for rows.
            measure("first_row", [&] {
                struct FirstRow {};
                try {
                    sandbox.Period().ForEach(
                        "SELECT * FROM QAVDB1_BUYSALE WHERE BAN = ? AND (FORMAT_CD LIKE '2%') ORDER BY "
                        "FORMAT_CD, INVO_TRACK, INVO_B_NO, OTH_VOUCH_NO, LEVY_TP, SERIAL_NO_N7",
                        {ban}, [](const SqlRow&) { throw FirstRow(); });
                } catch (const FirstRow&) {
                }
            });
            declarations::ListRows rows;
            WaitWatch watch;
            measure("load", [&] {
                watch.Start();
                rows = declarations::LoadVoucherList(declarations::VoucherList::Purchases, ban, {}, 0);
            });
            if (ban == many) {
                state.counters["wait_window_after_ms"] = watch.shownAfterMs;
            }
            std::optional<reports::Document> document;
            measure("build", [&] { document = declarations::PurchaseListReport(std::move(rows)); });
            measure("first_page", [&] { reports::PageImage(*document, 0, 96); });
            measure("last_page", [&] { reports::PageImage(*document, document->PageCount() - 1, 96); });
        }
    }
    for (auto& [name, byBan] : quickest) {
        state.counters[name + "_ms"] = byBan[many].wall;
        state.counters[name + "_times_few"] = byBan[many].wall / byBan[few].wall;
    }
}
BENCHMARK(PurchaseList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithWindows(argc, argv);
}
