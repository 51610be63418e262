#pragma once

#include <QString>

namespace upload {

/// Where to apply for deferred payment or instalments.
QString InstalmentNoticeText();

/// Writes UpLoad/udr.html, which posts the field `udrdata` (name=value) to `udrurl` as soon as a browser
/// loads it, and gives its path. Both come from the server: an address that is not http(s) throws.
QString WriteInstalmentPage(const QString& udrurl, const QString& udrdata);

}  // namespace upload
