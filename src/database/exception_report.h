#pragma once

#include <QString>
#include <exception>

namespace database {

/// What the user is told about an exception that no screen has handled.
QString UnhandledExceptionText(const std::exception& error);

/// The application's exception handler: shows that text and logs the exception. A cancel passes in silence.
void onQavExcept(const std::exception& error);

}  // namespace database
