// The console form of the invoice audit, as QavDesk's callers start it: the real program, without a display.

#include "common/audit_marks.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "support/database_sandbox.h"
#include "support/invoice_lines.h"
#include "support/tools.h"

namespace auditapp {
namespace {

const QString kBan = support::kBan;

class ConsoleAudit : public testing::Test, protected support::DatabaseSandbox {
protected:
    ConsoleAudit() {
        AddBusiness();
        AddTrack("AB", {"21", "31"});
        CloseDatabases();
        program_ = Home() + "/QavAudit";
        EXPECT_TRUE(QFile::copy(QAV_AUDIT_PROGRAM, program_));
    }

    /// The exit code of "QavAudit QAV210 11302 <folder> <BAN>".
    int Run(const QString& ban = kBan) const {
        const QStringList command = {"-u",
                                     "DISPLAY",
                                     "-u",
                                     "WAYLAND_DISPLAY",
                                     "-u",
                                     "QT_QPA_PLATFORM",
                                     program_,
                                     "QAV210",
                                     support::kPeriod,
                                     Path("media"),
                                     ban};
        return support::RunTool("env", command).exitCode;
    }

    QString Log() const { return platform::FromCp950(platform::ReadFile(Home() + "/qav.log")); }
    static int StatisticsRows() {
        database::TdmQAV databases;
        return databases.dbQavWin.Texts("SELECT COUNT(*) FROM QAVDB2_STAT").value(0).toInt();
    }

    QString program_;
};

TEST_F(ConsoleAudit, ACleanFileGetsStatisticsMarkAndSummaryWithoutAnyWindow) {
    const QString file =
        Write("media/" + kBan + ".TXT",
              support::InvoiceFileContent({{}, {.format = "31", .number = support::InvoiceNo(2)}}));
    ASSERT_EQ(Run(), EXIT_SUCCESS) << Log().toStdString();
    EXPECT_TRUE(Log().contains("成功件數 1 家"));
    EXPECT_TRUE(common::IsUnchangedSinceAudit(kBan, common::AuditedFile::Invoice, file));
    EXPECT_GT(StatisticsRows(), 0);
}

TEST_F(ConsoleAudit, ABrokenFileIsLoggedAndLeavesNeitherStatisticsNorMarkNorChange) {
    const QByteArray shortLine = support::InvoiceFileContent({{}}).chopped(3) + "\r\n";
    const QString file = Write("media/" + kBan + ".TXT", shortLine);
    EXPECT_EQ(Run(), EXIT_SUCCESS);
    EXPECT_TRUE(Log().contains("資料長度不符"));
    EXPECT_TRUE(Log().contains("異常件數 1 家"));
    EXPECT_TRUE(common::ReadAuditCrc(kBan, common::AuditedFile::Invoice).isEmpty());
    EXPECT_EQ(StatisticsRows(), 0);
    EXPECT_EQ(platform::ReadFile(file), shortLine);

    EXPECT_EQ(Run("../" + kBan), EXIT_SUCCESS);
    EXPECT_TRUE(Log().contains("查無統編：../" + kBan));
}

}  // namespace
}  // namespace auditapp
