#pragma once

#include <QByteArray>

#include "reports/document.h"

namespace reports {

/// The document as a PDF with real text, made in memory. With a password it is enciphered (AES-256),
/// opens only with that password, and permits nothing but printing. Throws platform::Error.
QByteArray RenderPdf(const Document& document, const QString& password = {});

}  // namespace reports
