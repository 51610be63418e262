// A printed list of a quarter of a million purchases: how long each part of its preview takes, against a list
// of a hundred; how soon the wait window is on the screen after 執行, against the time that counting the
// list takes; how long its PDF takes to save beside its place a page a step, against the same PDF made in
// memory and written at once, as it was saved before; and the memory of the program after ten previews of the
// list, against that after the first.
#include <QApplication>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "common/settings_files.h"
#include "declarations/ui/printouts/reports.h"
#include "declarations/ui/printouts/screens.h"
#include "milliseconds.h"
#include "platform/files.h"
#include "reports/painter.h"
#include "reports/pdf.h"
#include "reports/preview_window.h"
#include "support/database_sandbox.h"
#include "support/windows.h"
#include "widgets/dialog_prompter.h"
#include "widgets/wait_window.h"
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

/// Reads the list's rows only until the engine hands over the first, after sorting them all.
void ReadFirstPurchase(database::SqlConnection& db, const QString& ban) {
    struct FirstRow {};
    try {
        db.ForEach(
            "SELECT * FROM QAVDB1_BUYSALE WHERE BAN = ? AND (FORMAT_CD LIKE '2%') ORDER BY "
            "FORMAT_CD, INVO_TRACK, INVO_B_NO, OTH_VOUCH_NO, LEVY_TP, SERIAL_NO_N7",
            {ban}, [](const SqlRow&) { throw FirstRow(); });
    } catch (const FirstRow&) {
    }
}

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
            measure("first_row", [&] { ReadFirstPurchase(sandbox.Period(), ban); });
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
            const QString pdf = sandbox.Path("list.pdf");
            measure("pdf_in_memory", [&] { platform::WriteFile(pdf, reports::RenderPdf(*document)); });
            measure("pdf_saved", [&] { reports::SavePdfFile(*document, pdf); });
        }
    }
    state.counters["pdf_saved_times_in_memory"] =
        quickest["pdf_saved"][many].wall / quickest["pdf_in_memory"][many].wall;
    for (auto& [name, byBan] : quickest) {
        state.counters[name + "_ms"] = byBan[many].wall;
        state.counters[name + "_times_few"] = byBan[many].wall / byBan[few].wall;
    }
}
BENCHMARK(PurchaseList)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kPreviews = 10;

/// What the program holds in memory now, in MiB.
double ResidentMiB() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.value(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Watches the windows of one preview as the user meets them: when the wait window was first painted, and
/// closes the preview window once it has shown its first page.
class PreviewWatch : public QObject {
public:
    PreviewWatch() {
        qApp->installEventFilter(this);
        poll_.setInterval(1);
        connect(&poll_, &QTimer::timeout, this, [this] { ClosePreview(); });
        poll_.start();
    }
    ~PreviewWatch() override { qApp->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(PreviewWatch)

    void Start() { sinceExecute_.start(); }

    double waitPaintedAfterMs = -1;
    bool previewed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && waitPaintedAfterMs < 0 && sinceExecute_.isValid() &&
            dynamic_cast<widgets::TfrmWait*>(watched)) {
            waitPaintedAfterMs = static_cast<double>(sinceExecute_.nsecsElapsed()) / 1e6;
        }
        return false;
    }

private:
    void ClosePreview() {
        if (auto* preview = dynamic_cast<reports::PreviewWindow*>(QApplication::activeModalWidget())) {
            previewed = true;
            preview->close();
        }
    }

    QElapsedTimer sinceExecute_;
    QTimer poll_;
};

/// The purchase list of 進銷項資料列印作業 with its own wait window and preview, as QavDesk shows them.
void PreviewPurchases(const QString& ban, PreviewWatch& watch) {
    common::SetCurrBan(ban);
    support::OnNextDialog([&](QWidget& dialog) {
        watch.Start();
        support::Click(dialog, "執行");
    });
    declarations::ShowVoucherListPrint(declarations::VoucherList::Purchases);
    // What QavDesk's own event loop does once the dialog has closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PurchaseListPreviews(benchmark::State& state) {
    support::DatabaseSandbox sandbox;
    const QString ban = support::MadeUpBan(1);
    sandbox.AddBusiness(ban);
    Fill(sandbox.Period(), ban, kManyRows);
    widgets::DialogPrompter windows;
    const platform::PrompterScope scope(windows);
    for (auto _ : state) {
        bench::Milliseconds count;
        for (int round = 0; round < 3; ++round) {
            count.KeepQuicker(bench::Measure([&] {
                sandbox.Period().Scalar(
                    "SELECT COUNT(*) FROM QAVDB1_BUYSALE WHERE BAN = ? AND (FORMAT_CD LIKE '2%')", {ban});
            }));
        }
        PreviewWatch first;
        PreviewPurchases(ban, first);
        const double afterFirst = ResidentMiB();
        for (int preview = 2; preview <= kPreviews; ++preview) {
            PreviewWatch later;
            PreviewPurchases(ban, later);
        }
        state.counters["count_ms"] = count.wall;
        state.counters["wait_window_painted_ms"] = first.waitPaintedAfterMs;
        state.counters["wait_window_over_count"] = first.waitPaintedAfterMs / count.wall;
        state.counters["previewed"] = first.previewed;
        state.counters["memory_first_mib"] = afterFirst;
        state.counters["memory_tenth_over_first"] = ResidentMiB() / afterFirst;
    }
}
BENCHMARK(PurchaseListPreviews)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithWindows(argc, argv);
}
