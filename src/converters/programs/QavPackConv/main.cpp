#include "converters/pack_conv.h"

int main(int argc, char** argv) {
    using namespace converters;
    return RunPackConv(ArgumentsOf(argc, argv), PrintLine) ? EXIT_SUCCESS : EXIT_FAILURE;
}
