#pragma once

#include <QLineEdit>
#include <optional>

#include "platform/sql_row.h"

namespace widgets {

/// The box in which a dialog asks for a business. It starts with the one last worked on.
class BanEdit : public QLineEdit {
public:
    BanEdit();

    QString Ban() const { return text().trimmed(); }

    /// The gate before any work on a business: the BAN must be there, be valid and have basic data. Then it
    /// becomes the current business and its row is returned; otherwise the user is told why not.
    std::optional<platform::SqlRow> PassGate();

    /// Shows the message with this code, then empties the box and returns to it.
    void Refuse(const QString& errorCode);
};

}  // namespace widgets
