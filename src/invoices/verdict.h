#pragma once

#include <QString>

namespace invoices {

/// How the checks before a save have ended. They have told the user whatever there was to tell.
struct Verdict {
    bool allowed = true;
    QString column;  ///< The field to return to after a refusal; empty when there is none.
};

/// A refusal that needs no further word.
Verdict Refused(const QString& column = {});

/// Shows the error and refuses.
Verdict Refuse(const QString& message, const QString& column = {});

/// Shows the error as a question whether to save anyway (強迫存檔), and refuses unless the answer is Yes.
Verdict AskToForce(const QString& question, const QString& column = {});

/// Asks whether the stored row is really to be changed.
bool ConfirmUpdate();

}  // namespace invoices
