// Opening a voucher form and saving a row, with 100,000 rows of the business against 100.

#include <ctime>
#include <limits>

#include <benchmark/benchmark.h>

#include "database/upgrade.h"
#include "invoices/ui/purchase_form.h"
#include "invoices/ui/sales_form.h"
#include "support/database_sandbox.h"
#include "widgets/application.h"

namespace {

using invoices::InvoiceNumber;
using platform::SqlRow;

constexpr int kFewRows = 100;
constexpr int kManyRows = 100'000;
constexpr int kRepeats = 5;

/// A kind of voucher, whose `numberColumn` holds `prefix` and a running number.
struct VoucherKind {
    SqlRow fields;
    QString numberColumn;
    QString prefix;
};

SqlRow MakeVoucher(const VoucherKind& kind, int number) {
    SqlRow row = kind.fields;
    row.Set("DATA_YYMM_X5", support::kPeriod);
    row.Set(kind.numberColumn, kind.prefix + InvoiceNumber(number));
    row.Set("LEVY_TP", "1");
    row.Set("SALE_AMT_N12", 1000);
    row.Set("BUSI_TAX_N10", 50);
    return row;
}

/// A business with its own book of sales invoices, whose numbers begin at `firstNumber`.
struct Business {
    QString ban;
    int rows = 0;
    int firstNumber = 0;
};

void Fill(support::DatabaseSandbox& sandbox, const VoucherKind& kind, const Business& business) {
    constexpr int kBookSize = 1'000'000;
    sandbox.AddBusiness(business.ban);
    platform::SqlTransaction transaction(sandbox.Period());
    sandbox.Period().Insert("QAVDB1_BUY_INVO",
                            {{"BAN", business.ban},
                             {"FORMAT_CD", "31"},
                             {"INVO_TRACK", "AB"},
                             {"INVO_B_NO", InvoiceNumber(business.firstNumber)},
                             {"INVO_E_NO", InvoiceNumber(business.firstNumber + kBookSize - 1)}});
    for (int serial = 0; serial < business.rows; ++serial) {
        SqlRow row = MakeVoucher(kind, business.firstNumber + serial);
        row.Set("BAN", business.ban);
        row.Set("SERIAL_NO_N7", serial);
        row.Set("CREATE_DATE", "1130301");
        sandbox.Period().Insert(invoices::kVoucherTable, row);
    }
    transaction.Commit();
}

/// Processor times, with painting and the database engine's, so that other programs on the machine do not
/// count.
struct Milliseconds {
    double open = std::numeric_limits<double>::max();
    double save = std::numeric_limits<double>::max();
    double update = std::numeric_limits<double>::max();  ///< Of the first row, which moves to the end.
};

/// Opens the form of the business, saves a new row and changes the first one, and keeps each time where it
/// is quicker than the one kept.
template <class Form>
void MeasureOnce(support::DatabaseSandbox& sandbox, const VoucherKind& kind, const Business& business,
                 int run, Milliseconds& quickest) {
    const auto measure = [](double& kept, const auto& work) {
        const std::clock_t start = std::clock();
        work();
        QCoreApplication::processEvents();
        kept = std::min(kept, 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    };
    std::optional<Form> form;
    measure(quickest.open, [&] { form.emplace(*database::LoadBanRec(business.ban)).show(); });
    const SqlRow voucher = MakeVoucher(kind, business.firstNumber + business.rows + run);
    for (const QString& column : voucher.Names()) {
        form->Panel().Control(column).SetText(voucher.Text(column));
    }
    measure(quickest.save, [&] {
        if (!form->Panel().DBAppend()) {
            throw platform::Error("refused: " + sandbox.prompter.Texts().join(' '));
        }
    });
    form->Panel().DBFirst();
    form->Panel().Control("SALE_AMT_N12").SetText("2000");
    form->Panel().Control("BUSI_TAX_N10").SetText("100");
    sandbox.prompter.Answer(platform::Button::Yes);
    measure(quickest.update, [&] {
        if (!form->Panel().DBUpdate()) {
            throw platform::Error("refused: " + sandbox.prompter.Texts().join(' '));
        }
    });
}

/// The two businesses take turns, and each time is the quickest of a few: other programs on the machine
/// slow one opening or another, and none then decides a ratio alone.
template <class Form>
void OpenAndSave(benchmark::State& state, const VoucherKind& kind) {
    const Business few{.ban = support::MadeUpBan(0), .rows = kFewRows, .firstNumber = 1'000'000};
    const Business many{.ban = support::MadeUpBan(1), .rows = kManyRows};
    for (auto _ : state) {
        support::DatabaseSandbox sandbox;
        sandbox.AddTrack("AB", {"21", "31"});
        for (const Business& business : {few, many}) {
            Fill(sandbox, kind, business);
            Form(*database::LoadBanRec(business.ban)).show();  // Loads the fonts.
        }
        database::UpgradeDatabases();  // as each program does when it starts
        Milliseconds quickestFew;
        Milliseconds quickestMany;
        for (int run = 0; run < kRepeats; ++run) {
            MeasureOnce<Form>(sandbox, kind, few, run, quickestFew);
            MeasureOnce<Form>(sandbox, kind, many, run, quickestMany);
        }
        state.counters["open_ms"] = quickestMany.open;
        state.counters["save_ms"] = quickestMany.save;
        state.counters["open_many_over_few"] = quickestMany.open / quickestFew.open;
        state.counters["save_many_over_few"] = quickestMany.save / quickestFew.save;
        state.counters["update_ms"] = quickestMany.update;
    }
}

void SalesInvoices(benchmark::State& state) {
    OpenAndSave<invoices::TfrmQAVWS121B>(
        state, {{{"FORMAT_CD", "31"}, {"INVO_TRACK", "AB"}, {"BUYER_BAN", support::kAgentBan}}, "INVO_B_NO"});
}
BENCHMARK(SalesInvoices)->Iterations(1)->Unit(benchmark::kMillisecond);

void Purchases(benchmark::State& state, VoucherKind kind) {
    kind.fields.Set("CREDIT_DED_CD", "1");
    OpenAndSave<invoices::TfrmQAVWS111B>(state, kind);
}
BENCHMARK_CAPTURE(Purchases, invoices,
                  {{{"FORMAT_CD", "21"}, {"INVO_TRACK", "AB"}, {"SELLER_BAN", support::kAgentBan}},
                   "INVO_B_NO"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Purchases, utility_bills,
                  {{{"FORMAT_CD", "25"}, {"SELLER_BAN", support::kAgentBan}}, "OTH_VOUCH_NO", "BB"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Purchases, customs, {{{"FORMAT_CD", "28"}}, "CS_COLL_VAT_NO", "AAI123"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const widgets::Application application(argc, argv, "entry_bench");
    benchmark::RunSpecifiedBenchmarks();
}
