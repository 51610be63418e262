#include "reports/output.h"

#include <QApplication>
#include <utility>

#include "reports/preview_window.h"
#include "reports/printer.h"

namespace reports {
namespace {

OutputOverride* currentOverride = nullptr;

}  // namespace

OutputOverride::OutputOverride() : previous_(std::exchange(currentOverride, this)) {}

OutputOverride::~OutputOverride() {
    currentOverride = previous_;
}

void Preview(const Document& document) {
    if (currentOverride != nullptr) {
        currentOverride->Preview(document);
        return;
    }
    PreviewWindow(document, QApplication::activeWindow()).exec();
}

void Print(const Document& document) {
    if (currentOverride != nullptr) {
        currentOverride->Print(document);
        return;
    }
    PrintOnDefaultPrinter(document);
}

}  // namespace reports
