#include <QDir>
#include <future>

#include "audit/invoice_audit.h"
#include "audit/invoices/speed/invoice_file_preload.h"
#include "audit/invoices/speed/record_workers.h"
#include "common/audit_marks.h"
#include "common/settings_files.h"
#include "common/work_period.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "support/invoice_lines.h"

// Everything that the console audit leaves, byte for byte, against what it left when the files in
// tests/audit/outputs/ were written: the error lists, the statistics rows, the audit marks, the run log and
// the program log. Each case folder holds the business's input files (input.TXT, input.T03_U, input.T09_U)
// and what they gave. Run with QAV_WRITE_EXPECTED_OUTPUTS=1 to write the expected files anew, after a change
// that is meant to show. Each case is also audited in several threads, in blocks small enough that overlaps,
// repeated registration numbers and logged failures cross from one block and thread into the next: the
// outputs must not change. So must they not when the invoice file was read and sorted beforehand, as the
// program does while it starts, nor when another file stood there then and was replaced since.
namespace audit {
namespace {

using support::kBan;

const QString kOutputs = QAV_AUDIT_OUTPUTS;
constexpr const char* kExtensions[] = {".TXT", ".T03_U", ".T09_U"};
/// The branch that the business of "branches" files for, as its input files name it.
constexpr char kBranchBan[] = "20000014";
constexpr char kBranchLosn[] = "111111111";

/// Every column of every statistics row, in key order, with "-" for NULL.
QString StatisticsRowsQuery() {
    const QStringList key = {"BAN",           "DATA_YYMM_X5", "FORMAT_CD", "LEVY_TP",
                             "CREDIT_DED_CD", "SP_TAX_RATE",  "PCTS_MODE", "INCLUDE_TAX"};
    const QStringList amounts = {"P_S_ITEM_NUMS", "INVO_NUMS",    "TXL_S_AMT",     "TXL_TAX",
                                 "ZTX_AMT",       "ZTX_AMT_CS",   "ZTX_AMT_NO_CS", "XMP_AMT",
                                 "REFUND_NUMS",   "REFUND_TOTAL", "DEBIT_NUMS",    "PAY_NUMS"};
    QStringList columns;
    for (const QString& column : key + amounts) {
        columns << "COALESCE(CAST(" + column + " AS VARCHAR(20)), '-')";
    }
    return "SELECT " + columns.join(" || '|' || ") + " FROM QAVDB2_STAT ORDER BY " + key.join(", ");
}

/// No split: the one that the file's size gives.
using Split = std::optional<WorkSplit>;

/// How the invoice file comes to the audit.
enum class Reading { ByTheAudit, Prepared, ReplacedAfterPreparing };

class AuditOutputs : public testing::TestWithParam<std::tuple<const char*, Split, Reading>>,
                     public support::DatabaseSandbox {
protected:
    AuditOutputs() {
        AddBusiness();
        if (std::string_view(std::get<const char*>(GetParam())) == "branches") {
            Main().Execute("UPDATE QAVDB1_APPLYER SET TOTAL_PAID_MK = '1', PS_TO_HEAD_MK = 'Y'");
            AddBranch(kBan, kBranchBan, kBranchLosn);
        }
        AddTrack("AB", {"21", "22", "23", "24", "25", "26", "27", "28", "29", "31", "32", "33", "34", "35",
                        "36", "37", "38"});
        SetWorkSplitForTesting(std::get<Split>(GetParam()));
    }
    ~AuditOutputs() override { SetWorkSplitForTesting(std::nullopt); }

    QString CaseFolder() const { return kOutputs + "/" + std::get<const char*>(GetParam()) + "/"; }

    /// What the audit left, by the name of its expected file. The sandbox's own folder is masked.
    std::map<QString, QByteArray> Outputs() {
        std::map<QString, QByteArray> outputs;
        for (const QString& name : platform::ListFiles(common::gDefaultPath, kBan + QString("*.ERR"))) {
            outputs[name] = platform::ReadFile(common::gDefaultPath + name);
        }
        for (const QString& name : platform::ListFiles(common::gLogPath, "*.err")) {
            outputs["run-" + name] = platform::ReadFile(common::gLogPath + name);
        }
        outputs["qav.log"] = platform::ReadFile(common::gLogFileName);
        outputs["statistics.txt"] = Period().Texts(StatisticsRowsQuery()).join("\n").toUtf8();
        QStringList marks;
        for (const auto kind :
             {common::AuditedFile::Invoice, common::AuditedFile::UsedCar, common::AuditedFile::Auction}) {
            marks << common::ReadAuditCrc(kBan, kind);
        }
        for (const QString& key : {QString(kBan), kBan + QString("1")}) {
            marks << common::AccessTmpBanIni("210BAN", key, common::IniAccess::Get, "N");
        }
        outputs["marks.txt"] = marks.join("\n").toUtf8();
        const QString sandbox = QDir(Path(".")).absolutePath();
        for (auto& [name, content] : outputs) {
            content.replace(sandbox.toUtf8(), "<sandbox>");
            content.replace(platform::ToCp950(sandbox), "<sandbox>");
        }
        return outputs;
    }
};

TEST_P(AuditOutputs, AreThoseOfTheKeptRun) {
    for (const char* extension : kExtensions) {
        if (const QString input = CaseFolder() + "input" + extension; QFile::exists(input)) {
            Write(kBan + QString(extension), platform::ReadFile(input));
        }
    }
    const QString invoices = platform::JoinPath(Path("."), kBan + QString(".TXT"));
    const QByteArray content = platform::ReadFile(invoices);
    std::promise<void> replaced;  // outlives the preparation, which sets it
    std::optional<InvoiceFilePreload> preload;
    if (std::get<Reading>(GetParam()) == Reading::Prepared) {
        preload.emplace(invoices);
    } else if (std::get<Reading>(GetParam()) == Reading::ReplacedAfterPreparing) {
        platform::WriteFile(invoices, support::InvoiceFileContent({{}}));
        preload.emplace(invoices, [&] {
            platform::WriteFile(invoices, content);
            replaced.set_value();
        });
        replaced.get_future().wait();
    }
    RunQav210InConsole(Path("."), kBan);
    EXPECT_THAT(prompter.Texts(), testing::IsEmpty()) << "all is told in the log";
    const std::map<QString, QByteArray> outputs = Outputs();

    if (qEnvironmentVariableIsSet("QAV_WRITE_EXPECTED_OUTPUTS") && !std::get<Split>(GetParam()) &&
        std::get<Reading>(GetParam()) == Reading::ByTheAudit) {
        for (const auto& [name, content] : outputs) {
            platform::WriteFile(CaseFolder() + name, content);
        }
        GTEST_SKIP() << "expected outputs written";
    }
    QStringList expectedNames = QDir(CaseFolder()).entryList(QDir::Files);
    expectedNames.removeIf([](const QString& name) { return name.startsWith("input."); });
    QStringList names;
    for (const auto& [name, content] : outputs) {
        names << name;
        EXPECT_TRUE(content == platform::ReadFile(CaseFolder() + name)) << name.toStdString();
    }
    expectedNames.sort();
    names.sort();
    EXPECT_EQ(names, expectedNames);
}

// "findings" has the findings of invoices and auctions, and "vehicles" those of used-vehicle vouchers, which
// are only audited along with invoices that pass; both block. "warnings" has only findings that still give
// statistics and marks. "endings" is of ASCII alone, behind a byte-order mark, its lines ended by CR LF, LF
// and CR in turn and its last one by nothing; "empty" is a file without a byte. "pages" lists enough records
// for three pages, with repeated registration numbers among the listed records and a list of small tax
// differences that runs over a page break. In "throwing" three records far apart have a format code that is
// no number: the audit ends at the first of them in sorted order. In "badline" the seventh line is a
// character short: the audit tells so once and goes no further. "returns" has returns whose amounts include
// their tax, which is split off each record alone. "spanning" has clashing sales, repeated wrong registration
// numbers and rules that fail on a period of letters. In "branches" a head office files and pays for its
// branch: records of both, a used-vehicle and an auction voucher of the branch, and a warning on a sale of
// the branch, whose BAN the list leaves unmarked. In "foreign" the second auction voucher belongs to a
// business without basic data: the auction file is refused with a message, after the invoices passed.
const auto kCases = testing::Values("findings", "vehicles", "warnings", "spanning", "pages", "endings",
                                    "empty", "throwing", "badline", "returns", "branches", "foreign");

std::string CaseName(const testing::TestParamInfo<AuditOutputs::ParamType>& info) {
    const Split& split = std::get<Split>(info.param);
    std::string name = std::get<const char*>(info.param);
    if (split) {
        name += "_" + std::to_string(split->threads) + "threads_by" + std::to_string(split->recordsPerBlock);
    }
    switch (std::get<Reading>(info.param)) {
        case Reading::ByTheAudit:
            return name;
        case Reading::Prepared:
            return name + "_prepared";
        case Reading::ReplacedAfterPreparing:
            return name + "_replaced_after_preparing";
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AuditOutputs,
                         testing::Combine(kCases,
                                          testing::Values(Split(),
                                                          Split({.threads = 2, .recordsPerBlock = 1}),
                                                          Split({.threads = 3, .recordsPerBlock = 2}),
                                                          Split({.threads = 8, .recordsPerBlock = 7})),
                                          testing::Values(Reading::ByTheAudit)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Preparations, AuditOutputs,
                         testing::Combine(kCases, testing::Values(Split()),
                                          testing::Values(Reading::Prepared,
                                                          Reading::ReplacedAfterPreparing)),
                         CaseName);

}  // namespace
}  // namespace audit
