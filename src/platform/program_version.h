#pragma once

#include <QString>
#include <array>

namespace platform {

/// The version that the build stamps into each of our programs. A file without a stamp is 0.0.0.0.
struct TVersionControl {
    std::array<int, 4> FileVersion{};  ///< Major, minor, release, build.
    bool DebugBuild = false;

    /// Reads the stamp of a program file; empty means the running program. Throws when it cannot be read.
    static TVersionControl Read(const QString& fileName = {});
};

}  // namespace platform
