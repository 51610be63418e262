/*
 * Orders two releases by version and then by date, for versions in dotted as well as decimal
 * notation.
 */
#include "launch/update/release.h"

#include <QVersionNumber>

namespace launch {
namespace {

bool IsFraction(const QString& version) {
    return version.count('.') < 2;
}

/// The version without its second and later points.
QString AsFraction(const QString& version) {
    // Without a point indexOf gives -1, so afterPoint is 0 and "3" stays "3"; "1.2.10" becomes
    // "1.210".
    const qsizetype afterPoint = version.indexOf('.') + 1;
    return version.left(afterPoint) + version.mid(afterPoint).remove('.');
}

int CompareVersionNumbers(const QString& a, const QString& b) {
    bool aIsNumber = false;
    bool bIsNumber = false;
    const double aValue = AsFraction(a).toDouble(&aIsNumber);
    const double bValue = AsFraction(b).toDouble(&bIsNumber);
    if (!aIsNumber || !bIsNumber) {
        return AsFraction(a).compare(AsFraction(b));
    }
    // As fractions, 1.2.10 would be 1.210 and fall before 1.2.9, read as 1.29; number by number,
    // 10 follows 9.
    if (!IsFraction(a) && !IsFraction(b)) {
        return QVersionNumber::compare(QVersionNumber::fromString(a), QVersionNumber::fromString(b));
    }
    if (aValue < bValue) {
        return -1;
    }
    return aValue > bValue ? 1 : 0;
}

}  // namespace

int CompareReleases(const Release& a, const Release& b) {
    const int order = CompareVersionNumbers(a.version, b.version);
    // Dates are compared as text, which orders them only in a fixed-width form with the year
    // first.
    return order != 0 ? order : a.date.compare(b.date);
}

}  // namespace launch
