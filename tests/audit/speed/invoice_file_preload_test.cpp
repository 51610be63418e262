#include "audit/invoices/speed/invoice_file_preload.h"

#include <QFile>

#include <gtest/gtest.h>

#include "support/invoice_lines.h"
#include "support/sandbox.h"
#include "support/thread_limit.h"

namespace audit {
namespace {

using support::Invoice;
using support::InvoiceNo;

class InvoiceFilePreloading : public support::Sandbox, public testing::Test {
protected:
    /// Made-up invoices, in reverse order of their numbers; `first` tells one file from another of the
    /// same size.
    static QByteArray Invoices(int first) {
        std::vector<Invoice> invoices;
        for (int number = first + 9; number >= first; --number) {
            invoices.push_back({.number = InvoiceNo(number)});
        }
        return support::InvoiceFileContent(invoices);
    }

    const QString path = Write("12345675.TXT", Invoices(1));
};

// The audit takes the prepared file only while the one on disk is still the one read, and only for its own
// path; any other file is read by the audit itself.
TEST_F(InvoiceFilePreloading, GivesTheFileOnlyWhileItIsTheOneRead) {
    const auto rewriteInPlace = [this] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Invoices(100));
    };
    const auto replace = [this] {
        Write("other.TXT", Invoices(100));
        ASSERT_TRUE(QFile::remove(path) && QFile::rename(Path("other.TXT"), path));
    };
    struct Case {
        const char* name;
        std::function<void()> afterPreparing;
        bool taken;
    };
    const Case cases[] = {
        {"unchanged", {}, true},
        {"rewritten in place with other lines of its size", rewriteInPlace, false},
        {"replaced by another file of its size", replace, false},
        {"removed", [this] { QFile::remove(path); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("12345675.TXT", Invoices(1));
        const InvoiceFilePreload preload(path, c.afterPreparing);
        const std::optional<SortedInvoiceFile> prepared = InvoiceFilePreload::Take(path, [] {});
        ASSERT_EQ(prepared.has_value(), c.taken);
        if (prepared) {
            ASSERT_EQ(prepared->file.Count(), 10);
            EXPECT_EQ(prepared->file[0][common::invoice::P_FIELD3], InvoiceNo(1));
            EXPECT_EQ(prepared->file.LineNumber(0), 10);
        }
        EXPECT_FALSE(InvoiceFilePreload::Take(path, [] {})) << "given once";
    }
    const InvoiceFilePreload preload(path);
    EXPECT_FALSE(InvoiceFilePreload::Take(Path("12345678.TXT"), [] {})) << "another path";
    EXPECT_THAT(prompter.Texts(), testing::IsEmpty());
}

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
