#pragma once

#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "audit/invoices/invoice_statistics.h"
#include "audit/invoices/sales_overlaps.h"
#include "audit/invoices/speed/invoice_file.h"

namespace audit {

/// A sorted invoice file, with what was worked out of the file alone beforehand. What is missing, the audit
/// works out itself, as it does for a file that it reads.
struct SortedInvoiceFile {
    InvoiceFile file;
    std::optional<SalesOverlaps> overlaps;
    std::optional<SummedStatistics> sums;
};

/// Reads, checks and sorts an invoice file in a thread of its own while the program starts, and works out
/// its clashing sales and its statistics' sums, so that its audit finds them ready. It tells nobody anything:
/// a file that is not the plain good case leaves nothing, and the audit reads it as usual, reporting as it
/// always does. While it lives, `Take` finds it; only one lives at a time.
class InvoiceFilePreload {
public:
    /// `afterPreparing` runs in the thread once the file is prepared: tests change the file there.
    explicit InvoiceFilePreload(QString path, std::function<void()> afterPreparing = {});
    /// Has the preparation give up at its next step, and waits for it.
    ~InvoiceFilePreload();
    InvoiceFilePreload(const InvoiceFilePreload&) = delete;
    InvoiceFilePreload& operator=(const InvoiceFilePreload&) = delete;

    /// The file prepared for `path`, if one was and the file is still the one read; then the audit need
    /// not read it. Clashing sales or sums that threw are left out, for the audit to throw them itself. Waits
    /// for the preparation to end, calling `whileWaiting` every so often. Gives it once; for another path it
    /// gives nothing and drops the preparation.
    static std::optional<SortedInvoiceFile> Take(const QString& path,
                                                 const std::function<void()>& whileWaiting);

private:
    /// What tells a file from one that took its place or was written to since.
    struct FileIdentity {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedSeconds = 0;
        int64_t modifiedNanoseconds = 0;

        static std::optional<FileIdentity> Of(const QString& path);
        bool operator==(const FileIdentity&) const = default;
    };
    struct Prepared {
        QString file;  ///< As it is spelt on disk.
        FileIdentity identity;
        SortedInvoiceFile invoices;
    };

    std::optional<Prepared> Prepare(const std::stop_token& stop) const noexcept;

    const QString path_;
    const std::function<void()> afterPreparing_;
    std::promise<std::optional<Prepared>> promise_;
    std::future<std::optional<Prepared>> prepared_;
    /// Last, so that it stops and ends before what it uses goes.
    std::jthread thread_;
};

}  // namespace audit
