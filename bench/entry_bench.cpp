// Opening an entry form and saving a row, with 100,000 rows of the business against 100.

#include <benchmark/benchmark.h>

#include "database/upgrade.h"
#include "invoices/invoice_books.h"
#include "invoices/ui/invoice_book_form.h"
#include "invoices/ui/purchase_form.h"
#include "invoices/ui/sales_form.h"
#include "milliseconds.h"
#include "support/database_sandbox.h"
#include "window_main.h"

namespace {

using bench::Milliseconds;

using invoices::InvoiceNumber;
using platform::SqlRow;

constexpr int kFewRows = 100;
constexpr int kManyRows = 100'000;
constexpr int kRepeats = 30;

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

/// The quickest times, kept apart for opening the form, saving a new row and changing the first one.
struct Quickest {
    Milliseconds open;
    Milliseconds save;
    Milliseconds update;
};

/// How the rows of a form are made: stored beforehand, and entered in the form.
struct FormRows {
    std::function<void(support::DatabaseSandbox&, const Business&)> fill;
    /// What a user enters for the row of `number`, which no row of either business has.
    std::function<SqlRow(int number)> entered;
    /// What the change of the first row enters.
    SqlRow changes;
};

FormRows VoucherRows(const VoucherKind& kind) {
    return {.fill = [kind](support::DatabaseSandbox& sandbox,
                           const Business& business) { Fill(sandbox, kind, business); },
            .entered = [kind](int number) { return MakeVoucher(kind, number); },
            .changes = {{"SALE_AMT_N12", "2000"}, {"BUSI_TAX_N10", "100"}}};
}

/// Enters `fields` in the form.
template <class Form>
void Enter(Form& form, const SqlRow& fields) {
    for (const QString& column : fields.Names()) {
        form.Panel().Control(column).SetText(fields.Text(column));
    }
}

/// Opens the form of the business, saves a new row and changes the first one, and keeps each time where it
/// is quicker than the one kept.
template <class Form>
void MeasureOnce(support::DatabaseSandbox& sandbox, const FormRows& rows, const Business& business, int run,
                 Quickest& quickest) {
    const auto measure = [](Milliseconds& kept, const auto& work) {
        kept.KeepQuicker(bench::Measure([&] {
            work();
            QCoreApplication::processEvents();
        }));
    };
    const auto refused = [&] { return platform::Error("refused: " + sandbox.prompter.Texts().join(' ')); };
    std::optional<Form> form;
    measure(quickest.open, [&] { form.emplace(*database::LoadBanRec(business.ban)).show(); });
    Enter(*form, rows.entered(business.firstNumber + business.rows + run));
    measure(quickest.save, [&] {
        if (!form->Panel().DBAppend()) {
            throw refused();
        }
    });
    form->Panel().DBFirst();
    Enter(*form, rows.changes);
    sandbox.prompter.Answer(platform::Button::Yes);
    measure(quickest.update, [&] {
        if (!form->Panel().DBUpdate()) {
            throw refused();
        }
    });
}

/// The two businesses take turns, and each time is the quickest of a few: other programs on the machine
/// slow one opening or another, and none then decides a ratio alone.
template <class Form>
void OpenAndSave(benchmark::State& state, const FormRows& rows) {
    const Business few{.ban = support::MadeUpBan(0), .rows = kFewRows, .firstNumber = 1'000'000};
    const Business many{.ban = support::MadeUpBan(1), .rows = kManyRows};
    for (auto _ : state) {
        support::DatabaseSandbox sandbox;
        sandbox.AddTrack("AB", {"21", "31"});
        for (const Business& business : {few, many}) {
            rows.fill(sandbox, business);
            Form(*database::LoadBanRec(business.ban)).show();  // Loads the fonts.
        }
        database::UpgradeDatabases();  // as each program does when it starts
        Quickest quickestFew;
        Quickest quickestMany;
        for (int run = 0; run < kRepeats; ++run) {
            MeasureOnce<Form>(sandbox, rows, few, run, quickestFew);
            MeasureOnce<Form>(sandbox, rows, many, run, quickestMany);
        }
        state.counters["open_ms"] = quickestMany.open.processor;
        state.counters["save_ms"] = quickestMany.save.processor;
        state.counters["update_ms"] = quickestMany.update.processor;
        state.counters["open_many_over_few"] = quickestMany.open.processor / quickestFew.open.processor;
        state.counters["save_many_over_few"] = quickestMany.save.processor / quickestFew.save.processor;
        state.counters["wall_open_ms"] = quickestMany.open.wall;
        state.counters["wall_save_ms"] = quickestMany.save.wall;
        state.counters["wall_update_ms"] = quickestMany.update.wall;
        state.counters["wall_open_many_over_few"] = quickestMany.open.wall / quickestFew.open.wall;
    }
}

void SalesInvoices(benchmark::State& state) {
    OpenAndSave<invoices::TfrmQAVWS121B>(
        state, VoucherRows({{{"FORMAT_CD", "31"}, {"INVO_TRACK", "AB"}, {"BUYER_BAN", support::kAgentBan}},
                            "INVO_B_NO"}));
}
BENCHMARK(SalesInvoices)->Iterations(1)->Unit(benchmark::kMillisecond);

void Purchases(benchmark::State& state, VoucherKind kind) {
    kind.fields.Set("CREDIT_DED_CD", "1");
    OpenAndSave<invoices::TfrmQAVWS111B>(state, VoucherRows(kind));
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

/// The book of `number`: its invoice numbers follow those of the book before it.
SqlRow Book(int number) {
    constexpr int kBookSize = 50;
    return {{"FORMAT_CD", "31"},
            {"INVO_TRACK", "AB"},
            {"INVO_B_NO", InvoiceNumber(number * kBookSize)},
            {"INVO_E_NO", InvoiceNumber(((number + 1) * kBookSize) - 1)},
            {"OVER_MONTH", invoices::kBookUsedUp},
            {"PACK_NUM", QString::number(kBookSize)}};
}

void InvoiceBooks(benchmark::State& state) {
    const auto fill = [](support::DatabaseSandbox& sandbox, const Business& business) {
        sandbox.AddBusiness(business.ban);
        platform::SqlTransaction transaction(sandbox.Period());
        for (int number = business.firstNumber; number < business.firstNumber + business.rows; ++number) {
            SqlRow book = Book(number);
            book.Set("BAN", business.ban);
            sandbox.Period().Insert(invoices::kBookTable, book);
        }
        transaction.Commit();
    };
    OpenAndSave<invoices::TFrmQAVWS123>(
        state, {.fill = fill, .entered = Book, .changes = {{"OVER_MONTH", invoices::kBookNotUsedUp}}});
}
BENCHMARK(InvoiceBooks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithWindows(argc, argv, "entry_bench");
}
