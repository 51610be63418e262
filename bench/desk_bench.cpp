// QavDesk's own start-up work, and the choosers with an agent's worth of businesses, each against the least
// that the job needs. The first program's start, which also starts the database server, against the same
// start with the server running.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/file.h>

#include "appbase/start_up.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "deskapp/main_window.h"
#include "own_server.h"
#include "platform/files.h"
#include "platform/firebird/server_folder.h"
#include "platform/paths.h"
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

/// QavDesk's start-up work on a fresh installation: its databases, open and up to date, and its main window.
void StartDesk() {
    common::LoadProgramVersion();
    database::SetUpPeriod(support::kPeriod);
    const appbase::OpenDatabases databases;
    deskapp::TQAVMainFormU8 window;
    window.show();
    QCoreApplication::processEvents();
}

void StartUp(benchmark::State& state) {
    for (auto _ : state) {
        const support::InstalledSandbox sandbox;
        const double whole = Milliseconds(StartDesk);
        state.counters["start_ms"] = whole;
        state.counters["times_connecting"] = whole / Milliseconds([] { database::TdmQAV{}; });
    }
}
BENCHMARK(StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Names the program folder of a start in a program of its own, which prints the time of its start-up work.
constexpr char kStartHomeVariable[] = "QAV_BENCH_START_HOME";

int StartInThisProgram(int argc, char** argv, const QString& home) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const widgets::Application application(argc, argv, "bench");
    platform::SetProgramFolder(home);
    const support::ScriptedPrompter prompter;
    QTextStream(stdout) << Milliseconds(StartDesk);
    return 0;
}

/// QavDesk's start-up work, in a program of its own on a fresh installation, as a user starts it; in ms.
double StartAProgram() {
    const support::InstalledSandbox sandbox;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kStartHomeVariable, sandbox.Home());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {});
    constexpr int kNoLimit = -1;
    if (!program.waitForFinished(kNoLimit) || program.exitStatus() != QProcess::NormalExit ||
        program.exitCode() != 0) {
        throw std::runtime_error("a program that was started did not end as expected");
    }
    return program.readAllStandardOutput().toDouble();
}

/// A program started where no server runs, and the next one right after it, which finds the first one's
/// server running; each keeps the quicker of its times. False when the servers did not do so.
bool StartTwo(double& first, double& next) {
    if (!bench::OwnServer::WaitForItsEnd() || bench::OwnServer::Epoch() != 0) {
        return false;
    }
    first = std::min(first, StartAProgram());
    const int64_t epoch = bench::OwnServer::Epoch();
    next = std::min(next, StartAProgram());
    return epoch != 0 && bench::OwnServer::Epoch() == epoch;
}

/// The first program's start, which starts the server, against the next program's start, which finds it
/// running: in a server folder that nothing has used, as after the machine's start, where the server also
/// makes its password and security database; and in one that the last program's server has left.
void FirstStart(benchmark::State& state) {
    constexpr int kRounds = 3;
    constexpr double kNone = std::numeric_limits<double>::max();
    for (auto _ : state) {
        // Long enough for the next program to find it running.
        const bench::OwnServer server(5);
        double firstInNewFolder = kNone;
        double first = kNone;
        double running = kNone;
        bool started = StartTwo(firstInNewFolder, running);
        for (int round = 0; started && round < kRounds; ++round) {
            started = StartTwo(first, running);
        }
        if (!started) {
            state.SkipWithError(
                "a first program did not start the server, or the next did not find it running");
            return;
        }
        state.counters["first_start_ms"] = first;
        state.counters["running_start_ms"] = running;
        state.counters["first_start_extra_ms"] = first - running;
        state.counters["first_over_running"] = first / running;
        state.counters["first_in_new_folder_ms"] = firstInNewFolder;
        state.counters["first_in_new_folder_extra_ms"] = firstInNewFolder - running;
        state.counters["first_in_new_folder_over_running"] = firstInNewFolder / running;
    }
}
BENCHMARK(FirstStart)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    if (const QString home = qEnvironmentVariable(kStartHomeVariable); !home.isEmpty()) {
        return StartInThisProgram(argc, argv, home);
    }
    return bench::RunWithWindows(argc, argv);
}
