// Makes an installed program folder ready for the audit of a business whose every invoice has its tax one
// dollar off: the business and its track in the databases, and its invoice file in the period's default
// folder, where the audit's chooser looks first. error_list_preview.sh runs it.
//
//     made_up_findings <program folder> [invoices]
#include <QCoreApplication>
#include <QTextStream>

#include "common/work_period.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/invoice_lines.h"

namespace {

constexpr int kInvoices = 500'000;

QByteArray InvoicesWithTaxOneOff(int count) {
    const char* formats[] = {"31", "21", "35", "25"};
    std::vector<support::Invoice> invoices;
    invoices.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int64_t tax = 10'000 + i % 10'000;
        invoices.push_back({.format = formats[i % std::size(formats)],
                            .number = support::InvoiceNo(i),
                            .amount = tax * 20,
                            .tax = tax + 1});
    }
    return support::InvoiceFileContent(invoices);
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        QTextStream(stderr) << "made_up_findings <program folder> [invoices]\n";
        return EXIT_FAILURE;
    }
    platform::SetProgramFolder(arguments[1]);
    common::ProvisionPeriodDatabase(support::kPeriod);
    common::SetWorkPeriod(support::kPeriod);
    {
        database::TdmQAV databases;
        support::StoreBusiness(databases.dbQavMain);
        support::StoreTrack(databases.dbQavCode, "AB", {"21", "25", "31", "35"});
    }
    const int count = arguments.size() > 2 ? arguments[2].toInt() : kInvoices;
    const QString path = common::gDefaultPath + support::kBan + ".TXT";
    platform::WriteFile(path, InvoicesWithTaxOneOff(count));
    QTextStream(stdout) << path << '\n';
    return EXIT_SUCCESS;
}
