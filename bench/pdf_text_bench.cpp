// Mending the text of a long printout of the text viewer, against printing it and against copying its file;
// and keeping what the printing drew, which the mending names the glyphs by, against printing.

#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "components/pdf_text.h"
#include "milliseconds.h"
#include "platform/files.h"
#include "widgets/application.h"
#include "widgets/look.h"
#include "widgets/text_printing.h"

namespace {

/// An error list of `pages` pages or so, with the ideographs that the fonts share with radicals, the dot
/// that they share with the middle dot, and an ellipsis that they substitute after Latin letters.
QStringList ErrorLines(int64_t pages) {
    constexpr int kLinesPerPage = 45;
    QStringList lines;
    for (int64_t line = 0; line < pages * kLinesPerPage; ++line) {
        lines << QString(
                     "  22  123412345  %1  11302  12345675  版本日期 統一編號 虛構‧文具　*0000000050 ERR…")
                     .arg(line, 7, 10, QChar('0'));
    }
    return lines;
}

void MendLongPrintout(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString pdf = folder.filePath("list.pdf");
    const QStringList lines = ErrorLines(state.range(0));
    bench::Milliseconds printing;
    bench::Milliseconds keeping;
    bench::Milliseconds naming;
    bench::Milliseconds copying;
    bench::Milliseconds mending;
    for (auto _ : state) {
        // Into a file that takes its name once mended, as a print to a PDF writes it.
        std::optional<platform::AtomicFile> file;
        std::optional<widgets::DrawnText> drawn;
        printing.KeepQuicker(bench::Measure([&] {
            file.emplace(pdf);
            QPdfWriter writer(&file->Device());
            const auto printed = widgets::LinesOf(lines);
            widgets::LinePrinter printer(writer, *printed, widgets::FixedFont());
            widgets::WorkProgress progress;
            while (printer.Step(progress)) {
            }
            drawn = printer.Drawn();
        }));
        keeping.KeepQuicker(bench::Measure([&] {
            widgets::DrawnText kept;
            const QFont font = widgets::FixedFont();
            for (const QString& line : lines) {
                kept.Add(font, line);
            }
        }));
        components::DrawnFonts glyphs;
        naming.KeepQuicker(bench::Measure([&] { glyphs = drawn->Glyphs(); }));
        mending.KeepQuicker(bench::Measure([&] { components::MendPdfText(*file, glyphs); }));
        file->Commit();
        copying.KeepQuicker(bench::Measure([&] { platform::CopyFile(pdf, pdf + ".copy"); }));
    }
    state.counters["mending_ms"] = mending.wall;
    state.counters["times_copying"] = mending.wall / copying.wall;
    state.counters["share_of_printing"] = (naming.wall + mending.wall) / printing.wall;
    state.counters["keeping_share"] = keeping.wall / printing.wall;
}
BENCHMARK(MendLongPrintout)->Arg(100)->Arg(10'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const widgets::Application application(argc, argv, "bench");
    benchmark::RunSpecifiedBenchmarks();
}
