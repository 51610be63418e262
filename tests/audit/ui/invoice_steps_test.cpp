#include "audit/ui/screens.h"
#include "common/audit_marks.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "support/invoice_lines.h"
#include "support/windows.h"
#include "widgets/choosers/ban_check_list.h"

namespace audit {
namespace {

using support::OnNextDialog;

class InvoiceSteps : public testing::Test, public support::DatabaseSandbox {
protected:
    InvoiceSteps() {
        AddBusiness();
        AddTrack("AB", {"21"});
        platform::WriteFile(path_, support::InvoiceFileContent({{}}));
        OnNextDialog([](QWidget& chooser) {
            for (QWidget* child : chooser.findChildren<QWidget*>()) {
                if (auto* list = dynamic_cast<widgets::BanCheckList*>(child)) {
                    list->Tick(support::kBan);
                }
            }
            support::Click(chooser, "確定");
        });
    }

    const QString path_ = common::gDefaultPath + support::kBan + ".TXT";
};

TEST_F(InvoiceSteps, TheAuditEndsWithItsSummaryAndAReminder) {
    OnNextDialog([](QWidget& reminder) { support::Click(reminder, "確定"); });
    RunQav210();
    EXPECT_TRUE(prompter.Saw("成功件數 1 家"));
    EXPECT_TRUE(common::IsUnchangedSinceAudit(support::kBan, common::AuditedFile::Invoice, path_));
}

TEST_F(InvoiceSteps, RenumberingInsistsOnAFirstSerialAboveZero) {
    OnNextDialog([](QWidget& dialog) {
        support::Type("0\n\n");
        support::Type("x42");
        support::Snapshot(dialog, "first_serial");
        support::Type("\n\n");
    });
    RunQav270();
    EXPECT_EQ(prompter.Texts(), (QStringList{"流水起始號不可為空值或0!", "進銷項流水號轉換完成."}));
    EXPECT_EQ(platform::ReadFile(path_).trimmed(), support::Invoice().Line(42).toUtf8().trimmed());
}

TEST_F(InvoiceSteps, CancellingTheFirstSerialKeepsTheFileAndSaysSo) {
    const QByteArray before = platform::ReadFile(path_);
    OnNextDialog([](QWidget& dialog) {
        support::Type("42");
        support::Click(dialog, "取消");
    });
    RunQav270();
    EXPECT_EQ(platform::ReadFile(path_), before);
    EXPECT_EQ(prompter.Texts(),
              QStringList{QString("進銷項流水號未轉換任何檔案。\r已取消，檔案未變動：") + support::kBan});
}

}  // namespace
}  // namespace audit
