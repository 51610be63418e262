#include <dlfcn.h>

// Asks for its neighbour by bare name, as a library that ships its own beside it does. The loader searches
// the run path of the library that the call returns to, so the call must not become a jump.
extern "C" [[clang::disable_tail_calls]] void* OpenNeighbour() {
    return dlopen("libsearch_neighbour.so", RTLD_NOW);
}
