// The whole console audit, "QavAudit QAV210 <period> <folder> <BAN>" as its callers start it, against `sort`
// on the same file: a clean file should take at most as long and at most twice the file's size in memory, one
// with a finding on every record at most twice as long, and the time should grow in step with size. What an
// audit costs at any size, the start of the program and its databases and its end, is shown by that of a
// hundred invoices.
// QAV_AUDIT_OTHER_PROGRAM names another build of the program to measure in the same run. So should that of
// the two list audits, with up to 50,000 lines against as many invoices.

#include <random>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "audit/lists/list_audits.h"
#include "audit/returns/fixed_asset_totals.h"
#include "common/audit_marks.h"
#include "common/work_period.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "support/invoice_lines.h"
#include "support/made_up_filing.h"

namespace {

using support::Invoice;
using support::InvoiceNo;

constexpr int kInvoices = 500'000;
constexpr int kInvoicesPerVoucher = 10;
constexpr int kListLines = 50'000;
constexpr int kSmallerBy = 4;
constexpr int kRepeats = 7;

enum class Filing { Clean, AllWithFindings, WithCompanions };

void WriteFiling(const support::Sandbox& sandbox, Filing filing, int count) {
    std::mt19937 random(count);
    std::vector<Invoice> invoices;
    QString vehicles;
    const char* formats[] = {"31", "21", "35", "25"};
    for (int i = 0; i < count; ++i) {
        const int64_t tax = 10'000 + static_cast<int64_t>(random() % 10'000);
        invoices.push_back({.format = formats[i % std::size(formats)],
                            .number = InvoiceNo(i),
                            .amount = tax * 20,
                            .tax = filing == Filing::AllWithFindings ? tax + 1 + i % 3 : tax});
        if (filing == Filing::WithCompanions && i % kInvoicesPerVoucher == 0) {
            vehicles += support::UsedVehicleLine(InvoiceNo(i));
        }
    }
    std::ranges::shuffle(invoices, random);
    const QString ban = support::kBan;
    sandbox.Write(ban + ".TXT", support::InvoiceFileContent(invoices));
    if (filing == Filing::WithCompanions) {
        sandbox.Write(ban + ".T03_U", vehicles.toUtf8());
        sandbox.Write(ban + ".T09_U", support::AuctionLine().repeated(count / kInvoicesPerVoucher).toUtf8());
    }
}

struct Run {
    double seconds = std::numeric_limits<double>::max();
    double processorSeconds = std::numeric_limits<double>::max();  ///< User and system time of all threads.
    double peakBytes = 0;  ///< The largest resident size of the program.
};

constexpr char kMeasureSwitch[] = "--measure";

/// Runs `command` and prints its time and peak memory. The bench does this in a small process of its own: the
/// kernel charges a program that it starts with the peak memory of its starter, which would be the bench's.
int RunAndPrintUsage(const QStringList& command) {
    std::vector<QByteArray> texts;
    std::ranges::transform(command, std::back_inserter(texts), &QFile::encodeName);
    std::vector<char*> arguments;
    std::ranges::transform(texts, std::back_inserter(arguments),
                           [](QByteArray& text) { return text.data(); });
    arguments.push_back(nullptr);

    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        return EXIT_FAILURE;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
        return EXIT_FAILURE;
    }
    constexpr long kBytesPerUnit = 1024;  // Linux counts kilobytes.
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
    };
    QTextStream(stdout) << timer.nsecsElapsed() << ' ' << usage.ru_maxrss * kBytesPerUnit << ' '
                        << seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WEXITSTATUS(status);
}

Run RunOnce(const QStringList& command) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), QStringList{kMeasureSwitch} + command);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != EXIT_SUCCESS) {
        throw std::runtime_error(command.join(' ').toStdString() + " did not end as expected");
    }
    const QList<QByteArray> usage = process.readAllStandardOutput().split(' ');
    return {.seconds = usage.value(0).toDouble() / 1e9,
            .processorSeconds = usage.value(2).toDouble(),
            .peakBytes = usage.value(1).toDouble()};
}

/// The quickest time of two runs, and the larger peak.
Run Best(const Run& one, const Run& other) {
    return {.seconds = std::min(one.seconds, other.seconds),
            .processorSeconds = std::min(one.processorSeconds, other.processorSeconds),
            .peakBytes = std::max(one.peakBytes, other.peakBytes)};
}

/// The quickest of a few runs.
Run Measure(const QStringList& command) {
    Run best;
    for (int i = 0; i < kRepeats; ++i) {
        best = Best(best, RunOnce(command));
    }
    return best;
}

/// A business with its invoice track, whose files a copy of a build of the program audits.
class ConsoleSandbox : public support::DatabaseSandbox {
public:
    /// `summary` is what the run log must tell.
    explicit ConsoleSandbox(QString summary) : summary_(std::move(summary)) {
        AddBusiness();
        AddTrack("AB", {"21", "25", "31", "35"});
        CloseDatabases();
    }

    Run Audit(const QString& built) const { return AuditInTurn({built}).front(); }

    /// The quickest of a few runs of each build, which take turns: a run slows the next one, which frees
    /// the blocks of the error list that it replaces, and so no build may always come after another. With
    /// `sorted`, sort of the invoice file takes its turn after them, and its run is the last: the machine's
    /// other work slows one run or another, and a slow spell should not meet one side alone.
    std::vector<Run> AuditInTurn(const QStringList& builds, bool sorted = false) const {
        std::vector<Run> best(builds.size() + (sorted ? 1 : 0));
        for (int i = 0; i < kRepeats; ++i) {
            for (qsizetype build = 0; build < builds.size(); ++build) {
                best[build] = Best(best[build], AuditOnce(builds[build]));
            }
            if (sorted) {
                best.back() = Best(best.back(), RunOnce(SortCommand()));
            }
        }
        return best;
    }

    QString InvoiceFile() const { return Path(QString(support::kBan) + ".TXT"); }

    Run SortInvoiceFile() const { return Measure(SortCommand()); }

private:
    QStringList SortCommand() const {
        return {"env", "LC_ALL=C", "sort", "--parallel=1", "-o", "/dev/null", InvoiceFile()};
    }

    Run AuditOnce(const QString& built) const {
        const QString program = Home() + "/QavAudit";
        QFile::remove(program);
        if (!QFile::copy(built, program)) {
            throw std::runtime_error("the audit program cannot be copied");
        }
        const Run run = RunOnce({program, "QAV210", support::kPeriod, Path("."), support::kBan});
        if (!platform::FromCp950(platform::ReadFile(Home() + "/qav.log")).contains(summary_)) {
            throw std::runtime_error("the console audit did not end as expected");
        }
        return run;
    }

    QString summary_;
};

/// Another build of the program, say that of an earlier version, to be measured in the same run.
QString OtherProgram() {
    return qEnvironmentVariable("QAV_AUDIT_OTHER_PROGRAM");
}

void ConsoleAudit(benchmark::State& state, Filing filing) {
    for (auto _ : state) {
        const ConsoleSandbox sandbox(filing == Filing::AllWithFindings ? "異常件數 1 家" : "成功件數 1 家");
        WriteFiling(sandbox, filing, kInvoices / kSmallerBy);
        const Run small = sandbox.Audit(qEnvironmentVariable("QAV_AUDIT_FIRST", QAV_AUDIT_PROGRAM));
        WriteFiling(sandbox, filing, kInvoices);
        const QString other = OtherProgram();
        const std::vector<Run> runs = sandbox.AuditInTurn(
            other.isEmpty() ? QStringList{QAV_AUDIT_PROGRAM} : QStringList{QAV_AUDIT_PROGRAM, other}, true);
        const Run& full = runs.front();
        const Run& sort = runs.back();
        const auto fileSize = static_cast<double>(QFileInfo(sandbox.InvoiceFile()).size());

        state.SetIterationTime(full.seconds);
        state.counters["time_over_sort"] = full.seconds / sort.seconds;
        state.counters["processor_time_over_sort"] = full.processorSeconds / sort.processorSeconds;
        state.counters["memory_over_file"] = full.peakBytes / fileSize;
        state.counters["time_growth_over_size_growth"] = full.seconds / small.seconds / kSmallerBy;
        if (runs.size() > 2) {
            const Run& earlier = runs[1];
            state.counters["other_time_over_sort"] = earlier.seconds / sort.seconds;
            state.counters["other_processor_time_over_sort"] =
                earlier.processorSeconds / sort.processorSeconds;
            state.counters["other_memory_over_file"] = earlier.peakBytes / fileSize;
        }
    }
}

/// What an audit costs whatever the size of the file: the audit of a hundred invoices, against sort of the
/// whole file. Its memory is set against that of the other build, if one is named.
void FixedCost(benchmark::State& state) {
    constexpr int kFewInvoices = 100;
    for (auto _ : state) {
        const ConsoleSandbox sandbox("成功件數 1 家");
        WriteFiling(sandbox, Filing::Clean, kInvoices);
        const Run sort = sandbox.SortInvoiceFile();
        WriteFiling(sandbox, Filing::Clean, kFewInvoices);
        const Run few = sandbox.Audit(QAV_AUDIT_PROGRAM);

        state.SetIterationTime(few.seconds);
        state.counters["time_over_sort"] = few.seconds / sort.seconds;
        state.counters["processor_time_over_sort"] = few.processorSeconds / sort.processorSeconds;
        if (const QString other = OtherProgram(); !other.isEmpty()) {
            const Run earlier = sandbox.Audit(other);
            state.counters["other_time_over_sort"] = earlier.seconds / sort.seconds;
            state.counters["other_processor_time_over_sort"] =
                earlier.processorSeconds / sort.processorSeconds;
            state.counters["memory_over_other"] = few.peakBytes / earlier.peakBytes;
        }
    }
}

/// Audited invoices and both lists of them. With findings, every line is listed but none blocks.
void WriteLists(const support::Sandbox& sandbox, int count, bool withFindings) {
    std::vector<Invoice> invoices;
    std::vector<support::ZeroTaxSale> sales;
    std::vector<support::FixedAssetClaim> claims;
    for (int i = 0; i < count; ++i) {
        sales.push_back({.number = InvoiceNo(i), .buyer = withFindings ? support::kAgentBan : ""});
        claims.push_back({.number = InvoiceNo(i), .amount = withFindings ? 1001 : 1000});
        invoices.push_back(sales.back().ToInvoice());
        invoices.push_back({.number = InvoiceNo(i), .deduction = "2"});
    }
    std::ranges::shuffle(invoices, std::mt19937(count));
    const QString ban = support::kBan;
    sandbox.Write(ban + ".TXT", support::InvoiceFileContent(invoices));
    sandbox.Write(ban + ".T02", support::ListFileContent(sales));
    sandbox.Write(ban + ".T08_U", support::ListFileContent(claims));
    common::MarkAudited(ban, common::AuditedFile::Invoice, sandbox.Path(ban + ".TXT"));
}

void ListAudit(benchmark::State& state, common::AuditedFile kind, bool withFindings) {
    const auto step =
        kind == common::AuditedFile::ZeroTax ? audit::AuditZeroTaxLists : audit::AuditFixedAssetLists;
    for (auto _ : state) {
        support::DatabaseSandbox sandbox;
        sandbox.AddBusiness();
        sandbox.AddTrack("AB", {"21", "31"});
        const auto seconds = [&](int count) {
            WriteLists(sandbox, count, withFindings);
            double best = std::numeric_limits<double>::max();
            for (int i = 0; i < kRepeats; ++i) {
                common::DeleteAuditCrc(support::kBan, kind);
                QElapsedTimer timer;
                timer.start();
                step(sandbox.Path("."), {support::kBan});
                best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e9);
            }
            if (common::ReadAuditCrc(support::kBan, kind).isEmpty() ||
                sandbox.prompter.shownFiles.isEmpty() == withFindings) {
                throw std::runtime_error("the list audit did not end as expected");
            }
            return best;
        };
        const double small = seconds(kListLines / kSmallerBy);
        const double full = seconds(kListLines);
        state.SetIterationTime(full);
        state.counters["time_growth_over_size_growth"] = full / small / kSmallerBy;
    }
}

/// The cross-check's look-up of every line of a refund list among the invoices.
void RefundListTotals(benchmark::State& state) {
    for (auto _ : state) {
        support::DatabaseSandbox sandbox;
        const support::MadeUpFiling nilReturn(sandbox, rules::FormKind::Form401);
        nilReturn.WriteReturn();
        platform::CopyFile(nilReturn.Path(".TET_U"), sandbox.Path(nilReturn.Ban() + ".TET_U"));
        const auto seconds = [&](int count) {
            WriteLists(sandbox, count, false);
            const audit::Filing filing(sandbox.Path("."), *database::LoadBanRec(support::kBan));
            QElapsedTimer timer;
            timer.start();
            if (audit::FnChkRTN46And47(filing).isEmpty()) {
                throw std::runtime_error("the refund list did not exceed the empty return");
            }
            return static_cast<double>(timer.nsecsElapsed()) / 1e9;
        };
        const double small = seconds(kListLines / kSmallerBy);
        const double full = seconds(kListLines);
        state.SetIterationTime(full);
        state.counters["time_growth_over_size_growth"] = full / small / kSmallerBy;
    }
}

template <typename... Arguments>
void Register(const char* name, void (*run)(benchmark::State&, Arguments...), Arguments... arguments) {
    benchmark::RegisterBenchmark(name, run, arguments...)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.value(1) == kMeasureSwitch) {
        return RunAndPrintUsage(arguments.mid(2));
    }
    Register("FixedCost", FixedCost);
    Register("Clean", ConsoleAudit, Filing::Clean);
    Register("AllWithFindings", ConsoleAudit, Filing::AllWithFindings);
    Register("WithCompanions", ConsoleAudit, Filing::WithCompanions);
    Register("ZeroTaxList", ListAudit, common::AuditedFile::ZeroTax, false);
    Register("ZeroTaxListWithFindings", ListAudit, common::AuditedFile::ZeroTax, true);
    Register("FixedAssetList", ListAudit, common::AuditedFile::FixedAsset, false);
    Register("FixedAssetListWithFindings", ListAudit, common::AuditedFile::FixedAsset, true);
    Register("RefundListTotals", RefundListTotals);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
