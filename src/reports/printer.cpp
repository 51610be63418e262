#include "reports/printer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/error.h"
#include "reports/document_printout.h"

namespace reports {
namespace {

void SetUp(QPrinter& printer, const Document& document) {
    printer.setDocName(document.Title());
    printer.setFullPage(true);
    printer.setPageSize(document.Layout().pageSize());
    printer.setPageOrientation(document.Layout().orientation());
    if (document.blackAndWhite) {
        printer.setColorMode(QPrinter::GrayScale);
    }
}

/// Prints the pages that the printer was set up for under the wait window, which can stop it; a PDF file
/// takes its name only once complete, as SavePdfFile's does.
void Send(QPrinter& printer, const Document& document) {
    const int from = printer.fromPage();  // read here: a PDF is painted in a thread of its own
    const int to = printer.toPage();
    const QString refusal = "無法列印：" + document.Title();
    widgets::BackgroundWork work;
    const bool printed = widgets::PrintInBackground(
        work, PageProgressWindow("列印中…"), printer, [&](QPagedPaintDevice& device) {
            return std::make_unique<DocumentPrintout>(device, document, from, to, refusal);
        });
    if (printed && printer.printerState() == QPrinter::Error) {
        throw platform::Error(refusal);
    }
}

}  // namespace

void RequirePrinter() {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        throw platform::SetupMissing(
            "找不到印表機，請先在作業系統中安裝印表機並設為預設印表機，或改用[另存PDF]。");
    }
}

void PrintOnDefaultPrinter(const Document& document) {
    RequirePrinter();
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, document);
    Send(printer, document);
}

void PrintWithDialog(const Document& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, document);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, document.PageCount());
    if (dialog.exec() == QDialog::Accepted) {
        Send(printer, document);
    }
}

}  // namespace reports
