#include "audit/invoices/invoice_file_preload.h"

#include <gtest/gtest.h>

#include "support/thread_limit.h"

namespace audit {
namespace {

/// Without a thread for the preparation, the program goes on as it would without one: nothing is thrown,
/// and the audit finds nothing prepared, so that it reads the file itself.
TEST(InvoiceFilePreloadDeathTest, GoesOnWithoutAThreadWhenNoneCanStart) {
    support::ExpectWithThreadLimit(0, [] {
        const QString path = "12345675.TXT";
        try {
            const InvoiceFilePreload preload(path);
            return !InvoiceFilePreload::Take(path, [] {});
        } catch (...) {
            return false;
        }
    });
}

}  // namespace
}  // namespace audit
