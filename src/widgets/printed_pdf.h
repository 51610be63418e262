#pragma once

class QPrinter;

namespace widgets {

/// When the printer printed to a PDF file, makes that file's text copy out as its pages show it
/// (components::MendPdfText). Call it once the printing has ended.
void MendPrintedPdf(const QPrinter& printer);

}  // namespace widgets
