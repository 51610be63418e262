/*
 * Mends the text of a finished QPrinter run, and does nothing unless it went to a named PDF file.
 */
#include "widgets/printed_pdf.h"

#include <QPrinter>

#include "components/pdf_text.h"

namespace widgets {

void MendPrintedPdf(const QPrinter& printer, const components::DrawnFonts& drawn) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        components::MendPdfText(printer.outputFileName(), drawn);
    }
}

}  // namespace widgets
