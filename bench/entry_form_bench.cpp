// Opening an entry form and saving a row must cost about the same whether the business has few rows or many.
#include <benchmark/benchmark.h>

#include "milliseconds.h"
#include "support/database_sandbox.h"
#include "widgets/form/entry_form.h"
#include "window_main.h"

namespace {

using namespace widgets;

constexpr int kFewRows = 1'000;
constexpr int kManyRows = 100'000;

// The hook refers to the caller's `nextSerial`, so that counter has to outlive the form. The
// constructor opens the table and moves to the last row, so timing the construction includes both.
class SalesForm : public EntryForm {
public:
    SalesForm(const QString& ban, int& nextSerial) : EntryForm({.title = "bench"}) {
        AddGroup({}, 1).Add<TRDXEdit>({.column = "SALE_AMT_N12", .label = "銷售金額"});
        AddGrid({{"FORMAT_CD"}, {"INVO_B_NO"}, {"SALE_AMT_N12"}, {"CREATE_DATE"}});
        // Only a new row takes a number; a changed one keeps its own. Both get the date 1130310,
        // later than the 1130301 that `Fill` stores, so in the order by date and number a saved
        // row belongs behind all the filled ones.
        Panel().BeforePost = [&nextSerial](platform::SqlRow& row, bool isNew) {
            row.Set("FORMAT_CD", "31");
            row.Set("CREATE_DATE", "1130310");
            if (isNew) {
                row.Set("SERIAL_NO_N7", nextSerial++);
            }
        };
        Panel().Open(database::dmQAV().dbQavWin, {.table = "QAVDB1_BUYSALE",
                                                  .fixed = {{"BAN", ban}},
                                                  .condition = "FORMAT_CD STARTING WITH '3'",
                                                  .order = {"CREATE_DATE", "SERIAL_NO_N7"}});
        Panel().DBLast();
    }
};

/// The last `salesPercent` per cent of the rows are sales; the form has to pass over the others.
void Fill(database::SqlConnection& db, const QString& ban, int count, int64_t salesPercent) {
    database::SqlTransaction transaction(db);
    for (int serial = 0; serial < count; ++serial) {
        // Counts from the end: with 1,000 rows and 1 per cent, (1000 - serial) * 100 <= 1000 first
        // holds at serial 990, so 990 to 999 are sales. With 100 per cent it holds from serial 0.
        const bool sale = (count - serial) * int64_t{100} <= salesPercent * count;
        db.Insert("QAVDB1_BUYSALE", {{"BAN", ban},
                                     {"SERIAL_NO_N7", serial},
                                     {"FORMAT_CD", sale ? "31" : "21"},
                                     {"INVO_TRACK", "AB"},
                                     {"INVO_B_NO", QString::number(10'000'000 + serial)},
                                     {"SALE_AMT_N12", serial},
                                     {"CREATE_DATE", "1130301"}});
    }
    transaction.Commit();
}

void OpenAndSave(benchmark::State& state) {
    support::DatabaseSandbox sandbox;
    const QString few = support::MadeUpBan(0);
    const QString many = support::MadeUpBan(1);
    Fill(sandbox.Period(), few, kFewRows, state.range(0));
    Fill(sandbox.Period(), many, kManyRows, state.range(0));

    // `Fill` goes up to 99,999 at most, so this number is free for both businesses; the counter
    // runs on through all iterations.
    int nextSerial = kManyRows;
    std::map<std::string, std::map<QString, double>> milliseconds;
    for (auto _ : state) {
        for (const QString& ban : {few, many}) {
            const auto measure = [&](const std::string& name, const std::function<void()>& work) {
                milliseconds[name][ban] += bench::Measure([&] {
                                               work();
                                               QCoreApplication::processEvents();
                                           }).processor;
            };
            std::optional<SalesForm> form;
            measure("open", [&] { form.emplace(ban, nextSerial).show(); });
            measure("append", [&] { form->Panel().DBAppend(); });
            // Moves to the middle row and handles the events of that move untimed, so that they do
            // not count towards the update.
            form->Panel().SetRecNo(form->Panel().RecordCount() / 2);
            QCoreApplication::processEvents();
            measure("update", [&] { form->Panel().DBUpdate(); });
        }
    }
    for (auto& [name, byBan] : milliseconds) {
        // A mean per iteration, whereas the ratio below can use the sums, since both businesses
        // ran equally often: 60 ms against 50 ms gives 1.2.
        state.counters[name + "_ms"] = byBan[many] / static_cast<double>(state.iterations());
        state.counters[name + "_times_few"] = byBan[many] / byBan[few];
    }
}
BENCHMARK(OpenAndSave)
    ->ArgName("sales_percent")
    ->Arg(100)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithWindows(argc, argv);
}
