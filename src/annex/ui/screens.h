#pragma once

// What QavAnnex's menu and flow page call.
namespace annex {

/// Asks for a business and opens the page on which its attachments are set up and uploaded.
void OpenAttachmentEntry();

/// Opens the page that asks the server what has become of the uploads.
void OpenResultQuery();

/// Writes the attachments of the businesses that the user picks into a folder, to be handed in on a medium.
void ShowMediaFiling();

/// Asks whose receipts to preview or print, and does so.
void PrintAttachReceipts();

}  // namespace annex
