#pragma once

#include "common/tax_reply_xml.h"

// What the update service's list means. An item's Action is U for the updater itself, D or V for a file, R
// for a library to register, and X when there is nothing to do.
namespace launch {

using UpdateItem = common::TaxReplyXml::UpdateItem;

/// The file exists and has the item's CRC.
bool Matches(const QString& file, const UpdateItem& item);

/// Where the item belongs, relative to the program folder. Throws when its name is not a plain file name, and
/// when the place, with all links followed, lies outside the installation.
QString InstalledName(const UpdateItem& item);

/// Whether `installedName` holds what the user has entered, set or received, which no update may replace.
bool IsUserFile(const QString& installedName);

/// The list `xml` with Action X in place of every U.
QString WithUpdaterDone(const QString& xml);

}  // namespace launch
