// The text viewer with an error list of 100 MB against one of 100 KB: the first page, Ctrl+End, a search for
// the last line and printing to PDF, each against the least that the job needs. Each measurement runs in a
// process of its own, so that its peak memory is its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/files.h"
#include "support/windows.h"
#include "widgets/application.h"
#include "widgets/text_view.h"

namespace {

constexpr char kChildSwitch[] = "--measure";
constexpr qint64 kLargeBytes = 100'000'000;
constexpr qint64 kSmallBytes = 100'000;
/// A list of these sizes prints to about a hundred and to about ten thousand pages.
constexpr qint64 kHundredPagesBytes = 462'000;
constexpr qint64 kTenThousandPagesBytes = 100 * kHundredPagesBytes;
constexpr int kRuns = 7;
constexpr int kPresses = 5;
constexpr char kLastLine[] = "【*****錯誤總筆數*****】：      617652 筆";

/// An error list of about `bytes`: a page heading every 63 lines, and findings of a fixed width.
QString WriteErrorList(const QString& path, qint64 bytes) {
    platform::AtomicFile file(path);
    QByteArray piece = "\xEF\xBB\xBF";
    qint64 written = 0;
    for (int line = 0; written + piece.size() < bytes; ++line) {
        if (line % 63 == 0) {
            piece += QString(
                         "統一編號：12345675 (11302)      聯絡人電話：0200000001      "
                         "製表日期：113年03月10日  PAGE：%1\r\n")
                         .arg(line / 63 + 1)
                         .toUtf8();
        } else {
            piece += QString(
                         "  31       111111111    %1      11302  *00000000      20000014     AB%2      "
                         "000000004000     1      *0000000200\r\n")
                         .arg(line, 7, 10, QChar('0'))
                         .arg(line * 7, 8, 10, QChar('0'))
                         .toUtf8();
        }
        if (piece.size() > (1 << 20)) {
            written += piece.size();
            file.Write(std::exchange(piece, {}));
        }
    }
    file.Write(piece + kLastLine + "\r\n");
    file.Commit();
    return path;
}

double PeakBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024;  // Linux counts kilobytes
}

double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

/// In a process of its own: opens the list and prints the times to its first page, to its last line after
/// Ctrl+End and to the match of a search for the last line, and the peak memory.
void MeasureViewer(const QString& path) {
    widgets::TfrmTextView viewer;
    auto& text = support::Child<widgets::TextViewport>(viewer, "redText");
    const double first = Milliseconds([&] {
        viewer.GetFile(path);
        viewer.show();
        viewer.repaint();
    });
    support::Snapshot(viewer,
                      "viewer_first_page_" + QString::number(QFileInfo(path).size() / 1'000'000) + "MB");
    while (!text.Lines().IsComplete()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    support::ShowActive(viewer);
    text.setFocus();
    // The quickest of a few, each from the top: a single one varies by more than the bound.
    double end = std::numeric_limits<double>::max();
    for (int press = 0; press < kPresses; ++press) {
        support::Press(Qt::Key_Home, Qt::ControlModifier);
        text.viewport()->repaint();
        end = std::min(end, Milliseconds([&] {
                           support::Press(Qt::Key_End, Qt::ControlModifier);
                           text.viewport()->repaint();
                       }));
    }
    support::Press(Qt::Key_Home, Qt::ControlModifier);
    const double search = Milliseconds([&] { viewer.FindTextW(kLastLine, true); });
    QTextStream(stdout) << first << ' ' << end << ' ' << search << ' ' << PeakBytes();
}

/// In a process of its own: prints the list to a PDF and prints the time and the peak memory.
void MeasurePrinting(const QString& path, const QString& pdf) {
    widgets::TfrmTextView viewer;
    viewer.GetFile(path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const double printing = Milliseconds([&] { viewer.PrintOn(printer); });
    QTextStream(stdout) << printing << ' ' << PeakBytes();
}

/// Keeps in `best` the quickest of each time and the largest peak, which comes last.
void KeepBest(QList<double>& best, const QList<QByteArray>& figures) {
    for (qsizetype index = 0; index < figures.size(); ++index) {
        const double figure = figures[index].toDouble();
        const bool isPeak = index + 1 == figures.size();
        if (best.size() <= index) {
            best << figure;
        } else {
            best[index] = isPeak ? std::max(best[index], figure) : std::min(best[index], figure);
        }
    }
}

/// The figures of a few runs of each of the measurements, which take turns, so that a slow spell of the
/// machine does not meet one side alone: times of a few milliseconds, such as that of Ctrl+End, vary by
/// more than the bounds allow.
QList<QList<double>> RunInTurn(const QList<QStringList>& measurements, int runs) {
    QList<QList<double>> best(measurements.size());
    for (int run = 0; run < runs; ++run) {
        for (qsizetype measurement = 0; measurement < measurements.size(); ++measurement) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        QStringList{kChildSwitch} + measurements[measurement]);
            child.waitForFinished(-1);
            KeepBest(best[measurement], child.readAllStandardOutput().split(' '));
        }
    }
    return best;
}

double ToolMilliseconds(const QString& command, int runs) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        best = std::min(best, Milliseconds([&] { QProcess::execute("sh", {"-c", command}); }));
    }
    return best;
}

void Viewer(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString large = WriteErrorList(folder.filePath("large.ERR"), kLargeBytes);
    const QString small = WriteErrorList(folder.filePath("small.ERR"), kSmallBytes);
    for (auto _ : state) {
        const QList<QList<double>> runs = RunInTurn({{"viewer", small}, {"viewer", large}}, kRuns);
        const QList<double>& few = runs[0];
        const QList<double>& many = runs[1];
        const double grep =
            ToolMilliseconds(QString("grep -F -c '%1' '%2' >/dev/null").arg(kLastLine, large), kRuns);
        state.counters["first_page_ms"] = many[0];
        state.counters["first_page_times_small"] = many[0] / few[0];
        state.counters["ctrl_end_times_small"] = many[1] / few[1];
        state.counters["search_ms"] = many[2];
        state.counters["search_times_grep"] = many[2] / grep;
        state.counters["peak_mb"] = many[3] / 1e6;
        state.counters["peak_over_file_plus_small_peak"] =
            many[3] / (static_cast<double>(kLargeBytes) + few[3]);
    }
}
BENCHMARK(Viewer)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The number of pages of a PDF, as pdfinfo reads it.
double PagesOf(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(-1);
    static const QRegularExpression kPages(R"(Pages:\s+(\d+))");
    return kPages.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toDouble();
}

void Printing(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString large = WriteErrorList(folder.filePath("large.ERR"), kLargeBytes);
    const QString hundredPages = WriteErrorList(folder.filePath("pages.ERR"), kHundredPagesBytes);
    const QString tenThousandPages = WriteErrorList(folder.filePath("many.ERR"), kTenThousandPagesBytes);
    for (auto _ : state) {
        const QList<QList<double>> runs = RunInTurn({{"print", hundredPages, folder.filePath("pages.pdf")},
                                                     {"print", tenThousandPages, folder.filePath("many.pdf")},
                                                     {"print", large, folder.filePath("large.pdf")}},
                                                    1);
        const QList<double>& few = runs[0];
        const QList<double>& many = runs[1];
        const QList<double>& largest = runs[2];
        const double enscript = ToolMilliseconds(
            QString("enscript -q -r -p - '%1' | ps2pdf - '%2'").arg(large, folder.filePath("enscript.pdf")),
            1);
        state.counters["print_s"] = largest[0] / 1000;
        state.counters["print_times_enscript"] = largest[0] / enscript;
        state.counters["pages_few"] = PagesOf(folder.filePath("pages.pdf"));
        state.counters["pages_many"] = PagesOf(folder.filePath("many.pdf"));
        state.counters["pages_largest"] = PagesOf(folder.filePath("large.pdf"));
        state.counters["peak_mb"] = many[1] / 1e6;
        state.counters["peak_times_hundred_pages"] = many[1] / few[1];
        state.counters["peak_of_largest_times_hundred_pages"] = largest[1] / few[1];
    }
}
BENCHMARK(Printing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && QByteArray(argv[1]) == kChildSwitch) {
        const widgets::Application application(argc, argv, "bench");
        const QStringList arguments = QCoreApplication::arguments().mid(2);
        arguments[0] == "viewer" ? MeasureViewer(arguments[1]) : MeasurePrinting(arguments[1], arguments[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    const widgets::Application application(argc, argv, "bench");
    benchmark::RunSpecifiedBenchmarks();
}
