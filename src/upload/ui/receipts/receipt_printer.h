#pragma once

#include <QStringList>

namespace upload {

enum class ReceiptOutput { Preview, Print, Pdf };

/// What the user chose to print, and where it goes.
struct ReceiptJob {
    QString folder;
    QStringList bans;
    bool receipts = true;
    bool notices = true;
    bool slips = true;
    bool reduced = false;
    ReceiptOutput output = ReceiptOutput::Preview;
    QString pdfFolder;
    /// Empty: the PDF files are not protected.
    QString pdfPassword;
};

/// Puts out the chosen documents of each business. One whose files are damaged is reported and passed over;
/// a printer or a PDF file that fails ends the run with that error.
void PrintReceipts(const ReceiptJob& job);

}  // namespace upload
