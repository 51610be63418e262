#pragma once

#include "platform/http_client.h"

namespace common {

/// Throws `EConvertError` for a text that is no port number.
int ParseProxyPort(const QString& text);

/// The proxy password that the registry holds. One that an earlier set-up stored as plain Base64 is read and
/// then stored protected for the user. Throws `platform::Error` for a value that cannot be read back.
QString ReadProxyPassword();

/// Stores the password protected for the user; an empty one as an empty value.
void StoreProxyPassword(const QString& password);

/// Gives `options` the proxy of the registry, when both its host and its port are set. A password that does
/// not decode is reported and left empty; a port that is no number throws `EConvertError`.
void ApplyProxySettings(platform::HttpOptions& options);

}  // namespace common
