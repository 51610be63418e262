#pragma once

// What the two programs' main windows call.
namespace upload {

/// Asks the filing server for its version and notices and shows the result.
/// True when the user has started the updater: the program must then end.
[[nodiscard]] bool ShowVersionCheck();

/// The last step of a filing: asks which receipts, tax notices and payment slips, then previews, prints or
/// saves them.
void PrintUploadReceipts();

}  // namespace upload
