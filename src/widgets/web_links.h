#pragma once

#include <QString>

namespace widgets {

/// Opens the page that the key of the settings' section [Links] names, or tells the user why it cannot.
void OpenLink(const QString& key);

/// Starts a new mail to the support desk, or tells the user why it cannot.
void MailSupport();

}  // namespace widgets
