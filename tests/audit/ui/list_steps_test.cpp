/*
 * Runs the zero-rate and the fixed-asset audit from one chooser, on files written beforehand. The
 * chooser's handler opens both forms in turn, and their own handlers run while it is still at
 * work, so they are queued in the order of its clicks. Each audit must report one success and mark
 * its own file as audited.
 */
#include <QListWidget>

#include "audit/ui/screens.h"
#include "common/audit_marks.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "support/invoice_lines.h"
#include "support/windows.h"

namespace audit {
namespace {

using common::AuditedFile;
using support::kBan;

void AuditTheOnlyBusiness(QWidget& form) {
    EXPECT_EQ(support::Child<QListWidget>(form, "clbSelectBAN").count(), 1);
    support::Click(form, "全選");
    support::Snapshot(form, "list_audit_form");
    support::Click(form, "確定");
}

TEST(ListSteps, BothAuditsRunFromOneChooserEachOnItsOwnFiles) {
    support::DatabaseSandbox sandbox;
    sandbox.AddBusiness();
    sandbox.AddTrack("AB", {"21", "31"});
    const QString base = common::gDefaultPath + kBan;
    const support::ZeroTaxSale sale;
    platform::WriteFile(base + ".TXT", support::InvoiceFileContent({{.deduction = "2"}, sale.ToInvoice()}));
    // Stands in for a run of the invoice audit, and must follow the writing, as the mark holds for
    // the file as it then is.
    common::MarkAudited(kBan, AuditedFile::Invoice, base + ".TXT");
    // Written in lower case but asked for below as ".T02": both must lead to one file.
    platform::WriteFile(base + ".t02", sale.Line().toUtf8());
    platform::WriteFile(base + ".T08_U", support::FixedAssetClaim().Line().toUtf8());
    // Must not be offered, as each form's list is expected to hold one entry.
    platform::WriteFile(common::gDefaultPath + support::kAgentBan + ".T08_U.20240305", "");

    support::OnNextDialog([](QWidget& chooser) {
        support::Snapshot(chooser, "list_audit_chooser");
        support::Type("\n");
        support::Click(chooser, "固定資產退稅資料審核");
        support::Click(chooser, "離開");
    });
    support::OnNextDialog([](QWidget& form) {
        EXPECT_EQ(form.windowTitle(), "零稅率資料審核作業");
        AuditTheOnlyBusiness(form);
    });
    support::OnNextDialog(AuditTheOnlyBusiness);
    RunQav290();

    EXPECT_EQ(sandbox.prompter.Texts().filter("成功件數1家").size(), 2);
    EXPECT_TRUE(common::IsUnchangedSinceAudit(kBan, AuditedFile::ZeroTax, base + ".T02"));
    EXPECT_TRUE(common::IsUnchangedSinceAudit(kBan, AuditedFile::FixedAsset, base + ".T08_U"));
}

}  // namespace
}  // namespace audit
