// Packing the upload of half a million invoices (41.5 MB): how evenly its progress is told, the memory that
// writing its package takes against one of 100 KB, and the time of its archive against `gzip -6` and against
// zlib's level 9 in one pass, over the same bytes.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "components/archive.h"
#include "milliseconds.h"
#include "platform/files.h"
#include "support/invoice_lines.h"
#include "upload/packages/package_files.h"
#include "upload/work_files.h"

namespace {

constexpr int kFewInvoices = 1'200;
constexpr int kManyInvoices = 500'000;
constexpr int kRounds = 3;

/// Line by line, so that making the file takes no memory of its own.
QString WriteInvoices(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    support::Invoice invoice;
    for (int serial = 1; serial <= count; ++serial) {
        invoice.number = support::InvoiceNo(serial);
        invoice.amount = 1000 + serial % 9973;
        invoice.tax = invoice.amount / 20;
        file.write((invoice.Line(serial) + "\r\n").toUtf8());
    }
    return path;
}

double PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// Where the wait window stood at each of its updates.
class RecordingPrompter : public support::ScriptedPrompter {
public:
    void ShowWait(const platform::WaitState& state) override {
        if (!positions.empty()) {
            longestGapMs = std::max(longestGapMs, sinceLast.restart());
        }
        sinceLast.start();
        positions.push_back(state.position);
        maximum = state.maximum;
        ScriptedPrompter::ShowWait(state);
    }

    /// The largest step between two updates, from the start to the end of the work, as a part of it.
    double LargestStep() const {
        int64_t largest = 0;
        int64_t previous = 0;
        for (const int64_t position : positions) {
            largest = std::max(largest, position - previous);
            previous = position;
        }
        largest = std::max(largest, maximum - previous);
        return maximum > 0 ? static_cast<double>(largest) / static_cast<double>(maximum) : 1;
    }

    std::vector<int64_t> positions;
    int64_t maximum = 0;
    QElapsedTimer sinceLast;
    qint64 longestGapMs = 0;
};

void Packing(benchmark::State& state) {
    support::DatabaseSandbox sandbox;
    const QString few = support::MadeUpBan(0);
    const QString many = support::MadeUpBan(1);
    const QString fewFile = WriteInvoices(sandbox.Path(few + ".TXT"), kFewInvoices);
    const QString manyFile = WriteInvoices(sandbox.Path(many + ".TXT"), kManyInvoices);
    for (auto _ : state) {
        // Smaller first: the peak of a process only grows.
        upload::MakeBatchBigPackage({fewFile}, {.BAN = few});
        const double fewPeak = PeakMebibytes();
        const bench::Milliseconds writing =
            bench::Measure([&] { upload::MakeBatchBigPackage({manyFile}, {.BAN = many}); });
        state.counters["pzf_peak_times_few"] = PeakMebibytes() / fewPeak;
        state.counters["pzf_peak_few_mib"] = fewPeak;
        state.counters["pzf_write_ms"] = writing.wall;

        const QString package = upload::WorkFile(many, ".PZF");
        state.counters["pzf_mb"] = static_cast<double>(QFileInfo(package).size()) / 1e6;
        // Side by side, the quicker of a few rounds each: other programs on the machine slow one or another.
        bench::Milliseconds packing;
        bench::Milliseconds gzip;
        for (int round = 0; round < kRounds; ++round) {
            RecordingPrompter wait;
            packing.KeepQuicker(
                bench::Measure([&] { upload::ZipPackage(package, upload::WorkFile(many, ".arc")); }));
            if (round == 0) {
                state.counters["progress_updates"] = static_cast<double>(wait.positions.size());
                state.counters["progress_largest_step"] = wait.LargestStep();
                state.counters["progress_longest_gap_ms"] = static_cast<double>(wait.longestGapMs);
            }
            gzip.KeepQuicker(bench::Measure([&] {
                QProcess process;
                process.setStandardOutputFile(QProcess::nullDevice());
                process.start("gzip", {"-6", "-c", package});
                process.waitForFinished(-1);
            }));
        }

        // What the packer tells, before the wait window's own pace of an update each 50 ms.
        int64_t told = 0;
        int64_t largestTold = 0;
        components::TZLBArchive archive;
        archive.CompressionLevel = components::TFileCompressionLevel::fcMaximum;
        archive.OnPacking = [&](int64_t done, int64_t) {
            largestTold = std::max(largestTold, done - std::exchange(told, done));
        };
        archive.CreateArchive(sandbox.Path("told.arc"));
        archive.AddFile(package);
        state.counters["packer_largest_step"] =
            static_cast<double>(largestTold) / static_cast<double>(QFileInfo(package).size());

        const QByteArray bytes = platform::ReadFile(package);
        QByteArray onePassStream;
        const bench::Milliseconds onePass = bench::Measure([&] { onePassStream = qCompress(bytes, 9); });
        state.counters["zip_ms"] = packing.wall;
        state.counters["zip_times_gzip6"] = packing.wall / gzip.wall;
        state.counters["zip_times_one_pass"] = packing.wall / onePass.wall;
        state.counters["arc_size_times_one_pass"] =
            static_cast<double>(QFileInfo(upload::WorkFile(many, ".arc")).size()) /
            static_cast<double>(onePassStream.size());
    }
}
BENCHMARK(Packing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const QCoreApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
