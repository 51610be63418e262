// Replacing 200,000 invoices in a period database that three imports killed half-way have aged, against the
// same replace in a fresh one. Each killed import is a program of its own, as QavDesk was, and each start
// after it brings the databases up to date as a program's start does. The time of a replace includes the
// first full reading of the table after it, which is where a user who goes on working would wait for what
// the replace left behind. The start-up after the last kill, which mends what the kill left, is reported
// beside a start-up on a healthy database.

#include <QCoreApplication>
#include <QProcess>
#include <csignal>

#include <benchmark/benchmark.h>

#include "common/period.h"
#include "common/work_period.h"
#include "database/upgrade.h"
#include "milliseconds.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "support/database_sandbox.h"
#include "support/invoice_lines.h"
#include "transfer/import/import_runs.h"

namespace {

using bench::Measure;
using bench::Milliseconds;

constexpr char kChildVariable[] = "QAV_BENCH_KILLED_IMPORT";
constexpr int kKills = 3;

/// Answers Yes to the replace question, and kills its own program once the import's wait window shows that
/// half of the file is stored, after the check of the whole file.
class KillingPrompter : public platform::Prompter {
public:
    platform::Button Ask(const platform::Message& /*message*/) override { return platform::Button::Yes; }
    void ShowWait(const platform::WaitState& state) override {
        const bool storing = state.text.endsWith("匯入中...");
        if (storing && state.position * 2 >= state.maximum && state.position < state.maximum) {
            std::raise(SIGKILL);
        }
    }
    void CloseWait() override {}
    void ShowFile(const platform::ShownFile& /*file*/) override {}
};

/// The program that is killed: it opens the period's databases and replaces its invoices from the file.
int ImportUntilKilled(const QString& home) {
    platform::SetProgramFolder(home);
    common::SetWorkPeriod(support::kPeriod);
    const database::TdmQAV module;
    KillingPrompter prompter;
    const platform::PrompterScope scope(prompter);
    transfer::ImportInvoiceFiles(home, {support::kBan});
    return 1;  // It was to be killed before its end.
}

/// A fresh installation whose period holds the file's invoices, with the program that uses it started and
/// ended at will.
class Installation {
public:
    explicit Installation(const QByteArray& file) {
        common::ProvisionPeriodDatabase(support::kPeriod);
        common::SetWorkPeriod(support::kPeriod);
        Start();
        support::StoreBusiness(module_->dbQavMain);
        sandbox_.Write("home/" + QString(support::kBan) + ".TXT", file);
        transfer::ImportInvoiceFiles(sandbox_.Home(), {support::kBan});
    }

    void Start() {
        module_.emplace();
        database::UpgradeDatabases();
    }
    void End() { module_.reset(); }

    /// The replace, and the first full reading of the table after it.
    Milliseconds Replace() {
        return Measure([&] {
            sandbox_.prompter.Answer(platform::Button::Yes);
            transfer::ImportInvoiceFiles(sandbox_.Home(), {support::kBan});
            module_->dbQavWin.Query("SELECT BAN, COUNT(*) FROM QAVDB1_BUYSALE GROUP BY BAN");
        });
    }

    /// A program that replaces the invoices and is killed half-way, while this one is ended.
    bool KillAnImport() {
        End();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildVariable, sandbox_.Home());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        constexpr int kNoLimit = -1;
        const bool killed = child.waitForFinished(kNoLimit) && child.exitStatus() == QProcess::CrashExit;
        return killed;
    }

    int64_t Rows() { return module_->dbQavWin.Scalar("SELECT COUNT(*) FROM QAVDB1_BUYSALE").Int(); }

private:
    support::InstalledSandbox sandbox_;
    std::optional<database::TdmQAV> module_;
};

void ReplaceInAgedDatabase(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const QByteArray file = support::ManyInvoicesFileContent(count);
    for (auto _ : state) {
        Milliseconds fresh;
        Milliseconds healthyStart;
        {
            Installation installation(file);
            fresh = installation.Replace();
            installation.End();
            healthyStart = Measure([&] { installation.Start(); });
        }
        Installation installation(file);
        Milliseconds startAfterKill;
        for (int kill = 0; kill < kKills; ++kill) {
            if (!installation.KillAnImport()) {
                state.SkipWithError("an import that was to be killed was not");
                return;
            }
            startAfterKill = Measure([&] { installation.Start(); });
            if (installation.Rows() != count) {
                state.SkipWithError("a killed import changed the stored invoices");
                return;
            }
        }
        const Milliseconds aged = installation.Replace();
        if (installation.Rows() != count) {
            state.SkipWithError("the replace did not store every invoice");
            return;
        }
        state.counters["fresh_replace_ms"] = fresh.wall;
        state.counters["aged_replace_ms"] = aged.wall;
        state.counters["aged_over_fresh"] = aged.wall / fresh.wall;
        state.counters["processor_aged_over_fresh"] = aged.processor / fresh.processor;
        state.counters["healthy_start_ms"] = healthyStart.wall;
        state.counters["start_after_kill_ms"] = startAfterKill.wall;
    }
}
BENCHMARK(ReplaceInAgedDatabase)->Arg(200'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (const QString home = qEnvironmentVariable(kChildVariable); !home.isEmpty()) {
        return ImportUntilKilled(home);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
