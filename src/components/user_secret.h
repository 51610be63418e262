#pragma once

#include <QString>

// Secrets kept for the current user, such as the proxy password in the registry: enciphered under a key that
// lies in a file that only this user may read, so that a copy of the registry alone gives nothing away.
namespace components {

/// The stored form of `secret`. Creates the user's key on first use; throws `platform::Error` when it cannot.
QString ProtectForUser(const QString& secret);

/// Whether `stored` has the form that `ProtectForUser` gives (which says nothing of whose key it needs).
bool IsProtectedForUser(QStringView stored);

/// The secret again. Throws `platform::Error` for a text that was not protected under this user's key, or
/// was changed since.
QString UnprotectForUser(QStringView stored);

}  // namespace components
