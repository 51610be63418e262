#include "converters/pack_conv.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    using namespace converters;
    return RunPackConv(ArgumentsOf(argc, argv), PrintLine) ? EXIT_SUCCESS : EXIT_FAILURE;
}
