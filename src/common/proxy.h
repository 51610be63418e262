#pragma once

#include "platform/http_client.h"

namespace common {

/// Throws `EConvertError` for a text that is no port number.
int ParseProxyPort(const QString& text);

/// Gives `options` the proxy of the registry, when both its host and its port are set. A password that does
/// not decode is reported and left empty; a port that is no number throws `EConvertError`.
void ApplyProxySettings(platform::HttpOptions& options);

}  // namespace common
