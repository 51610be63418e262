/*
 * Takes one filing with a zero-rated sale and a fixed asset purchase through the invoice audit,
 * the writing of the return and both list audits. The cross-check must yield nothing until the
 * second list is audited, although both files are there from the start, and then name the files of
 * the filing.
 */
#include "../returns/returns_fixture.h"
#include "audit/invoice_audit.h"
#include "audit/lists/list_audits.h"
#include "platform/files.h"
#include "support/invoice_lines.h"

namespace audit {
namespace {

using support::kBan;
using FilingWithLists = ReturnsTest;

TEST_F(FilingWithLists, PassesTheCrossCheckOnceBothListsAreAudited) {
    support::MadeUpFiling& filing = Make(rules::FormKind::Form401);
    filing.invoices = {{.format = "31", .amount = 1000, .levy = "2", .customs = "1"},
                       {.format = "21", .amount = 40'000, .deduction = "2"}};
    filing.WriteInvoices();
    ASSERT_TRUE(RunQav210InConsole(filing.Folder(), kBan).passed);
    filing.WriteReturn();
    const Filing written = Open();
    // Number and buyer are read back from the written invoices, so that the lists refer to records
    // that the filing really holds.
    const support::ZeroTaxSale sale = {.number = RawText(written.Invoices()[0], "P_FIELD3"),
                                       .ground = "4",
                                       .buyer = RawText(written.Invoices()[0], "P_FIELD1")};
    const support::FixedAssetClaim claim = {RawText(written.Invoices()[1], "P_FIELD3"), 40'000, 2000};
    platform::WriteFile(filing.Path(".T02"), sale.Line().toUtf8());
    platform::WriteFile(filing.Path(".T08_U"), claim.Line().toUtf8());

    EXPECT_EQ(CrossChecked(), "");
    AuditZeroTaxLists(filing.Folder(), {kBan});
    EXPECT_EQ(CrossChecked(), "");
    AuditFixedAssetLists(filing.Folder(), {kBan});
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .T02 .PAY .T08_U");
}

}  // namespace
}  // namespace audit
