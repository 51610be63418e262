#include "audit/invoices/speed/invoice_file_preload.h"

#include <QFile>
#include <chrono>
#include <system_error>

#include <sys/stat.h>

#include "audit/invoices/speed/record_workers.h"
#include "platform/files.h"

namespace audit {
namespace {

/// How often a wait for the preparation looks up, to keep the window alive.
constexpr std::chrono::milliseconds kWaitSlice(20);

InvoiceFilePreload* living = nullptr;

/// The clashing sales, which the audit finds before the records; nothing when finding them threw, for the
/// audit to find them itself and throw where it always did.
std::optional<SalesOverlaps> FindOverlaps(const InvoiceFile& file) {
    try {
        return SalesOverlaps(file, WorkSplit::For(file.Count()).threads);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<InvoiceFilePreload::FileIdentity> InvoiceFilePreload::FileIdentity::Of(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{.device = status.st_dev,
                        .inode = status.st_ino,
                        .size = status.st_size,
                        .modifiedSeconds = status.st_mtim.tv_sec,
                        .modifiedNanoseconds = status.st_mtim.tv_nsec};
}

InvoiceFilePreload::InvoiceFilePreload(QString path, std::function<void()> afterPreparing)
    : path_(std::move(path)), afterPreparing_(std::move(afterPreparing)), prepared_(promise_.get_future()) {
    try {
        thread_ = std::jthread([this](const std::stop_token& stop) { promise_.set_value(Prepare(stop)); });
    } catch (const std::system_error&) {
        promise_.set_value(std::nullopt);  // the audit reads the file itself, as it would without
    }
    Q_ASSERT(living == nullptr);
    living = this;
}

InvoiceFilePreload::~InvoiceFilePreload() {
    living = nullptr;
}

/// One step after the other, giving up between them when asked to, or at anything that is not the plain
/// good case.
std::optional<InvoiceFilePreload::Prepared> InvoiceFilePreload::Prepare(
    const std::stop_token& stop) const noexcept {
    try {
        // Read under the name on disk, so that the file read is the one whose identity is kept.
        const QString file = platform::ResolveFile(path_);
        const std::optional<FileIdentity> identity = FileIdentity::Of(file);
        if (!identity || stop.stop_requested()) {
            return std::nullopt;
        }
        std::optional<InvoiceFileText> text = ReadInvoiceFile(file, common::FaultReport::Quiet);
        if (!text || stop.stop_requested() || FileIdentity::Of(file) != identity) {
            return std::nullopt;
        }
        // The statistics' sums need the lines in no order: they are summed while the lines are sorted.
        std::optional<SummedStatistics> sums;
        InvoiceFile invoices(path_, std::move(*text), [&sums](const InvoiceFile& lines) {
            if (SummedStatistics summed = SummedStatistics::Of(lines); !summed.Failed()) {
                sums = std::move(summed);
            }
        });
        std::optional<SalesOverlaps> overlaps = stop.stop_requested() ? std::nullopt : FindOverlaps(invoices);
        std::optional<Prepared> prepared = Prepared{
            .file = file,
            .identity = *identity,
            .invoices = {
                .file = std::move(invoices), .overlaps = std::move(overlaps), .sums = std::move(sums)}};
        if (afterPreparing_) {
            afterPreparing_();
        }
        return prepared;
    } catch (...) {
        return std::nullopt;  // the audit reads the file itself, and tells what is wrong
    }
}

std::optional<SortedInvoiceFile> InvoiceFilePreload::Take(const QString& path,
                                                          const std::function<void()>& whileWaiting) {
    if (living == nullptr || !living->prepared_.valid()) {
        return std::nullopt;
    }
    const bool wanted = path == living->path_;
    if (!wanted) {
        living->thread_.request_stop();
    }
    while (living->prepared_.wait_for(kWaitSlice) == std::future_status::timeout) {
        whileWaiting();
    }
    // Taken even when unwanted, so that its memory is free before the audit reads the file itself.
    std::optional<Prepared> prepared = living->prepared_.get();
    if (!wanted || !prepared || platform::ResolveFile(path) != prepared->file ||
        FileIdentity::Of(prepared->file) != prepared->identity) {
        return std::nullopt;
    }
    return std::move(prepared->invoices);
}

}  // namespace audit
