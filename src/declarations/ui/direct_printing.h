#pragma once

#include "rules/declaration/boxes.h"

// The print key of the entry screens: what is stored goes to the printer without a preview. Each function
// tells the user when nothing is stored.
namespace declarations {

void PrintReturns(rules::FormKind kind, const QString& ban);
void PrintApportionment(const QString& ban);
void PrintForeignServices(const QString& ban);

}  // namespace declarations
