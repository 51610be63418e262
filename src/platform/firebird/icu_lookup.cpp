#include "platform/firebird/icu_lookup.h"

#include <cstring>
#include <string>
#include <string_view>

#include <dlfcn.h>
#include <link.h>

// The engine finds its Unicode library by trying to load every version it knows of by bare name, newest
// last: some four hundred names, each searched for through all the system's library folders, before it
// reaches the one installed. This program already has that library loaded, through Qt. Bare names of the
// Unicode libraries are therefore looked for only in the folder of the loaded one: a version that is there
// loads as before, one that is not fails at once with the loader's own message.
namespace platform::firebird {
namespace {

constexpr std::string_view kUnicodeLibrary = "libicuuc.so.";

bool IsUnicodeLibraryName(std::string_view name) {
    return name.find('/') == std::string_view::npos &&
           (name.starts_with(kUnicodeLibrary) || name.starts_with("libicui18n.so."));
}

int NoteUnicodeFolder(dl_phdr_info* info, size_t, void* folder) {
    const std::string_view path = info->dlpi_name;
    const size_t slash = path.rfind('/');
    if (slash != std::string_view::npos && path.substr(slash + 1).starts_with(kUnicodeLibrary)) {
        static_cast<std::string*>(folder)->assign(path.substr(0, slash + 1));
        return 1;
    }
    return 0;
}

}  // namespace

std::string LoadedUnicodeLibraryFolder() {
    std::string folder;
    dl_iterate_phdr(NoteUnicodeFolder, &folder);
    return folder;
}

std::string UnicodeLibraryPath(const char* name) {
    if (name == nullptr || !IsUnicodeLibraryName(name)) {
        return {};
    }
    // Loaded libraries stay, so the folder found first stays right.
    static const std::string folder = LoadedUnicodeLibraryFolder();
    return folder.empty() ? std::string() : folder + name;
}

}  // namespace platform::firebird

// Stands before the C library's `dlopen` for every library of the program, the engine's among them.
extern "C" void* dlopen(const char* name, int flags) {
    using Open = void* (*)(const char*, int);
    static const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    const std::string path = platform::firebird::UnicodeLibraryPath(name);
    return open(path.empty() ? name : path.c_str(), flags);
}
