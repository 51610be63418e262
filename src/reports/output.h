#pragma once

#include "reports/document.h"

namespace reports {

/// Shows the document in the modal preview, from which the user may print or save it.
void Preview(const Document& document);

/// Sends the document to the default printer. Throws platform::Error when there is none or it refuses.
void Print(const Document& document);

/// Stands in for the preview window and the printer while it lives. Tests catch documents with it.
class OutputOverride {
public:
    OutputOverride();
    virtual ~OutputOverride();
    OutputOverride(const OutputOverride&) = delete;
    OutputOverride& operator=(const OutputOverride&) = delete;

    virtual void Preview(const Document& document) = 0;
    virtual void Print(const Document& document) = 0;

private:
    OutputOverride* previous_;
};

}  // namespace reports
