// Reading every field of 500,000 invoices, against merely decoding the same bytes.

#include <benchmark/benchmark.h>

#include "common/layouts/invoice.h"
#include "components/record_builder.h"
#include "components/record_file.h"

namespace {

using common::kInvoiceLayout;
namespace invoice = common::invoice;

// One builder serves every line, and each pass sets both fields anew: serial 3 gets the amount 60.
QByteArray MakeInvoices(int64_t count) {
    QStringList lines;
    components::RecordBuilder line(kInvoiceLayout);
    for (int64_t serial = 1; serial <= count; ++serial) {
        lines << line.Set(invoice::SERIAL_NO_N7, serial).Set(invoice::SALE_AMT_N12, serial * 20).Line();
    }
    return components::EncodeRecordLines(lines);
}

// Parses the content and folds each field into one sum, a numeric field by its value and a text
// field by its length, so that no read goes unused.
int64_t ReadEveryField(const QByteArray& content) {
    int64_t sum = 0;
    for (const components::Record& record : components::RecordFile::Parse(content, "bench", kInvoiceLayout)) {
        for (const components::TParsingFieldDef& def : kInvoiceLayout.FieldDefs()) {
            sum += def.IsNumeric() ? record[def].AsInteger() : record[def].PlainText().size();
        }
    }
    return sum;
}

// The content is made once, before any timing. The benchmark's own time per iteration covers
// decoding and reading together, so the counters carry the separate figures.
void ReadInvoices(benchmark::State& state) {
    const QByteArray content = MakeInvoices(state.range(0));
    QElapsedTimer timer;
    int64_t decoding = 0;
    int64_t reading = 0;
    for (auto _ : state) {
        timer.start();
        benchmark::DoNotOptimize(QString::fromUtf8(content));
        decoding += timer.nsecsElapsed();
        timer.start();
        benchmark::DoNotOptimize(ReadEveryField(content));
        reading += timer.nsecsElapsed();
    }
    // Nanoseconds summed over all iterations: 3e9 over 10 iterations gives 300 ms.
    state.counters["reading_ms"] =
        static_cast<double>(reading) / 1e6 / static_cast<double>(state.iterations());
    // Both sums span the same iterations, so their ratio needs no division by the count.
    state.counters["times_decoding"] = static_cast<double>(reading) / static_cast<double>(decoding);
}
BENCHMARK(ReadInvoices)->Arg(125'000)->Arg(500'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
