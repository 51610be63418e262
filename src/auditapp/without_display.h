#pragma once

#include <QStringList>

// What QavAudit and QavAuditWindow do where no display could show the windows: a run from a script or a
// remote terminal ends with a line on the terminal instead of Qt's abort.
namespace auditapp {

/// On the terminal, and in the program log when that can be written.
void TellOnTerminal(const QString& text);

/// True where no display could show the windows for `arguments`, once it has said why on the terminal:
/// the period's error or an unknown step's, as the windows would say first, or else that a display is needed.
bool ToldThatNoDisplayCanShowIt(const QStringList& arguments);

}  // namespace auditapp
