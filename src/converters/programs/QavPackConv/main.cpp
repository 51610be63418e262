#include "converters/pack_conv.h"
#include "platform/files.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    using namespace converters;
    return RunPackConv(platform::ProgramArguments(argc, argv), PrintLine) ? EXIT_SUCCESS : EXIT_FAILURE;
}
