// QavDesk's own start-up work, and the choosers with an agent's worth of businesses, each against the least
// that the job needs.
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "appbase/start_up.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "deskapp/main_window.h"
#include "platform/files.h"
#include "support/database_sandbox.h"
#include "widgets/choosers/database_chooser.h"
#include "widgets/choosers/file_chooser.h"
#include "window_main.h"

namespace {

constexpr int kBusinesses = 2000;

double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void StartUp(benchmark::State& state) {
    for (auto _ : state) {
        const support::InstalledSandbox sandbox;
        const double whole = Milliseconds([] {
            common::LoadProgramVersion();
            database::SetUpPeriod(support::kPeriod);
            const appbase::OpenDatabases databases;
            deskapp::TQAVMainFormU8 window;
            window.show();
            QCoreApplication::processEvents();
        });
        state.counters["start_ms"] = whole;
        state.counters["times_connecting"] = whole / Milliseconds([] { database::TdmQAV{}; });
    }
}
BENCHMARK(StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

void Choosers(benchmark::State& state) {
    support::DatabaseSandbox sandbox;
    database::SqlTransaction transaction(sandbox.Main());
    for (int index = 0; index < kBusinesses; ++index) {
        sandbox.AddBusiness(support::MadeUpBan(index));
        platform::AppendToFile(common::gDefaultPath + support::MadeUpBan(index) + ".TXT", "");
    }
    transaction.Commit();

    for (auto _ : state) {
        const double select = Milliseconds([&] { sandbox.Main().Query("SELECT * FROM QAVDB1_APPLYER"); });
        const auto measure = [&](const std::string& name, const std::function<void()>& choose) {
            QTimer::singleShot(0, [] {
                QApplication::activeModalWidget()->repaint();
                QApplication::activeModalWidget()->close();
            });
            state.counters[name + "_ms"] = Milliseconds(choose);
            state.counters[name + "_times_select"] = state.counters[name + "_ms"] / select;
        };
        measure("files", [] { widgets::SelectFiles({.patterns = {"*.TXT"}}); });
        measure("applicants", [] { widgets::SelectApplicants({}); });
    }
}
BENCHMARK(Choosers)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithWindows(argc, argv);
}
