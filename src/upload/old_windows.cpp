/*
 * Judges an operating-system text by the version number after its first "-" and, for version 5, by
 * its service pack. The two functions differ on a malformed text: the first calls it old, the
 * second asks for no notice.
 */
#include "upload/old_windows.h"

#include <QVersionNumber>

#include "platform/clock.h"

namespace upload {
namespace {

constexpr int kShortestText = 6;
constexpr int kXpMajor = 5;
constexpr int kXpMinor = 1;
constexpr int kServer2003Minor = 2;
constexpr int kFirstYearOfNotice = 2017;

QVersionNumber VersionOf(const QString& osText) {
    // "2-5.1.2600_W1_x86_SP2" leaves "5.1.2600_W1_x86_SP2", of which QVersionNumber reads the
    // leading 5.1.2600. A text without "-" gives a null version, whose major number is 0.
    return QVersionNumber::fromString(osText.section('-', 1));
}

}  // namespace

bool IsOlderThenXPSP2(const QString& osText) {
    const QVersionNumber version = VersionOf(osText);
    if (osText.size() < kShortestText || version.majorVersion() < kXpMajor) {
        return true;
    }
    return version.majorVersion() == kXpMajor &&
           (version.minorVersion() > kServer2003Minor || !osText.endsWith("_SP3"));
}

bool FnIfShowMsgByOS(const QString& osText) {
    // The length is tested before osText[1] is read, so a short text cannot be indexed past its
    // end. By the computer's clock, no notice is due before 2017.
    if (platform::Now().date().year() < kFirstYearOfNotice || osText.size() < kShortestText ||
        osText[1] != '-') {
        return false;
    }
    const QVersionNumber version = VersionOf(osText);
    if (version.majorVersion() != kXpMajor) {
        return version.majorVersion() < kXpMajor;
    }
    return version.minorVersion() == kXpMinor ? !osText.contains("SP3") : version.minorVersion() > kXpMinor;
}

}  // namespace upload
