/*
 * Sends a document to the innermost active OutputOverride or, when there is none, to the preview
 * window or the default printer.
 */
#include "reports/output.h"

#include <utility>

#include "reports/preview_window.h"
#include "reports/printer.h"
#include "widgets/wait_window.h"

namespace reports {
namespace {

OutputOverride* currentOverride = nullptr;

}  // namespace

// Remembers the override it replaces, so overrides nest and must be destroyed in reverse order.
OutputOverride::OutputOverride() : previous_(std::exchange(currentOverride, this)) {}

OutputOverride::~OutputOverride() {
    currentOverride = previous_;
}

void Preview(const Document& document) {
    if (currentOverride != nullptr) {
        currentOverride->Preview(document);
        return;
    }
    PreviewWindow(document, widgets::WorkingWindow()).exec();
}

void Print(const Document& document) {
    if (currentOverride != nullptr) {
        currentOverride->Print(document);
        return;
    }
    PrintOnDefaultPrinter(document);
}

}  // namespace reports
