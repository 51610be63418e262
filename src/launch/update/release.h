#pragma once

#include <QString>

namespace launch {

/// A version with its date: that of the installation, of an update list or of one of its files.
struct Release {
    QString version;
    QString date;

    /// The version, a blank and the date.
    QString Text() const { return version + ' ' + date; }
};

/// Negative when `a` is the older one, 0 when they are the same.
///
/// Versions of three or more numbers are compared number by number, so 1.0.10 follows 1.0.9. The service also
/// writes a version as a decimal fraction, 2.01 for 2.0.1; when either has that form, both are read so.
/// Between equal versions the date decides.
int CompareReleases(const Release& a, const Release& b);

}  // namespace launch
