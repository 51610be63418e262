// Opening a voucher form and saving a row, with 100,000 rows of the business against 100.

#include <ctime>

#include <benchmark/benchmark.h>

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

void Fill(support::DatabaseSandbox& sandbox, const VoucherKind& kind, int count) {
    sandbox.AddBusiness();
    sandbox.AddTrack("AB", {"21", "31"});
    platform::SqlTransaction transaction(sandbox.Period());
    sandbox.Period().Insert("QAVDB1_BUY_INVO", {{"BAN", support::kBan},
                                                {"FORMAT_CD", "31"},
                                                {"INVO_TRACK", "AB"},
                                                {"INVO_B_NO", "00000000"},
                                                {"INVO_E_NO", "00999999"}});
    for (int serial = 0; serial < count; ++serial) {
        SqlRow row = MakeVoucher(kind, serial);
        row.Set("BAN", support::kBan);
        row.Set("SERIAL_NO_N7", serial);
        row.Set("CREATE_DATE", "1130301");
        sandbox.Period().Insert(invoices::kVoucherTable, row);
    }
    transaction.Commit();
}

struct Milliseconds {
    double open = 0;
    double save = 0;
    double update = 0;  ///< Of the first row, which moves to today's date and so to the end.
};

/// The mean processor times of a few runs, with painting and the database engine.
template <class Form>
Milliseconds Measure(const VoucherKind& kind, int rows) {
    support::DatabaseSandbox sandbox;
    Fill(sandbox, kind, rows);
    const auto share = [](const auto& work) {
        const std::clock_t start = std::clock();
        work();
        QCoreApplication::processEvents();
        return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / kRepeats;
    };
    Milliseconds mean;
    for (int run = 0; run < kRepeats; ++run) {
        std::optional<Form> form;
        mean.open += share([&] { form.emplace(*database::LoadBanRec(support::kBan)).show(); });
        const SqlRow voucher = MakeVoucher(kind, rows + run);
        for (const QString& column : voucher.Names()) {
            form->Panel().Control(column).SetText(voucher.Text(column));
        }
        mean.save += share([&] {
            if (!form->Panel().DBAppend()) {
                throw platform::Error("refused: " + sandbox.prompter.Texts().join(' '));
            }
        });
        form->Panel().DBFirst();
        form->Panel().Control("SALE_AMT_N12").SetText("2000");
        form->Panel().Control("BUSI_TAX_N10").SetText("100");
        sandbox.prompter.Answer(platform::Button::Yes);
        mean.update += share([&] {
            if (!form->Panel().DBUpdate()) {
                throw platform::Error("refused: " + sandbox.prompter.Texts().join(' '));
            }
        });
    }
    return mean;
}

template <class Form>
void OpenAndSave(benchmark::State& state, const VoucherKind& kind) {
    for (auto _ : state) {
        Measure<Form>(kind, kFewRows);  // Loads the fonts.
        const Milliseconds few = Measure<Form>(kind, kFewRows);
        const Milliseconds many = Measure<Form>(kind, kManyRows);
        state.counters["open_ms"] = many.open;
        state.counters["save_ms"] = many.save;
        state.counters["open_many_over_few"] = many.open / few.open;
        state.counters["save_many_over_few"] = many.save / few.save;
        state.counters["update_ms"] = many.update;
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
