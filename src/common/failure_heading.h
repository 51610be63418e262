#pragma once

#include <QString>
#include <exception>

namespace common {

/// The heading of an error box that names the kind of failure: the file's encoding or form, the disk, or
/// the file system. Empty when the cause is not known, where the box keeps its own heading.
QString FailureHeading(const std::exception& error);

/// `FailureHeading`, or `unknown` when that is empty.
QString FailureHeading(const std::exception& error, const QString& unknown);

}  // namespace common
