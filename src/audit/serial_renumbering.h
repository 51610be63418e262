#pragma once

#include <QStringList>
#include <functional>
#include <optional>

// Step QAV270: gives the lines of invoice files consecutive serial numbers.
namespace audit {

/// Asks for the serial number of a file's first line; nothing leaves that file as it is.
using AskFirstSerial = std::function<std::optional<int>()>;

/// Renumbers <BAN>.TXT of each business. A file is replaced whole or not at all; the closing message names
/// the businesses whose file was left as it was, and why.
void RenumberInvoiceFiles(const QString& folder, const QStringList& bans, const AskFirstSerial& ask);

}  // namespace audit
