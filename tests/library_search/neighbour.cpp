// Gives the library that OpenNeighbour looks for a function to export.
extern "C" int SearchNeighbour() {
    return 1;
}
