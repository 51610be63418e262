#include "platform/error.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

namespace platform {

QString MessageOf(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

QString ClassNameOf(const std::exception& error) {
    const char* mangled = typeid(error).name();
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), &std::free);
    return QString::fromLatin1(name ? name.get() : mangled).section("::", -1);
}

}  // namespace platform
