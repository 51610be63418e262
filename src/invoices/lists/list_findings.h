#pragma once

#include "invoices/verdict.h"

namespace invoices {

/// What the checks of a list row have found: the first fault that refuses the save, and the first that the
/// user may overrule. An empty message is no fault.
class ListFindings {
public:
    void Refuse(const QString& column, const QString& message);
    void Ask(const QString& column, const QString& message);
    /// Refuses a free text that holds the character which separates the fields of its media file.
    void RefuseSeparator(const QString& column, const QString& label, const QString& text);

    bool Refuses() const { return !refusing_.message.isEmpty(); }

    /// Shows the refusing fault or, without one, asks whether to save in spite of the other.
    Verdict Report() const;

private:
    struct Fault {
        QString column;
        QString message;
    };

    Fault refusing_;
    Fault asking_;
};

}  // namespace invoices
