#include "audit/invoices/invoice_statistics.h"
#include "support/database_sandbox.h"
#include "support/invoice_lines.h"

namespace audit {
namespace {

using support::Invoice;
using support::InvoiceNo;

/// "format/levy/included records invoices amount tax", in the rows' order.
QStringList Texts(const std::vector<StatisticsRow>& rows) {
    QStringList texts;
    for (const StatisticsRow& row : rows) {
        texts << QString("%1/%2/%3 %4 %5 %6 %7")
                     .arg(row.FORMAT_CD, row.LEVY_TP, row.INCLUDE_TAX)
                     .arg(row.P_S_ITEM_NUMS)
                     .arg(row.INVO_NUMS)
                     .arg(row.TXL_S_AMT)
                     .arg(row.TXL_TAX);
    }
    return texts;
}

// The program sums the statistics while it starts, before its databases are open: the tax included in a
// return's amount, which needs the rate from the code table, is split off once the rows are taken, still
// off each record alone. Two returns of 11 give 10 and 1 each, where their sum would give 21 and 1.
TEST(SummedStatistics, AreSummedBeforeTheDatabasesOpenAndGiveTheRowsOfSumsMadeAfter) {
    support::DatabaseSandbox sandbox;
    const std::vector<Invoice> invoices = {
        {.format = "33", .number = InvoiceNo(1), .amount = 11, .tax = 0},
        {.format = "31", .number = InvoiceNo(2)},
        {.format = "33", .number = InvoiceNo(3), .amount = 11, .tax = 0},
    };
    const QString path = sandbox.Write("12345675.TXT", support::InvoiceFileContent(invoices));
    std::optional<InvoiceFileText> text = ReadInvoiceFile(path);
    ASSERT_TRUE(text);
    const InvoiceFile file(path, std::move(*text));
    sandbox.CloseDatabases();

    SummedStatistics early = SummedStatistics::Of(file);
    EXPECT_FALSE(early.Failed());

    const database::TdmQAV databases;
    const QStringList expected = {"33/1/1 2 2 20 2", "31/1/ 1 1 1000 50"};
    EXPECT_EQ(Texts(StatisticsSums(file, std::move(early)).TakeRows()), expected);
    EXPECT_EQ(Texts(StatisticsSums(file).TakeRows()), expected);
}

}  // namespace
}  // namespace audit
