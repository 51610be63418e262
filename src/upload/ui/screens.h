#pragma once

// What the two programs' main windows call.
namespace upload {

/// Asks the filing server for its version and notices and shows the result.
/// True when the user has started the updater: the program must then end.
[[nodiscard]] bool ShowVersionCheck();

}  // namespace upload
