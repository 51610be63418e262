/*
 * Sends what is stored for one business straight to the printer. The three entry points load the
 * rows and name a report builder, and PrintRows shows a message when there are no rows, or when
 * building or printing the report raises a platform error.
 */
#include "declarations/ui/direct_printing.h"

#include "database/applicants.h"
#include "declarations/ui/printouts/reports.h"
#include "platform/prompter.h"
#include "reports/output.h"

namespace declarations {
namespace {

void PrintRows(const ListRows& rows, const std::function<reports::Document(const ListRows&)>& report) {
    if (rows.empty()) {
        platform::ShowMessage("查無列印資料");
        return;
    }
    try {
        reports::Print(report(rows));
    } catch (const platform::Error& error) {
        platform::MsgError(error.Message());
    }
}

}  // namespace

void PrintReturns(rules::FormKind kind, const QString& ban) {
    const std::optional<platform::SqlRow> business = database::FilterApplyerByBan(ban);
    // A number with no business on file gives an empty list and so the same message as a business
    // without returns. PrintRows calls the builder just for a non-empty list, which is why the
    // lambda below may dereference business.
    const ListRows returns = business ? LoadDeclarationsToPrint(ban, kind) : ListRows();
    PrintRows(returns, [&business](const ListRows& rows) { return DeclarationCheckCopy(*business, rows); });
}

void PrintApportionment(const QString& ban) {
    PrintRows(LoadSchedulesToPrint(ban), ApportionmentReport);
}

void PrintForeignServices(const QString& ban) {
    PrintRows(LoadSchedulesToPrint(ban), ForeignServicesReport);
}

}  // namespace declarations
