#pragma once

#include <QByteArray>

#include "reports/document.h"

namespace reports {

/// The document as a PDF with real text, made in memory. With a password it is enciphered (AES-256),
/// opens only with that password, and permits nothing but printing. Throws platform::Error.
QByteArray RenderPdf(const Document& document, const QString& password = {});

/// Writes the document into a PDF file with real text under the wait window, which tells the pages and
/// offers to cancel; the file takes its name only once complete (widgets::PrintPdfInBackground), so that a
/// cancel, a failure or a kill leaves the earlier file whole. False when cancelled. Throws platform::Error.
bool SavePdfFile(const Document& document, const QString& path);

}  // namespace reports
