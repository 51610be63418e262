#pragma once

namespace platform {

/// Hands the heap's free pages back to the system. Memory that was freed stays with the program otherwise,
/// since a heap gives back only what lies above its last piece in use: after a list of a quarter of a million
/// rows, some hundreds of megabytes that nothing uses.
void ReturnFreedMemory();

}  // namespace platform
