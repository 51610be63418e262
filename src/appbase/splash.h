#pragma once

namespace appbase {

enum class SplashMode { Welcome, About };

/// Shows the version, readme.txt and, over them, the notice. False, after a message, when readme.txt is
/// missing: the installation is then incomplete and the program ends.
bool ShowSplash(SplashMode mode);

}  // namespace appbase
