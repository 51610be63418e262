#include "reports/printer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/error.h"
#include "reports/painter.h"
#include "widgets/printed_pdf.h"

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

void Send(QPrinter& printer, const Document& document) {
    const bool all = printer.fromPage() == 0;
    const int first = all ? 1 : printer.fromPage();
    const int last = all ? document.PageCount() : std::min(printer.toPage(), document.PageCount());
    widgets::DrawnText drawn;
    if (first > last || !PaintPages(printer, document, first - 1, last - 1, &drawn) ||
        printer.printerState() == QPrinter::Error) {
        throw platform::Error("無法列印：" + document.Title());
    }
    widgets::MendPrintedPdf(printer, drawn.Glyphs());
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
