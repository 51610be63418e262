#pragma once

#include <string>

namespace platform::firebird {

/// The folder, with a trailing slash, of the Unicode library that the program has loaded; empty when none is.
std::string LoadedUnicodeLibraryFolder();

/// Where a Unicode library that is asked for by bare name, say "libicuuc.so.72", is looked for: in the
/// folder of the loaded one. Empty for any other name, and when no Unicode library is loaded.
std::string UnicodeLibraryPath(const char* name);

}  // namespace platform::firebird
