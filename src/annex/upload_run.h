#pragma once

#include <functional>

#include "annex/dialogs.h"

namespace annex {

/// How many files an upload of a business sends.
struct UploadSize {
    int attachedFiles = 0;
    int indexFiles = 0;

    static UploadSize Of(const QString& ban);
    int Total() const { return attachedFiles + indexFiles; }
};

/// Sends the business's attached files, category by category, each category followed by its index file, and
/// keeps copies in the back-up folder. `onProgress` is told how many files the server has accepted.
/// The run ends at the first file that fails, with a message or an exception; true when all have arrived.
bool UploadAttachments(const QString& ban, AnnexDialogs& dialogs, const std::function<void(int)>& onProgress);

}  // namespace annex
