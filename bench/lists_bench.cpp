// Opening a list and saving a row of it must stay quick when the business has very many rows, in the list
// and among its sales.
#include <benchmark/benchmark.h>

#include "database/upgrade.h"
#include "invoices/lists/fixed_asset_list.h"
#include "invoices/lists/zero_tax_list.h"
#include "invoices/ui/lists/auction_form.h"
#include "invoices/ui/lists/fixed_asset_form.h"
#include "invoices/ui/lists/used_vehicle_form.h"
#include "invoices/ui/lists/zero_tax_form.h"
#include "invoices/voucher.h"
#include "milliseconds.h"
#include "support/database_sandbox.h"
#include "widgets/application.h"

namespace {

using namespace invoices;
using platform::SqlRow;

constexpr int kFewRows = 100;
constexpr int kManyRows = 100'000;

/// A list, and a row of it that passes every check.
struct List {
    const char* table;
    // `Fill` sets this column to 1 up to `count`, so `row` needs no number of its own.
    const char* numberColumn;
    std::function<std::unique_ptr<ListForm>(const rules::RuleContext&)> open;
    SqlRow row;
    /// What the menu does before it opens the list.
    void (*prepare)(const rules::RuleContext&) = nullptr;
    bool asksBeforeAChange = false;
};

template <class Form>
std::unique_ptr<ListForm> Open(const rules::RuleContext& context) {
    return std::make_unique<Form>(context);
}

/// As many taxed sales as rows of the list: the zero-tax list asks whether there are zero-rated ones. Their
/// invoice numbers, from `firstSale` on, are those of no row of a list.
void Fill(database::SqlConnection& db, const List& list, const QString& ban, int count, int firstSale) {
    database::SqlTransaction transaction(db);
    // A copy, since the same `list` fills both businesses; business, date and number are set over
    // whatever the row holds.
    SqlRow row = list.row;
    row.Set("BAN", ban);
    row.Set("CREATE_DATE", "1130301");
    SqlRow sale{{"BAN", ban},           {"FORMAT_CD", "31"},  {"INVO_TRACK", "AB"},      {"LEVY_TP", "1"},
                {"SALE_AMT_N12", 1000}, {"BUSI_TAX_N10", 50}, {"CREATE_DATE", "1130301"}};
    for (int number = 1; number <= count; ++number) {
        row.Set(list.numberColumn, number);
        db.Insert(list.table, row);
        sale.Set("SERIAL_NO_N7", number);
        // With the starts that `OpenAndSave` passes, the small business gets 10,000,001 to
        // 10,000,100 and the large one 20,000,001 to 20,100,000, so the two never share an invoice
        // number.
        sale.Set("INVO_B_NO", invoices::InvoiceNumber(firstSale + number));
        db.Insert(kVoucherTable, sale);
    }
    transaction.Commit();
}

// Both businesses are in one sandbox and take turns within each iteration, so their figures come
// from like conditions. Filling and the first opening happen ahead of the loop and count in no
// measurement.
void OpenAndSave(benchmark::State& state, const List& list) {
    support::DatabaseSandbox sandbox;
    const QString few = support::MadeUpBan(0);
    const QString many = support::MadeUpBan(1);
    std::map<std::string, std::map<QString, bench::Milliseconds>> quickest;
    constexpr int kFirstSale = 10'000'000;
    for (const auto& [ban, count] : {std::pair{few, kFewRows}, std::pair{many, kManyRows}}) {
        sandbox.AddBusiness(ban);
        Fill(sandbox.Period(), list, ban, count, ban == few ? kFirstSale : 2 * kFirstSale);
        list.open(rules::LoadRuleContext(ban));  // The first opening may bring stored rows up to date.
    }
    database::UpgradeDatabases();  // as each program does when it starts
    for (auto _ : state) {
        for (const QString& ban : {few, many}) {
            // The quickest of the iterations: other programs on the machine slow one or another.
            const auto measure = [&](const std::string& name, const std::function<void()>& work) {
                // A missing entry starts with both times at the largest double, so the first
                // measurement replaces it. Processor and wall time are then kept separately and
                // may come from different iterations.
                quickest[name][ban].KeepQuicker(bench::Measure([&] {
                    work();
                    QCoreApplication::processEvents();
                }));
            };
            // Declared outside the timed steps, so that one form serves all three and its
            // destruction at the end of the pass is not measured.
            std::unique_ptr<ListForm> form;
            measure("open", [&] {
                const rules::RuleContext context = rules::LoadRuleContext(ban);
                if (list.prepare) {
                    list.prepare(context);
                }
                form = list.open(context);
                form->show();
            });
            measure("append", [&] {
                if (!form->Panel().DBAppend()) {
                    // A refusal skips the saving and could look like a fast one, so the run is
                    // reported as an error.
                    state.SkipWithError("the row was refused");
                }
            });
            // The first row takes today's date, and so a place near the end.
            form->Panel().DBFirst();
            // The question comes up while `DBUpdate` runs, so the answer has to be ready before
            // it; a list that does not ask gets none.
            if (list.asksBeforeAChange) {
                sandbox.prompter.Answer(platform::Button::Yes);
            }
            measure("update", [&] {
                if (!form->Panel().DBUpdate()) {
                    state.SkipWithError("the change was refused");
                }
            });
        }
    }
    for (auto& [name, byBan] : quickest) {
        // These are minimum values, so nothing is divided by the iterations. A large business at
        // 12 ms against a small one at 10 ms gives a `_times_few` of 1.2; near 1, the number of
        // rows hardly matters.
        state.counters[name + "_ms"] = byBan[many].processor;
        state.counters[name + "_times_few"] = byBan[many].processor / byBan[few].processor;
        state.counters["wall_" + name + "_ms"] = byBan[many].wall;
        state.counters["wall_" + name + "_times_few"] = byBan[many].wall / byBan[few].wall;
    }
}

// The keys become the names of the benchmarks. Amounts within a row agree with each other, as in
// the auction's 1,000 plus 50 tax making 1,050.
std::map<std::string, List> Lists() {
    const SqlRow auction{
        {"CB_NO_1", "虛構法院"},      {"CB_NO_2", "112"},     {"CB_NO_3", "司執"},    {"CB_NO_4", "1"},
        {"OWNER_BAN", support::kBan}, {"OWNER_NAME", "虛構"}, {"GOODS_NAME", "車床"}, {"AUC_DATE", "1130105"},
        {"CERT_DATE", "1130120"},     {"AUC_AMT", 1050},      {"PRS_AMT", 1000},      {"PRS_TAX", 50},
        {"CREDIT_DED_CD", "1"}};
    const SqlRow zeroTax{{"FORMAT_CD", "36"},          {"EXPORT_MODE", "1"},
                         {"PCTS_MODE", "1"},           {"CERT_DOCU_NM", "水單"},
                         {"CERT_DOCU_NO", "1"},        {"ZTX_S_AMT", 100},
                         {"FGN_EXCH_DATE", "1130210"}, {"VAT_LOSN_X9", support::kLosn},
                         {"BL_YM", support::kPeriod}};
    const SqlRow asset{{"FORMAT_CD", "22"},         {"INVO_YMD", "1130105"},     {"OTH_VOUCH_NO", "1"},
                       {"FIXED_ASSETS_NM", "車床"}, {"FIXED_ASSETS_QTY", 1},     {"FIXED_ASSETS_AMT", 1000},
                       {"FIXED_ASSETS_TAX", 50},    {"FIXED_ASSETS_USE", "生產"}};
    const SqlRow vehicle{{"INVO_TRACK", "AB"},
                         {"INVO_NO", "00000001"},
                         {"CAR_NO", "ABC-1234"},
                         {"INVO_DATE", "1130115"},
                         {"SALE_AMT", 2000},
                         {"S_ITEM_TAX", 100},
                         {"O_C_OWNER_BAN", support::kBan},
                         {"O_C_OWNER_NAME", "虛構"},
                         {"BUY_DATE", "1121201"},
                         {"BUYER_AMT", 1050},
                         {"PRS_AMT", 1000},
                         {"PRS_TAX", 50},
                         {"PT_CRD_PURCHS", 50},
                         {"VOUCH_TP", "1"},
                         {"CAR_TYPE", "1"}};
    // The values follow the order of `List`'s fields, and those left out keep their defaults.
    // `used_vehicles` has nothing to prepare but needs the explicit nullptr to reach
    // `asksBeforeAChange`.
    return {
        {"auction", {kAuctionTable, "ITEM_NO", Open<TfrmQAVWS202>, auction}},
        {"zero_tax", {kZeroTaxTable, "ITEM_NO", Open<TQAVWS181_f>, zeroTax, OfferZeroTaxCopy}},
        {"fixed_assets", {kFixedAssetTable, "ITEM_NO", Open<TfrmQAVWS201>, asset, OfferFixedAssetCopies}},
        {"used_vehicles", {kUsedVehicleTable, "SERIAL_NO_N7", Open<TfrmQAVWS194>, vehicle, nullptr, true}}};
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this when the application object is created, so it has to be set before; the forms
    // are then painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes the benchmark library's own flags out of `argv` before the application sees the
    // arguments.
    benchmark::Initialize(&argc, argv);
    const widgets::Application application(argc, argv, "bench");
    // The map is gone once this loop ends, before the benchmarks run, so each registration keeps
    // its own copy of the name and the list.
    for (const auto& [name, list] : Lists()) {
        benchmark::RegisterBenchmark(name.c_str(), OpenAndSave, list)
            ->Iterations(30)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
}
