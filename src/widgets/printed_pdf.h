#pragma once

#include "components/pdf_text_map.h"

class QPrinter;

namespace widgets {

/// When the printer printed to a PDF file, makes that file's text copy out as its pages show it
/// (components::MendPdfText), by what `drawn` says was drawn. Call it once the printing has ended.
void MendPrintedPdf(const QPrinter& printer, const components::DrawnFonts& drawn = {});

}  // namespace widgets
